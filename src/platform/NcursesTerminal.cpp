#include "platform/NcursesTerminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/CellStyle.h"
#include "platform/Cp437.h"
#include "platform/FatalError.h"
#include "platform/KeyMapping.h"
#include "platform/ProvideCurses.h"

namespace wavco {

struct NcursesTerminal::Screen {
  SCREEN* handle = nullptr;
};

namespace {

// Short enough that Esc feels immediate, long enough for an escape sequence sent in one
// burst by the terminal to be recognised as one key.
constexpr int EscDelayMs = 25;

// The smallest window that shows the screen: 24 rows, as most terminals open, show 24 of its
// 25 rows.
constexpr int ViewRows = ScreenRows - 1;

// Only the character classification follows the user's locale: numbers are formatted and
// read by the program's own rules and must not pick up a decimal comma. An unset locale
// ("C") is taken as UTF-8, which every current terminal speaks; a chosen non-UTF-8 locale
// is respected and glyphs it cannot express are drawn as "?".
void ChooseCharacterLocale() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  const bool plain =
      chosen == nullptr || std::strcmp(chosen, "C") == 0 || std::strcmp(chosen, "POSIX") == 0;
  if (plain && std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C");
  }
}

// A glyph is drawable when the locale can encode it and it takes exactly one column, so
// that a row always spans 80 columns.
bool Drawable(char32_t glyph) {
  const auto wide = static_cast<wchar_t>(glyph);
  char encoded[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(encoded, wide, &state) != static_cast<std::size_t>(-1) &&
         ::wcwidth(wide) == 1;
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return StripTerminfoPadding(value);
}

// What endwin would send, prepared now so that a signal handler can send it with write(2):
// normal attributes, the cursor keys back in their ordinary mode, a normal cursor, and the
// shell's screen back from the alternate one (or a fresh line where there is none).
std::string ResetSequence() {
  const std::string leaveAlternate = Capability("rmcup");
  return Capability("sgr0") + Capability("rmkx") + Capability("cnorm") +
         (leaveAlternate.empty() ? std::string("\r\n") : leaveAlternate);
}

// Keys are read raw, except that the terminal's own interrupt, quit and suspend characters
// (stty intr, quit, susp; usually Ctrl-C, Ctrl-\ and Ctrl-Z) keep their meaning, as in every
// terminal program: they raise their signals even while the program is busy. The mode is
// recorded as curses' program mode, which it puts back after a suspend.
void KeepKeyboardSignals() {
  termios mode{};
  if (::tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_lflag |= ISIG;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
  def_prog_mode();
}

// Teaches curses the sequences of the extended keys that terminfo leaves out (the other
// cursor-key mode, the common Home and End forms), so that they arrive as keys and never as
// Esc and letters. A sequence terminfo binds to a key with a PC meaning keeps it; one bound
// to a key without (Shift-Left, Control-End) becomes the plain key; one that begins a longer
// sequence is left alone.
void DefineExtendedKeys() {
  for (const KeySequence& key : ExtendedKeySequences()) {
    const int bound = key_defined(key.sequence.c_str());
    if (bound == 0 || (bound > 0 && PcKeyForKeyCode(bound).empty())) {
      define_key(key.sequence.c_str(), key.keyCode);
    }
  }
}

// A window of 24 rows shows rows 1-24 while row 25 holds no text, and rows 2-25 once it
// does; the cursor's row is always among them. Colours alone (a cleared row in the
// background colour) are not text.
int FirstViewRow(const ScreenCells& cells, int cursorRow) {
  if (cursorRow == ScreenRows) return 2;
  if (cursorRow == 1) return 1;
  const auto lastRow = cells.begin() + (ScreenRows - 1) * ScreenColumns;
  const bool rowHasText = std::any_of(lastRow, cells.end(), [](const Cell& cell) {
    return cell.character != ' ' && cell.character != 0 && cell.character != 0xFF;
  });
  return rowHasText ? 2 : 1;
}

std::string TerminalName() {
  const char* name = std::getenv("TERM");
  return name == nullptr ? std::string() : std::string(name);
}

}  // namespace

NcursesTerminal::NcursesTerminal() : signalRestore_(STDIN_FILENO) {
  if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
    throw FatalError("Cannot start the screen: standard input and output must be a terminal");
  }
  ChooseCharacterLocale();
  for (int byte = 0; byte < 256; ++byte) {
    glyphDrawable_[static_cast<std::size_t>(byte)] =
        Drawable(Cp437ToUnicode(static_cast<unsigned char>(byte)));
  }
  screen_ = std::make_unique<Screen>();
  screen_->handle = newterm(nullptr, stdout, stdin);
  if (screen_->handle == nullptr) {
    throw FatalError("Cannot start the screen: the terminal type \"" + TerminalName() +
                     "\" is unknown");
  }
  set_term(screen_->handle);
  // The screen is drawn by moving the cursor; a terminal type that cannot (dumb, for one)
  // would show nothing and leave the user typing blind.
  const char* cursorAddress = tigetstr("cup");
  if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<const char*>(-1)) {
    endwin();
    delscreen(screen_->handle);
    throw FatalError("Cannot start the screen: the terminal type \"" + TerminalName() +
                     "\" cannot place the cursor");
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  KeepKeyboardSignals();
  keypad(stdscr, TRUE);
  DefineExtendedKeys();
  set_escdelay(EscDelayMs);
  curs_set(1);
  if (has_colors() && start_color() == OK) colourCount_ = COLORS;
  pairs_.fill(-1);
  signalRestore_.Arm(STDOUT_FILENO, ResetSequence());
  Redraw();
}

NcursesTerminal::~NcursesTerminal() {
  endwin();
  delscreen(screen_->handle);
  signalRestore_.Disarm();
}

void NcursesTerminal::Show(const ScreenCells& cells, int cursorRow, int cursorColumn) {
  shown_ = cells;
  haveShown_ = true;
  cursorRow_ = std::clamp(cursorRow, 1, ScreenRows);
  cursorColumn_ = std::clamp(cursorColumn, 1, ScreenColumns);
  Redraw();
}

std::string NcursesTerminal::ReadKey(bool wait) {
  timeout(wait ? -1 : 0);
  for (;;) {
    wint_t key = 0;
    errno = 0;
    const int status = get_wch(&key);
    if (status == ERR) {
      if (!wait) return "";
      if (errno == EINTR) continue;
      const int error = errno;
      throw FatalError(std::string("Cannot read the keyboard: ") +
                       (error == 0 ? "end of input" : std::strerror(error)));
    }
    std::string text;
    if (status == KEY_CODE_YES) {
      if (key == KEY_RESIZE) {
        Redraw();
        continue;
      }
      text = PcKeyForKeyCode(static_cast<int>(key));
    } else {
      text = PcKeyForCharacter(static_cast<char32_t>(key));
    }
    // Keys typed while the window is too small to show the screen would act unseen.
    if (tooSmall_) {
      if (!wait) return "";
      continue;
    }
    if (!text.empty()) return text;
  }
}

void NcursesTerminal::Bell() { beep(); }

void NcursesTerminal::Redraw() {
  int height = 0;
  int width = 0;
  getmaxyx(stdscr, height, width);
  werase(stdscr);
  tooSmall_ = width < ScreenColumns || height < ViewRows;
  if (tooSmall_) {
    DrawTooSmall(width, height);
  } else if (haveShown_) {
    const int firstRow = height < ScreenRows ? FirstViewRow(shown_, cursorRow_) : 1;
    DrawCells(firstRow, std::min(height, ScreenRows));
    move(cursorRow_ - firstRow, cursorColumn_ - 1);
  } else {
    move(0, 0);
  }
  refresh();
}

void NcursesTerminal::DrawTooSmall(int width, int height) {
  const std::string message = "Please enlarge the window to at least 80 x " +
                              std::to_string(ViewRows) + " (now " + std::to_string(width) + " x " +
                              std::to_string(height) + ")";
  attrset(A_NORMAL);
  mvaddnstr(0, 0, message.c_str(), static_cast<int>(message.size()));
}

void NcursesTerminal::DrawCells(int firstRow, int rows) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < ScreenColumns; ++column) {
      const Cell& cell =
          shown_[static_cast<std::size_t>((firstRow - 1 + row) * ScreenColumns + column)];
      const CellStyle style = StyleForAttribute(cell.attribute, colourCount_);
      attr_t attributes = A_NORMAL;
      if (style.bold) attributes |= A_BOLD;
      if (style.blink) attributes |= A_BLINK;
      if (style.reverse) attributes |= A_REVERSE;
      const short pair = colourCount_ >= 8 ? PairFor(style.foreground, style.background) : 0;
      const wchar_t glyph[2] = {glyphDrawable_[cell.character]
                                    ? static_cast<wchar_t>(Cp437ToUnicode(cell.character))
                                    : L'?',
                                L'\0'};
      cchar_t drawn;
      setcchar(&drawn, glyph, attributes, pair, nullptr);
      // The last cell of an exactly 80x25 window cannot move the cursor on; curses draws it
      // and reports an error that means nothing here.
      mvadd_wch(row, column, &drawn);
    }
  }
}

short NcursesTerminal::PairFor(short foreground, short background) {
  short& pair = pairs_[static_cast<std::size_t>(background * 16 + foreground)];
  if (pair < 0) {
    // Pairs are made as the colours are first used; a terminal with too few pairs for the
    // combinations on screen draws the rest in its default colours.
    if (nextPair_ < COLOR_PAIRS && init_pair(nextPair_, foreground, background) == OK) {
      pair = nextPair_++;
    } else {
      pair = 0;
    }
  }
  return pair;
}

}  // namespace wavco
