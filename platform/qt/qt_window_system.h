#pragma once
// The window system on Qt 6 Widgets.
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/x11_frame.h"
#include "runtime/window_system.h"

namespace qt_platform {

// The top-level widget of one screen: its client area is the widget.
// Construction throws std::bad_alloc when memory runs out.
class ScreenWidget : public QWidget {
public:
    ScreenWidget(const forms::ScreenDescription& screen, forms::WindowEvents& events);

    // False when a picture could not be read: the screen is not to be shown.
    bool built() const { return built_; }
    // Makes the window visible, in front and active.
    void showScreen();

protected:
    // The run time decides what a close means: the widget stays until unloaded.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct PlacedPicture {
        QPoint topLeft;
        QImage image;  // in the format that paints without converting
    };
    bool addPicture(const char* id, QPoint topLeft);
    void addControls(const forms::ScreenDescription& screen);
    bool pressComesTooSoon(const QEvent* event) const;
    void undoWindowManagerLater();
    void undoWindowManager();

    forms::WindowEvents& events_;
    const FrameRules frame_;
    std::vector<PlacedPicture> pictures_;  // the screen's own picture, then image boxes
    std::vector<QWidget*> tabOrder_;       // the controls that take the focus, in tab order
    std::optional<QPoint> place_;          // where the client area was put when the window was built
    QElapsedTimer shownFor_;               // since the screen appeared
    bool undoPending_ = false;
    bool statesChanged_ = false;  // the window manager changed a state since the last undo
    bool built_ = true;
};

class QtScreenWindow : public forms::ScreenWindow {
public:
    explicit QtScreenWindow(ScreenWidget* widget) : widget_(widget) {}
    ~QtScreenWindow() override;
    bool show() override;
    bool hide() override;
    ScreenWidget* widget() const { return widget_; }

private:
    QPointer<ScreenWidget> widget_;
};

class QtWindowSystem : public forms::WindowSystem {
public:
    std::unique_ptr<forms::ScreenWindow> buildWindow(const forms::ScreenDescription& screen,
                                                     forms::WindowEvents& events) override;
    void reportRuntimeError(const std::string& title, const std::string& message) override;
    int runMessageLoop() override;
    void quit(int exitCode) override;
};

}  // namespace qt_platform
