#pragma once

// The rig as the server shows it: the /api/rig document, the "rig" of /api/status, and
// freq=rig in the questions' parameters.

#include <chrono>
#include <optional>
#include <string>

#include "questions/Json.h"
#include "rig/RigAddress.h"
#include "rig/RigState.h"
#include "serve/QueryDoor.h"
#include "serve/RequestTarget.h"

namespace wavco {

// What the server knows of the rig it follows: where it is and how it stands.
struct RigView {
  RigAddress address;
  RigState state;
};

// The rig's fields: rig (HOST:PORT), state (connecting, connected, lost), reason (why it is
// lost, else null), since (when the state began), frequency_hz and read_at (the last
// frequency read and when, kept while lost; null before the first), in_model (whether the
// predictions take it: 2 to 50 MHz), frequency_mhz (the number the questions make of it, null
// outside the model) and band_m (the amateur band it lies in, or null). Times are UTC,
// "2026-12-25T14:32:05Z".
Json RigJson(const RigView& rig);

// A moment as the rig's documents and messages give it, in whole seconds of UTC:
// "2026-12-25T14:32:05Z".
std::string UtcSecondText(std::chrono::system_clock::time_point moment);

// /api/rig: schema_version, command "rig", then the fields above.
std::string RigDocumentText(const RigView& rig);

// Whether the parameters ask for the rig's frequency (freq=rig).
bool AsksForRig(const QueryParameters& parameters);

// A freq=rig among the parameters made the rig's frequency ("14.074"), so that the question is
// answered exactly as for that frequency; other parameters are left as they are. The reply to
// send instead when it cannot be: 400 without a rig (`rig` null), 503 (to be asked again in a
// moment) while the rig has given no frequency or is lost, 409 when its frequency is outside
// the model. Each is an error document of the parameter freq, as a bad parameter's is.
std::optional<Reply> ResolveRigFrequency(QueryParameters& parameters, const RigView* rig);

}  // namespace wavco
