#include "rtl/classes/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "rtl/classes/memory_stream.h"
#include "rtl/system/exceptions.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// A stream that holds at most Limit bytes: writes past that are cut short, as on a full device.
// It leaves GetSize to TStream.
class TBoundedStream : public TStream {
 public:
  // The position starts at 0 even with initial content, so a first write overwrites that content
  // unless the caller seeks to the end.
  explicit TBoundedStream(std::size_t Limit, std::string Content = "")
      : FLimit(Limit), FBytes(std::move(Content)) {}

  Integer Read(void* Buffer, Integer Count) override {
    // Both tests must come before the unsigned arithmetic below: a Count of -1 would turn into a
    // huge size, and a position past the end would make the subtraction wrap.
    if (Count <= 0 || FPos >= FBytes.size()) return 0;
    const std::size_t n = std::min<std::size_t>(Count, FBytes.size() - FPos);
    std::memcpy(Buffer, FBytes.data() + FPos, n);
    FPos += n;
    return static_cast<Integer>(n);
  }
  Integer Write(const void* Buffer, Integer Count) override {
    if (Count <= 0) return 0;
    // The inner min makes the room 0 rather than a wrapped number when the position lies past the
    // limit. With a limit of 4, position 2 and Count 3, n is min(3, 2) = 2.
    const std::size_t n = std::min<std::size_t>(Count, FLimit - std::min(FLimit, FPos));
    if (FBytes.size() < FPos + n) FBytes.resize(FPos + n);
    std::memcpy(FBytes.data() + FPos, Buffer, n);
    FPos += n;
    return static_cast<Integer>(n);
  }
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override {
    const Int64 base = Origin == soBeginning ? 0
                       : Origin == soCurrent ? static_cast<Int64>(FPos)
                                             : static_cast<Int64>(FBytes.size());
    FPos = static_cast<std::size_t>(base + Offset);
    return static_cast<Int64>(FPos);
  }
  void SetSize(Int64 NewSize) override { FBytes.resize(static_cast<std::size_t>(NewSize)); }

  const std::string& Bytes() const { return FBytes; }

 private:
  std::size_t FLimit;
  std::string FBytes;
  std::size_t FPos = 0;
};

// Takes the length from the stream instead of looking for a terminator, because the copied bytes
// may include zeros.
std::string Contents(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.GetMemory()),
                     static_cast<std::size_t>(Stream.GetSize()));
}

TEST(Stream, ReadBufferNeedsEveryByte) {
  TBoundedStream stream(100, "abcde");
  char buffer[8] = {};
  stream.ReadBuffer(buffer, 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // Two bytes are left, so Read returns 2 of the 3 requested and the shortfall raises.
  EXPECT_THROW_MSG(stream.ReadBuffer(buffer, 3), EReadError, "Stream read error");
  EXPECT_EQ(stream.GetPosition(), 5) << "the two bytes that were there are consumed";
  stream.ReadBuffer(buffer, 0);  // nothing asked, nothing missing
}

TEST(Stream, WriteBufferNeedsEveryByte) {
  TBoundedStream stream(4);
  stream.WriteBuffer("ab", 2);
  EXPECT_THROW_MSG(stream.WriteBuffer("cde", 3), EWriteError, "Stream write error");
  // Of "cde" two bytes fitted; they stay written although the call raised.
  EXPECT_EQ(stream.Bytes(), "abcd");
}

TEST(Stream, NegativeCountsAreRefused) {
  TBoundedStream stream(100, "abc");
  TBoundedStream target(100);
  char buffer[4] = {};
  EXPECT_EQ(stream.Read(buffer, -1), 0);
  EXPECT_EQ(stream.Write(buffer, -1), 0);
  EXPECT_THROW_MSG(stream.ReadBuffer(buffer, -1), EStreamError, "Invalid byte count (-1)");
  EXPECT_THROW_MSG(stream.WriteBuffer(buffer, -2), EStreamError, "Invalid byte count (-2)");
  EXPECT_THROW_MSG(target.CopyFrom(stream, -3), EStreamError, "Invalid byte count (-3)");
  EXPECT_EQ(stream.GetPosition(), 0);
}

TEST(Stream, CopyFromCountZeroCopiesTheWholeSourceFromItsStart) {
  TBoundedStream source(100, "0123456789");
  source.SetPosition(7);
  TBoundedStream target(100, "xy");
  // Without this seek the copy would start at position 0 and overwrite "xy".
  target.Seek(0, soEnd);
  EXPECT_EQ(target.CopyFrom(source, 0), 10);
  EXPECT_EQ(target.Bytes(), "xy0123456789");
  EXPECT_EQ(source.GetPosition(), 10);
}

TEST(Stream, CopyFromCopiesCountBytesFromTheSourcePosition) {
  TBoundedStream source(100, "0123456789");
  source.SetPosition(2);
  TBoundedStream target(100);
  EXPECT_EQ(target.CopyFrom(source, 5), 5);
  EXPECT_EQ(target.Bytes(), "23456");
  EXPECT_EQ(source.GetPosition(), 7);
}

// Large copies go in chunks; every byte must arrive in order across the chunk borders.
TEST(Stream, CopyFromCopiesLargeSourcesIntact) {
  std::string content(200'000, '\0');
  // The pattern repeats after 251 bytes, a prime, so chunks of a round size that were swapped or
  // repeated would not match.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 % 251);
  TBoundedStream source(content.size(), content);
  TMemoryStream target;
  EXPECT_EQ(target.CopyFrom(source, 0), static_cast<Int64>(content.size()));
  EXPECT_EQ(Contents(target), content);
}

TEST(Stream, CopyFromAShortSourceCopiesWhatItHasThenRaises) {
  TBoundedStream source(100, "abc");
  TBoundedStream target(100);
  EXPECT_THROW_MSG(target.CopyFrom(source, 5), EReadError, "Stream read error");
  EXPECT_EQ(target.Bytes(), "abc");
}

TEST(Stream, CopyFromIntoAFullTargetRaisesWriteError) {
  TBoundedStream source(100, "abcdef");
  TBoundedStream target(4);
  EXPECT_THROW_MSG(target.CopyFrom(source, 0), EWriteError, "Stream write error");
}

TEST(Stream, SizeAndPositionThroughSeek) {
  TBoundedStream stream(100, "abcdef");
  stream.SetPosition(2);
  // Seeking to the end moves FPos in this class, so a size found that way has to put the position
  // back.
  EXPECT_EQ(stream.GetSize(), 6);
  EXPECT_EQ(stream.GetPosition(), 2) << "asking the size does not move the position";
  EXPECT_EQ(stream.Seek(-1, soEnd), 5);
  EXPECT_EQ(stream.Seek(-2, soCurrent), 3);
}

}  // namespace
