/*
 * Opens a screen through the real Qt window system for a test and reads it back. open builds the
 * window into an OpenScreen, shows it and waits until it is active; controls are then found by
 * object name and the client area grabbed as an image. The destructor drops the window and flushes
 * the deferred deletion at once.
 */
#include "screen_harness.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "runtime/layout.h"

namespace qt_tests {

OpenScreen::~OpenScreen() {
    window_.reset();
    // The window is deleted later; do it now so that no window outlives its test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<OpenScreen> OpenScreen::open(const forms::ScreenDescription& screen) {
    // The constructor is private, so the pointer is built with new rather than make_unique.
    std::unique_ptr<OpenScreen> result(new OpenScreen);
    qt_platform::QtWindowSystem windowSystem;
    std::unique_ptr<forms::ScreenWindow> built = windowSystem.buildWindow(screen, result->events);
    if (!built) return nullptr;
    // Ownership moves into window_; the cast relies on the Qt window system building
    // QtScreenWindow objects.
    result->window_.reset(static_cast<qt_platform::QtScreenWindow*>(built.release()));
    // On a refused show or no activation, result is destroyed with its window and null is
    // returned.
    if (!result->window_->show() || !QTest::qWaitForWindowActive(result->widget())) return nullptr;
    return result;
}

qt_platform::ScreenWidget* OpenScreen::widget() const { return window_->widget(); }

QWidget* OpenScreen::control(const char* objectName) const {
    // Only direct children match, so a control inside another child is not found.
    return widget()->findChild<QWidget*>(QString::fromUtf8(objectName), Qt::FindDirectChildrenOnly);
}

void OpenScreen::waitUntilPressesCount() const {
    // The 20 ms margin passes the interval: a 400 ms double-click interval waits 420 ms.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
}

// A fixed format keeps comparisons independent of the grabbed pixmap's own format.
QImage OpenScreen::grab() const { return widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRect clientRect(const forms::ScreenDescription& screen) {
    const forms::PixelRect client = forms::clientRect(screen);
    // The position from clientRect is dropped, since a widget's own coordinates start at 0,0.
    return QRect(0, 0, client.width, client.height);
}

}  // namespace qt_tests
