/*
 * Checks that a MainThreadQueue runs each pushed action once and in push order, whether pushed by
 * competing threads or from inside a running action.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"

using namespace engine;

TEST(MainThreadQueueTest, ManyProducersEachActionOnceInPushOrderPerProducer) {
    constexpr int kProducers = 8, kPerProducer = 5000;
    MainThreadQueue q;
    std::vector<std::vector<int>> seen(kProducers);
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p) {
        threads.emplace_back([&, p] {
            // Producers wait for each other, so their pushes really overlap.
            ++started;
            while (started.load() < kProducers) std::this_thread::yield();
            // Actions run in the draining thread, so seen needs no lock.
            for (int i = 0; i < kPerProducer; ++i) q.Push([&seen, p, i] { seen[p].push_back(i); });
        });
    }
    // Drain concurrently with the producers, as the owner's per-frame handler would.
    int ran = 0;
    while (ran < kProducers * kPerProducer) ran += q.Drain();
    for (auto& t : threads) t.join();
    // The loop can stop at 40000; a surplus action would push the count past it here.
    ran += q.Drain();
    EXPECT_EQ(ran, kProducers * kPerProducer);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer));
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

TEST(MainThreadQueueTest, ActionsQueuedDuringADrainRunInTheSamePassAndAThrowDoesNotStopIt) {
    LogCapture log;
    MainThreadQueue q;
    std::vector<int> order;
    q.Push([&] {
        order.push_back(1);
        q.Push([&] { order.push_back(3); });  // pushing from inside must not deadlock
    });
    q.Push([] { throw std::runtime_error("bad action"); });
    q.Push([&] { order.push_back(2); });
    // The throwing and the nested action count too. The nested one joins the end of the queue, so
    // 3 follows 2.
    EXPECT_EQ(q.Drain(), 4);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(q.Size(), 0u);
    EXPECT_TRUE(log.ContainsSubstring("bad action"));
}
