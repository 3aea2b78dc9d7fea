#include "screen_harness.h"

#include <QCoreApplication>
#include <QTest>

#include "runtime/layout.h"

namespace qttest {

OpenScreen::~OpenScreen() {
    window_.reset();
    // The window is deleted later; do it now so that no window outlives its test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<OpenScreen> OpenScreen::open(const forms::ScreenDescription& screen) {
    std::unique_ptr<OpenScreen> result(new OpenScreen);
    qtplatform::QtWindowSystem windowSystem;
    std::unique_ptr<forms::ScreenWindow> built = windowSystem.buildWindow(screen, result->events);
    if (!built) return nullptr;
    result->window_.reset(static_cast<qtplatform::QtScreenWindow*>(built.release()));
    if (!result->window_->show() || !QTest::qWaitForWindowActive(result->widget())) return nullptr;
    return result;
}

qtplatform::ScreenWidget* OpenScreen::widget() const { return window_->widget(); }

QWidget* OpenScreen::control(const char* objectName) const {
    return widget()->findChild<QWidget*>(QString::fromUtf8(objectName), Qt::FindDirectChildrenOnly);
}

QImage OpenScreen::grab() const { return widget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QRect clientRect(const forms::ScreenDescription& screen) {
    const forms::PixelRect client = forms::clientRect(screen);
    return QRect(0, 0, client.width, client.height);
}

}  // namespace qttest
