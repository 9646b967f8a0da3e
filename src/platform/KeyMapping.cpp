#include "platform/KeyMapping.h"

#include <array>

#include "platform/Cp437.h"
#include "platform/ProvideCurses.h"

namespace wavco {
namespace {

std::string Extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

struct ScanCodeOf {
  int keyCode;
  int scanCode;
};

// Scan codes of the extended keys; F1-F10 follow the table as 59-68.
constexpr std::array<ScanCodeOf, 15> ExtendedKeys = {{
    {KEY_UP, 72},    {KEY_DOWN, 80},  {KEY_LEFT, 75},  {KEY_RIGHT, 77}, {KEY_HOME, 71},
    {KEY_END, 79},   {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},    {KEY_DC, 83},
    {KEY_A1, 71},    {KEY_A3, 73},    {KEY_B2, 76},    {KEY_C1, 79},    {KEY_C3, 81},
}};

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
