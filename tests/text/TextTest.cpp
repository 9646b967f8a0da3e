#include "text/Text.h"

#include <gtest/gtest.h>

namespace wavco {
namespace {

TEST(Text, PartsNeverFail) {
  EXPECT_EQ(Left("ABCDE", 2), "AB");
  EXPECT_EQ(Left("AB", 5), "AB");
  EXPECT_EQ(Left("", 1), "");
  EXPECT_EQ(Right("ABCDE", 2), "DE");
  EXPECT_EQ(Right("A", 3), "A");
  EXPECT_EQ(Right("ABC", 0), "");
  EXPECT_EQ(Mid("ABCDE", 4, 2), "DE");
  EXPECT_EQ(Mid("ABCDE", 4, 9), "DE");
  EXPECT_EQ(Mid("ABCDE", 2), "BCDE");
  EXPECT_EQ(Mid("ABC", 4, 1), "");
  EXPECT_EQ(Mid("ABC", 9), "");
  EXPECT_EQ(Mid("ABC", 0, 1), "A");
  EXPECT_EQ(Mid("", 1, 1), "");
}

}  // namespace
}  // namespace wavco
