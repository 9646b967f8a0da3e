#include "installer/CoordinateEntry.h"

#include <cctype>
#include <string>

#include "text/NumberText.h"

namespace wavco {
namespace {

// The letters of one axis and its range.
struct Hemispheres {
  char kept;     // the letter whose values stay positive (N, W), upper case
  char negated;  // the letter whose values become negative (S, E), upper case
  float limitDeg;
};

constexpr Hemispheres Latitudes{'N', 'S', 90.0f};
constexpr Hemispheres Longitudes{'W', 'E', 180.0f};

float EnterCoordinate(Console& console, std::string_view prompt, const Hemispheres& axis) {
  for (;;) {
    console.NewLine();
    console.PrintText(prompt);
    const std::string typed = console.InputField("", true);
    if (typed.empty()) continue;

    // The number is everything before the last character, the hemisphere letter, so a lone
    // "N" is 0.
    float valueDeg = NumberValue(std::string_view(typed).substr(0, typed.size() - 1));
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(typed.back())));
    if (letter == axis.negated) {
      valueDeg = -valueDeg;
    } else if (letter != axis.kept) {
      continue;
    }

    // Written so that a value that is not a number is refused as well.
    if (valueDeg >= -axis.limitDeg && valueDeg <= axis.limitDeg) return valueDeg;
  }
}

}  // namespace

float EnterLatitude(Console& console, std::string_view prompt) {
  return EnterCoordinate(console, prompt, Latitudes);
}

float EnterLongitude(Console& console, std::string_view prompt) {
  return EnterCoordinate(console, prompt, Longitudes);
}

}  // namespace wavco
