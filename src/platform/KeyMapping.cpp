#include "platform/KeyMapping.h"

#include <array>

#include "platform/Cp437.h"
#include "platform/ProvideCurses.h"

namespace wavco {
namespace {

std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

struct ScanCodeOf {
  int keyCode;
  int scanCode;
};

// Scan codes of the extended keys; F1-F10 follow the table as 59-68.
// clang-format off
constexpr std::array<ScanCodeOf, 17> ExtendedKeys = {{
    {KEY_UP, 72},    {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77}, {KEY_HOME, 71},
    {KEY_END, 79},   {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},    {KEY_DC, 83},
    {KEY_A1, 71},    {KEY_A3, 73},    {KEY_B2, 76},    {KEY_C1, 79},    {KEY_C3, 81},
    {KEY_FIND, 71},  {KEY_SELECT, 79},
}};
// clang-format on

std::vector<KeySequence> BuildSequences() {
  const std::string csi = "\x1B[";
  const std::string ss3 = "\x1BO";
  // The modifiers xterm encodes as ";2" (Shift) to ";8" (Shift, Alt and Control).
  const std::string modifiers = "2345678";
  std::vector<KeySequence> sequences;
  const auto withModifiers = [&](const std::string& head, const std::string& tail, int code) {
    sequences.push_back({head + tail, code});
    for (const char modifier : modifiers) {
      sequences.push_back({head + (head == csi ? "1;" : ";") + modifier + tail, code});
    }
  };
  // clang-format off
  const struct {
    char final;
    int keyCode;
    bool functionKey;
  } finals[] = {{'A', KEY_UP, false},    {'B', KEY_DOWN, false}, {'C', KEY_RIGHT, false},
                {'D', KEY_LEFT, false},  {'H', KEY_HOME, false}, {'F', KEY_END, false},
                {'E', KEY_B2, false},    {'P', KEY_F(1), true},  {'Q', KEY_F(2), true},
                {'R', KEY_F(3), true},   {'S', KEY_F(4), true}};
  // clang-format on
  for (const auto& key : finals) {
    const std::string final(1, key.final);
    // ESC [ P to ESC [ S are not function keys anywhere common; only their SS3 and modified
    // CSI forms are.
    if (!key.functionKey) {
      withModifiers(csi, final, key.keyCode);
    } else {
      for (const char modifier : modifiers) {
        sequences.push_back({csi + "1;" + modifier + final, key.keyCode});
      }
    }
    sequences.push_back({ss3 + final, key.keyCode});
  }
  // clang-format off
  const struct {
    int number;
    int keyCode;
  } tildes[] = {{1, KEY_HOME},   {2, KEY_IC},     {3, KEY_DC},     {4, KEY_END},
                {5, KEY_PPAGE},  {6, KEY_NPAGE},  {7, KEY_HOME},   {8, KEY_END},
                {11, KEY_F(1)},  {12, KEY_F(2)},  {13, KEY_F(3)},  {14, KEY_F(4)},
                {15, KEY_F(5)},  {17, KEY_F(6)},  {18, KEY_F(7)},  {19, KEY_F(8)},
                {20, KEY_F(9)},  {21, KEY_F(10)}};
  // clang-format on
  for (const auto& key : tildes) {
    withModifiers(csi + std::to_string(key.number), "~", key.keyCode);
  }
  // The Linux console's F1-F5.
  for (int index = 0; index < 5; ++index) {
    sequences.push_back({csi + "[" + static_cast<char>('A' + index), KEY_F(1 + index)});
  }
  return sequences;
}

}  // namespace

std::string PcKeyForKeyCode(int keyCode) {
  if (keyCode == KEY_BACKSPACE) return "\b";
  if (keyCode == KEY_ENTER) return "\r";
  if (keyCode >= KEY_F(1) && keyCode <= KEY_F(10)) return Extended(59 + keyCode - KEY_F(1));
  for (const ScanCodeOf& key : ExtendedKeys) {
    if (key.keyCode == keyCode) return Extended(key.scanCode);
  }
  return "";
}

const std::vector<KeySequence>& ExtendedKeySequences() {
  static const std::vector<KeySequence> sequences = BuildSequences();
  return sequences;
}

std::string PcKeyForCharacter(char32_t character) {
  if (character == U'\0') return Extended(3);
  if (character == U'\n' || character == U'\r') return "\r";
  if (character == 127 || character == U'\b') return "\b";
  if (character < 127) return std::string(1, static_cast<char>(character));
  const auto byte = UnicodeToCp437(character);
  if (!byte) return "";
  return std::string(1, static_cast<char>(*byte));
}

}  // namespace wavco
