#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wavco {

// rigctld's answer to `f` (get_freq), in its default (not extended) form: one line with the
// frequency in Hz ("14074000", or "14074000.000000" from some servers that speak the
// protocol), or "RPRT -N" when Hamlib could not read the rig (error N of Hamlib: -5 when the
// radio does not answer its port, -20 when it is switched off).
struct RigReply {
  enum class Kind { Frequency, RigError, Garbage };
  Kind kind = Kind::Garbage;
  std::int64_t frequencyHz = 0;  // Frequency: whole Hz, 0 and up
  int errorCode = 0;             // RigError: Hamlib's code, negative
  std::string reason;            // RigError and Garbage: a sentence for the log and the status
};

// Reads one line of the answer, without its line end (a trailing carriage return and blanks
// are allowed). A frequency's fraction of a Hz is dropped; one above 1 THz, a sign, or
// anything else than the forms above is Garbage, with the start of the text quoted (control
// bytes shown as '?').
RigReply ParseFrequencyReply(std::string_view line);

// Hamlib's words for its error code (negative or positive), as rigctl prints them; "error N"
// for a code it does not have.
std::string HamlibErrorText(int code);

}  // namespace wavco
