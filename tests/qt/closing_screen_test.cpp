// Screen 6, "Was This Correct?": colours from the current palette, fonts,
// opaque labels with wrapped and clipped captions, and the two option buttons
// as one group that nothing else reacts to.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "expected_screens.h"
#include "screen_harness.h"
#include "screens/descriptions.h"

namespace qt_tests {
namespace {

const ExpectedScreen& closingScreen() { return expectedScreens().at(5); }
const char* const kLabels[] = {"Label1", "Label2", "Label3"};
const char* const kOptions[] = {"Option1(0)", "Option1(1)"};

// The part of a control that the client area shows.
QRect shownRect(const ExpectedControl& control) {
    return control.rect.intersected(QRect(QPoint(0, 0), closingScreen().client));
}

const ExpectedControl& expectedControl(const char* objectName) {
    for (const ExpectedControl& control : closingScreen().controls) {
        if (std::string(control.objectName) == objectName) return control;
    }
    throw std::invalid_argument(objectName);
}

// A pixel of a caption in `fore` on black, smoothed at its edges: some shade
// between black and `fore`.
bool isShadeOf(QRgb pixel, const QColor& fore) {
    const int top = std::max({fore.red(), fore.green(), fore.blue()});
    const double t = double(std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)})) / top;
    return std::abs(qRed(pixel) - t * fore.red()) <= 3 && std::abs(qGreen(pixel) - t * fore.green()) <= 3 &&
           std::abs(qBlue(pixel) - t * fore.blue()) <= 3;
}

// Restores the application palette after tests that change it.
class ClosingScreenTest : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setPalette(original_); }

private:
    QPalette original_ = QApplication::palette();
};

// --- Colours ---

struct PaletteCase {
    const char* name;
    std::function<void(QPalette&)> change;
};

void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class ClosingScreenColours : public ClosingScreenTest, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(ClosingScreenColours, ClientInWindowTextControlsBlackCaptionsInButtonFace) {
    QPalette palette = QApplication::palette();
    GetParam().change(palette);
    QApplication::setPalette(palette);
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);

    auto screen = OpenScreen::open(screens::Form6Description);
    ASSERT_TRUE(screen);
    const QImage client = screen->grab();

    QRegion controls;
    for (const ExpectedControl& control : closingScreen().controls) controls += control.rect;
    int background = 0, others = 0;
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            if (controls.contains(QPoint(x, y))) continue;
            (client.pixel(x, y) == windowText.rgb() ? background : others)++;
        }
    }
    EXPECT_GT(background, 0);
    EXPECT_EQ(others, 0) << "client pixels outside the controls not in the window-text colour";

    for (const char* name : kLabels) {
        SCOPED_TRACE(name);
        const QRect shown = shownRect(expectedControl(name));
        int black = 0, caption = 0, foreign = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const QRgb pixel = client.pixel(x, y);
                if (pixel == qRgb(0, 0, 0)) ++black;
                else if (pixel == buttonFace.rgb()) ++caption;
                else if (!isShadeOf(pixel, buttonFace)) ++foreign;
            }
        }
        EXPECT_GT(black, caption);
        EXPECT_GT(caption, 0) << "no caption pixel in the button-face colour";
        EXPECT_EQ(foreign, 0) << "pixels neither black nor a shade of the button-face colour";
    }

    for (const char* name : kOptions) {
        SCOPED_TRACE(name);
        const QRect shown = shownRect(expectedControl(name));
        int caption = 0, blackBottom = 0;
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            for (int x = shown.left(); x <= shown.right(); ++x) caption += client.pixel(x, y) == buttonFace.rgb();
        }
        // Below mark and caption the option button shows its own black.
        for (int x = shown.left(); x <= shown.right(); ++x) blackBottom += client.pixel(x, shown.bottom()) == qRgb(0, 0, 0);
        EXPECT_GT(caption, 0) << "no caption pixel in the button-face colour";
        EXPECT_EQ(blackBottom, shown.width());
    }
}

const PaletteCase kPalettes[] = {
    {"PlatformPalette", [](QPalette&) {}},
    {"RedWindowTextBlueButtonFace",
     [](QPalette& p) {
         p.setColor(QPalette::WindowText, QColor(255, 0, 0));
         p.setColor(QPalette::Button, QColor(0, 0, 255));
     }},
};

INSTANTIATE_TEST_SUITE_P(Palettes, ClosingScreenColours, ::testing::ValuesIn(kPalettes),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Fonts ---

TEST(ClosingScreen, ControlsUseTheStoredFaceOrTheOneStandInAtTheStoredSizes) {
    auto screen = OpenScreen::open(screens::Form6Description);
    ASSERT_TRUE(screen);
    const bool faceInstalled = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"));
    // The program's own choice, whatever the locale would choose for sans-serif.
    const QString standIn = QStringLiteral("Liberation Sans");
    ASSERT_TRUE(faceInstalled || QFontDatabase::hasFamily(standIn));
    const struct {
        const char* name;
        int pixels;  // 18 pt = 24 px, 24 pt = 32 px, 13.5 pt = 18 px at 96 dots per inch
    } fonts[] = {{"Option1(1)", 24}, {"Option1(0)", 24}, {"Label3", 18}, {"Label2", 32}, {"Label1", 32}};
    for (const auto& expected : fonts) {
        SCOPED_TRACE(expected.name);
        QWidget* control = screen->control(expected.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->font().family(), QStringLiteral("MS Sans Serif"));
        const QFontInfo used(control->font());
        EXPECT_EQ(used.family(), faceInstalled ? QStringLiteral("MS Sans Serif") : standIn);
        EXPECT_FALSE(used.fixedPitch());
        EXPECT_EQ(used.pixelSize(), expected.pixels);
        EXPECT_EQ(used.weight(), QFont::Normal);
        EXPECT_FALSE(used.italic());
        EXPECT_FALSE(used.underline());
        EXPECT_FALSE(used.strikeOut());
    }
}

// --- Labels ---

// What an opaque black label shows of its caption: from its top-left corner,
// broken between words where the line is full, cut at its own edges.
QImage expectedLabel(const QLabel& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(QApplication::palette().color(QPalette::Button));
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label.text());
    return image;
}

TEST(ClosingScreen, LabelsShowTheirCaptionsWrappedFromTheTopLeftAndCutAtTheClientEdges) {
    auto screen = OpenScreen::open(screens::Form6Description);
    ASSERT_TRUE(screen);
    const QImage client = screen->grab();
    for (const char* name : kLabels) {
        SCOPED_TRACE(name);
        auto* label = qobject_cast<QLabel*>(screen->control(name));
        ASSERT_NE(label, nullptr);
        const QRect shown = shownRect(expectedControl(name));
        const QImage want = expectedLabel(*label).copy(QRect(QPoint(0, 0), shown.size()));
        EXPECT_TRUE(client.copy(shown) == want);
    }
    // Label3 runs past the right and bottom edges: only its top-left 206 x 32 px show.
    EXPECT_EQ(shownRect(expectedControl("Label3")), QRect(344, 328, 206, 32));
    EXPECT_EQ(screen->control("Label3")->visibleRegion(), QRegion(0, 0, 206, 32));
}

// The box of the pixels of an image that are not black.
QRect inkOf(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffffu) != 0) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Each caption whole inside the part of its label that shows, on one line:
// its ink on the screen is the ink of the caption drawn alone, unwrapped and
// uncut, and touches no edge of the label but the left, where it begins. The locale (LANG) is the test
// process's own; ctest runs this test under several.
TEST(ClosingScreen, EachCaptionLiesWholeInsideItsLabelOnOneLine) {
    auto screen = OpenScreen::open(screens::Form6Description);
    ASSERT_TRUE(screen);
    const QImage client = screen->grab();
    for (const char* name : kLabels) {
        SCOPED_TRACE(name);
        auto* label = qobject_cast<QLabel*>(screen->control(name));
        ASSERT_NE(label, nullptr);
        const QRect shown = shownRect(expectedControl(name));

        QImage alone(1000, 200, QImage::Format_RGB32);
        alone.fill(Qt::black);
        QPainter painter(&alone);
        painter.setFont(label->font());
        painter.setPen(Qt::white);
        painter.drawText(alone.rect(), Qt::AlignLeft | Qt::AlignTop, label->text());
        painter.end();
        const QRect whole = inkOf(alone);
        ASSERT_FALSE(whole.isEmpty());

        const QRect onScreen = inkOf(client.copy(shown));
        EXPECT_EQ(onScreen, whole) << "cut or broken into lines";
        // The caption begins at the label's left edge; no ink on its other edges.
        EXPECT_TRUE(QRect(QPoint(0, 1), shown.size() - QSize(1, 2)).contains(onScreen)) << "ink on the label's edge";
    }
}

TEST(ClosingScreen, ACaptionWiderThanItsLabelGoesOnInAFurtherLine) {
    // Label3 moved inside the client area and narrowed to 100 px: its caption
    // no longer fits on one line.
    forms::ScreenDescription narrowed = screens::Form6Description;
    for (forms::ControlDescription& control : narrowed.controls) {
        if (std::string(control.name) != "Label3") continue;
        control.left = 1500;
        control.top = 1500;
        control.width = 1500;
    }
    auto screen = OpenScreen::open(narrowed);
    ASSERT_TRUE(screen);
    auto* label = qobject_cast<QLabel*>(screen->control("Label3"));
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->geometry(), QRect(100, 100, 100, 49));
    const QImage shown = screen->grab().copy(label->geometry());

    const int lineSpacing = QFontMetrics(label->font()).lineSpacing();
    ASSERT_LT(lineSpacing, label->height());
    int inkBelowFirstLine = 0;
    for (int y = lineSpacing; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) inkBelowFirstLine += shown.pixel(x, y) != qRgb(0, 0, 0);
    }
    EXPECT_GT(inkBelowFirstLine, 0);
    EXPECT_TRUE(shown == expectedLabel(*label));
}

// --- The two option buttons ---

QPoint centreOf(QRadioButton* button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(element, &option, button).center();
}

// Screen 6 open, with its option buttons "No" (index 0) and "Yes" (index 1).
class OptionButtons : public ::testing::Test {
protected:
    void openWithOptionButtons() {
        screen = OpenScreen::open(screens::Form6Description);
        ASSERT_TRUE(screen);
        no = qobject_cast<QRadioButton*>(screen->control("Option1(0)"));
        yes = qobject_cast<QRadioButton*>(screen->control("Option1(1)"));
        ASSERT_TRUE(no && yes);
    }

    std::unique_ptr<OpenScreen> screen;
    QRadioButton* no = nullptr;
    QRadioButton* yes = nullptr;
};

TEST_F(OptionButtons, OpenWithNeitherChosenAndTheFocusOnNo) {
    ASSERT_NO_FATAL_FAILURE(openWithOptionButtons());
    EXPECT_FALSE(no->isChecked());
    EXPECT_FALSE(yes->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), no);
}

TEST_F(OptionButtons, AreOneGroupAndAChoiceDoesNothingElse) {
    ASSERT_NO_FATAL_FAILURE(openWithOptionButtons());
    QWidget* client = screen->widget();

    const struct {
        const char* what;
        QWidget* target;
        QPoint at;
        bool noChosen, yesChosen;
    } steps[] = {
        {"the caption of Yes", yes, centreOf(yes, QStyle::SE_RadioButtonFocusRect), false, true},
        {"the mark of No", no, centreOf(no, QStyle::SE_RadioButtonIndicator), true, false},
        {"the caption of No again", no, centreOf(no, QStyle::SE_RadioButtonFocusRect), true, false},
        {"Label1", screen->control("Label1"), QPoint(5, 5), true, false},
        {"Label2", screen->control("Label2"), QPoint(5, 5), true, false},
        {"the empty background", client, QPoint(20, 300), true, false},
        {"the mark of Yes", yes, centreOf(yes, QStyle::SE_RadioButtonIndicator), false, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_NE(step.target, nullptr);
        QTest::mouseClick(step.target, Qt::LeftButton, {}, step.at);
        EXPECT_EQ(no->isChecked(), step.noChosen);
        EXPECT_EQ(yes->isChecked(), step.yesChosen);
    }
    EXPECT_TRUE(screen->events.clicks.empty());
    EXPECT_EQ(screen->events.closeRequests, 0);
    EXPECT_TRUE(client->isVisible());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 1);
}

TEST_F(OptionButtons, BeforeAChoiceTabAndShiftTabFollowTheTabOrder) {
    ASSERT_NO_FATAL_FAILURE(openWithOptionButtons());
    // Tab order: "No" (1), then "Yes" (2); the labels take no focus.
    const struct {
        const char* key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        QRadioButton* focus;
    } steps[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, yes},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, no},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, yes},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, no},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(screen->widget()->windowHandle(), step.code, step.modifiers);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), step.focus);
        EXPECT_FALSE(no->isChecked());
        EXPECT_FALSE(yes->isChecked());
    }
}

TEST_F(OptionButtons, ArrowKeysMoveBetweenThemAndCarryAChoiceOnceMade) {
    ASSERT_NO_FATAL_FAILURE(openWithOptionButtons());

    // "Yes" stands left of "No" on one line: Left and Right move between
    // them, Up and Down find nothing to move to. While neither is chosen the
    // arrows move the focus only; once one is, the focus takes the choice along.
    const struct {
        const char* key;
        Qt::Key code;
        QRadioButton* focus;
        bool noChosen, yesChosen;
    } steps[] = {
        {"Left", Qt::Key_Left, yes, false, false},  {"Right", Qt::Key_Right, no, false, false},
        {"Up", Qt::Key_Up, no, false, false},       {"Down", Qt::Key_Down, no, false, false},
        {"Space", Qt::Key_Space, no, true, false},  {"Left", Qt::Key_Left, yes, false, true},
        {"Down", Qt::Key_Down, yes, false, true},   {"Right", Qt::Key_Right, no, true, false},
        {"Escape", Qt::Key_Escape, no, true, false}, {"Tab", Qt::Key_Tab, no, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        QTest::keyClick(screen->widget()->windowHandle(), step.code);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), step.focus);
        EXPECT_EQ(no->isChecked(), step.noChosen);
        EXPECT_EQ(yes->isChecked(), step.yesChosen);
    }
    EXPECT_TRUE(screen->events.clicks.empty());
    EXPECT_EQ(screen->events.closeRequests, 0);
    EXPECT_TRUE(screen->widget()->isVisible());
}

}  // namespace
}  // namespace qt_tests
