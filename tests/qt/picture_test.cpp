// Pictures: drawn unscaled from their top-left corner, cut at the client
// area's edges and lying below every button; the background colour where no
// picture reaches; pictures that are missing or can't be read.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <string>

#include "expected_screens.h"
#include "screen_harness.h"
#include "screens/descriptions.h"
#include "support/bmp.h"
#include "support/picture_comparison.h"

namespace qt_tests {
namespace {

using test_support::Bmp;

std::string assetPath(const char* id) { return std::string(ASSETS_DIR) + "/" + id + ".bmp"; }
std::string testPicturePath(const char* id) { return std::string(TEST_PICTURES_DIR) + "/" + id + ".bmp"; }

// The background colour of screens 1 to 5: the platform's default.
QRgb defaultBackground() { return QApplication::palette().color(QPalette::Window).rgb(); }

// Where the screen's buttons lie, in client pixels.
QRegion buttonArea(const OpenScreen& screen) {
    QRegion area;
    for (QAbstractButton* button : screen.widget()->findChildren<QAbstractButton*>()) area += button->geometry();
    return area;
}

// Compares every client pixel outside `covered` with the picture pixel drawn
// there, or with `background` where the picture doesn't reach. Returns the
// number of pixels that differ and describes the first few in `report`.
int countDifferences(const QImage& client, const Bmp& picture, QPoint topLeft, const QRegion& covered,
                     QRgb background, std::string& report) {
    test_support::ClientPixels pixels{client.width(), client.height(), {}};
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) pixels.rgb.push_back(client.pixel(x, y) & 0xffffffu);
    }
    std::vector<test_support::Area> areas;
    for (const QRect& r : covered) areas.push_back({r.x(), r.y(), r.width(), r.height()});
    const test_support::PictureComparison result = test_support::compareWithPicture(
        pixels, picture, {topLeft.x(), topLeft.y()}, areas, background & 0xffffffu);
    report = result.first;
    return int(result.differing);
}

forms::ScreenDescription withScreenPicture(const forms::ScreenDescription& base, const char* id) {
    forms::ScreenDescription screen = base;
    screen.picture = id;
    return screen;
}

forms::ScreenDescription withImageBoxPicture(const forms::ScreenDescription& base, const char* id) {
    forms::ScreenDescription screen = base;
    for (forms::ControlDescription& control : screen.controls) {
        if (control.type == forms::ControlType::Image) control.picture = id;
    }
    return screen;
}

// --- The committed pictures, on their own screens ---

class CommittedPicture : public ::testing::TestWithParam<ExpectedScreen> {};

TEST_P(CommittedPicture, ShowsFromItsCornerUnscaledCutAtTheEdgesBelowTheButton) {
    const ExpectedScreen& expected = GetParam();
    const std::string path = assetPath(expected.picture);
    const Bmp picture = test_support::readBmp(path);
    ASSERT_EQ(QSize(picture.width, picture.height), expected.pictureSize);
    // A stale build would compare an older picture: say so rather than fail on pixels.
    QFile builtIn(QStringLiteral(":/assets/%1.bmp").arg(expected.picture));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly)) << path << " is not built in: configure the build again";
    const std::vector<uint8_t> onDisk = test_support::readFileBytes(path);
    ASSERT_TRUE(builtIn.readAll() ==
                QByteArray(reinterpret_cast<const char*>(onDisk.data()), qsizetype(onDisk.size())))
        << "the built-in copy of " << path << " differs from the file: build again";

    auto screen = OpenScreen::open(*expected.description);
    ASSERT_TRUE(screen);
    std::string report;
    EXPECT_EQ(countDifferences(screen->grab(), picture, expected.pictureTopLeft, buttonArea(*screen),
                               defaultBackground(), report),
              0)
        << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, CommittedPicture, ::testing::ValuesIn(screensWithButton()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Test patterns on the screens' own layouts: every pixel tells where it came from ---

struct PatternCase {
    const char* name;
    forms::ScreenDescription screen;
    const char* pattern;
    QPoint topLeft;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

std::vector<PatternCase> patternCases() {
    return {
        // Screen 1: the image box begins 16 px left of the client area.
        {"ImageBoxOfForm1", withImageBoxPicture(screens::Form1Description, "test-pattern-634x287"),
         "test-pattern-634x287", {-16, 0}},
        // Screen 4: the picture ends above the client area's last rows.
        {"PictureOfForm4", withScreenPicture(screens::Form4Description, "test-pattern-697x452"),
         "test-pattern-697x452", {0, 0}},
        // A picture narrower and lower than the client area leaves background to its right and below.
        {"SmallPictureOnForm4", withScreenPicture(screens::Form4Description, "test-pattern-634x287"),
         "test-pattern-634x287", {0, 0}},
    };
}

class PatternPicture : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternPicture, ShowsFromItsCornerUnscaledCutAtTheEdgesWithBackgroundBeyond) {
    const PatternCase& c = GetParam();
    const Bmp pattern = test_support::readBmp(testPicturePath(c.pattern));
    auto screen = OpenScreen::open(c.screen);
    ASSERT_TRUE(screen);
    std::string report;
    EXPECT_EQ(countDifferences(screen->grab(), pattern, c.topLeft, buttonArea(*screen), defaultBackground(), report), 0)
        << report;
}

TEST_P(PatternPicture, ButtonsLieAboveThePicture) {
    auto screen = OpenScreen::open(GetParam().screen);
    ASSERT_TRUE(screen);
    const QImage client = screen->grab();
    const QRect clientRect(QPoint(0, 0), client.size());
    for (QAbstractButton* button : screen->widget()->findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QImage own = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect shown = button->geometry().intersected(clientRect);
        ASSERT_FALSE(shown.isEmpty());
        // The style rounds a button's corners, where what lies below shows through.
        const QRect inner = button->rect().adjusted(3, 3, -3, -3);
        int differences = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const QPoint p = button->mapFromParent(QPoint(x, y));
                const bool corner = (p.x() < inner.left() || p.x() > inner.right()) &&
                                    (p.y() < inner.top() || p.y() > inner.bottom());
                if (!corner && client.pixel(x, y) != own.pixel(p)) ++differences;
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PatternPicture, ::testing::ValuesIn(patternCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Screen 4's last row ---

TEST(BackgroundRow, Form4ShowsTheDefaultBackgroundInExactlyItsLastClientRow) {
    const forms::ScreenDescription layouts[] = {
        screens::Form4Description, withScreenPicture(screens::Form4Description, "test-pattern-697x452")};
    for (const forms::ScreenDescription& layout : layouts) {
        SCOPED_TRACE(layout.picture);
        auto screen = OpenScreen::open(layout);
        ASSERT_TRUE(screen);
        const QImage client = screen->grab();
        ASSERT_EQ(client.height(), 458);
        int background = 0;
        for (int x = 0; x < client.width(); ++x) background += (client.pixel(x, 457) == defaultBackground());
        EXPECT_EQ(background, client.width());
        // The row above belongs to the button, which reaches across the full width.
        QWidget* button = screen->control("Command1");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry().bottom(), 456);
        EXPECT_EQ(button->visibleRegion(), QRegion(0, 0, 696, 33));
    }
}

// --- Pictures that are not built in, or can't be read ---

struct PictureSlot {
    const char* name;
    forms::ScreenDescription (*describe)(const char* id);
};

void PrintTo(const PictureSlot& slot, std::ostream* os) { *os << slot.name; }

const PictureSlot kSlots[] = {
    {"ScreenPicture", [](const char* id) { return withScreenPicture(screens::Form2Description, id); }},
    {"ImageBox", [](const char* id) { return withImageBoxPicture(screens::Form1Description, id); }},
};

class PictureSlotTest : public ::testing::TestWithParam<PictureSlot> {};

TEST_P(PictureSlotTest, APictureThatIsMissingOrCannotBeReadBuildsNoWindow) {
    ASSERT_FALSE(QFile::exists(QStringLiteral(":/assets/test-no-such-picture.bmp")));
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/assets/test-not-a-picture.bmp")));
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/assets/test-header-cut-short.bmp")));
    for (const char* id : {"test-no-such-picture", "test-not-a-picture", "test-header-cut-short"}) {
        SCOPED_TRACE(id);
        const int windowsBefore = int(QApplication::topLevelWidgets().size());
        RecordedEvents events;
        qt_platform::QtWindowSystem windowSystem;
        EXPECT_EQ(windowSystem.buildWindow(GetParam().describe(id), events), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windowsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, PictureSlotTest, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qt_tests
