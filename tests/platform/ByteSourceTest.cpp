#include "platform/ByteSource.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ClaimedSizeSource.h"

namespace wavco {
namespace {

// A stream sized by what its source says it holds reads every byte whatever the source then
// gives: fewer bytes than claimed, exactly as many, or many more (a file written to meanwhile).
TEST(ByteStream, ReadsEveryByteWhateverSizeItsSourceClaims) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>('a' + i % 26);
  bytes += '\n';
  for (const std::size_t claimed :
       {std::size_t{0}, std::size_t{1}, std::size_t{10}, bytes.size(), bytes.size() * 2}) {
    ClaimedSizeSource source(bytes, claimed);
    ByteStream stream(source);
    std::string kept;
    stream.TakeUntil("\n", kept, bytes.size());
    EXPECT_EQ(kept.size() + 1, bytes.size()) << "claimed " << claimed;
    ASSERT_FALSE(stream.AtEnd());
    EXPECT_EQ(stream.Peek(), '\n');
    stream.Skip();
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(stream.Offset(), bytes.size());
  }
}

}  // namespace
}  // namespace wavco
