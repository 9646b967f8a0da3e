#pragma once

#include "shell/Program.h"

namespace wavco {

// The dialogues that change one setting on a cleared screen: show the current value, ask for a
// new one (Enter alone keeps it), screen the typed text against a range (restarting the
// dialogue silently when it fails), check it with CheckNumber and store it. Each returns to the
// main menu.

// C: the operating frequency, 2 to 50 MHz, cut to whole kilohertz.
MenuOutcome ChangeFrequency(Program& program);

// D: the date as MM/DD/YY; the day of year, the calendar of the year and the sunspot number of
// the month follow it.
MenuOutcome ChangeDate(Program& program);

// F: the solar flux, 64 to 362; the sunspot number follows it.
MenuOutcome ChangeFlux(Program& program);

// S: the sunspot number, 0 to 300; the flux follows it.
MenuOutcome ChangeSunspotNumber(Program& program);

// T: the time as HHMM UTC.
MenuOutcome ChangeTime(Program& program);

// H: printer output of the charts on or off; back to the menu at once.
MenuOutcome ToggleHardcopy(Program& program);

// Q: clears the screen and ends the program.
MenuOutcome QuitProgram(Program& program);

// The year of a date entry from its last two characters: two digits 00-68 are 2000-2068 and
// 69-99 are 1969-1999; any other text reads as "19" followed by it.
float DateEntryYear(std::string_view entry);

}  // namespace wavco
