// The start of zorvandel.exe under Wine: from exec to screen 1 mapped, as a
// ratio to a bare Win32 window with one push button started the same way in
// the same run. Xvfb with openbox; one Wine server kept running throughout so
// that both programs start against the same warm prefix; the runs of the two
// alternate, and the figure is the ratio of their medians, with the spread of
// the ratio within each pair. Exits 0 whatever the figures; 1 when a start
// fails.
//   wine_startup_bench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/statistics.h"
#include "wine_environment.h"
#include "x_session.h"

using namespace e2e;
using Clock = std::chrono::steady_clock;
using test_support::median;

namespace {

struct Program {
    const char* name;
    const char* exe;
    std::string title;
    std::vector<double> milliseconds;
};

std::vector<std::string> wineEnvironment(const XSession& x) { return e2e::wineEnvironment(x, WINEPREFIX_DIR); }

// One start: exec, then poll until the window is mapped; then close it.
double startOnce(XSession& x, const Program& program) {
    const Clock::time_point begin = Clock::now();
    ChildProcess child({"wine", program.exe}, wineEnvironment(x));
    Window window = 0;
    if (!x.waitUntil([&] {
            const auto found = x.findWindows(program.title);
            window = found.empty() ? 0 : found.front();
            return window != 0;
        }, 60s)) {
        std::fprintf(stderr, "%s never mapped its window\n", program.name);
        std::exit(1);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    x.waitUntil([&] { return x.focusedWindow() == window; }, 10s);
    x.key("F4", {"Alt_L"});
    if (!child.waitForExit(10s)) std::fprintf(stderr, "%s did not end on Alt+F4\n", program.name);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    XSession x;
    ChildProcess server({"wineserver", "-p"}, wineEnvironment(x));  // kept running between the starts

    Program zorvandel{"zorvandel.exe", ZORVANDEL_EXE, "Zorvandel!! By Brovix42 :D", {}};
    Program bare{"bare window", BARE_WINDOW_EXE, "Bare window", {}};
    startOnce(x, bare);  // warms the prefix: its first start is the slowest
    startOnce(x, zorvandel);
    std::vector<double> pairRatios;
    for (int i = 0; i < runs; ++i) {
        zorvandel.milliseconds.push_back(startOnce(x, zorvandel));
        bare.milliseconds.push_back(startOnce(x, bare));
        pairRatios.push_back(zorvandel.milliseconds.back() / bare.milliseconds.back());
    }

    for (const Program* p : {&zorvandel, &bare}) {
        std::printf("%-14s median %7.1f ms  (min %.1f, max %.1f, %d runs)\n", p->name, median(p->milliseconds),
                    *std::min_element(p->milliseconds.begin(), p->milliseconds.end()),
                    *std::max_element(p->milliseconds.begin(), p->milliseconds.end()), runs);
    }
    std::sort(pairRatios.begin(), pairRatios.end());
    const double ratio = median(zorvandel.milliseconds) / median(bare.milliseconds);
    std::printf("exec to screen 1 mapped under Wine, as a ratio to a bare window: %.2f (bound 1.2, %s)\n", ratio,
                ratio <= 1.2 ? "within" : "above");
    std::printf("ratio within each of the %d pairs: median %.2f, middle half %.2f to %.2f, all %.2f to %.2f\n",
                runs, median(pairRatios), pairRatios[pairRatios.size() / 4], pairRatios[(pairRatios.size() * 3) / 4],
                pairRatios.front(), pairRatios.back());
    ChildProcess({"wineserver", "-k"}, wineEnvironment(x)).waitForExit(20s);
    return 0;  // the bound is reported, never the exit status
}
