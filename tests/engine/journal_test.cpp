// SPDX-License-Identifier: GPL-3.0-or-later
// The journal keeps a long run's records as small as a short run's.
#include "engine/io/journal.h"

#include <gtest/gtest.h>

// Fills a journal past its bound and checks that a channel keeps an unbroken run of its newest
// entries, each stamped with the time set before it was recorded. A second journal, set to keep
// the log only, must drop records for the other channels.
TEST(Journal, KeepsTheNewestEntriesOfEachChannelWithinItsBound) {
    engine::Journal journal;
    // More than twice kKept, the most a channel may hold, so the oldest entries must have been
    // dropped by the end.
    const int total = int(3 * engine::Journal::kKept) + 7;
    for (int i = 0; i < total; ++i) {
        journal.setTime(i);
        journal.record("sounds", {{"id", i}});
    }
    journal.record("log", {{"text", "one line"}});
    const auto& sounds = journal.channel("sounds");
    // The count may lie anywhere between kKept and twice that, so the check on the oldest id works
    // from the actual size.
    EXPECT_GE(sounds.size(), engine::Journal::kKept);
    EXPECT_LE(sounds.size(), 2 * engine::Journal::kKept);
    EXPECT_EQ(sounds.back()["id"], total - 1);
    EXPECT_EQ(sounds.back()["time"], total - 1);
    // Nothing newer than the oldest kept entry is missing.
    EXPECT_EQ(sounds.front()["id"].get<int>(), total - int(sounds.size()));
    EXPECT_EQ(journal.channel("log").size(), 1u);
}

TEST(Journal, AWindowKeepsOnlyTheLog) {
    engine::Journal journal;
    journal.keepLogOnly(true);
    journal.record("sounds", {{"id", 1}});
    journal.record("host_calls", {{"method", "popup1"}});
    journal.record("log", {{"text", "kept"}});
    EXPECT_TRUE(journal.channel("sounds").empty());
    EXPECT_TRUE(journal.channel("host_calls").empty());
    ASSERT_EQ(journal.channel("log").size(), 1u);
    EXPECT_EQ(journal.channel("log")[0]["text"], "kept");
}
