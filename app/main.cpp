// riddles: the game in a window, or with --headless ticked on game time as fast as the machine
// allows, printing the log with the game time of the frame it was written in.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessLoop.hpp"
#include "Session.hpp"
#include "WindowedRun.hpp"

namespace {

// The start-up builds several megabytes of parsed content and objects on the heap. Grown by the
// allocator's default steps, that is some thirty break moves and a page fault for every 4 KB page
// touched (over a thousand before the first frame, each a trip into the kernel). So the heap
// grows in one large step, advised to the kernel for huge pages: a handful of faults. Untouched,
// the step is address space only. Without glibc's allocator (the sanitizer builds) nothing changes.
void GrowHeapInLargeSteps() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    constexpr size_t kStep = size_t{32} << 20;
    if (mallopt(M_TOP_PAD, static_cast<int>(kStep)) != 1) return;
    auto* before = static_cast<char*>(sbrk(0));
    // Two blocks under the allocator's mmap threshold, more than its first heap holds: the heap
    // grows by one step now. Written to, so that the compiler keeps the pair.
    void* a = std::malloc(size_t{100} << 10);
    void* b = std::malloc(size_t{100} << 10);
    if (a) *static_cast<volatile char*>(a) = 0;
    if (b) *static_cast<volatile char*>(b) = 0;
    std::free(b);
    std::free(a);
    auto* after = static_cast<char*>(sbrk(0));
    if (before == reinterpret_cast<char*>(-1) || after <= before) return;
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    uintptr_t from = (reinterpret_cast<uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
    uintptr_t to = reinterpret_cast<uintptr_t>(after) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // advice only
#endif
}

}  // namespace

int main(int argc, char** argv) {
    GrowHeapInLargeSteps();
    CLI::App cli{"riddles: a one-screen riddle game"};
    app::RunOptions o;
    bool headless = false;
    std::string screen = "1080x1920";
    std::vector<std::pair<double, std::string>> screenshots;
    cli.add_flag("--headless", headless, "run without a window, as fast as the machine allows");
    cli.add_option("--seconds", o.seconds,
                   "game seconds to run (headless: 20; in a window: until it is closed)");
    cli.add_option("--fps", o.fps, "frames per game second (10 to 1000)");
    cli.add_option("--seed", o.seed, "seed of everything left to chance");
    cli.add_option("--data-dir", o.dataDir, "folder of the saved game");
    cli.add_option("--content", o.contentDir, "folder of the authored content");
    cli.add_option("--screen", screen,
                   "screen size in pixels, WxH (the window's, scaled to fit the desktop)");
    cli.add_option("--script", o.scriptFile, "pointer script to replay");
    cli.add_option("--screenshot", screenshots,
                   "at game time TIME save the window's frame to FILE (repeatable)")
        ->type_name("TIME FILE");
    cli.add_flag("--dump-prefs", o.dumpPrefs, "print every stored preference after the run");
    cli.add_flag("--verbose", o.verbose, "also print debug traces (stand-ins, the simulated services)");
    cli.add_flag("--trace", o.trace, "also print the run as a story: screens, taps, wallet, levels, ads");
    CLI11_PARSE(cli, argc, argv);

    char x = 0, tail = 0;
    if (std::sscanf(screen.c_str(), "%d%c%d%c", &o.width, &x, &o.height, &tail) != 3 || x != 'x' ||
        o.width <= 0 || o.height <= 0 || o.width > 16384 || o.height > 16384) {
        std::fprintf(stderr, "riddles: --screen must be WIDTHxHEIGHT in pixels, got '%s'\n", screen.c_str());
        return app::kBadCommandLine;
    }
    // NaN and infinity pass a "positive number" check: the loop would run nothing or forever.
    if (!std::isfinite(o.seconds) || o.seconds <= 0) {
        std::fprintf(stderr, "riddles: --seconds must be a positive number of game seconds, got %g\n",
                     o.seconds);
        return app::kBadCommandLine;
    }
    // A frame is at most a third of a second of game time, and a scripted tap holds the pointer
    // for one frame where the game counts a press of up to 0.2 s as a tap: below 10 frames a
    // second script times and taps would not mean what they say.
    if (o.fps < 10 || o.fps > 1000) {
        std::fprintf(
            stderr,
            "riddles: --fps must be from 10 to 1000, got %d (a longer frame would stretch a scripted "
            "tap past the game's tap time)\n",
            o.fps);
        return app::kBadCommandLine;
    }
    // A window plays until it is closed unless told otherwise; the runner's default run is short.
    if (!headless && cli.count("--seconds") == 0) o.seconds = HUGE_VAL;
    app::WindowOptions window;
    for (const auto& [time, file] : screenshots) {
        if (headless) {
            std::fprintf(
                stderr, "riddles: --screenshot saves what the window shows; there is none with --headless\n");
            return app::kBadCommandLine;
        }
        // A time the run never reaches would leave the file silently missing.
        if (!std::isfinite(time) || time < 0 || time >= o.seconds) {
            std::fprintf(stderr,
                         "riddles: --screenshot time must be from 0 to below --seconds (%g), got %g\n",
                         o.seconds, time);
            return app::kBadCommandLine;
        }
        if (file.empty()) {
            std::fprintf(stderr, "riddles: --screenshot needs a file name\n");
            return app::kBadCommandLine;
        }
        window.screenshots.push_back({time, file});
    }

    int rc = app::kPlayed;
    std::unique_ptr<app::Session> session = app::Session::Prepare(o, argv[0], rc);
    if (!session) return rc;
    if (!headless) return app::RunWindowed(*session, window);
    if (!session->Start(nullptr, rc)) return session->End(rc);
    return session->End(app::RunHeadless(*session));
}
