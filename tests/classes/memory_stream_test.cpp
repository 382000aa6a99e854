#include "rtl/classes/memory_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/system/exceptions.h"
#include "temp_folder.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// Reads the block directly, so the stream's position does not move. The explicit length keeps zero
// bytes in the content, where a terminated string would end early.
std::string Contents(const TCustomMemoryStream& Stream, Int64 Size) {
  return std::string(static_cast<const char*>(Stream.GetMemory()), static_cast<std::size_t>(Size));
}

std::string Contents(TMemoryStream& Stream) { return Contents(Stream, Stream.GetSize()); }

// Uses the stream's own reading, which starts at the current position, hence the rewind. The
// position is left at the end.
std::string ReadAll(TStream& Stream) {
  std::string bytes(static_cast<std::size_t>(Stream.GetSize()), '\0');
  Stream.SetPosition(0);
  Stream.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  return bytes;
}

// Supplies the memory from a vector sized exactly as asked, as a stream over someone else's
// storage does, and records every capacity it is asked for.
class TExactStream : public TMemoryStream {
 public:
  // Clear has to run here, while Storage and this Realloc still exist. By the time the base
  // destructor runs, Storage is gone and virtual calls no longer reach this class.
  ~TExactStream() override { Clear(); }

  std::vector<Integer> Calls;
  std::string Storage;

 protected:
  // NewCapacity is a reference through which an override may report a larger block. Leaving it as
  // it is keeps capacity equal to size. Zero needs its own answer because data() of an empty
  // string is not null.
  void* Realloc(Integer& NewCapacity) override {
    Calls.push_back(NewCapacity);
    Storage.resize(static_cast<std::size_t>(NewCapacity));
    return NewCapacity == 0 ? nullptr : Storage.data();
  }
};

TEST(MemoryStreamRealloc, ADescendantKeepsCapacityEqualToSize) {
  TExactStream stream;
  // Calls holds the requests since the stream was made, so a list that is the same after a step
  // proves that the step asked for no memory.
  const auto expectExact = [&](std::vector<Integer> Calls, const std::string& Bytes) {
    EXPECT_EQ(stream.Calls, Calls);
    EXPECT_EQ(stream.GetCapacity(), stream.GetSize());
    EXPECT_EQ(stream.Storage, Bytes);
    if (!Bytes.empty()) {
      EXPECT_EQ(stream.GetMemory(), stream.Storage.data());
    }
  };

  stream.WriteBuffer("abc", 3);
  expectExact({3}, "abc");
  stream.WriteBuffer("de", 2);
  expectExact({3, 5}, "abcde");
  stream.SetPosition(1);
  stream.WriteBuffer("XY", 2);  // inside the content: no capacity change
  expectExact({3, 5}, "aXYde");
  stream.SetPosition(7);
  // The size becomes 7 + 1 = 8, and bytes 5 and 6 form the gap.
  stream.WriteBuffer("z", 1);  // past the end: the gap is zero bytes
  expectExact({3, 5, 8}, std::string("aXYde\0\0z", 8));
  stream.SetSize(4);
  expectExact({3, 5, 8, 4}, "aXYd");
  stream.SetSize(4);
  expectExact({3, 5, 8, 4}, "aXYd");
  stream.SetSize(6);
  expectExact({3, 5, 8, 4, 6}, std::string("aXYd\0\0", 6));
  stream.Clear();
  expectExact({3, 5, 8, 4, 6, 0}, "");
  EXPECT_EQ(stream.GetPosition(), 0);
  EXPECT_EQ(stream.GetMemory(), nullptr);
}

TEST(MemoryStreamRealloc, ReadsTheSuppliedMemoryInPlace) {
  TExactStream stream;
  stream.SetSize(3);
  stream.Storage = "xyz";  // same size: the vector keeps its block
  // Stops the test if the assignment moved the bytes, since the read below would then follow a
  // stale pointer.
  ASSERT_EQ(stream.GetMemory(), stream.Storage.data());
  EXPECT_EQ(ReadAll(stream), "xyz");
}

TEST(MemoryStreamRealloc, AFailingReallocLeavesTheStreamUnchanged) {
  class TFailingStream : public TMemoryStream {
   public:
    bool Fail = false;

   protected:
    void* Realloc(Integer& NewCapacity) override {
      if (Fail) throw EOutOfMemory("no memory");
      return TMemoryStream::Realloc(NewCapacity);
    }
  } stream;
  stream.WriteBuffer("abc", 3);
  const Integer capacity = stream.GetCapacity();
  stream.Fail = true;
  // A write at position 3 would fit in the block already held. Starting at the capacity makes one
  // more byte need a new block, so the write must call Realloc.
  stream.SetPosition(capacity);
  EXPECT_THROW_MSG(stream.WriteBuffer("d", 1), EOutOfMemory, "no memory");
  EXPECT_EQ(stream.GetSize(), 3);
  EXPECT_EQ(stream.GetCapacity(), capacity);
  EXPECT_EQ(Contents(stream), "abc");
}

// The default Realloc rounds to 8 KB blocks and grows geometrically, so writing a megabyte in
// small pieces reallocates only a few dozen times.
TEST(MemoryStreamRealloc, TheDefaultGrowsInBlocksAndGeometrically) {
  class TCountingStream : public TMemoryStream {
   public:
    int Calls = 0;

   protected:
    void* Realloc(Integer& NewCapacity) override {
      ++Calls;
      return TMemoryStream::Realloc(NewCapacity);
    }
  } stream;
  stream.WriteBuffer("a", 1);
  // One byte is rounded up to a whole block of 8192.
  EXPECT_EQ(stream.GetCapacity(), 8192);
  const std::string piece(100, 'p');
  while (stream.GetSize() < 1'000'000) stream.WriteBuffer(piece.data(), 100);
  EXPECT_EQ(stream.GetCapacity() % 8192, 0);
  EXPECT_GE(stream.GetCapacity(), stream.GetSize());
  // The loop makes 10,000 writes. Growing by one block at a time would take more than 120 calls,
  // since 1,000,000 / 8192 is about 122, so the bound of 40 holds only if the steps get larger.
  EXPECT_LT(stream.Calls, 40);
  stream.SetSize(10);
  EXPECT_EQ(stream.GetCapacity(), 8192) << "shrinking gives memory back, to whole blocks";
}

TEST(MemoryStream, ReadsAndSeeks) {
  TMemoryStream stream;
  stream.WriteBuffer("hello", 5);
  EXPECT_EQ(stream.GetPosition(), 5);
  EXPECT_EQ(stream.Seek(1, soBeginning), 1);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 8), 4) << "a read stops at the end";
  EXPECT_EQ(std::string(buffer, 4), "ello");
  EXPECT_EQ(stream.Seek(-2, soEnd), 3);
  EXPECT_EQ(stream.Seek(1, soCurrent), 4);
  EXPECT_EQ(stream.Seek(10, soEnd), 15) << "seeking past the end is allowed";
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  EXPECT_EQ(stream.GetSize(), 5) << "seeking does not grow the stream";
  // From the end this would be 5 - 6 = -1, before the start. The message carries the offset passed
  // in, not the resulting position.
  EXPECT_THROW_MSG(stream.Seek(-6, soEnd), EStreamError, "Invalid stream offset (-6)");
  EXPECT_EQ(stream.GetPosition(), 15) << "a refused seek leaves the position";
}

TEST(MemoryStream, SetSizeZeroFillsAndKeepsThePositionInside) {
  TMemoryStream stream;
  stream.WriteBuffer("abcdef", 6);
  stream.SetSize(3);
  EXPECT_EQ(stream.GetPosition(), 3) << "a position past the new end moves to it";
  EXPECT_EQ(Contents(stream), "abc");
  stream.SetPosition(1);
  // The block may still hold d and e from before the cut, so growing must clear bytes 3 and 4
  // again.
  stream.SetSize(5);
  EXPECT_EQ(stream.GetPosition(), 1);
  EXPECT_EQ(Contents(stream), std::string("abc\0\0", 5)) << "the old bytes do not come back";
}

TEST(MemoryStream, CapacityBelowTheSizeIsRefused) {
  TMemoryStream stream;
  stream.WriteBuffer("abcde", 5);
  EXPECT_THROW_MSG(stream.SetCapacity(2), EStreamError,
                   "Capacity 2 is less than the stream size 5");
  stream.SetCapacity(100'000);
  // Capacity comes in whole blocks and 100,000 is not a multiple of 8192, so the result is larger
  // than the request.
  EXPECT_GE(stream.GetCapacity(), 100'000);
  EXPECT_EQ(Contents(stream), "abcde");
}

TEST(MemoryStream, SizesBeyondTheLimitAreRefused) {
  TMemoryStream stream;
  EXPECT_THROW_MSG(stream.SetSize(-1), EStreamError, "Invalid stream size (-1)");
  // The addition is done in Int64, because the limit plus 1 does not fit in 32 signed bits.
  EXPECT_THROW_MSG(stream.SetSize(Int64{MaxMemoryStreamSize} + 1), EStreamError,
                   "Memory stream size 2147483648 exceeds the limit of 2147483647 bytes");
  // The position may be set to the limit itself; it is the write that fails, as it would need
  // 2147483647 + 1 bytes.
  stream.SetPosition(MaxMemoryStreamSize);
  EXPECT_THROW_MSG(stream.WriteBuffer("x", 1), EStreamError,
                   "Memory stream size 2147483648 exceeds the limit of 2147483647 bytes");
  stream.SetPosition(Int64{1} << 62);
  EXPECT_THROW_MSG(stream.WriteBuffer("x", 1), EStreamError,
                   "Memory stream size 4611686018427387904 exceeds the limit of 2147483647 bytes");
  EXPECT_EQ(stream.GetSize(), 0);
}

TEST(MemoryStream, LoadFromStreamTakesTheWholeSource) {
  TMemoryStream source;
  source.WriteBuffer("new content", 11);  // position at the end: loading reads from the start
  TMemoryStream stream;
  stream.WriteBuffer("old", 3);
  stream.SetPosition(1);
  stream.LoadFromStream(source);
  EXPECT_EQ(Contents(stream), "new content");
  // Loading does not rewind: position 1 still lies inside the 11 new bytes and is kept.
  EXPECT_EQ(stream.GetPosition(), 1);
}

TEST(MemoryStream, SaveToStreamWritesTheWholeContentAtTheTargetPosition) {
  TMemoryStream stream;
  stream.WriteBuffer("abc", 3);
  stream.SetPosition(2);
  TMemoryStream target;
  target.WriteBuffer("0123", 4);
  target.SetPosition(1);
  // All three bytes are written although the stream's own position is 2. They replace 1, 2 and 3
  // in the target, whose size stays 4.
  stream.SaveToStream(target);
  EXPECT_EQ(Contents(target), "0abc");
}

TEST(MemoryStream, FilesRoundTrip) {
  wextest::TTempFolder folder;
  const std::string name = folder.Path("data.bin");
  // The length is given because of the zero byte. That byte and the line end would expose a file
  // opened in text mode or content treated as a terminated string.
  const std::string bytes("a\0b\r\nc", 6);
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), 6);
  stream.SaveToFile(name);
  EXPECT_EQ(wextest::ReadFileBytes(name), bytes);

  TMemoryStream loaded;
  loaded.LoadFromFile(name);
  EXPECT_EQ(Contents(loaded), bytes);
  // The file has to be opened before the old content is given up, or the comparison after this
  // would fail.
  EXPECT_THROW_MSG(
      loaded.LoadFromFile(folder.Path("missing.bin")), EFOpenError,
      "Cannot open file \"" + folder.Path("missing.bin") + "\". No such file or directory");
  EXPECT_EQ(Contents(loaded), bytes) << "a failed load keeps the content";
}

}  // namespace
