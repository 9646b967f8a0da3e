#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ByteSource.h"

namespace wavco {

// A file opened for reading through the file seam. Only a regular file, or a link to one, is
// read: the name is opened without blocking (a FIFO without a writer would hold the open for
// ever) and checked before any byte is read. A file that cannot be opened throws FatalError
// "Cannot open file NAME: reason"; a directory "Cannot read file NAME: Is a directory"; a FIFO,
// socket or device "Cannot read file NAME: not a regular file".
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& path);
  // The file, or nothing when no file of that name exists; any other trouble throws as above.
  static std::optional<FileSource> OpenIfPresent(const std::string& path);

  FileSource(FileSource&& other) noexcept;
  FileSource& operator=(FileSource&&) = delete;
  ~FileSource() override;

  // A failed read throws FatalError "Cannot read file NAME: reason".
  std::size_t Read(char* buffer, std::size_t capacity) override;
  // Passes over a hole of a sparse file.
  std::size_t SkipZeros() override;
  // The bytes from here to the end of a regular file.
  std::size_t SizeHint() const override;

 private:
  FileSource(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::string path_;
  int fd_ = -1;
};

// Reads the whole file (see FileSource for the reports).
std::string ReadFileBytes(const std::string& path);

// Replaces the file with the given bytes atomically, so that the file is at every moment either
// the old one or the complete new one: the new file is written in the same directory, flushed,
// fsync'ed and renamed over the old one. Where the file system allows, it has no name until it
// is complete, so a process killed before then leaves nothing behind; elsewhere it is written
// under a temporary name ".wavco-XXXXXX", and temporary files that a killed write left in that
// directory are removed at the next replacement. A failure leaves the old file as it was and no
// temporary file, and throws FatalError naming the file and the system's reason.
// A symbolic link stays one: the file it leads to is replaced, in that file's directory. What
// is not a regular file (a device, a FIFO, a directory) is never replaced, and neither is a
// file the user may not write or one without any write permission ("read-only").
void ReplaceFile(const std::string& path, std::string_view contents);

// The same with `contents` followed by every byte that `rest` yields, read while writing.
void ReplaceFile(const std::string& path, std::string_view contents, ByteSource& rest);

// Makes the file with the given bytes unless one of that name exists, which is never changed:
// true when it was made, false when a file was there. The new file appears complete or not at
// all, as with ReplaceFile, whose reports a failure throws too.
bool CreateFileIfAbsent(const std::string& path, std::string_view contents);

}  // namespace wavco
