// Checks every finite float, not a sample: the plain form read back by NumberValue gives the
// same float, and the picture "##.###" keeps its six characters or is the "%" form. Takes a few
// minutes on all cores; run by hand (it is not a test): plain_text_all_floats [threads].

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "text/NumberText.h"

namespace {

std::atomic<std::uint64_t> failures{0};

void CheckRange(std::uint64_t first, std::uint64_t last) {
  for (std::uint64_t bits = first; bits < last; ++bits) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    float value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string plain = wavco::PlainNumberText(value);
    const std::string picture = wavco::UsingText("##.###", value);
    const bool readsBack = wavco::NumberValue(plain) == value;
    const bool fits = picture.size() == 6 || picture[0] == '%';
    if (!readsBack || !fits) {
      if (failures++ < 20) {
        std::printf("%08x %.9g: plain \"%s\" picture \"%s\"\n", pattern, value, plain.c_str(),
                    picture.c_str());
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned threads =
      argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
  const std::uint64_t all = std::uint64_t{1} << 32;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back(CheckRange, all * t / threads, all * (t + 1) / threads);
  }
  for (std::thread& worker : workers) worker.join();
  std::printf("%llu finite floats failed\n", static_cast<unsigned long long>(failures.load()));
  return failures == 0 ? 0 : 1;
}
