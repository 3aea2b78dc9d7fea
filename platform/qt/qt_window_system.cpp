#include "platform/qt/qt_window_system.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/qt/bmp_picture.h"
#include "platform/qt/system_colours.h"
#include "runtime/layout.h"

namespace qt_platform {
namespace {

// Pictures and the icon are built into the executable as resources.
QString picturePath(const char* id) { return QStringLiteral(":/assets/%1.bmp").arg(QString::fromUtf8(id)); }
QString iconPath(const char* id) { return QStringLiteral(":/assets/%1.ico").arg(QString::fromUtf8(id)); }

// A built-in picture is read once, when its screen is built: the pages of the
// executable that hold it compressed are given back to the system, which reads
// them from the file again should they ever be touched.
void releasePages(const uchar* data, qint64 size) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + uintptr_t(size)) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

QRect toQRect(const forms::PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

Qt::WindowFlags flagsOf(const FrameRules& frame) {
    if (!frame.hasFrame) return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (frame.minButton) flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maxButton) flags |= Qt::WindowMaximizeButtonHint;
    if (!frame.sizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

// The face that stands in for "MS Sans Serif", which no Linux system has:
// named here, so that the captions keep the same widths whatever the locale
// would pick for a sans-serif face.
const QString kStandInFace = QStringLiteral("Liberation Sans");

QFont toQFont(const forms::FontDescription& description) {
    QFont font(QString::fromUtf8(description.name));
    font.setFamilies({QString::fromUtf8(description.name), kStandInFace});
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

// The keys with which a focused push button is pressed.
bool pressesButton(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

}  // namespace

ScreenWidget::ScreenWidget(const forms::ScreenDescription& screen, forms::WindowEvents& events)
    : QWidget(nullptr, flagsOf(FrameRules::of(screen))), events_(events), frame_(FrameRules::of(screen)) {
    setObjectName(QString::fromUtf8(screen.name));
    setWindowTitle(QString::fromUtf8(screen.caption));
    if (screen.icon) setWindowIcon(QIcon(iconPath(screen.icon)));

    const forms::PixelRect client = forms::clientRect(screen);
    if (frame_.sizable) {
        resize(client.width, client.height);
    } else {
        setFixedSize(client.width, client.height);
    }
    // On X11 a top-level widget's geometry is that of its client area.
    if (forms::usesManualPlacement(screen)) {
        setGeometry(toQRect(client));
        place_ = geometry().topLeft();
    }

    setAutoFillBackground(true);
    if (screen.backColor) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, resolveColour(*screen.backColor));
        setPalette(palette);
    }
    if (screen.picture) built_ = addPicture(screen.picture, QPoint(0, 0));
    if (built_) addControls(screen);
}

// A picture that is not built in, or can't be read, fails the window.
bool ScreenWidget::addPicture(const char* id, QPoint topLeft) {
    const QResource resource(picturePath(id));
    if (!resource.isValid()) return false;
    QImage picture = pictureFromBmp(resource.uncompressedData());
    releasePages(resource.data(), resource.size());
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
                button->installEventFilter(this);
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
                if (control.picture && !addPicture(control.picture, toQRect(forms::controlRect(control)).topLeft())) {
                    built_ = false;
                    return;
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

    for (std::size_t index : forms::tabOrder(screen)) tabOrder_.push_back(widgets[index]);
    for (std::size_t k = 1; k < tabOrder_.size(); ++k) setTabOrder(tabOrder_[k - 1], tabOrder_[k]);
    if (!tabOrder_.empty()) tabOrder_.front()->setFocus();
}

void ScreenWidget::showScreen() {
    winId();
    askForFrame(this, frame_);  // before the window manager first sees the window
    show();
    raise();
    activateWindow();
    shownFor_.start();
}

// A press of the button that begins within the double-click interval after
// the screen appeared was meant for the screen before it, which stood in the
// same place; so was a key held down since then.
bool ScreenWidget::pressComesTooSoon(const QEvent* event) const {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (!pressesButton(key->key())) return false;
            if (key->isAutoRepeat()) return true;
            break;
        }
        default:
            return false;
    }
    return !shownFor_.isValid() || shownFor_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

bool ScreenWidget::eventFilter(QObject* watched, QEvent* event) {
    if (pressComesTooSoon(event)) return true;
    return QWidget::eventFilter(watched, event);
}

// While neither option is chosen, Tab and Shift+Tab go through the tab order,
// where Qt would treat the option buttons as one stop.
bool ScreenWidget::focusNextPrevChild(bool next) {
    const auto focus = std::find(tabOrder_.begin(), tabOrder_.end(), QApplication::focusWidget());
    const bool chosen = std::any_of(tabOrder_.begin(), tabOrder_.end(), [](QWidget* w) {
        auto* option = qobject_cast<QRadioButton*>(w);
        return option && option->isChecked();
    });
    if (focus == tabOrder_.end() || chosen) return QWidget::focusNextPrevChild(next);
    const std::size_t count = tabOrder_.size();
    const std::size_t at = std::size_t(focus - tabOrder_.begin());
    tabOrder_[(at + (next ? 1 : count - 1)) % count]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ScreenWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    events_.closeRequested();
}

void ScreenWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const PlacedPicture& picture : pictures_) painter.drawImage(picture.topLeft, picture.image);
}

void ScreenWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    undoWindowManagerLater();
}

void ScreenWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    undoWindowManagerLater();
}

bool ScreenWidget::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (eventType != "xcb_generic_event_t") return QWidget::nativeEvent(eventType, message, result);
    // Under system placement the place is the window manager's first choice.
    if (!place_) place_ = placeChosenByWindowManager(message);
    if (isStateChange(message)) {
        statesChanged_ = true;
        undoWindowManagerLater();
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void ScreenWidget::undoWindowManagerLater() {
    if (undoPending_ || !place_) return;
    undoPending_ = true;
    QTimer::singleShot(0, this, [this] {
        undoPending_ = false;
        undoWindowManager();
    });
}

// Whatever the window manager did to the screen besides closing it is
// undone: first its states, then, once none is left, its place and size.
void ScreenWidget::undoWindowManager() {
    if (!isVisible()) return;
    if (statesChanged_) {
        statesChanged_ = false;
        if (undoRefusedStates(this, frame_)) return;
    }
    const QRect wanted(frame_.moveable ? pos() : *place_, frame_.sizable ? size() : minimumSize());
    if (geometry() != wanted) setGeometry(wanted);
}

QtScreenWindow::~QtScreenWindow() {
    if (!widget_) return;
    widget_->hide();
    widget_->deleteLater();  // the window may be in the middle of its own close event
}

bool QtScreenWindow::show() {
    if (!widget_) return false;
    widget_->showScreen();
    return widget_->isVisible();
}

// A hidden screen keeps its native window, so that a close request still
// reaches it, but gives its drawing buffer back, since no screen is shown
// again: once the advance is over, while the window manager maps the next
// screen.
bool QtScreenWindow::hide() {
    if (!widget_) return false;
    widget_->hide();
    QTimer::singleShot(0, widget_, [widget = widget_.data()] {
        if (QBackingStore* store = widget->backingStore(); store && !widget->isVisible()) store->resize(QSize(1, 1));
    });
    return !widget_->isVisible();
}

std::unique_ptr<forms::ScreenWindow> QtWindowSystem::buildWindow(const forms::ScreenDescription& screen,
                                                                 forms::WindowEvents& events) {
    std::unique_ptr<ScreenWidget> widget(new ScreenWidget(screen, events));
    if (!widget->built()) return nullptr;
    auto window = std::make_unique<QtScreenWindow>(widget.get());
    widget.release();
    return window;
}

void QtWindowSystem::reportRuntimeError(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
}

int QtWindowSystem::runMessageLoop() { return QApplication::exec(); }

void QtWindowSystem::quit(int exitCode) { QCoreApplication::exit(exitCode); }

}  // namespace qt_platform
