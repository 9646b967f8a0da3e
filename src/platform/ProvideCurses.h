#pragma once

// The one place that decides how curses is included: the wide-character ncurses, whose
// header may sit in its own folder or stand in for the plain curses header.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif
