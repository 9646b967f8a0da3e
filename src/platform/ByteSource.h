#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace wavco {

// Where a reader takes its bytes from, piece by piece, so that it holds only what it keeps.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Puts up to `capacity` next bytes into `buffer` and returns how many; 0 only at the end. A
  // failure throws FatalError naming the file.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  // Moves past the bytes from here that are known to be zero without reading them (a hole of
  // a sparse file) and returns how many; 0 when none are known.
  virtual std::size_t SkipZeros() { return 0; }
  // The bytes left to read when known beforehand (a regular file), else 0: a reader that keeps
  // them all takes its memory once.
  virtual std::size_t SizeHint() const { return 0; }
};

// Bytes already in memory, handed out at most `pieceSize` at a time: the fuzz targets and
// tests use small pieces so that every field and record crosses a buffer boundary somewhere.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t pieceSize = SIZE_MAX)
      : bytes_(bytes), pieceSize_(pieceSize == 0 ? 1 : pieceSize) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
  std::size_t pieceSize_;
};

// Reads and drops the next `count` bytes, or all there are when fewer.
void SkipBytes(ByteSource& source, std::size_t count);

// A source read through a fixed buffer, one byte at a time for the readers. The buffer holds
// up to `bufferSize` bytes, and no more than a source of known size needs: a small file is read
// without touching memory it will not fill.
class ByteStream {
 public:
  explicit ByteStream(ByteSource& source, std::size_t bufferSize = 65536);

  // True when the source has no byte left. Reads the next piece when the buffer is used up.
  bool AtEnd() { return position_ == filled_ && (ended_ || !Refill()); }
  // The next byte; only when not AtEnd().
  char Peek() const { return buffer_[position_]; }
  void Skip() { ++position_; }
  // The bytes of the source moved past so far.
  std::size_t Offset() const { return consumed_ + position_; }

  // Moves past the bytes up to the first of `stops` (one to four bytes; left unread) or the
  // end, appending the first of them to `kept` while it is shorter than `limit`; the rest are
  // read and dropped.
  void TakeUntil(std::string_view stops, std::string& kept, std::size_t limit);

 private:
  bool Refill();

  ByteSource& source_;
  std::size_t bufferSize_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::size_t consumed_ = 0;  // the bytes of the pieces read before the one in the buffer
  bool ended_ = false;
};

}  // namespace wavco
