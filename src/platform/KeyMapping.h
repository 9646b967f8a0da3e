#pragma once

#include <string>

namespace wavco {

// Translation of what curses delivers into the PC key texts of Terminal::ReadKey: one byte for
// an ordinary key, or a zero byte and the scan code for an extended key. An empty text means
// the key has no PC meaning and is dropped.

// A function or keypad key, given by its curses key code (KEY_UP, KEY_F(1), ...). The keypad
// keys of an application keypad (KEY_A1 and its neighbours) count as the keys they stand on.
// KEY_RESIZE and keys without a PC counterpart give an empty text.
std::string PcKeyForKeyCode(int keyCode);

// A typed character. Enter (CR or LF) gives 13, Delete (127) and Backspace 8, other ASCII
// bytes stand for themselves; NUL (Ctrl-@) gives the PC's extended code 3. Characters beyond
// ASCII give their code page 437 byte where one exists and an empty text otherwise.
std::string PcKeyForCharacter(char32_t character);

}  // namespace wavco
