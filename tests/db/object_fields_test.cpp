/*
 * Checks a compound field whose value is made up of its children's values, and the size rules of
 * an array field, over a small in-memory dataset. The fixture builds an address field with a text
 * child and a number child and opens the dataset; values written through the parent arrive as
 * native bytes in the dataset's map, one entry for each child, and are read back from there. A
 * field without an entry is null, so clearing and the null checks rest on the same map. Tests that
 * delete the fields or need none of them close the dataset first.
 */
#include "rtl/db/object_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "rtl/db/dataset.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;

// A dataset of exactly one record that keeps each field's native buffer as raw bytes: enough
// for fields whose native forms are plain bytes (texts and numbers), and independent of any
// variant conversion of a dataset.
class TOneRecordDataSet : public TDataSet {
 public:
  using TDataSet::TDataSet;
  ~TOneRecordDataSet() override {
    // Close reaches InternalClose through a virtual call, so it must run here: once the base
    // destructor runs, the overrides of this class are no longer called.
    Destroying();
    Close();
  }

  bool GetFieldData(TField* Field, void* Buffer, bool) override {
    const auto found = FValues.find(Field);
    // No entry means null. With a nil Buffer the caller learns only whether there is a value;
    // otherwise Buffer must have room for all the stored bytes.
    if (found == FValues.end()) return false;
    if (Buffer) std::memcpy(Buffer, found->second.data(), found->second.size());
    return true;
  }
  bool GetFieldData(TField* Field, void* Buffer) override {
    return GetFieldData(Field, Buffer, true);
  }
  void SetFieldData(TField* Field, const void* Buffer, bool) override {
    if (Buffer == nullptr) {
      FValues.erase(Field);
      return;
    }
    const auto* bytes = static_cast<const Byte*>(Buffer);
    // Copies the field's full data size, however short a text is, so the caller's buffer must be
    // at least that long.
    FValues[Field].assign(bytes, bytes + Field->GetDataSize());
  }
  void SetFieldData(TField* Field, const void* Buffer) override {
    SetFieldData(Field, Buffer, true);
  }

 protected:
  Word GetRecordSize() override { return 1; }
  TGetResult GetRecord(TRecordBuffer, TGetMode GetMode, bool) override {
    if (GetMode == gmCurrent) return FOnRecord ? grOK : grError;
    // After InternalFirst the first gmNext steps onto the record and gives grOK; the second finds
    // FOnRecord already set and gives grEOF.
    if (GetMode == gmNext && !FOnRecord) {
      FOnRecord = true;
      return grOK;
    }
    return GetMode == gmNext ? grEOF : grBOF;
  }
  void GetBookmarkData(TRecordBuffer, void*) override {}
  void SetBookmarkData(TRecordBuffer, const void*) override {}
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer) override { return bfCurrent; }
  void SetBookmarkFlag(TRecordBuffer, TBookmarkFlag) override {}
  bool IsCursorOpen() const override { return FOpen; }
  void InternalOpen() override { FOpen = true; }
  void InternalClose() override { FOpen = false; }
  void InternalFirst() override { FOnRecord = false; }
  void InternalLast() override { FOnRecord = false; }
  void InternalSetToRecord(TRecordBuffer) override {}
  void InternalGotoBookmark(const void*) override {}
  void InternalInitRecord(TRecordBuffer) override {}
  void InternalInitFieldDefs() override {}
  void InternalDelete() override {}

 private:
  std::map<const TField*, std::vector<Byte>> FValues;
  bool FOpen = false;
  bool FOnRecord = false;
};

class ObjectFields : public ::testing::Test {
 protected:
  ObjectFields() {
    FDataSet.SetName("Data");
    FAddress = new TADTField(&FDataSet);
    FAddress->SetFieldName("Address");
    FAddress->SetDataSet(&FDataSet);
    FCity = new TStringField(&FDataSet);
    // The children join through their parent, not through SetDataSet; the order of these calls
    // makes City element 0 and Zip element 1 of the address value. All this must stand before
    // Open.
    FCity->SetFieldName("City");
    FCity->SetParentField(FAddress);
    FZip = new TIntegerField(&FDataSet);
    FZip->SetFieldName("Zip");
    FZip->SetParentField(FAddress);
    FDataSet.Open();
  }

  TOneRecordDataSet FDataSet{nullptr};
  TADTField* FAddress;
  TField* FCity;
  TField* FZip;
};

TEST_F(ObjectFields, TheValueIsAnArrayOfTheChildrensValues) {
  EXPECT_TRUE(FAddress->GetIsNull());
  EXPECT_EQ(FAddress->GetDisplayText(), "(ADT)");
  FAddress->SetAsVariant(VarArrayOf({"Paris", 75001}));
  EXPECT_EQ(FCity->GetAsString(), "Paris");
  EXPECT_EQ(FZip->GetAsInteger(), 75001);
  EXPECT_FALSE(FAddress->GetIsNull());
  const Variant value = FAddress->GetAsVariant();
  ASSERT_TRUE(VarIsArray(value));
  EXPECT_EQ(VarArrayHighBound(value, 1), 1);
  EXPECT_EQ(value[0], Variant("Paris"));
  EXPECT_EQ(value[1], Variant(75001));
}

TEST_F(ObjectFields, AShorterArraySetsTheFirstChildrenAndNullClearsThemAll) {
  FAddress->SetAsVariant(VarArrayOf({"Paris", 75001}));
  FAddress->SetAsVariant(VarArrayOf({"Lyon"}));
  EXPECT_EQ(FCity->GetAsString(), "Lyon");
  EXPECT_EQ(FZip->GetAsInteger(), 75001);
  FAddress->SetAsVariant(Null());
  EXPECT_TRUE(FCity->GetIsNull());
  EXPECT_TRUE(FZip->GetIsNull());
  // A value that is neither an array nor null is refused, and the message quotes it as text.
  EXPECT_THROW_MSG(FAddress->SetAsVariant(5), EDatabaseError,
                   "'5' is not a valid value for field 'Address'");
}

TEST_F(ObjectFields, ChildrenAreDeletedWithTheirParent) {
  FDataSet.Close();
  // The address and its two children are all components of the dataset, hence 3; deleting the
  // address alone must bring this to 0.
  EXPECT_EQ(FDataSet.GetComponentCount(), 3);
  delete FAddress;
  EXPECT_EQ(FDataSet.GetComponentCount(), 0);
  EXPECT_EQ(FDataSet.GetFields()->GetCount(), 0);
}

TEST_F(ObjectFields, AnArrayFieldSizeIsItsElementCount) {
  FDataSet.Close();
  TArrayField tags(nullptr);
  tags.SetSize(3);
  EXPECT_EQ(tags.GetSize(), 3);
  // The element count does not add to the data size. The name in the message below is empty
  // because this field was never given one.
  EXPECT_EQ(tags.GetDataSize(), 0);
  EXPECT_THROW_MSG(tags.SetSize(-1), EDatabaseError, "Invalid size -1 for field ''");
}

}  // namespace
