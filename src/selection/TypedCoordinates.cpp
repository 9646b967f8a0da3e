// A coordinate typed at a point-to-point prompt.
#include "selection/TypedCoordinates.h"

#include "console/NumberEntry.h"
#include "model/Numbers.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

struct KindRules {
  float limitDeg;
  char negatingUpper;
  char negatingLower;
};

KindRules RulesOf(CoordinateKind kind) {
  return kind == CoordinateKind::Latitude ? KindRules{90, 'S', 's'} : KindRules{180, 'E', 'e'};
}

}  // namespace

std::optional<float> ParseCoordinateEntry(Console& console, std::string_view text,
                                          CoordinateKind kind) {
  if (text.empty()) return std::nullopt;
  const KindRules rules = RulesOf(kind);
  const std::string_view body = text.substr(0, text.size() - 1);
  const char letter = text.back();
  const float value = NumberValue(body);
  const bool negated = letter == rules.negatingUpper || letter == rules.negatingLower;
  if (Ext(value) < -Ext(rules.limitDeg) || Ext(value) > Ext(rules.limitDeg)) return std::nullopt;
  // After a negating letter the value itself is negated. Rebuilding the body from its plain
  // text instead would read a small value's exponent form ("5.000000074505806E-002") as its
  // mantissa, so that 0.05S became 5S. The value is already within the range, so CheckNumber
  // could only give it back; zero stays +0, as its plain text " 0" read back gave it.
  if (negated) return value == 0 ? 0.0f : Store(-Ext(value));
  return CheckNumber(console, body, -rules.limitDeg, rules.limitDeg);
}

}  // namespace wavco
