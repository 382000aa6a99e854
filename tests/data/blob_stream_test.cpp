// The blob stream over a TWexData whose one row lives in a small table behind its events: what
// a stream reads for each kind of value, what its writes store, the refusals at creation, and
// the errors that reach the application's exception handler at destruction.
#include "core/data/wex_blob_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "rtl/db/data_source.h"
#include "testing/event_recorder.h"
#include "testing/expect_throw.h"
#include "testing/recording_exception_handler.h"

namespace {

// Allocations of at least GLargeAllocation bytes, counted while GCountLarge is set: a reading
// stream must not make a block of its own beside the storage.
bool GCountLarge = false;
std::size_t GLargeAllocation = 0;
int GLargeAllocations = 0;

}  // namespace

// The replacements allocate with malloc, so free is their match; g++ cannot tell once it has
// inlined them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t Size) {
  if (GCountLarge && Size >= GLargeAllocation) ++GLargeAllocations;
  if (void* memory = std::malloc(Size == 0 ? 1 : Size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* Memory) noexcept { std::free(Memory); }
void operator delete(void* Memory, std::size_t) noexcept { std::free(Memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using namespace rtl;
using namespace wex;

// A byte array holding the bytes of Text.
Variant Bytes(std::string_view Text) { return VarAsType(Variant(Text), varArray | varByte); }

String ReadAll(TStream& Stream) {
  String bytes(static_cast<std::size_t>(Stream.GetSize()), '\0');
  Stream.SetPosition(0);
  Stream.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  return bytes;
}

void WriteText(TStream& Stream, std::string_view Text) {
  Stream.WriteBuffer(Text.data(), static_cast<Integer>(Text.size()));
}

// A TWexData "Data" over a storage of the columns Memo (ftMemo), Wide (ftWideMemo), Blob
// (ftBlob), Formatted (ftFmtMemo) and Code (ftString).
class BlobStreamTest : public ::testing::Test {
 protected:
  BlobStreamTest() {
    FData.SetName("Data");
    FStorage.Attach(FData);
  }

  // Opens the dataset on one row with Value in Column and Null in the others.
  void OpenWith(const char* Column, const Variant& Value) {
    wextest::TRow row;
    for (const wextest::TColumn& c : FStorage.Columns())
      row.push_back(c.Name == Column ? Value : Null());
    FStorage.Rows() = {row};
    FData.Open();
  }

  TBlobField& Field(const char* Name) {
    return dynamic_cast<TBlobField&>(*FData.FieldByName(Name));
  }
  std::unique_ptr<TStream> Stream(const char* Name, TBlobStreamMode Mode) {
    return FData.CreateBlobStream(FData.FieldByName(Name), Mode);
  }
  // What the application holds in Column of the row.
  const Variant& Stored(const char* Column) const { return FStorage.Value(0, Column); }

  wextest::TDataStorage FStorage{{{{"Memo", ftMemo},
                                   {"Wide", ftWideMemo},
                                   {"Blob", ftBlob},
                                   {"Formatted", ftFmtMemo},
                                   {"Code", ftString, 10}},
                                  {}}};
  TWexData FData{nullptr};
};

// --- Reading

struct TReadCase {
  const char* Name;
  const char* Column;
  Variant Value;
  std::string Expected;  // the stream's bytes
};

TEST_F(BlobStreamTest, AReadingStreamHoldsTheValuesBytesAndChangesNothing) {
  const TReadCase cases[] = {
      {"a memo of five characters", "Memo", "Hello", "Hello"},
      {"a Null memo", "Memo", Null(), ""},
      {"a memo holding a number, as its text", "Memo", 42, "42"},
      {"a formatted memo, a text as well", "Formatted", "{b}", "{b}"},
      {"a wide memo, two bytes per unit", "Wide", u"H\u00e9", std::string("H\0\xe9\0", 4)},
      {"a byte array", "Blob", Bytes("\x01\x02\x03"), "\x01\x02\x03"},
      {"a text in a blob field, no array", "Blob", "abc", ""},
      {"a variant array, as its elements' bytes", "Blob", VarArrayOf({65, 66}), "AB"},
      {"a byte array whose bounds start at 1", "Blob",
       [] {
         Variant bytes = VarArrayCreate(1, 3, varByte);
         for (Integer i = 1; i <= 3; ++i) VarArrayPut(bytes, Variant(Integer('a' + i)), i);
         return bytes;
       }(),
       "bcd"},
  };
  for (const TReadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenWith(c.Column, c.Value);
    FData.Edit();
    {
      std::unique_ptr<TStream> stream = Stream(c.Column, bmRead);
      EXPECT_EQ(stream->GetSize(), static_cast<Int64>(c.Expected.size()));
      EXPECT_EQ(dynamic_cast<TMemoryStream&>(*stream).GetCapacity(), stream->GetSize());
      EXPECT_EQ(ReadAll(*stream), c.Expected);
    }
    EXPECT_FALSE(Field(c.Column).GetModified());
    EXPECT_FALSE(FData.GetModified());
    FData.Post();
    EXPECT_TRUE(VarSameValue(Stored(c.Column), c.Value)) << VarToStr(Stored(c.Column));
    FData.Close();
  }
}

TEST_F(BlobStreamTest, AReadingStreamsMemoryIsItsStorageWithoutABlockOfItsOwn) {
  // Not a multiple of the memory stream's block size, so that a rounded block would show.
  const std::string bytes(100'003, 'x');
  OpenWith("Blob", Bytes(bytes));
  Field("Blob").GetAsVariant();  // the value is fetched into the record before counting

  String read(bytes.size(), '\0');

  GLargeAllocation = bytes.size();
  GLargeAllocations = 0;
  GCountLarge = true;
  std::unique_ptr<TStream> stream = Stream("Blob", bmRead);
  stream->ReadBuffer(read.data(), static_cast<Integer>(read.size()));
  GCountLarge = false;

  // The one large block is the storage's own copy of the value the record shares (copy on
  // write); the stream reads it in place instead of filling a block of its own.
  EXPECT_EQ(GLargeAllocations, 1);
  EXPECT_EQ(dynamic_cast<TMemoryStream&>(*stream).GetCapacity(), stream->GetSize());
  EXPECT_EQ(read, bytes);
}

// --- Writing

struct TWriteCase {
  const char* Name;
  const char* Column;
  Variant Value;  // before the stream
  TBlobStreamMode Mode;
  std::function<void(TStream&)> Work;
  Variant Expected;  // the field's value once the stream is destroyed
};

TEST_F(BlobStreamTest, AWritingStreamStoresItsContentWhenDestroyed) {
  const TWriteCase cases[] = {
      {"bmWrite without a write makes the field Null", "Memo", "Hello", bmWrite, [](TStream&) {},
       Null()},
      {"two chunks, the second past the end of the first", "Blob", Null(), bmWrite,
       [](TStream& s) {
         WriteText(s, "abc");
         WriteText(s, "defg");
       },
       Bytes("abcdefg")},
      {"a write past a gap, filled with zero bytes", "Blob", Bytes("ab"), bmReadWrite,
       [](TStream& s) {
         s.SetPosition(3);
         WriteText(s, "z");
       },
       Bytes(std::string("ab\0z", 4))},
      {"three bytes over a memo of ten characters", "Memo", "0123456789", bmReadWrite,
       [](TStream& s) { WriteText(s, "abc"); }, "abc3456789"},
      {"a formatted memo stores a text", "Formatted", Null(), bmWrite,
       [](TStream& s) { WriteText(s, "{i}"); }, "{i}"},
      {"three bytes to a wide memo keep one character", "Wide", u"old", bmWrite,
       [](TStream& s) { WriteText(s, std::string("A\0B", 3)); }, u"A"},
      {"appending to a wide memo", "Wide", u"ab", bmReadWrite,
       [](TStream& s) {
         s.Seek(0, soEnd);
         WriteText(s, std::string("c\0", 2));
       },
       u"abc"},
      {"a capacity reserved past the content is not stored", "Memo", Null(), bmWrite,
       [](TStream& s) {
         dynamic_cast<TMemoryStream&>(s).SetCapacity(100);
         WriteText(s, "abc");
       },
       "abc"},
      {"Truncate makes the field Null", "Blob", Bytes("abc"), bmReadWrite,
       [](TStream& s) { dynamic_cast<TWexBlobStream&>(s).Truncate(); }, Null()},
      {"writing after Truncate starts empty", "Memo", "0123456789", bmReadWrite,
       [](TStream& s) {
         dynamic_cast<TWexBlobStream&>(s).Truncate();
         WriteText(s, "ab");
       },
       "ab"},
      {"SetSize cuts the content", "Memo", "Hello", bmReadWrite, [](TStream& s) { s.SetSize(2); },
       "He"},
      {"LoadFromStream replaces the content", "Blob", Bytes("abc"), bmReadWrite,
       [](TStream& s) {
         TMemoryStream source;
         WriteText(source, "xyz");
         dynamic_cast<TMemoryStream&>(s).LoadFromStream(source);
       },
       Bytes("xyz")},
  };
  for (const TWriteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenWith(c.Column, c.Value);
    FData.Edit();
    {
      std::unique_ptr<TStream> stream = Stream(c.Column, c.Mode);
      c.Work(*stream);
    }
    EXPECT_TRUE(VarSameValue(Field(c.Column).GetAsVariant(), c.Expected))
        << VarToStr(Field(c.Column).GetAsVariant());
    EXPECT_TRUE(Field(c.Column).GetModified());
    FData.Post();
    EXPECT_TRUE(VarSameValue(Stored(c.Column), c.Expected)) << VarToStr(Stored(c.Column));
    EXPECT_EQ(VarType(Stored(c.Column)), VarType(c.Expected));
    FData.Close();
  }
}

TEST_F(BlobStreamTest, TheFieldKeepsItsValueUntilTheStreamIsDestroyedAndHearsOfTheChangeOnce) {
  OpenWith("Memo", "old");
  wextest::TEventRecorder events;
  TDataSource source(nullptr);
  source.SetDataSet(&FData);
  wextest::TRecordingDataLink link(events, "");
  link.SetDataSource(&source);
  Field("Memo").SetOnChange([&](TField* Sender) { events.Record("OnChange", Sender); });
  FData.Edit();
  events.Clear();

  std::unique_ptr<TStream> stream = Stream("Memo", bmWrite);
  WriteText(*stream, "new");
  EXPECT_EQ(Field("Memo").GetAsString(), "old");
  EXPECT_FALSE(Field("Memo").GetModified());
  EXPECT_EVENTS(events, {});

  stream.reset();
  EXPECT_EQ(Field("Memo").GetAsString(), "new");
  EXPECT_EVENTS(events, {"OnChange(Memo)", "RecordChanged(Memo)"});
  EXPECT_EQ(VarToStr(Stored("Memo")), "old");  // the application hears of it on post
  FData.Post();
  EXPECT_EQ(VarToStr(Stored("Memo")), "new");
}

// --- Refusals at creation

struct TCreateCase {
  const char* Name;
  TBlobStreamMode Mode;
  bool Editing;
  bool ReadOnlyField;
  const char* Error;  // nullptr: the stream is made
};

TEST_F(BlobStreamTest, WritingStreamsNeedAnEditableFieldInAnEditedRecord) {
  const TCreateCase cases[] = {
      {"bmRead while browsing", bmRead, false, false, nullptr},
      {"bmRead of a read-only field", bmRead, true, true, nullptr},
      {"bmWrite while editing", bmWrite, true, false, nullptr},
      {"bmReadWrite while editing", bmReadWrite, true, false, nullptr},
      {"bmWrite while browsing", bmWrite, false, false, "Data: Dataset not in edit or insert mode"},
      {"bmReadWrite while browsing", bmReadWrite, false, false,
       "Data: Dataset not in edit or insert mode"},
      {"bmWrite of a read-only field", bmWrite, true, true,
       "Data: Field 'Memo' cannot be modified"},
      {"bmReadWrite of a read-only field, browsing", bmReadWrite, false, true,
       "Data: Field 'Memo' cannot be modified"},
  };
  for (const TCreateCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenWith("Memo", "Hello");
    Field("Memo").SetReadOnly(c.ReadOnlyField);
    if (c.Editing) FData.Edit();
    if (c.Error) {
      EXPECT_THROW_MSG(Stream("Memo", c.Mode), EDatabaseError, c.Error);
    } else {
      EXPECT_NE(Stream("Memo", c.Mode), nullptr);
    }
    FData.Close();
  }
}

TEST_F(BlobStreamTest, OnlyABlobFieldOfAVirtualDataSetHasAStream) {
  OpenWith("Code", "A1");
  EXPECT_THROW_MSG(Stream("Code", bmRead), EInvalidCast, "Field 'Code' is not a blob field");
  EXPECT_THROW_MSG(FData.CreateBlobStream(nullptr, bmRead), EInvalidArgument,
                   "A blob stream needs a field");
  TMemoField loose(nullptr);
  loose.SetFieldName("Loose");
  EXPECT_THROW_MSG(TWexBlobStream stream(&loose, bmRead), EInvalidCast,
                   "Field 'Loose' does not belong to a TWexCustomData");
}

// --- Errors at destruction

TEST_F(BlobStreamTest, AStreamWithoutACurrentRecordIsEmptyAndCannotStore) {
  FData.Open();
  wextest::TEventRecorder events;
  wextest::TRecordingExceptionHandler handler(events);
  std::unique_ptr<TStream> stream = Stream("Memo", bmWrite);
  EXPECT_EQ(stream->GetSize(), 0);
  WriteText(*stream, "lost");
  stream.reset();
  // The sender is the stream, which is no component (so it is shown as nil), not the dataset.
  EXPECT_EVENTS(events, {"HandleException(nil, Data: Dataset not in edit or insert mode)"});
}

struct TStoreErrorCase {
  const char* Name;
  std::function<void(TWexData&, TField&)> Break;  // after the stream was made
  const char* Error;
};

TEST_F(BlobStreamTest, ErrorsWhileStoringGoToTheExceptionHandlerAndTheFieldKeepsItsValue) {
  const TStoreErrorCase cases[] = {
      {"validation",
       [](TWexData&, TField& f) {
         f.SetOnValidate([](TField*) { throw EDatabaseError("Notes are closed"); });
       },
       "Notes are closed"},
      {"the field became read-only", [](TWexData&, TField& f) { f.SetReadOnly(true); },
       "Field 'Memo' cannot be modified"},
      {"the edit was cancelled", [](TWexData& d, TField&) { d.Cancel(); },
       "Data: Dataset not in edit or insert mode"},
  };
  for (const TStoreErrorCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenWith("Memo", "old");
    FData.Edit();
    wextest::TEventRecorder events;
    wextest::TRecordingExceptionHandler handler(events);
    std::unique_ptr<TStream> stream = Stream("Memo", bmWrite);
    WriteText(*stream, "new");
    c.Break(FData, Field("Memo"));
    EXPECT_NO_THROW(stream.reset());
    EXPECT_EVENTS(events, {wextest::EntryOf("HandleException", "nil", c.Error)});
    EXPECT_EQ(Field("Memo").GetAsString(), "old");
    EXPECT_FALSE(Field("Memo").GetModified());
    FData.Close();
  }
}

TEST_F(BlobStreamTest, WritingOverABlobValueThatIsNoArrayIsTheVariantsError) {
  OpenWith("Blob", "abc");
  FData.Edit();
  std::unique_ptr<TStream> stream = Stream("Blob", bmReadWrite);
  EXPECT_THROW_MSG(WriteText(*stream, "x"), EVariantInvalidArgError,
                   "Variant of type (String) is not an array");
  EXPECT_EQ(stream->GetSize(), 0);
  stream.reset();
  EXPECT_FALSE(Field("Blob").GetModified());
  EXPECT_TRUE(VarSameValue(Field("Blob").GetAsVariant(), Variant("abc")));
}

}  // namespace
