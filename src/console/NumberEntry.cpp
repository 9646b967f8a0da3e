#include "console/NumberEntry.h"

#include <array>
#include <string>

#include "console/Console.h"
#include "text/NumberText.h"

namespace wavco {

namespace {

enum class CharacterClass { Blank, Sign, Point, Digit, Exponent, Other };

enum class Action { Skip, Append, Restart, Accept, AppendAndAccept };

struct Transition {
  Action action;
  int nextState;  // for Append and Restart
};

CharacterClass ClassOf(char character) {
  if (character == ' ') return CharacterClass::Blank;
  if (character == '+' || character == '-') return CharacterClass::Sign;
  if (character == '.') return CharacterClass::Point;
  if (character >= '0' && character <= '9') return CharacterClass::Digit;
  if (character == 'E') return CharacterClass::Exponent;  // upper case only
  return CharacterClass::Other;
}

constexpr Transition Skip{Action::Skip, 1};
constexpr Transition Accept{Action::Accept, 0};
constexpr Transition AppendAndAccept{Action::AppendAndAccept, 0};
constexpr Transition AppendTo(int state) { return {Action::Append, state}; }
constexpr Transition RestartAt(int state) { return {Action::Restart, state}; }

// States: 1 nothing yet, 2 sign, 3 point without digits before it, 4 integer digits, 5 point
// after digits or fraction digits, 6 exponent letter, 7 exponent sign, 8 one exponent digit.
// Columns: blank, sign, point, digit, exponent, other.
constexpr std::array<std::array<Transition, 6>, 8> Transitions{{
    {Skip, AppendTo(2), AppendTo(3), AppendTo(4), Skip, Skip},
    {Skip, RestartAt(2), AppendTo(3), AppendTo(4), Skip, Skip},
    {Skip, RestartAt(2), RestartAt(3), AppendTo(5), Skip, Skip},
    {Accept, RestartAt(2), AppendTo(5), AppendTo(4), AppendTo(6), Accept},
    {Accept, Accept, Accept, AppendTo(5), AppendTo(6), Accept},
    {Skip, AppendTo(7), RestartAt(3), AppendTo(8), Skip, Skip},
    {Skip, RestartAt(2), RestartAt(3), AppendTo(8), Skip, Skip},
    {Accept, Accept, Accept, AppendAndAccept, Accept, Accept},
}};

}  // namespace

std::optional<float> ScanNumber(std::string_view text) {
  std::string accepted;
  int state = 1;
  bool done = false;
  for (std::size_t at = 0; at < text.size() && !done; ++at) {
    const char character = text[at];
    const Transition step = Transitions[static_cast<std::size_t>(state - 1)]
                                       [static_cast<std::size_t>(ClassOf(character))];
    switch (step.action) {
      case Action::Skip:
        accepted.clear();
        state = 1;
        break;
      case Action::Restart:
        accepted.clear();
        [[fallthrough]];
      case Action::Append:
        accepted.push_back(character);
        state = step.nextState;
        break;
      case Action::Accept:
        done = true;
        break;
      case Action::AppendAndAccept:
        accepted.push_back(character);
        done = true;
        break;
    }
  }
  if (accepted.empty()) return std::nullopt;
  return NumberValue(accepted);
}

std::optional<float> CheckNumber(Console& console, std::string_view text, float lowest,
                                 float highest) {
  const std::optional<float> value = ScanNumber(text);
  if (!value) return std::nullopt;
  if (lowest <= *value && *value <= highest) return value;
  console.PrintText("*** INVALID VALUE ***");
  console.NewLine();
  console.PrintText("MUST BE IN THE RANGE (");
  console.PrintText(PlainNumberText(lowest));
  console.PrintText(",");
  console.PrintText(PlainNumberText(highest));
  console.PrintText(") - try again!");
  console.NewLine();
  return std::nullopt;
}

}  // namespace wavco
