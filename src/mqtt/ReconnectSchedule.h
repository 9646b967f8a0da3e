#pragma once

#include <algorithm>
#include <chrono>

namespace wavco {

// How long the publisher waits before its next try to reach the broker, after `failures`
// attempts in a row that failed (0 after a connection that was lost): 1 s, then doubled on each
// failure, at most 60 s, so that a broker that is back is found within a minute and one that
// stays away costs one try a minute.
std::chrono::seconds ReconnectDelay(int failures);

}  // namespace wavco
