#include "platform/qt/qt_window_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QTimer>

#include "platform/qt/bmp_picture.h"
#include "platform/qt/system_colours.h"
#include "platform/qt/x11_frame.h"
#include "runtime/layout.h"

namespace qtplatform {
namespace {

// Pictures and the icon are built into the executable as resources.
QString picturePath(const char* id) { return QStringLiteral(":/assets/%1.bmp").arg(QString::fromUtf8(id)); }
QString iconPath(const char* id) { return QStringLiteral(":/assets/%1.ico").arg(QString::fromUtf8(id)); }

QRect toQRect(const forms::PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

QFont toQFont(const forms::FontDescription& description) {
    QFont font(QString::fromUtf8(description.name));
    font.setStyleHint(QFont::SansSerif);  // the stand-in where the face is missing
    font.setPixelSize(description.pixelSize());
    font.setWeight(QFont::Weight(description.weight));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeout);
    return font;
}

void applyColours(QWidget* widget, const forms::ControlDescription& control) {
    QPalette palette = widget->palette();
    if (control.backColor) {
        const QColor back = resolveColour(*control.backColor);
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Button, back);
        widget->setAutoFillBackground(true);
    }
    if (control.foreColor) {
        const QColor fore = resolveColour(*control.foreColor);
        palette.setColor(QPalette::WindowText, fore);
        palette.setColor(QPalette::ButtonText, fore);
    }
    widget->setPalette(palette);
}

QString objectNameOf(const forms::ControlDescription& control) {
    QString name = QString::fromUtf8(control.name);
    if (control.index >= 0) name += QStringLiteral("(%1)").arg(control.index);
    return name;
}

}  // namespace

ScreenWidget::ScreenWidget(const forms::ScreenDescription& screen, forms::WindowEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      events_(events) {
    setObjectName(QString::fromUtf8(screen.name));
    setWindowTitle(QString::fromUtf8(screen.caption));
    if (screen.icon) setWindowIcon(QIcon(iconPath(screen.icon)));

    const forms::PixelRect client = forms::clientRect(screen);
    setFixedSize(client.width, client.height);
    // On X11 a top-level widget's geometry is that of its client area.
    if (forms::usesManualPlacement(screen)) setGeometry(toQRect(client));

    setAutoFillBackground(true);
    if (screen.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, resolveColour(*screen.backColor));
        setPalette(palette);
    }
    if (screen.picture) picturesLoaded_ = addPicture(screen.picture, QPoint(0, 0)) && picturesLoaded_;
    addControls(screen);
}

// A picture that this build doesn't carry draws nothing; one that it carries
// but can't read fails the window.
bool ScreenWidget::addPicture(const char* id, QPoint topLeft) {
    const QResource resource(picturePath(id));
    if (!resource.isValid()) return true;
    QImage picture = pictureFromBmp(resource.uncompressedData());
    if (picture.isNull()) return false;
    pictures_.push_back({topLeft, std::move(picture)});
    return true;
}

void ScreenWidget::addControls(const forms::ScreenDescription& screen) {
    std::vector<QWidget*> widgets(screen.controls.size(), nullptr);
    std::vector<QWidget*> buttons;
    for (std::size_t i = 0; i < screen.controls.size(); ++i) {
        const forms::ControlDescription& control = screen.controls[i];
        const QString caption = QString::fromUtf8(control.caption ? control.caption : "");
        QWidget* widget = nullptr;
        switch (control.type) {
            case forms::ControlType::CommandButton: {
                auto* button = new QPushButton(caption, this);
                button->setAutoDefault(true);  // Enter presses the focused button, as Space does
                connect(button, &QPushButton::clicked, this, [this, i] { events_.buttonClicked(i); });
                widget = button;
                buttons.push_back(button);
                break;
            }
            case forms::ControlType::OptionButton:
                // Option buttons of one screen are siblings, and so one group.
                widget = new QRadioButton(caption, this);
                buttons.push_back(widget);
                break;
            case forms::ControlType::Label: {
                auto* label = new QLabel(caption, this);
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setMargin(0);
                label->setIndent(0);
                widget = label;
                break;
            }
            case forms::ControlType::Image:
                // Image boxes are drawn on the screen's own surface, below every control.
                if (control.picture) {
                    picturesLoaded_ =
                        addPicture(control.picture, toQRect(forms::controlRect(control)).topLeft()) &&
                        picturesLoaded_;
                }
                continue;
        }
        widget->setObjectName(objectNameOf(control));
        widget->setGeometry(toQRect(forms::controlRect(control)));
        applyColours(widget, control);
        if (control.font) widget->setFont(toQFont(*control.font));
        if (!forms::canTakeFocus(control)) widget->setFocusPolicy(Qt::NoFocus);
        widgets[i] = widget;
    }
    for (QWidget* button : buttons) button->raise();  // buttons lie above labels

    const std::vector<std::size_t> order = forms::tabOrder(screen);
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(widgets[order[k - 1]], widgets[order[k]]);
    if (const auto first = forms::initialFocus(screen)) widgets[*first]->setFocus();
}

// A hidden screen keeps its widget, controls and pictures; the native window
// and its drawing buffer are made again only if it is ever shown again.
void ScreenWidget::releaseNativeWindow() { destroy(true, true); }

void ScreenWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    events_.closeRequested();
}

void ScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const PlacedPicture& picture : pictures_) painter.drawImage(picture.topLeft, picture.image);
}

// A screen can't be minimized: where the window manager does it all the
// same (openbox keeps its iconify button), the screen puts itself back.
void ScreenWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QTimer::singleShot(0, this, [this] {
            if (!isMinimized()) return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
        });
    }
}

QtScreenWindow::~QtScreenWindow() {
    if (!widget_) return;
    widget_->hide();
    widget_->deleteLater();  // the window may be in the middle of its own close event
}

bool QtScreenWindow::show() {
    if (!widget_) return false;
    widget_->winId();
    restrictFrameToClose(widget_);  // before the window manager first sees the window
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
    return widget_->isVisible();
}

bool QtScreenWindow::hide() {
    if (!widget_) return false;
    widget_->hide();
    widget_->releaseNativeWindow();
    return !widget_->isVisible();
}

std::unique_ptr<forms::ScreenWindow> QtWindowSystem::buildWindow(const forms::ScreenDescription& screen,
                                                                 forms::WindowEvents& events) {
    auto* widget = new ScreenWidget(screen, events);
    if (!widget->picturesLoaded()) {
        delete widget;
        return nullptr;
    }
    return std::make_unique<QtScreenWindow>(widget);
}

void QtWindowSystem::reportRuntimeError(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
}

int QtWindowSystem::runMessageLoop() { return QApplication::exec(); }

void QtWindowSystem::quit(int exitCode) { QCoreApplication::exit(exitCode); }

}  // namespace qtplatform
