// Field values of TWexData: every type of the conversion table from the application's value to
// the field's native buffer and back to the value the application is told on post; the
// convenient forms; the errors for types the table does not know; texts cut to a field's size
// without splitting a character; one data event per field and filled buffer; the rules for
// writing values.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "data_storage.h"
#include "invariant_settings.h"
#include "rtl/db/field.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/string_fields.h"
#include "rtl/system/unicode.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::TDataStorage;

// Copies the value as it lies in memory, in the machine's byte order. T has to be trivially
// copyable for memcpy to be valid.
template <class T>
std::vector<Byte> BytesOf(const T& Value) {
  std::vector<Byte> bytes(sizeof(T));
  std::memcpy(bytes.data(), &Value, sizeof(T));
  return bytes;
}

// The terminating zero is part of the expected buffer: "Lime" gives five bytes.
std::vector<Byte> TextBytes(std::string_view Text) {
  std::vector<Byte> bytes(Text.begin(), Text.end());
  bytes.push_back(0);
  return bytes;
}

// Each UTF-16 unit becomes two bytes in the machine's order, followed by a two-byte zero: three
// letters give eight bytes.
std::vector<Byte> WideTextBytes(std::u16string_view Text) {
  std::vector<Byte> bytes;
  for (char16_t unit : Text) {
    const std::vector<Byte> b = BytesOf(unit);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

std::vector<Byte> ExtendedBytes(double Value) {
  std::vector<Byte> bytes(ExtendedSize);
  DoubleToExtended(Value, bytes.data());
  return bytes;
}

// The upper bound is inclusive, hence the minus one: three bytes make an array from 0 to 2.
Variant ByteArray(std::initializer_list<Byte> Bytes) {
  Variant array = VarArrayCreate(0, static_cast<Integer>(Bytes.size()) - 1, varByte);
  Integer i = 0;
  for (Byte b : Bytes) VarArrayPut(array, b, i++);
  return array;
}

// An object that answers for IDispatch and leaves other interfaces to its base class, so that the
// IDispatch field has a real pointer to carry.
class TDispatcher : public TInterfacedObject, public IDispatch {
 public:
  bool QueryInterface(const TGUID& InterfaceID, void*& Obj) override {
    return AnswerInterface<IDispatch>(this, InterfaceID, Obj) ||
           TInterfacedObject::QueryInterface(InterfaceID, Obj);
  }
};

// A buffer in the form a field reads and writes: raw bytes, or a constructed Variant or
// interface pointer for the types whose buffer is one.
class TFieldBuffer {
 public:
  TFieldBuffer(const TField& Field, bool Native) : FType(Field.GetDataType()) {
    const bool bytes = FType == ftBytes || FType == ftVarBytes;
    // Byte fields are raw in the native form and a Variant in the convenient one. Blob and Variant
    // fields use a Variant in both.
    FHoldsVariant = Field.IsBlob() || FType == ftVariant || (bytes && !Native);
    if (!FHoldsVariant && FType != ftInterface && FType != ftIDispatch) {
      FRaw.resize(static_cast<std::size_t>(FieldBufferSize(Field, Native)));
    }
  }

  // The dataset writes through this untyped pointer, so the object behind it must already be
  // constructed and of the kind the field expects. It stays owned by this buffer.
  void* Data() {
    if (FHoldsVariant) return &FVariant;
    if (FType == ftInterface) return &FInterface;
    if (FType == ftIDispatch) return &FDispatch;
    return FRaw.data();
  }

  // What the buffer holds, compared with what the field's value should have made of it.
  void ExpectHolds(const Variant& Value, const std::vector<Byte>& Native) const {
    if (FHoldsVariant) {
      EXPECT_EQ(FVariant, Value);
    } else if (FType == ftInterface) {
      EXPECT_EQ(FInterface.Get(), Value.AsInterface().Get());
    } else if (FType == ftIDispatch) {
      EXPECT_EQ(FDispatch.Get(), Value.AsDispatch().Get());
    } else {
      // A raw buffer may be longer than its content, so just the expected bytes are compared: for
      // "Lime" in a string field of 10, the first five. The size check keeps the range below
      // inside the buffer.
      ASSERT_LE(Native.size(), FRaw.size());
      EXPECT_EQ(std::vector<Byte>(FRaw.begin(), FRaw.begin() + static_cast<long>(Native.size())),
                Native);
    }
  }

 private:
  TFieldType FType;
  bool FHoldsVariant;
  std::vector<Byte> FRaw;
  Variant FVariant;
  TInterfacePtr<IInterface> FInterface;
  TInterfacePtr<IDispatch> FDispatch;
};

// A dataset "Values" of one column V over one stored row.
class TOneValue {
 public:
  TOneValue(TFieldType Type, Integer Size, const Variant& Stored)
      : FStorage({{{"V", Type, Size}}, {{Stored}}}) {
    FData.SetName("Values");
    FStorage.Attach(FData);
    FData.Open();
  }

  TWexData& Data() { return FData; }
  TField* Field() { return FData.FieldByName("V"); }
  const Variant& Stored() const { return FStorage.Rows().at(0).at(0); }

  // Writes Buffer as the field's value, in the given form, and posts it.
  void PostBuffer(void* Buffer, bool Native) {
    FData.Edit();
    // The value goes in through the dataset's buffer call and not through the field's own setters,
    // so the test covers the conversion from exactly this form.
    FData.SetFieldData(Field(), Buffer, Native);
    FData.Post();
  }

 private:
  TDataStorage FStorage;
  TWexData FData{nullptr};
};

class FieldValuesTest : public wextest::InvariantSettingsTest {};

struct TValueCase {
  const char* Name;
  TFieldType Type;
  Integer Size;
  // What the application answers, and what it is told when the native buffer read from that
  // value is written back and posted (its kind included).
  Variant Stored;
  // Differs from Stored where the field's type decides the kind or the length of the value.
  Variant Posted;
  // The native buffer expected, for the types whose buffer is plain bytes.
  std::vector<Byte> Native;
};

// Runs each type through a full circle: the stored value is read into a native buffer, the buffer
// is checked, and the same buffer is posted back and compared with what the storage was told.
TEST_F(FieldValuesTest, EveryTypeReadsIntoItsNativeBufferAndPostsBackItsValue) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  const TDateTime noon = EncodeTime(12, 0, 0, 0);
  const TDateTime moment = ComposeDateTime(day, noon);
  const TSQLTimeStamp stamp{2024, 3, 5, 12, 30, 15, 250};
  const TSQLTimeStampOffset offsetStamp{2024, 3, 5, 12, 30, 15, 250, 2, 0};
  const Currency price = Currency::FromRaw(123400);  // 12.34
  const TBcd amount = StrToBcd("-98765.4321");
  TInterfacePtr<IInterface> object(new TInterfacedObject());
  TInterfacePtr<IDispatch> dispatcher(new TDispatcher());
  // Some rows do not come back as they went in. The text "42" in an integer field returns as the
  // number 42, and a Currency of 12.34 returns as a floating-point value from a currency field but
  // stays Currency in a BCD field. Three bytes in a Bytes field of 4 are padded to 1, 2, 3, 0,
  // while VarBytes keeps the length in two leading bytes, 3, 0, and returns three bytes. Boolean
  // true is a two-byte -1 in the buffer. An empty Native marks types held as a Variant or an
  // interface.
  const TValueCase cases[] = {
      {"String", ftString, 10, "Lime", "Lime", TextBytes("Lime")},
      {"FixedChar", ftFixedChar, 4, "abcd", "abcd", TextBytes("abcd")},
      {"Guid", ftGuid, 38, "{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}",
       "{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}",
       TextBytes("{7E1B2C40-5A0D-4C3E-9B61-2F4D8A0C1E01}")},
      {"WideString", ftWideString, 10, u"Zürich", u"Zürich", WideTextBytes(u"Zürich")},
      {"FixedWideChar", ftFixedWideChar, 3, u"äöü", u"äöü", WideTextBytes(u"äöü")},
      {"text read as a number", ftInteger, 0, "42", 42, BytesOf(Integer{42})},
      {"Integer", ftInteger, 0, -123456, -123456, BytesOf(Integer{-123456})},
      {"AutoInc", ftAutoInc, 0, 7, 7, BytesOf(Integer{7})},
      {"LongWord", ftLongWord, 0, LongWord{4000000000u}, LongWord{4000000000u},
       BytesOf(LongWord{4000000000u})},
      {"Smallint", ftSmallint, 0, -1234, SmallInt{-1234}, BytesOf(SmallInt{-1234})},
      {"Word", ftWord, 0, 65000, Word{65000}, BytesOf(Word{65000})},
      {"Shortint", ftShortint, 0, -100, ShortInt{-100}, BytesOf(ShortInt{-100})},
      {"Byte", ftByte, 0, 200, Byte{200}, BytesOf(Byte{200})},
      {"Largeint", ftLargeint, 0, Int64{-9000000000000}, Int64{-9000000000000},
       BytesOf(Int64{-9000000000000})},
      {"Boolean true", ftBoolean, 0, true, true, BytesOf(SmallInt{-1})},
      {"Boolean false", ftBoolean, 0, false, false, BytesOf(SmallInt{0})},
      {"Float", ftFloat, 0, 2.5, 2.5, BytesOf(2.5)},
      {"Currency", ftCurrency, 0, price, 12.34, BytesOf(12.34)},
      {"Single", ftSingle, 0, 0.75, 0.75, BytesOf(0.75f)},
      {"Extended", ftExtended, 0, -1.0e300, -1.0e300, ExtendedBytes(-1.0e300)},
      {"Date", ftDate, 0, day, day, BytesOf(DateTimeToNativeDate(day))},
      {"Time", ftTime, 0, noon, noon, BytesOf(DateTimeToNativeTime(noon))},
      {"DateTime", ftDateTime, 0, moment, moment, BytesOf(DateTimeToNativeDateTime(moment))},
      {"TimeStamp", ftTimeStamp, 0, stamp, stamp, BytesOf(stamp)},
      {"TimeStampOffset", ftTimeStampOffset, 0, offsetStamp, offsetStamp, BytesOf(offsetStamp)},
      {"BCD", ftBCD, 2, price, price, BytesOf(NormalizeBcd(CurrToBcd(price), 32, 2))},
      {"FMTBcd", ftFMTBcd, 4, amount, amount, BytesOf(amount)},
      {"Bytes", ftBytes, 4, ByteArray({1, 2, 3}), ByteArray({1, 2, 3, 0}), {1, 2, 3, 0}},
      {"VarBytes", ftVarBytes, 4, ByteArray({1, 2, 3}), ByteArray({1, 2, 3}), {3, 0, 1, 2, 3}},
      {"Interface", ftInterface, 0, object, object, {}},
      {"IDispatch", ftIDispatch, 0, dispatcher, dispatcher, {}},
      {"Blob", ftBlob, 0, ByteArray({9, 8}), ByteArray({9, 8}), {}},
      {"Graphic", ftGraphic, 0, ByteArray({7}), ByteArray({7}), {}},
      {"a binary blob type", ftTypedBinary, 0, ByteArray({6}), ByteArray({6}), {}},
      {"Memo", ftMemo, 0, "line one", "line one", {}},
      {"WideMemo", ftWideMemo, 0, u"ligne", u"ligne", {}},
      {"Variant", ftVariant, 0, 42, 42, {}},
  };
  for (const TValueCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOneValue one(c.Type, c.Size, c.Stored);
    TFieldBuffer buffer(*one.Field(), true);
    ASSERT_TRUE(one.Data().GetFieldData(one.Field(), buffer.Data(), true));
    buffer.ExpectHolds(c.Stored, c.Native);
    one.PostBuffer(buffer.Data(), true);
    // The kinds are compared on their own because equal numbers may be of different kinds: -1234
    // is stored as an Integer and has to return as a SmallInt. Comparing names makes a mismatch
    // readable.
    EXPECT_EQ(VarTypeAsText(VarType(one.Stored())), VarTypeAsText(VarType(c.Posted)));
    EXPECT_EQ(one.Stored(), c.Posted);
  }
}

// With Native false, dates and times are plain day numbers in a double, BCD is a Currency, and
// byte fields are a Variant holding the array. Each value has to come back equal to the stored
// one; the Bytes case fills its size of 2 exactly, so no padding gets in the way.
TEST_F(FieldValuesTest, DatesBCDAndBytesHaveAConvenientFormBeside) {
  const TDateTime moment = ComposeDateTime(EncodeDate(2024, 3, 5), EncodeTime(6, 0, 0, 0));
  const Currency price = Currency::FromRaw(123400);
  const struct {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Variant Stored;
    std::vector<Byte> Convenient;  // empty: the buffer is a Variant holding the value
  } cases[] = {
      {"Date", ftDate, 0, DateOf(moment), BytesOf(DateOf(moment).Value())},
      {"Time", ftTime, 0, TimeOf(moment), BytesOf(TimeOf(moment).Value())},
      {"DateTime", ftDateTime, 0, moment, BytesOf(moment.Value())},
      {"BCD", ftBCD, 2, price, BytesOf(price)},
      {"Bytes", ftBytes, 2, ByteArray({4, 5}), {}},
      {"VarBytes", ftVarBytes, 3, ByteArray({4, 5}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOneValue one(c.Type, c.Size, c.Stored);
    TFieldBuffer buffer(*one.Field(), false);
    ASSERT_TRUE(one.Data().GetFieldData(one.Field(), buffer.Data(), false));
    buffer.ExpectHolds(c.Stored, c.Convenient);
    one.PostBuffer(buffer.Data(), false);
    EXPECT_EQ(one.Stored(), c.Stored);
  }
}

TEST_F(FieldValuesTest, TypesTheTableDoesNotKnowAreRefused) {
  {
    SCOPED_TRACE("a type the table leaves out");
    TOneValue one(ftOraTimeStamp, 0, TSQLTimeStamp{2024, 1, 1, 0, 0, 0, 0});
    TSQLTimeStamp stamp;
    // Without a buffer the call just answers whether there is a value, so the type matters first
    // when a value has to be converted.
    EXPECT_THROW_MSG(one.Data().GetFieldData(one.Field(), &stamp, true), EDatabaseError,
                     "Values: Unsupported field type (OraTimeStamp) in field V");
    EXPECT_TRUE(one.Data().GetFieldData(one.Field(), nullptr, true));  // only asked: no error
    one.Data().Edit();
    EXPECT_THROW_MSG(one.Data().SetFieldData(one.Field(), &stamp, true), EDatabaseError,
                     "Unsupported field type (OraTimeStamp) in field V");
  }
  {
    SCOPED_TRACE("a field of no type");
    TDataStorage storage({{{"V", ftUnknown}}, {{1}}});
    TWexData data(nullptr);
    data.SetName("Values");
    auto* field = new TField(&data);  // the platform has no class for ftUnknown
    field->SetFieldName("V");
    // The field joins the dataset before Attach, which then adds no definitions of its own because
    // a field already exists.
    field->SetDataSet(&data);
    storage.Attach(data);
    data.Open();
    Integer value = 0;
    EXPECT_THROW_MSG(data.GetFieldData(field, &value, true), EDatabaseError,
                     "Values: Field 'V' is of an unknown type");
    data.Edit();
    EXPECT_THROW_MSG(data.SetFieldData(field, &value, true), EDatabaseError,
                     "Values: Field 'V' is of an unknown type");
  }
}

// Narrow sizes count UTF-8 bytes, wide ones UTF-16 units, and a character that does not fit whole
// is dropped. In "Zürich" the ü takes bytes 2 and 3, so a size of 2 keeps just "Z". In "ab€c" the
// sign takes bytes 3 to 5, so 4 keeps "ab" and 5 would keep the sign. The emoji is two units:
// after "a" it needs a size of 3.
TEST_F(FieldValuesTest, TextsAreCutToTheFieldSizeWithoutSplittingACharacter) {
  const struct {
    const char* Name;
    TFieldType Type;
    Integer Size;
    Variant Stored;
    Variant Read;
  } cases[] = {
      {"eight characters into five", ftString, 5, "abcdefgh", "abcde"},
      {"a two-byte letter at the cut", ftString, 2, "Zürich", "Z"},
      {"a three-byte sign at the cut", ftString, 4, "ab€c", "ab"},
      {"exactly the size", ftString, 5, "ab€", "ab€"},
      {"wide, eight units into five", ftWideString, 5, u"abcdefgh", u"abcde"},
      {"wide, a surrogate pair at the cut", ftWideString, 2, u"a\U0001F600b", u"a"},
      {"wide, a pair that fits", ftWideString, 3, u"a\U0001F600b", u"a\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOneValue one(c.Type, c.Size, c.Stored);
    EXPECT_EQ(one.Field()->GetAsVariant(), c.Read);
  }
}

// A typed read takes a value held in the field's own kind straight from the slot, and converts
// any other kind as the native buffer does.
TEST_F(FieldValuesTest, TypedReadsGiveWhatTheNativeBufferGives) {
  const struct {
    const char* Name;
    TFieldType Type;
    Variant Stored;
    Int64 AsLargeInt;
    double AsFloat;
    bool AsBoolean;
  } cases[] = {
      {"integer held as integer", ftInteger, 42, 42, 42.0, true},
      {"integer held as text", ftInteger, "-7", -7, -7.0, true},
      {"smallint held as integer", ftSmallint, 300, 300, 300.0, true},
      {"largeint held as int64", ftLargeint, Int64{5'000'000'000}, 5'000'000'000, 5e9, true},
      {"integer held as Null", ftInteger, Null(), 0, 0.0, false},
      {"float held as double", ftFloat, 2.5, 3, 2.5, true},
      {"float held as integer", ftFloat, 3, 3, 3.0, true},
      {"boolean held as boolean", ftBoolean, true, 1, 1.0, true},
      {"boolean held as integer", ftBoolean, 0, 0, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOneValue one(c.Type, 0, c.Stored);
    TField* field = one.Field();
    if (c.Type == ftBoolean) {
      EXPECT_EQ(field->GetAsBoolean(), c.AsBoolean);
    } else {
      EXPECT_EQ(field->GetAsFloat(), c.AsFloat);
    }
    if (c.Type != ftFloat) {
      EXPECT_EQ(field->GetAsLargeInt(), c.AsLargeInt);
    }
    EXPECT_EQ(field->GetIsNull(), VarIsNull(c.Stored));
  }
  // Beyond 32 bits an integer read is the variant's overflow error, as through the buffer.
  TOneValue large(ftLargeint, 0, Int64{5'000'000'000});
  EXPECT_THROW(large.Field()->GetAsInteger(), EVariantOverflowError);
}

// A read finds its slot at the place the field notes in its own list: a field of another
// dataset noted at the same place has no slot here, whichever way it is read.
TEST(FieldSlots, AFieldOfAnotherDataSetHasNoSlotHereEvenAtTheSamePlace) {
  TOneValue mine(ftInteger, 0, 1);
  TOneValue other(ftInteger, 0, 2);
  ASSERT_EQ(mine.Field()->GetFieldListIndex(), other.Field()->GetFieldListIndex());
  EXPECT_EQ(mine.Field()->GetAsInteger(), 1);  // the slot table is laid
  Integer buffer = 0;
  EXPECT_THROW_MSG(mine.Data().GetFieldData(other.Field(), &buffer), EDatabaseError,
                   "Values: Field 'V' not found");
  EXPECT_THROW_MSG(mine.Data().GetHeldValue(other.Field()), EDatabaseError,
                   "Values: Field 'V' not found");
  EXPECT_EQ(other.Field()->GetAsInteger(), 2);
}

// Fields that change places while the dataset is open find their new slots at once, through
// every way of reading and writing.
TEST(FieldSlots, MovedFieldsAreFoundInTheirNewSlots) {
  TDataStorage storage({{{"A", ftInteger}, {"B", ftInteger}, {"C", ftString, 10}},
                        {{1, 2, "three"}, {4, 5, "six"}}});
  TWexData data(nullptr);
  storage.Attach(data);
  data.Open();
  TField* a = data.FieldByName("A");
  TField* b = data.FieldByName("B");
  TField* c = data.FieldByName("C");
  // Read before and after the field list is brought up to date by someone else (a save does).
  const auto expectRow = [&](Integer A, Integer B, const char* C) {
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(c->GetAsString(), C);
      EXPECT_EQ(b->GetAsInteger(), B);
      EXPECT_EQ(a->GetAsInteger(), A);
      EXPECT_EQ(a->GetAsVariant(), Variant(A));
      data.GetFieldList()->GetCount();
    }
  };
  expectRow(1, 2, "three");
  c->SetIndex(0);
  expectRow(1, 2, "three");
  a->SetIndex(2);
  expectRow(1, 2, "three");
  data.Edit();
  b->SetAsInteger(20);
  expectRow(1, 20, "three");
  data.Post();
  EXPECT_EQ(storage.Value(0, "B"), Variant(20));
  data.Next();
  expectRow(4, 5, "six");
}

// A value held in the field's own kind is read in place; one of any other kind goes through
// the native buffer. Both answer the same values and ask the same data events, also while a
// value is validated or edited.
TEST(FieldSlots, HeldAndConvertedValuesReadAlike) {
  const struct {
    const char* Name;
    Variant First;
    Variant Second;
  } cases[] = {
      {"held as the field's kind", Variant(Integer{7}), Variant(Integer{-3})},
      {"held as another kind", Variant(Int64{7}), Variant(Int64{-3})},
      {"held as text", Variant("7"), Variant("-3")},
  };
  std::vector<std::string> expectedLog;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDataStorage storage({{{"N", ftInteger}}, {{c.First}, {c.Second}, {Null()}}});
    wextest::TEventRecorder events;
    storage.SetRecorder(&events);
    TWexData data(nullptr);
    storage.Attach(data);
    data.Open();
    TField* n = data.FieldByName("N");
    n->SetOnValidate([&](TField* Sender) {
      events.Record("OnValidate", Sender->GetAsInteger(), Sender->GetIsNull());
    });
    const auto read = [&] {
      events.Record("read", n->GetAsInteger(), n->GetAsLargeInt(), n->GetAsFloat(),
                    n->GetAsBoolean(), n->GetIsNull(), n->GetAsString());
    };
    read();
    read();
    data.Next();
    read();
    data.Edit();
    n->SetAsInteger(11);
    read();
    n->Clear();
    read();
    data.Cancel();
    read();
    data.Next();
    read();
    if (expectedLog.empty()) {
      expectedLog = events.Entries();
      EXPECT_EQ(expectedLog.front(), "OnCountRecords(3)");
    } else {
      EXPECT_EQ(events.Entries(), expectedLog);
    }
  }
}

// A text held in the field's own width is read in place when the native buffer would give it
// back unchanged, and through the buffer when it would not (a cut, a NUL); a text of the other
// width always goes through the buffer. Both answer alike, errors included.
TEST(FieldSlots, HeldAndConvertedTextsReadAlike) {
  const struct {
    const char* Name;
    String Text;
  } texts[] = {
      {"shorter than the size", "abc"},
      {"the size in bytes", "ab€"},
      {"cut at the size", "abcdefgh"},
      {"a letter at the cut", "Zürich"},
      {"a pair at the cut", "abcd\U0001F600"},
      {"empty", ""},
      {"with a NUL", String("ab\0c", 4)},
  };
  const auto reads = [](TField* Field) {
    std::vector<std::string> log;
    const auto record = [&log](auto&& Read) {
      try {
        log.push_back(Read());
      } catch (const Exception& E) {
        log.push_back(E.Message());
      }
    };
    record([&] { return Field->GetAsString(); });
    record([&] { return Utf16ToUtf8(Field->GetAsWideString()); });
    record([&] {
      const Variant value = Field->GetAsVariant();
      return std::to_string(value.VarType()) + " " + VarToStr(value);
    });
    record([&] { return std::string(Field->GetIsNull() ? "Null" : "a value"); });
    return log;
  };
  for (const TFieldType type : {ftString, ftWideString}) {
    for (const auto& t : texts) {
      SCOPED_TRACE(Format("%s, %s", {FieldTypeNames[type], t.Name}));
      const Variant narrow = t.Text;
      const Variant wide = Utf8ToUtf16(t.Text);
      TOneValue held(type, 5, type == ftString ? narrow : wide);
      TOneValue converted(type, 5, type == ftString ? wide : narrow);
      EXPECT_EQ(reads(held.Field()), reads(converted.Field()));
    }
  }
}

TEST(FieldList, FindsEachFieldAtItsPositionAndNothingElse) {
  TWexData data(nullptr);
  for (Integer i = 0; i < 200; ++i) data.GetFieldDefs()->Add(Format("F%d", {i}), ftInteger);
  TFieldDef* address = data.GetFieldDefs()->AddFieldDef();
  address->SetName("Address");
  address->SetDataType(ftADT);
  address->GetChildDefs()->Add("City", ftString, 20);
  data.Open();
  TFieldList* list = data.GetFieldList();
  ASSERT_EQ(list->GetCount(), 202);  // the object field's child follows it
  const auto expectPositions = [&] {
    for (Integer i = 0; i < list->GetCount(); ++i)
      EXPECT_EQ(list->IndexOfObject(list->GetField(i)), i);
  };
  expectPositions();
  EXPECT_EQ(list->IndexOfObject(data.FieldByName("Address.City")), 201);
  TWexData other(nullptr);
  other.GetFieldDefs()->Add("F0", ftInteger);
  other.Open();
  EXPECT_EQ(list->IndexOfObject(other.FieldByName("F0")), -1);
  EXPECT_EQ(list->IndexOfObject(nullptr), -1);
  data.FieldByName("F150")->SetIndex(0);  // the list is rebuilt on its next use
  expectPositions();
  EXPECT_EQ(list->IndexOfObject(data.FieldByName("F150")), 0);
}

class FieldCacheTest : public ::testing::Test {
 protected:
  FieldCacheTest() : FStorage(wextest::NumberedTable(5)) {
    FData.SetName("People");
    FStorage.Attach(FData);
    // Reads are recorded here, unlike in the editing tests, because the number of reads is what
    // these tests count. The dataset is left closed so that a test can change handlers, fields or
    // rows first.
    FStorage.SetRecorder(&Events);
  }

  TField* Name() { return FData.FieldByName("Name"); }

  wextest::TEventRecorder Events;
  TDataStorage FStorage;
  TWexData FData{nullptr};
};

TEST_F(FieldCacheTest, AValueIsAskedForOncePerFilledBufferAndAgainWhenTheRowIsRefetched) {
  FData.Open();
  Events.Clear();
  EXPECT_EQ(Name()->GetAsString(), "Item 01");
  EXPECT_EQ(Name()->GetAsString(), "Item 01");
  EXPECT_FALSE(Name()->GetIsNull());
  // Three questions about the value, one of them whether it is null, cost a single event. The
  // comparison also empties the log, so the next one lists just the later reads.
  EXPECT_EVENTS(Events, {"OnGetFieldData(0, Name)"});
  FData.Next();
  EXPECT_EQ(Name()->GetAsString(), "Item 02");
  FData.Prior();  // a ring of one buffer: the first row is fetched again
  EXPECT_EQ(Name()->GetAsString(), "Item 01");
  EXPECT_EVENTS(Events, {"OnGetFieldData(1, Name)", "OnGetFieldData(0, Name)"});
}

// Null has to be remembered as an answer. If it looked the same as "not asked yet", the three
// reads below would each ask the application again and calls would be 3 instead of 1.
TEST_F(FieldCacheTest, NoValueIsCachedAsNull) {
  int calls = 0;
  const struct {
    const char* Name;
    std::function<void(Variant&)> Answer;
  } cases[] = {{"Data left as it came", [](Variant&) {}},
               {"Data set to Null", [](Variant& Data) { Data = Null(); }},
               {"Data unassigned", [](Variant& Data) { Data = Unassigned(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    calls = 0;
    // Replaces the storage's handler, so the reads are counted in calls and not by
    // FStorage.Reads().
    FData.SetOnGetFieldData([&](TDataSet*, Integer, TField*, Variant& Data) {
      ++calls;
      c.Answer(Data);
    });
    FData.Open();
    EXPECT_TRUE(Name()->GetIsNull());
    EXPECT_EQ(Name()->GetAsString(), "");
    EXPECT_TRUE(VarIsNull(Name()->GetValue()));
    EXPECT_EQ(calls, 1);
    // Closing drops the cached value, so the next answer is asked for in a fresh buffer.
    FData.Close();
  }
}

TEST_F(FieldCacheTest, AFailedFetchIsAskedForAgain) {
  FData.Open();
  // The storage counts a read before it raises, so the failed and the repeated read make 2. A
  // failure kept in the cache as null would leave the count at 1 and return an empty text.
  FStorage.FailNext(wextest::seGetFieldData, "row locked");
  EXPECT_THROW_MSG(Name()->GetAsString(), EDatabaseError, "row locked");
  EXPECT_EQ(Name()->GetAsString(), "Item 01");
  EXPECT_EQ(FStorage.Reads(), 2);
}

TEST_F(FieldCacheTest, NoRowMeansNoValueAndNoEvent) {
  TField* name = nullptr;
  {
    SCOPED_TRACE("closed");
    // Creates the fields while the dataset is closed, so the pointer taken here can be used again
    // after Open in the second block.
    FData.AddAllFields();
    name = Name();
    EXPECT_FALSE(FData.GetFieldData(name, nullptr, true));
    EXPECT_TRUE(name->GetIsNull());
  }
  {
    SCOPED_TRACE("open and empty");
    // Emptied before Open, so the dataset counts zero rows and has no current one.
    FStorage.Rows().clear();
    FData.Open();
    EXPECT_TRUE(name->GetIsNull());
    EXPECT_EQ(name->GetAsString(), "");
  }
  // Covers both blocks: neither a closed nor an empty dataset has a row index it could ask for.
  EXPECT_EQ(FStorage.Reads(), 0);
}

TEST_F(FieldCacheTest, ValuesAreWrittenOnlyWhereTheStateAllows) {
  FData.Open();
  // The state is checked before the value is touched, so the old text is still there afterwards.
  EXPECT_THROW_MSG(Name()->SetAsString("x"), EDatabaseError,
                   "People: Dataset not in edit or insert mode");
  EXPECT_EQ(Name()->GetAsString(), "Item 01");

  // Now the state would allow the write and the field itself refuses it.
  Name()->SetReadOnly(true);
  FData.Edit();
  EXPECT_THROW_MSG(Name()->SetAsString("x"), EDatabaseError, "Field 'Name' cannot be modified");
  EXPECT_EQ(Name()->GetAsString(), "Item 01");
  Events.Clear();
  FData.Post();
  EXPECT_EVENTS(Events, {});  // the refused field was not listed for the post
}

TEST_F(FieldCacheTest, ARefusedValidationLeavesTheValue) {
  FData.Open();
  // During validation the field already answers with the new text, which is how the handler can
  // judge it. When the handler raises, reading the field gives the old text again.
  Name()->SetOnValidate([](TField* Sender) {
    if (Sender->GetAsString() == "bad") throw EDatabaseError("not allowed");
  });
  FData.Edit();
  EXPECT_THROW_MSG(Name()->SetAsString("bad"), EDatabaseError, "not allowed");
  EXPECT_EQ(Name()->GetAsString(), "Item 01");
  // A refusal leaves the dataset in edit state, so another value can follow without a new Edit.
  Name()->SetAsString("good");
  EXPECT_EQ(Name()->GetAsString(), "good");
}

TEST_F(FieldCacheTest, ACalculatedFieldLivesInTheCalculationBufferOnly) {
  FData.AddAllFields();
  TField* label = FData.AddCalcField("Label", ftString, 30);
  int changes = 0;
  label->SetOnChange([&](TField*) { ++changes; });
  // The handler reads Name and then ID, and that order shows up again in the events below.
  FData.SetOnCalcFields([&](TDataSet*) {
    label->SetAsString(Name()->GetAsString() + "!");
    // The row under calculation is the one whose value is read, with its own record index.
    EXPECT_EQ(FData.GetRecordIndex() + 1, FData.FieldByName("ID")->GetAsInteger());
  });
  FData.Open();
  FData.Next();
  EXPECT_EQ(label->GetAsString(), "Item 02!");
  FData.Edit();
  Events.Clear();
  FData.Post();
  // Both reads come from the handler, which runs again for the posted row. Label was assigned by
  // the handler, yet no OnSetFieldData names it: a calculated value is not sent to the
  // application.
  EXPECT_EVENTS(Events, {"OnGetFieldData(1, Name)", "OnGetFieldData(1, ID)"});
  // Assignments made during a calculation do not count as changes by the user, so OnChange stays
  // silent.
  EXPECT_EQ(changes, 0);
}

}  // namespace
