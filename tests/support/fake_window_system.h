#pragma once
// A window system that records what the run time asks of it, lets a test
// act as the user, and fails on request.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/window_system.h"

class FakeWindowSystem : public forms::WindowSystem {
public:
    // Injected failures, by screen name.
    std::set<std::string> failBuild, failShow, failHide;
    // Screens whose window runs out of memory while it is built.
    std::set<std::string> outOfMemoryBuild;

    std::vector<std::string> log;         // "build Form2", "show Form2", "hide Form1", "destroy Form1"
    std::set<std::string> visible;        // screens whose window is shown
    std::set<std::string> live;           // screens that have a window
    std::map<std::string, int> builds;    // windows built per screen
    struct Report {
        std::string title, message;
        std::set<std::string> visibleAtReport;
    };
    std::vector<Report> reports;
    bool quitCalled = false;
    int quitStatus = -1;

    // The user's actions, run by the message loop one after another until the program quits.
    std::vector<std::function<void(FakeWindowSystem&)>> script;

    // Presses the screen's first push button, or the control of that name.
    void press(const std::string& screen, const char* control = nullptr) {
        Window* w = windows_.at(screen);
        const auto& controls = w->screen.controls;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const bool wanted = control ? std::strcmp(controls[i].name, control) == 0
                                        : controls[i].type == forms::ControlType::CommandButton;
            if (wanted) return w->events.buttonClicked(i);
        }
        throw std::runtime_error(screen + " has no such control");
    }
    void close(const std::string& screen) { windows_.at(screen)->events.closeRequested(); }

    std::unique_ptr<forms::ScreenWindow> buildWindow(const forms::ScreenDescription& screen,
                                                     forms::WindowEvents& events) override {
        const std::string name = screen.name;
        log.push_back("build " + name);
        if (failBuild.count(name)) return nullptr;
        if (outOfMemoryBuild.count(name)) throw std::bad_alloc();
        ++builds[name];
        live.insert(name);
        auto window = std::make_unique<Window>(*this, screen, events);
        windows_[name] = window.get();
        return window;
    }

    void reportRuntimeError(const std::string& title, const std::string& message) override {
        log.push_back("report");
        reports.push_back({title, message, visible});
    }

    int runMessageLoop() override {
        log.push_back("loop");
        for (auto& step : script) {
            if (quitCalled) break;
            step(*this);
        }
        return quitCalled ? quitStatus : -1;
    }

    void quit(int exitStatus) override {
        log.push_back("quit " + std::to_string(exitStatus));
        quitCalled = true;
        quitStatus = exitStatus;
    }

    std::vector<std::string> entriesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        return out;
    }

private:
    struct Window : forms::ScreenWindow {
        Window(FakeWindowSystem& system, const forms::ScreenDescription& screen, forms::WindowEvents& events)
            : system(system), screen(screen), events(events) {}
        ~Window() override {
            system.log.push_back(std::string("destroy ") + screen.name);
            system.visible.erase(screen.name);
            system.live.erase(screen.name);
            system.windows_.erase(screen.name);
        }
        bool show() override {
            system.log.push_back(std::string("show ") + screen.name);
            if (system.failShow.count(screen.name)) return false;
            system.visible.insert(screen.name);
            return true;
        }
        bool hide() override {
            system.log.push_back(std::string("hide ") + screen.name);
            if (system.failHide.count(screen.name)) return false;
            system.visible.erase(screen.name);
            return true;
        }
        FakeWindowSystem& system;
        const forms::ScreenDescription& screen;
        forms::WindowEvents& events;
    };
    std::map<std::string, Window*> windows_;
};
