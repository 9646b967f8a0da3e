#pragma once

#include <string>
#include <vector>

namespace wavco {

// Translation of what curses delivers into the PC key texts of Terminal::ReadKey: one byte for
// an ordinary key, or a zero byte and the scan code for an extended key. An empty text means
// the key has no PC meaning and is dropped.

// A function or keypad key, given by its curses key code (KEY_UP, KEY_F(1), ...). The keypad
// keys of an application keypad (KEY_A1 and its neighbours) count as the keys they stand on,
// and Find and Select (the VT220 keys where Home and End sit) as Home and End.
// KEY_RESIZE and keys without a PC counterpart give an empty text.
std::string PcKeyForKeyCode(int keyCode);

// An escape sequence a terminal may send for an extended key, with the curses key code it
// stands for.
struct KeySequence {
  std::string sequence;
  int keyCode;
};

// The sequences of the cursor, editing and function keys in every common encoding: the
// cursor keys in their normal (ESC [ A) and application (ESC O A) forms, also with a
// modifier (ESC [ 1 ; 5 A); Home and End as ESC [ H, ESC O H, ESC [ 1 ~, ESC [ 7 ~ and their
// End twins; the editing keys as ESC [ n ~; F1-F4 as ESC O P, ESC [ 11 ~ and the Linux
// console's ESC [ [ A, F5-F10 as ESC [ 15 ~ to ESC [ 21 ~. terminfo names only the forms of
// one mode, and a terminal that ignores the mode would otherwise deliver the others as Esc
// and letters.
const std::vector<KeySequence>& ExtendedKeySequences();

// A typed character. Enter (CR or LF) gives 13, Delete (127) and Backspace 8, other ASCII
// bytes stand for themselves; NUL (Ctrl-@) gives the PC's extended code 3. Characters beyond
// ASCII give their code page 437 byte where one exists and an empty text otherwise.
std::string PcKeyForCharacter(char32_t character);

}  // namespace wavco
