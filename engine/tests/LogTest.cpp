// Log entries (and the frame stamp) carry the game time of the frame they were written in, also
// when written from a worker thread while the main thread steps frames (the thread sanitizer run
// checks that no line reads the main thread's clock).
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "engine/FrameStamp.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;

namespace {

std::vector<LogEntry> EntriesOf(const LogCapture& log, const std::string& message) {
    std::vector<LogEntry> out;
    for (const LogEntry& e : log.Entries())
        if (e.message == message) out.push_back(e);
    return out;
}

TEST(LogTest, AWorkerLineIsStampedWithTheFrameItWasWrittenIn) {
    engine::testing::TestWorld world;
    world.StepSeconds(0.5);
    Log::Info("main");
    const std::vector<LogEntry> mains = EntriesOf(world.log(), "main");
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(mains[0].time, Time::timeAsDouble);
    EXPECT_GT(mains[0].time, 0.49);

    std::set<double> frameTimes{Time::timeAsDouble};
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread worker([&] {
        while (!stop.load() && written.load() < 100000) {
            Log::Info("worker");
            ++written;
            std::this_thread::yield();
        }
    });
    while (written.load() == 0) std::this_thread::yield();
    // Frames run while the worker writes.
    for (int i = 0; i < 30; ++i) {
        world.Step();
        frameTimes.insert(Time::timeAsDouble);
    }
    stop = true;
    worker.join();

    const std::vector<LogEntry> lines = EntriesOf(world.log(), "worker");
    ASSERT_EQ(static_cast<int>(lines.size()), written.load());
    double previous = 0;
    for (const LogEntry& e : lines) {
        EXPECT_TRUE(frameTimes.count(e.time)) << e.time << " is no frame's time";
        EXPECT_GE(e.time, previous) << "stamps run backwards";
        previous = e.time;
    }
}

TEST(LogTest, AFreshEngineStampsFromItsOwnStart) {
    {
        engine::testing::TestWorld first;
        first.StepSeconds(2.0);
    }
    engine::testing::TestWorld world;
    Log::Warning("before the first frame");
    world.Step();
    Log::Error("after the first frame");
    const std::vector<LogEntry> entries = world.log().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].time, 0.0);
    EXPECT_EQ(entries[0].level, LogLevel::Warning);
    EXPECT_FLOAT_EQ(static_cast<float>(entries[1].time), world.dt());
    // The frame stamp the simulated SDKs read off the main thread moves with it.
    const FrameStamp stamp = FrameStamp::Current();
    EXPECT_EQ(stamp.time, entries[1].time);
    EXPECT_EQ(stamp.frame, 1);
}

}  // namespace
