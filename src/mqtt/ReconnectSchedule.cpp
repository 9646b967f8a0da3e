#include "mqtt/ReconnectSchedule.h"

namespace wavco {

std::chrono::seconds ReconnectDelay(int failures) {
  constexpr std::chrono::seconds Longest{60};
  if (failures < 0) failures = 0;
  if (failures >= 6) return Longest;  // 2^6 s is past the longest wait
  return std::min(Longest, std::chrono::seconds{1LL << failures});
}

}  // namespace wavco
