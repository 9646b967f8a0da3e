#pragma once

#include <cstddef>
#include <string>

#include "platform/ByteSource.h"

namespace wavco {

// The bytes of an open descriptor (standard input, a pipe): whatever kind of file it is, read
// as it comes. A failed read throws FatalError "Cannot read file NAME: reason".
class DescriptorSource : public ByteSource {
 public:
  DescriptorSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  int fd_;
  std::string name_;
};

}  // namespace wavco
