#pragma once
// The window system on Qt 6 Widgets.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "runtime/window_system.h"

class QAbstractButton;

namespace qtplatform {

// The top-level widget of one screen: its client area is the widget.
class ScreenWidget : public QWidget {
public:
    ScreenWidget(const forms::ScreenDescription& screen, forms::WindowEvents& events);

    // The run time decides what a close means: the widget stays until unloaded.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool picturesLoaded() const { return picturesLoaded_; }
    void releaseNativeWindow();

private:
    struct PlacedPicture {
        QPoint topLeft;
        QImage image;
    };
    bool addPicture(const char* id, QPoint topLeft);
    void addControls(const forms::ScreenDescription& screen);

    forms::WindowEvents& events_;
    std::vector<PlacedPicture> pictures_;  // the screen's own picture, then image boxes
    bool picturesLoaded_ = true;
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

}  // namespace qtplatform
