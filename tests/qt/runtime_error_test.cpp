// A failed step of the advance on the Qt window system: the run-time error
// report is a real modal message box, shown while the screens stand as they
// were, and the program then ends with a non-zero status.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <set>
#include <string>

#include "platform/qt/qt_window_system.h"
#include "screens/project.h"

namespace {

// The Qt window system, with one chosen window refusing to be built, shown or hidden.
class FailingQtWindowSystem : public qt_platform::QtWindowSystem {
public:
    std::string failBuild, failShow, failHide;
    // QPointer becomes null once Qt deletes the widget, so a window the run time has destroyed
    // reads as gone instead of dangling; the checks below test for null first.
    std::map<std::string, QPointer<qt_platform::ScreenWidget>> widgets;

    struct Report {
        QString title, text;
        bool modal = false;
        // Names of the built screens whose widgets were visible while the box was open.
        std::set<std::string> visibleScreens;
    };
    std::vector<Report> reports;

    std::unique_ptr<forms::ScreenWindow> buildWindow(const forms::ScreenDescription& screen,
                                                     forms::WindowEvents& events) override {
        // No window comes back; the first case expects this to be reported as a failed Show of
        // that screen.
        if (failBuild == screen.name) return nullptr;
        auto window = QtWindowSystem::buildWindow(screen, events);
        // Recorded before wrapping, because the Refusing wrapper returned below is a plain
        // ScreenWindow with no widget to reach.
        widgets[screen.name] = static_cast<qt_platform::QtScreenWindow*>(window.get())->widget();
        return std::make_unique<Refusing>(std::move(window), failShow == screen.name, failHide == screen.name);
    }

    // Reads the message box that the real report shows, then dismisses it.
    void reportRuntimeError(const std::string& title, const std::string& message) override {
        // Queued before the base call so that it can run while the real box is up; the timer fires
        // from the event loop that runs during the report.
        QTimer::singleShot(50, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            Report report;
            // With no message box active an empty report is still recorded, so the count check
            // passes but the modal check then fails.
            if (box) {
                report = {box->windowTitle(), box->text(), box->isModal(), {}};
                for (const auto& [name, widget] : widgets) {
                    if (widget && widget->isVisible()) report.visibleScreens.insert(name);
                }
            }
            reports.push_back(report);
            // Accepting closes the box and lets the base report return.
            if (box) box->accept();
        });
        QtWindowSystem::reportRuntimeError(title, message);
    }

    void pressLater(const std::string& screen) {
        // Delay 0 defers the click until the event loop runs; at() throws if that screen was never
        // built.
        QTimer::singleShot(0, [this, screen] { widgets.at(screen)->findChild<QPushButton*>("Command1")->click(); });
    }

private:
    // Forwards to the real window unless told to refuse, and a refusal never reaches it.
    struct Refusing : forms::ScreenWindow {
        Refusing(std::unique_ptr<forms::ScreenWindow> inner, bool failShow, bool failHide)
            : inner(std::move(inner)), failShow(failShow), failHide(failHide) {}
        // Short-circuit: a refused Show leaves the real widget hidden, which is why the second
        // case expects only Form1 visible at the report.
        bool show() override { return !failShow && inner->show(); }
        // A refused Hide leaves Form1 shown beside Form2, as the third case expects.
        bool hide() override { return !failHide && inner->hide(); }
        std::unique_ptr<forms::ScreenWindow> inner;
        bool failShow, failHide;
    };
};

}  // namespace

// Three cases, one refused step each, on the real Qt window system: the message box must be modal,
// carry the program's title and the failure's text, and open while the screens stand as each case
// lists.
TEST(RuntimeErrorOnQt, AFailedAdvanceIsReportedInAModalBoxWithTheScreensAsTheyStood) {
    struct Case {
        const char* what;
        std::string failBuild, failShow, failHide;
        std::set<std::string> visibleAtReport;
        QString text;
    };
    const Case cases[] = {
        {"screen 2 can't be built", "Form2", "", "", {"Form1"},
         "Run-time error '-2147467259 (80004005)':\n\nMethod 'Show' of object 'Form2' failed"},
        {"screen 2 can't be shown", "", "Form2", "", {"Form1"},
         "Run-time error '-2147467259 (80004005)':\n\nMethod 'Show' of object 'Form2' failed"},
        {"screen 1 can't be hidden", "", "", "Form1", {"Form1", "Form2"},
         "Run-time error '-2147467259 (80004005)':\n\nMethod 'Hide' of object 'Form1' failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingQtWindowSystem ws;
        ws.failBuild = c.failBuild;
        ws.failShow = c.failShow;
        ws.failHide = c.failHide;
        // The message loop starts after screen 1 is shown; then "Start" is pressed.
        QTimer::singleShot(0, [&ws] { ws.pressLater("Form1"); });
        // Returns once the report has been dismissed and the program has ended.
        const int status = forms::startProgram(screens::Project, ws);
        // Deleted widgets go only when deferred deletions run; flushing them here lets the
        // QPointers read null before the final check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(status, forms::kRuntimeErrorExitStatus);
        ASSERT_EQ(ws.reports.size(), 1u);
        EXPECT_TRUE(ws.reports[0].modal);
        EXPECT_EQ(ws.reports[0].title, "Zorvandel");
        EXPECT_EQ(ws.reports[0].text, c.text);
        EXPECT_EQ(ws.reports[0].visibleScreens, c.visibleAtReport);
        for (const auto& [name, widget] : ws.widgets) {
            // A null widget counts as gone.
            EXPECT_TRUE(!widget || !widget->isVisible()) << name << " is still shown after the end";
        }
    }
}
