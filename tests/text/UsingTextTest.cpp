#include <gtest/gtest.h>

#include <limits>

#include "text/NumberText.h"

namespace wavco {
namespace {

struct UsingCase {
  const char* picture;
  float value;
  const char* text;
};

const UsingCase UsingCases[] = {
    {"##.###", 14.069f, "14.069"},
    {"##.###", 4.03f, " 4.030"},
    {"##.#", 12.25f, "12.3"},  // half away from zero on the decimal text
    {"##.#", 12.15f, "12.1"},  // stored as 12.149999618...
    {"##.#", -3.25f, "-3.3"},
    {"##.#", 0.5f, " 0.5"},
    {"##.#", 0.0f, " 0.0"},
    {"##.#", 0.04f, " 0.0"},
    {"##.#", 0.05f, " 0.1"},  // 0.0500000007: the first dropped digit is the leading 5
    {"##.#", 1e-10f, " 0.0"},
    {"##.#", 9.96f, "10.0"},  // the carry runs through the nines into a new digit
    {"##.#", -0.5f, "-0.5"},
    {"#.#", -0.5f, "-.5"},  // no position left for the 0
    {".#", 0.25f, ".3"},
    {" ##.#", 5.0f, "  5.0"},
    {"  ##.#", 27.0f, "  27.0"},
    {"##", 2.5f, " 3"},
    {"##.#", 123.5f, "%123.5 "},
    {"##.#", 99.96f, "%99.95999908447266 "},  // fits only before rounding
    {"##.#", -12.5f, "%-12.5 "},              // the sign needs a third position
    {"##.#", 1e20f, "%1.000000020040877E+020 "},
    {"##.#", std::numeric_limits<float>::infinity(), "%INF "},
};

TEST(UsingText, Pictures) {
  for (const UsingCase& using_ : UsingCases) {
    EXPECT_EQ(UsingText(using_.picture, using_.value), using_.text)
        << "picture \"" << using_.picture << "\", value " << using_.value;
  }
}

}  // namespace
}  // namespace wavco
