/*
 * Checks the translation of curses key codes and typed characters into PC key texts: one byte for
 * an ordinary key, a zero byte and a scan code for an extended one, an empty text for a key that
 * is dropped. Two tables compare single inputs with their texts. The test between them collects
 * the known escape sequences, passes their key codes through the same translation and then looks
 * up some common sequences in what it collected.
 */
#include "platform/KeyMapping.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/ProvideCurses.h"

namespace wavco {
namespace {

// The count-and-character constructor is needed for the zero byte, since a "\0" literal would
// convert to an empty string. Extended(72) is the two bytes 0 and 72.
std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

TEST(KeyMappingTest, KeyCodes) {
  struct Case {
    int keyCode;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {KEY_UP, Extended(72)},     {KEY_LEFT, Extended(75)},  {KEY_RIGHT, Extended(77)},
      {KEY_DOWN, Extended(80)},   {KEY_HOME, Extended(71)},  {KEY_END, Extended(79)},
      {KEY_PPAGE, Extended(73)},  {KEY_NPAGE, Extended(81)}, {KEY_IC, Extended(82)},
      {KEY_DC, Extended(83)},     {KEY_F(1), Extended(59)},  {KEY_F(5), Extended(63)},
      {KEY_F(10), Extended(68)},  {KEY_A1, Extended(71)},    {KEY_C3, Extended(81)},
      {KEY_FIND, Extended(71)},   {KEY_SELECT, Extended(79)},
      {KEY_BACKSPACE, "\b"},      {KEY_ENTER, "\r"},
      // No PC meaning: dropped, and a resize is never a key.
      {KEY_RESIZE, ""},           {KEY_F(11), ""},           {KEY_F(0), ""},
      {KEY_MOUSE, ""},            {KEY_BTAB, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(PcKeyForKeyCode(c.keyCode), c.text) << keyname(c.keyCode);
  }
}

TEST(KeyMappingTest, EverySequenceIsOneExtendedKey) {
  std::map<std::string, int> seen;
  for (const KeySequence& key : ExtendedKeySequences()) {
    // A shorter sequence ends the test here, which keeps the index and the substr(1) below within
    // range.
    ASSERT_GE(key.sequence.size(), 3u);
    EXPECT_EQ(key.sequence[0], '\x1B');
    const std::string text = PcKeyForKeyCode(key.keyCode);
    EXPECT_TRUE(text.size() == 2 && text[0] == '\0') << key.sequence.substr(1);
    // The same sequence may be listed twice if the key code agrees: emplace keeps the first entry,
    // and a second code then differs from where->second.
    const auto [where, added] = seen.emplace(key.sequence, key.keyCode);
    EXPECT_TRUE(added || where->second == key.keyCode) << "two keys for " << key.sequence.substr(1);
  }
  // Both cursor-key modes, and the common forms of Home and End.
  // clang-format off
  for (const auto& [sequence, code] : std::map<std::string, int>{
           {"\x1B[A", KEY_UP}, {"\x1BOA", KEY_UP}, {"\x1B[D", KEY_LEFT}, {"\x1BOD", KEY_LEFT},
           {"\x1B[1~", KEY_HOME}, {"\x1B[H", KEY_HOME}, {"\x1B[4~", KEY_END},
           {"\x1B[F", KEY_END}, {"\x1BOP", KEY_F(1)}, {"\x1B[21~", KEY_F(10)}}) {
    // clang-format on
    EXPECT_EQ(seen.count(sequence) == 1 ? seen[sequence] : 0, code) << sequence.substr(1);
  }
}

// Characters become code page 437 bytes, as U+00E9 becomes 0x82. U+2190 is dropped although that
// code page draws the arrow at 0x1B, which is the byte of the Escape key.
TEST(KeyMappingTest, TypedCharacters) {
  struct Case {
    char32_t character;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {U'a', "a"},         {U'Q', "Q"},           {U' ', " "},         {U'~', "~"},
      {U'\r', "\r"},       {U'\n', "\r"},         {U'\x7F', "\b"},     {U'\b', "\b"},
      {U'\x1B', "\x1B"},   {U'\x03', "\x03"},     {U'\t', "\t"},       {U'\0', Extended(3)},
      {U'\u00E9', "\x82"}, {U'\u00FC', "\x81"},   {U'\u00B0', "\xF8"}, {U'\u00A0', "\xFF"},
      {U'\u20AC', ""},     {U'\u2190', ""},       {U'\U0001F600', ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The unary plus turns the char32_t into a plain integer, which the stream can print in
    // hexadecimal.
    EXPECT_EQ(PcKeyForCharacter(c.character), c.text) << "U+" << std::hex << +c.character;
  }
}

}  // namespace
}  // namespace wavco
