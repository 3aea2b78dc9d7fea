// The widget tests run under Qt's offscreen platform: no display is needed,
// and one device pixel is one logical pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // A short double-click interval, so that the tests wait little before a
    // screen takes the presses of its button.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(100);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
