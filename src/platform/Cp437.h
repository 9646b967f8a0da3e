#pragma once

#include <optional>

namespace wavco {

// The PC character set (code page 437) as Unicode, for drawing screen bytes on a terminal.

// The glyph shown for a byte. Every byte has one, the control bytes 1-31 and 127 included
// (smiley faces, card suits, arrows, the house sign), so that no byte of a text ever reaches
// the terminal as a control character. Byte 0 shows as a blank.
char32_t Cp437ToUnicode(unsigned char byte);

// The byte that stands for a typed character: printable ASCII as itself, and the glyphs of
// bytes 128-255 (with the Greek beta and mu also taken for 225 and 230). The glyphs of the
// control bytes give nothing, because those bytes are keys (the arrow of 27 would be Esc, the
// note of 13 Enter); so do characters the code page lacks and the ASCII controls.
std::optional<unsigned char> UnicodeToCp437(char32_t character);

}  // namespace wavco
