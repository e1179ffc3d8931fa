/*
 * Overfills a Journal by 500 calls, then checks what it kept, dropped and counted.
 */
#include <gtest/gtest.h>

#include "sdk/Journal.hpp"

namespace {

// A long run's journal stays bounded: the oldest entries go, the call totals stay exact.
TEST(JournalTest, KeepsTheLatestEntriesAndCountsEveryCall) {
    sdk::Journal journal;
    const size_t extra = 500;
    // The argument is the call's index; even indices are ShowBanner, odd ones LoadBanner.
    for (size_t i = 0; i < sdk::Journal::kCapacity + extra; ++i)
        journal.Record(i % 2 ? "LoadBanner" : "ShowBanner", {std::to_string(i)});
    EXPECT_EQ(journal.size(), sdk::Journal::kCapacity);
    EXPECT_EQ(journal.dropped(), extra);
    EXPECT_EQ(journal.Count("LoadBanner") + journal.Count("ShowBanner"),
              static_cast<int>(sdk::Journal::kCapacity + extra));
    auto entries = journal.Entries();
    ASSERT_EQ(entries.size(), sdk::Journal::kCapacity);
    // Indices 0 to 499 were dropped, so the oldest entry left is 500.
    EXPECT_EQ(entries.front().args, std::vector<std::string>{std::to_string(extra)});
    EXPECT_LT(entries.front().seq, entries.back().seq);
    // The last index is odd, and so a LoadBanner, as long as kCapacity is even.
    EXPECT_EQ(journal.Last("LoadBanner")->args,
              std::vector<std::string>{std::to_string(sdk::Journal::kCapacity + extra - 1)});
    // Counting by arguments looks at kept entries, unlike the totals by name.
    EXPECT_EQ(journal.Count("ShowBanner", {"0"}), 0);  // let go
    EXPECT_EQ(journal.Count("ShowBanner", {std::to_string(extra)}), 1);
    journal.Clear();
    EXPECT_EQ(journal.size(), 0u);
    EXPECT_EQ(journal.dropped(), 0u);
    EXPECT_EQ(journal.Count("LoadBanner"), 0);
}

}  // namespace
