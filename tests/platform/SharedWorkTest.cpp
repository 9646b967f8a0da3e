#include "platform/SharedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace wavco {
namespace {

TEST(ShareOutBlocks, DoesEveryBlockOnceOnAnyNumberOfThreads) {
  for (const int jobs : {1, 2, 7, 64}) {
    for (const std::size_t blocks :
         {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{1000}}) {
      std::vector<std::atomic<int>> done(blocks);
      ShareOutBlocks(blocks, jobs, [&](std::size_t block) { ++done[block]; });
      for (std::size_t block = 0; block < blocks; ++block) {
        EXPECT_EQ(done[block], 1) << jobs << " jobs, block " << block << " of " << blocks;
      }
    }
  }
}

// A failure of one block reaches the caller once the threads are done with theirs.
TEST(ShareOutBlocks, ThrowsWhatABlockThrewOnTheCallingThread) {
  for (const int jobs : {1, 8}) {
    std::atomic<int> running{0};
    EXPECT_THROW(ShareOutBlocks(200, jobs,
                                [&](std::size_t block) {
                                  ++running;
                                  std::this_thread::sleep_for(std::chrono::microseconds(50));
                                  --running;
                                  if (block == 17) throw std::runtime_error("block 17");
                                }),
                 std::runtime_error);
    EXPECT_EQ(running, 0) << "a block still ran after the return";
  }
}

// The threads that helped once help again: work shared out later finds the helpers kept,
// rather than starting threads of its own, and they help.
TEST(ShareOutBlocks, KeepsItsHelpersForTheNextWork) {
  const auto threadsOfTheProcess = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator{});
  };
  const auto helpingThreads = [] {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ShareOutBlocks(64, 8, [&](std::size_t) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const std::lock_guard<std::mutex> lock(mutex);
      threads.insert(std::this_thread::get_id());
    });
    return threads.size();
  };
  ASSERT_GT(helpingThreads(), 1u) << "no helper took part";
  // Past the helpers' spinning, so that they have gone to sleep and must be woken.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const auto before = threadsOfTheProcess();
  EXPECT_GT(helpingThreads(), 1u) << "the kept helpers did not take part";
  EXPECT_EQ(threadsOfTheProcess(), before) << "threads were started again";
}

// Work shared out from within shared work, and beside helpers held up by a reader that takes
// nothing, is done whole: the helpers it waits for are never the ones it holds.
TEST(ShareOutBlocks, IsDoneWholeWithinSharedWorkAndBesideHelpersHeldUp) {
  InOrderTexts heldUp(100, 8, 1, [](std::size_t block) { return std::to_string(block); });
  std::vector<std::atomic<int>> done(40 * 40);
  ShareOutBlocks(40, 8, [&](std::size_t outer) {
    ShareOutBlocks(40, 8, [&](std::size_t inner) { ++done[outer * 40 + inner]; });
  });
  for (std::size_t block = 0; block < done.size(); ++block) EXPECT_EQ(done[block], 1) << block;
  std::string text;
  ASSERT_TRUE(heldUp.Next(text));
  EXPECT_EQ(text, "0");
}

// The texts come in order for any number of threads and any reach ahead, and no thread makes a
// block more than `ahead` beyond the ones taken (counted here once Next has returned, so one
// block behind at most).
TEST(InOrderTexts, GivesEveryTextInOrderWithinItsReachAhead) {
  const struct {
    std::size_t blocks;
    int jobs;
    std::size_t ahead;
  } cases[] = {{0, 4, 4}, {1, 1, 1}, {50, 1, 3}, {500, 8, 1}, {500, 8, 4}, {2000, 15, 60}};
  for (const auto& c : cases) {
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> beyondReach{0};
    InOrderTexts texts(c.blocks, c.jobs, c.ahead, [&](std::size_t block) {
      if (block > taken + c.ahead) ++beyondReach;
      return std::to_string(block) + ";";
    });
    std::string text;
    std::string all;
    std::string expected;
    while (texts.Next(text)) {
      all += text;
      ++taken;
    }
    for (std::size_t block = 0; block < c.blocks; ++block) expected += std::to_string(block) + ";";
    EXPECT_EQ(all, expected) << c.blocks << " blocks, " << c.jobs << " jobs";
    EXPECT_EQ(texts.Taken(), c.blocks);
    EXPECT_EQ(beyondReach, 0u) << c.blocks << " blocks, " << c.jobs << " jobs";
    EXPECT_FALSE(texts.Next(text));
  }
}

TEST(InOrderTexts, ThrowsAFailureWhereItsBlockWouldHaveCome) {
  for (const int jobs : {1, 6}) {
    InOrderTexts texts(100, jobs, 8, [](std::size_t block) -> std::string {
      if (block == 40) throw std::runtime_error("block 40");
      return "x";
    });
    std::string text;
    for (int block = 0; block < 40; ++block) ASSERT_TRUE(texts.Next(text)) << block;
    EXPECT_THROW(texts.Next(text), std::runtime_error);
  }
}

// Ended early, it waits for the blocks in hand and starts no more, so that make() may use what
// its owner holds.
TEST(InOrderTexts, EndedEarlyMakesNoBlockAfterwards) {
  std::atomic<int> made{0};
  std::atomic<bool> gone{false};
  std::atomic<bool> madeAfterwards{false};
  {
    InOrderTexts texts(10'000, 8, 16, [&](std::size_t) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (gone) madeAfterwards = true;
      ++made;
      return std::string("y");
    });
    std::string text;
    for (int block = 0; block < 5; ++block) ASSERT_TRUE(texts.Next(text));
  }
  gone = true;
  const int atTheEnd = made;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(madeAfterwards);
  EXPECT_EQ(made, atTheEnd);
  EXPECT_LE(atTheEnd, 5 + 16);
}

// The calling thread hears about every tenth of a second while another thread holds the block
// it waits for.
TEST(InOrderTexts, ReportsWhileItWaits) {
  std::atomic<bool> started{false};
  InOrderTexts texts(2, 2, 1, [&](std::size_t block) {
    if (block == 0) {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(450));
    }
    return std::string(1, static_cast<char>('a' + block));
  });
  // The helper takes block 0, so that the calling thread waits for it.
  for (int i = 0; i < 500 && !started; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(started) << "the helper thread never started";
  int reports = 0;
  std::string text;
  ASSERT_TRUE(texts.Next(text, [&] { ++reports; }));
  EXPECT_EQ(text, "a");
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 5);
}

}  // namespace
}  // namespace wavco
