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

TEST(Text, TrimmedTwoDigitsAndDigits) {
  EXPECT_EQ(Trimmed(" \t 2026-12 ,\t"), "2026-12 ,");
  EXPECT_EQ(Trimmed(" \t "), "");
  EXPECT_EQ(Trimmed("\nA\n"), "\nA\n");  // only blanks and tabs
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(23), "23");
  EXPECT_EQ(TwoDigits(2026), "26");
  EXPECT_TRUE(IsDigit('0') && IsDigit('9'));
  EXPECT_FALSE(IsDigit('/') || IsDigit(':') || IsDigit('\xB2'));  // '\xB2' is a superscript 2
}

}  // namespace
}  // namespace wavco
