// The benchmark of the Qt build, in its own Xvfb display with openbox:
//  (a) start-up: exec to screen 1 mapped and painted, against a bare Qt window
//      of the same size with one push button;
//  (b) the advance: a press of a screen's button to the next screen painted;
//  (c) peak resident memory with screen 6 shown, less the bare window's.
// The two programs are started alternately, so that both meet the same load.
// Run by hand: zorvandel-bench [--runs N]. The bounds are shown, never enforced.
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "client_pixels.h"
#include "support/statistics.h"
#include "window_looks.h"
#include "x_session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using bench::Pixels;
using bench::WindowLook;
using test_support::median;
using test_support::quantile;

constexpr double kStartRatioBound = 1.2;
constexpr double kAdvanceBoundMs = 16.0;
constexpr double kMemoryBoundMb = 8.0;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The peak resident set of a process, in kB, from /proc.
long peakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

// A window to wait for: its look, its client area as painted, and a reader
// of areas of its size.
struct Target {
    const WindowLook* look = nullptr;
    Pixels painted;
    std::unique_ptr<bench::AreaReader> reader;
};

struct Shown {
    Window window = 0;
    e2e::Rect client;
    Clock::time_point at;
};

// The viewable window with this title that is none of `known`, or 0. The
// window manager's list of clients is one request, where a walk of the
// window tree would take many milliseconds.
Window newWindow(e2e::XSession& x, const std::string& title, const std::vector<Window>& known) {
    for (long id : x.cardinals(DefaultRootWindow(x.display()), "_NET_CLIENT_LIST", "WINDOW")) {
        const auto w = Window(id);
        if (std::find(known.begin(), known.end(), w) == known.end() && x.title(w) == title && x.isViewable(w)) {
            return w;
        }
    }
    return 0;
}

// Polls once a millisecond until a new window of the target's title is
// viewable and its whole client area is the painted look. The time is taken
// once the read that first shows it has returned, so it never comes out early.
std::optional<Shown> waitPainted(e2e::XSession& x, const Target& target, const std::vector<Window>& known,
                                 std::chrono::milliseconds timeout = 20s) {
    const auto deadline = Clock::now() + timeout;
    Shown shown;
    for (auto tick = Clock::now();; tick += 1ms) {
        if (!shown.window) {
            shown.window = newWindow(x, target.look->title, known);
            if (shown.window) shown.client = x.clientRect(shown.window);
        }
        if (shown.window && target.reader->read(shown.client.x, shown.client.y) == target.painted) {
            shown.at = Clock::now();
            return shown;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_until(std::max(tick + 1ms, Clock::now()));
    }
}

// Waits until a window's client area has stayed the same for a while, and
// returns it.
Pixels settle(bench::AreaReader& reader, const e2e::Rect& client) {
    Pixels last = reader.read(client.x, client.y);
    auto since = Clock::now();
    const auto deadline = since + 10s;
    while (Clock::now() - since < 500ms) {
        if (Clock::now() >= deadline) throw std::runtime_error("the client area never settled");
        std::this_thread::sleep_for(20ms);
        Pixels now = reader.read(client.x, client.y);
        if (now != last) {
            last = std::move(now);
            since = Clock::now();
        }
    }
    return last;
}

// Finds a window of the look once it has settled, checks that it shows the
// look, and makes it a target.
Target learn(e2e::XSession& x, const WindowLook& look, const std::vector<Window>& known, Window* found) {
    Window window = 0;
    if (!x.waitUntil([&] { return (window = newWindow(x, look.title, known)) != 0; }, 20s)) {
        throw std::runtime_error(look.name + " never appeared");
    }
    const e2e::Rect client = x.clientRect(window);
    if (client.width != look.width || client.height != look.height) {
        throw std::runtime_error(look.name + " has a client area of " + std::to_string(client.width) + "x" +
                                 std::to_string(client.height));
    }
    Target target{&look, {}, std::make_unique<bench::AreaReader>(x.display(), look.width, look.height)};
    target.painted = settle(*target.reader, client);
    const std::string wrong = bench::checkSettled(look, target.painted);
    if (!wrong.empty()) throw std::runtime_error(look.name + " does not show what it should: " + wrong);
    *found = window;
    return target;
}

void waitForNoWindow(e2e::XSession& x) {
    if (!x.waitUntil([&] { return x.clientWindows(false).empty(); }, 10s)) {
        throw std::runtime_error("a window outlived its process");
    }
}

// Keeps the pointer off every window between runs.
void parkPointer(e2e::XSession& x) {
    x.movePointer(DisplayWidth(x.display(), 0) - 1, DisplayHeight(x.display(), 0) - 1);
}

// Presses the button and returns the moment it is released, which is when
// the button acts.
Clock::time_point click(e2e::XSession& x, const e2e::Rect& client, const e2e::Rect& button) {
    x.movePointer(client.x + button.x + button.width / 2, client.y + button.y + button.height / 2);
    std::this_thread::sleep_for(30ms);
    XTestFakeButtonEvent(x.display(), 1, True, CurrentTime);
    XSync(x.display(), False);
    std::this_thread::sleep_for(30ms);
    const auto released = Clock::now();
    XTestFakeButtonEvent(x.display(), 1, False, CurrentTime);
    XFlush(x.display());
    return released;
}

struct ProgramRun {
    double startMs = 0;
    std::vector<double> advanceMs;  // screens 2 to 6
    long peakKb = 0;                // with its last window shown
};

// Both programs draw on this display, whatever platform the caller's
// environment asks Qt for.
std::vector<std::string> environmentOf(const e2e::XSession& x) {
    std::vector<std::string> env = x.environment();
    env.push_back("QT_QPA_PLATFORM=xcb");
    return env;
}

// Settled time for the window manager and the program after a window is
// shown; longer than the double-click interval (400 ms), within which a new
// screen takes no press of its button.
constexpr auto kQuiet = 500ms;

std::optional<ProgramRun> runBare(e2e::XSession& x, const Target& bare) {
    parkPointer(x);
    ProgramRun run;
    const auto exec = Clock::now();
    e2e::ChildProcess program({BARE_WINDOW_EXE}, environmentOf(x));
    const auto shown = waitPainted(x, bare, {});
    if (!shown) return std::nullopt;
    run.startMs = msBetween(exec, shown->at);
    std::this_thread::sleep_for(kQuiet);
    run.peakKb = peakResidentKb(program.pid());
    return run;
}

std::optional<ProgramRun> runProgram(e2e::XSession& x, const std::vector<Target>& screens) {
    parkPointer(x);
    ProgramRun run;
    const auto exec = Clock::now();
    e2e::ChildProcess program({ZORVANDEL_EXE}, environmentOf(x));
    std::vector<Window> known;
    auto shown = waitPainted(x, screens[0], known);
    if (!shown) return std::nullopt;
    run.startMs = msBetween(exec, shown->at);
    for (std::size_t s = 1; s < screens.size(); ++s) {
        std::this_thread::sleep_for(kQuiet);
        known.push_back(shown->window);
        const auto pressed = click(x, shown->client, *screens[s - 1].look->button);
        shown = waitPainted(x, screens[s], known, 10s);
        if (!shown) return std::nullopt;
        run.advanceMs.push_back(msBetween(pressed, shown->at));
    }
    std::this_thread::sleep_for(kQuiet);
    run.peakKb = peakResidentKb(program.pid());
    return run;
}

// One start of each, which warms the caches and learns every window's look.
void learnLooks(e2e::XSession& x, const WindowLook& bareLook, const std::vector<WindowLook>& screenLooks,
                Target& bare, std::vector<Target>& screens) {
    Window window = 0;
    {
        parkPointer(x);
        e2e::ChildProcess program({BARE_WINDOW_EXE}, environmentOf(x));
        bare = learn(x, bareLook, {}, &window);
    }
    waitForNoWindow(x);
    parkPointer(x);
    e2e::ChildProcess program({ZORVANDEL_EXE}, environmentOf(x));
    std::vector<Window> known;
    for (std::size_t s = 0; s < screenLooks.size(); ++s) {
        if (s > 0) {
            known.push_back(window);
            std::this_thread::sleep_for(kQuiet);
            click(x, x.clientRect(window), *screenLooks[s - 1].button);
        }
        screens.push_back(learn(x, screenLooks[s], known, &window));
    }
}

const char* verdict(bool within) { return within ? "yes" : "NO"; }

double megabytes(double kb) { return kb * 1024 / 1e6; }  // /proc counts kB of 1024 bytes

// "median (quartiles)" of times in ms.
std::string spread(const std::vector<double>& ms) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.1f-%.1f)", median(ms), quantile(ms, 0.25), quantile(ms, 0.75));
    return text;
}

void report(const std::vector<ProgramRun>& bareRuns, const std::vector<ProgramRun>& programRuns, int lost,
            const std::string& display) {
    std::vector<double> bareStart, programStart, advanceMedians, barePeak, programPeak;
    std::vector<std::vector<double>> perAdvance(5);
    for (const ProgramRun& r : bareRuns) {
        bareStart.push_back(r.startMs);
        barePeak.push_back(double(r.peakKb));
    }
    for (const ProgramRun& r : programRuns) {
        programStart.push_back(r.startMs);
        programPeak.push_back(double(r.peakKb));
        advanceMedians.push_back(median(r.advanceMs));
        for (std::size_t s = 0; s < r.advanceMs.size(); ++s) perAdvance[s].push_back(r.advanceMs[s]);
    }
    const double ratio = median(programStart) / median(bareStart);
    const double advance = median(advanceMedians);
    const double extraMb = megabytes(median(programPeak) - median(barePeak));

    std::printf("zorvandel benchmark: %zu starts of each (%d lost), %u cores, display %s\n", programRuns.size(),
                lost, std::thread::hardware_concurrency(), display.c_str());
    std::printf("  exec to painted, median (quartiles): bare window %s, zorvandel screen 1 %s\n",
                spread(bareStart).c_str(), spread(programStart).c_str());
    std::printf("  press to next screen painted, median over the starts:");
    for (std::size_t s = 0; s < perAdvance.size(); ++s) {
        std::printf(" %zu>%zu %.1f ms", s + 1, s + 2, median(perAdvance[s]));
    }
    std::printf("\n  peak resident, median: bare window %.1f MB, zorvandel on screen 6 %.1f MB\n\n",
                megabytes(median(barePeak)), megabytes(median(programPeak)));
    std::printf("  %-50s %9s  %-9s %s\n", "figure", "measured", "bound", "within");
    std::printf("  %-50s %9.2f  %-9s %s\n", "(a) exec to screen 1 painted, ratio to bare window", ratio, "<= 1.2",
                verdict(ratio <= kStartRatioBound));
    std::printf("  %-50s %6.1f ms  %-9s %s\n", "(b) press to next screen painted, median of 5", advance,
                "<= 16 ms", verdict(advance <= kAdvanceBoundMs));
    std::printf("  %-50s %6.1f MB  %-9s %s\n", "(c) peak resident on screen 6, less bare window", extraMb,
                "<= 8 MB", verdict(extraMb <= kMemoryBoundMb));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--runs N]\n", argv[0]);
            return 2;
        }
    }
    try {
        e2e::XSession x;
        const WindowLook bareLook = bench::bareWindowLook();
        const std::vector<WindowLook> looks = bench::screenLooks(ASSETS_DIR);
        Target bare;
        std::vector<Target> screens;
        learnLooks(x, bareLook, looks, bare, screens);
        waitForNoWindow(x);

        // Alternately, so that a change of load on the machine meets both alike.
        std::vector<ProgramRun> bareRuns, programRuns;
        int lost = 0;
        for (int i = 0; i < runs; ++i) {
            if (auto run = runBare(x, bare)) bareRuns.push_back(*run); else ++lost;
            waitForNoWindow(x);
            if (auto run = runProgram(x, screens)) programRuns.push_back(*run); else ++lost;
            waitForNoWindow(x);
        }
        if (bareRuns.empty() || programRuns.empty()) throw std::runtime_error("no run came through");
        report(bareRuns, programRuns, lost, x.name());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvandel-bench: %s\n", e.what());
        return 1;
    }
}
