#include "platform/ByteSource.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace wavco {
namespace {

// The first of the stop bytes in [begin, end), or end. Blocks of 16 bytes are compared at once
// where the compiler has vector types, so that a damaged file of gigabytes without a separator
// is passed over at the speed of its reading.
const char* FindStop(const char* begin, const char* end, const std::array<char, 4>& stops) {
  const char* at = begin;
#if defined(__GNUC__)
  using Block = char __attribute__((vector_size(16)));
  Block each[4];
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t lane = 0; lane < 16; ++lane) each[i][lane] = stops[i];
  }
  for (; end - at >= 16; at += 16) {
    Block block;
    std::memcpy(&block, at, sizeof block);
    const auto hits =
        (block == each[0]) | (block == each[1]) | (block == each[2]) | (block == each[3]);
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
  }
#endif
  for (; at < end; ++at) {
    if (*at == stops[0] || *at == stops[1] || *at == stops[2] || *at == stops[3]) return at;
  }
  return end;
}

}  // namespace

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t count = std::min({capacity, pieceSize_, bytes_.size()});
  if (count > 0) std::memcpy(buffer, bytes_.data(), count);
  bytes_.remove_prefix(count);
  return count;
}

void SkipBytes(ByteSource& source, std::size_t count) {
  char buffer[4096];
  while (count > 0) {
    const std::size_t got = source.Read(buffer, std::min(count, sizeof buffer));
    if (got == 0) return;
    count -= got;
  }
}

ByteStream::ByteStream(ByteSource& source, std::size_t bufferSize) : source_(source) {
  // The fewest bytes a buffer holds, so that a source that grows is still read in few pieces.
  constexpr std::size_t LeastBuffer = 4096;
  const std::size_t known = source.SizeHint();
  bufferSize_ = std::max<std::size_t>(bufferSize, 1);
  if (known > 0 && known < bufferSize_)
    bufferSize_ = std::min(bufferSize_, std::max(known + 1, LeastBuffer));
  buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
}

void ByteStream::TakeUntil(std::string_view stops, std::string& kept, std::size_t limit) {
  // Fewer than four stops are padded with the first.
  std::array<char, 4> padded;
  padded.fill(stops.front());
  std::copy_n(stops.begin(), std::min<std::size_t>(stops.size(), 4), padded.begin());
  // Once nothing more is kept, zeros that are no stop need not be read at all.
  const bool zerosPassed = stops.find('\0') == std::string_view::npos;
  for (;;) {
    if (position_ == filled_ && zerosPassed && kept.size() >= limit) source_.SkipZeros();
    if (AtEnd()) return;
    const char* start = buffer_.get() + position_;
    const char* filled = buffer_.get() + filled_;
    const char* stop = FindStop(start, filled, padded);
    const auto length = static_cast<std::size_t>(stop - start);
    if (kept.size() < limit) kept.append(start, std::min(length, limit - kept.size()));
    position_ += length;
    if (stop < filled) return;
  }
}

bool ByteStream::Refill() {
  consumed_ += filled_;
  position_ = 0;
  filled_ = source_.Read(buffer_.get(), bufferSize_);
  ended_ = filled_ == 0;
  return !ended_;
}

}  // namespace wavco
