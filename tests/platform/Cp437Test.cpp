#include "platform/Cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace wavco {
namespace {

TEST(Cp437Test, GlyphsOfSampleBytes) {
  struct Case {
    unsigned char byte;
    char32_t glyph;
  };
  // clang-format off
  const Case cases[] = {
      {0, U' '},        {1, U'\u263A'},   {7, U'\u2022'},   {13, U'\u266A'},
      {27, U'\u2190'},  {31, U'\u25BC'},  {32, U' '},       {65, U'A'},
      {126, U'~'},      {127, U'\u2302'}, {128, U'\u00C7'}, {130, U'\u00E9'},
      {158, U'\u20A7'}, {176, U'\u2591'}, {179, U'\u2502'}, {201, U'\u2554'},
      {219, U'\u2588'}, {223, U'\u2580'}, {224, U'\u03B1'}, {225, U'\u00DF'},
      {230, U'\u00B5'}, {248, U'\u00B0'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int{c.byte};
  }
}

// No byte of a text may reach the terminal as a C0 or C1 control or DEL.
TEST(Cp437Test, NoByteShowsAsAControlCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = Cp437ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_GE(glyph, U' ') << "byte " << byte;
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "byte " << byte;
  }
}

TEST(Cp437Test, PrintableBytesComeBackFromTheirGlyphs) {
  std::set<char32_t> seen;
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;
    const auto character = static_cast<unsigned char>(byte);
    const char32_t glyph = Cp437ToUnicode(character);
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte << " repeats a glyph";
    EXPECT_EQ(UnicodeToCp437(glyph), std::optional<unsigned char>(character)) << "byte " << byte;
  }
}

TEST(Cp437Test, CharactersWithoutAPrintableByte) {
  // The glyphs of control bytes would come back as keys (27 is Esc, 13 Enter, 8 Backspace).
  for (const char32_t character : {U'\u2190', U'\u266A', U'\u25D8', U'\u263A', U'\u2302', U'\u20AC',
                                   U'\u00E3', U'\x1B', U'\n', U'\x7F', U'\x85'}) {
    EXPECT_EQ(UnicodeToCp437(character), std::nullopt) << "U+" << std::hex << +character;
  }
  EXPECT_EQ(UnicodeToCp437(U'\u03B2'), std::optional<unsigned char>(225));
  EXPECT_EQ(UnicodeToCp437(U'\u03BC'), std::optional<unsigned char>(230));
}

// A glyph two columns wide, or none, would shift the rest of its row on the terminal.
TEST(Cp437Test, EveryGlyphTakesOneColumn) {
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    const auto glyph = static_cast<wchar_t>(Cp437ToUnicode(static_cast<unsigned char>(byte)));
    EXPECT_EQ(::wcwidth(glyph), 1) << "byte " << byte;
  }
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace
}  // namespace wavco
