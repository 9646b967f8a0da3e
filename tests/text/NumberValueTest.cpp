#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/NumberText.h"

namespace wavco {
namespace {

struct ValueCase {
  const char* text;
  float value;  // compared exactly: the result is the float nearest the decimal text
};

const float Largest = std::numeric_limits<float>::max();

const ValueCase ValueCases[] = {
    {"", 0.0f},
    {"ABC", 0.0f},
    {"+", 0.0f},
    {".", 0.0f},
    {"-.", 0.0f},
    {"E5", 0.0f},
    {"42", 42.0f},
    {" \t\n42", 42.0f},
    {"1 5", 1.0f},
    {"1,5", 1.0f},
    {"-3.5", -3.5f},
    {"+12.5x", 12.5f},
    {".5", 0.5f},
    {"-.5", -0.5f},
    {"5.", 5.0f},
    {"007", 7.0f},
    {"1.5E3", 1500.0f},
    {"1.5e3", 1500.0f},
    {"2D2", 200.0f},
    {"2d-2", 0.02f},
    {"5E", 5.0f},
    {"5E+", 5.0f},
    {"5E 3", 5.0f},
    {"70.3", 70.3f},
    {"0.1", 0.1f},
    // Just above the halfway point between 1 and the next float: rounding through double would
    // land on the halfway point and then go to even (1).
    {"1.00000005960464477539062500001", 1.00000011920928955078125f},
    {"1E39", Largest},
    {"-1E39", -Largest},
    {"1E99999999999999999999", Largest},
    {"1E-60", 0.0f},
    {"0.0000001E-50", 0.0f},
    {"0E999", 0.0f},
};

TEST(NumberValue, Texts) {
  for (const ValueCase& value : ValueCases) {
    EXPECT_EQ(NumberValue(value.text), value.value) << "text \"" << value.text << "\"";
  }
}

TEST(NumberValue, ReadsBackEveryPlainForm) {
  // The plain form holds enough digits to give back the same float.
  for (const float value : {70.3f, 0.05f, -1e-5f, 1e20f, 14.069f, 3.0e-39f, Largest}) {
    EXPECT_EQ(NumberValue(PlainNumberText(value)), value) << PlainNumberText(value);
  }
}

}  // namespace
}  // namespace wavco
