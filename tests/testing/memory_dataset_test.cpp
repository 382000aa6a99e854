// The test dataset beyond what the conformance suite asks of every dataset class: its rows,
// the columns it refuses, record numbers under a filter, bookmarks of deleted rows, the native and
// convenient buffer forms, and its own errors.
#include "testing/memory_dataset.h"

#include <gtest/gtest.h>

#include "rtl/db/field.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/db/string_fields.h"
#include "rtl/system/format.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using wextest::TMemoryDataSet;

// A dataset named Fruit with the columns ID (integer) and Name (text of 10), not yet open.
class MemoryDataSet : public ::testing::Test {
 protected:
  // The dataset has no owner component, so the pointer here frees it. Tests may add more columns
  // before they open it, and the name set here is the prefix of the expected error messages.
  MemoryDataSet() : FData(std::make_unique<TMemoryDataSet>(nullptr)) {
    FData->SetName("Fruit");
    FData->GetFieldDefs()->Add("ID", ftInteger);
    FData->GetFieldDefs()->Add("Name", ftString, 10);
  }

  TMemoryDataSet* Data() { return FData.get(); }
  // Opens the dataset with rows 1 to Count named "Row 1", "Row 2", …
  void OpenNumbered(int Count) {
    // The dataset must be closed, because SetRows raises on an open one. A Count of 0 opens it
    // without rows.
    std::vector<wextest::TMemoryRow> rows;
    for (int i = 1; i <= Count; ++i) rows.push_back({i, Format("Row %d", {i})});
    FData->SetRows(rows);
    FData->Open();
  }
  // Reads the current record, so tests use it to see which row the cursor stands on.
  Integer Id() { return FData->FieldByName("ID")->GetAsInteger(); }

 private:
  std::unique_ptr<TMemoryDataSet> FData;
};

TEST_F(MemoryDataSet, KeepsItsRowsAndTakesNewOnesOnlyWhileClosed) {
  Data()->SetRows({{1, "Apple"}, {2, Null()}});
  EXPECT_EQ(Data()->GetRows(), (std::vector<wextest::TMemoryRow>{{1, "Apple"}, {2, Null()}}));
  Data()->Open();
  EXPECT_EQ(Data()->GetRecordCount(), 2);
  EXPECT_EQ(Data()->FieldByName("Name")->GetAsString(), "Apple");
  EXPECT_THROW_MSG(Data()->SetRows({}), EDatabaseError, std::string("Fruit: ") + SDataSetOpen);
  Data()->Close();
  // The new list replaces the old rows entirely, while the columns survive closing and need not be
  // defined again.
  Data()->SetRows({});
  Data()->Open();
  EXPECT_TRUE(Data()->IsEmpty());
}

TEST_F(MemoryDataSet, RefusesToOpenWithRowsOfTheWrongWidth) {
  // SetRows accepts the short row, and the width is checked only on opening. The message counts
  // rows from 1, and the failed opening must leave the dataset inactive.
  Data()->SetRows({{1, "Apple"}, {2}});
  EXPECT_THROW_MSG(Data()->Open(), EDatabaseError, "Fruit: Row 2 holds 1 values for 2 columns");
  EXPECT_FALSE(Data()->GetActive());
}

TEST_F(MemoryDataSet, RefusesColumnsOfObjectTypes) {
  TFieldDef* address = Data()->GetFieldDefs()->AddFieldDef();
  address->SetName("Address");
  // The two plain columns of the fixture are still there, so this one column is enough to stop the
  // opening.
  address->SetDataType(ftADT);
  address->GetChildDefs()->Add("City", ftString, 20);
  EXPECT_THROW_MSG(Data()->Open(), EDatabaseError,
                   "Fruit: Column 'Address' of type ADT cannot be kept in a memory dataset");
  EXPECT_FALSE(Data()->GetActive());
}

TEST_F(MemoryDataSet, MakesItsColumnsFromPersistentFieldsWhenItHasNone) {
  // A dataset of its own is needed, since the fixture's already has column definitions. It owns
  // the fields created below, so they are not deleted by hand.
  TMemoryDataSet fruit(nullptr);
  auto* id = new TIntegerField(&fruit);
  id->SetFieldName("ID");
  id->SetDataSet(&fruit);
  auto* name = new TStringField(&fruit);
  name->SetFieldName("Name");
  name->SetSize(8);
  name->SetRequired(true);
  name->SetDataSet(&fruit);
  auto* twice = new TIntegerField(&fruit);
  twice->SetFieldName("Twice");
  // A calculated field stores nothing and gets no column. That is why three fields yield two
  // definitions and the row below holds two values.
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(&fruit);
  fruit.SetRows({{3, "Cherry"}});
  fruit.Open();
  const TFieldDefs* defs = fruit.GetFieldDefs();
  // The count is asserted because the lines below index into the definitions.
  ASSERT_EQ(defs->GetCount(), 2);
  EXPECT_EQ(defs->GetFieldDef(0)->GetName(), "ID");
  EXPECT_EQ(defs->GetFieldDef(1)->GetName(), "Name");
  EXPECT_EQ(defs->GetFieldDef(1)->GetSize(), 8);
  EXPECT_TRUE(defs->GetFieldDef(1)->GetRequired());
  EXPECT_EQ(name->GetAsString(), "Cherry");
}

// Of the IDs 1 to 10 the filter lets through 3, 6 and 9, which become records 1, 2 and 3. Record 3
// is therefore ID 9, and the limit named in the error is 3, not 10.
TEST_F(MemoryDataSet, RecordNumbersCountOnlyTheRowsAFilterShows) {
  OpenNumbered(10);
  Data()->SetOnFilterRecord(
      [](TDataSet* D, bool& Accept) { Accept = D->FieldByName("ID")->GetAsInteger() % 3 == 0; });
  Data()->SetFiltered(true);
  EXPECT_EQ(Data()->GetRecordCount(), 3);
  EXPECT_EQ(Data()->GetRecNo(), 1);
  Data()->SetRecNo(3);
  EXPECT_EQ(Id(), 9);
  Data()->Prior();
  EXPECT_EQ(Data()->GetRecNo(), 2);
  EXPECT_EQ(Id(), 6);
  EXPECT_THROW_MSG(Data()->SetRecNo(4), EDatabaseError, "Fruit: Record number 4 is outside 1 to 3");
}

TEST_F(MemoryDataSet, SetRecNoRefusesNumbersOutsideTheRows) {
  OpenNumbered(0);
  // With no rows there is no range to name, so even number 1 gives the empty-dataset error.
  EXPECT_THROW_MSG(Data()->SetRecNo(1), EDatabaseError, std::string("Fruit: ") + SDataSetEmpty);
  // Closing comes first because OpenNumbered sets the rows again.
  Data()->Close();
  OpenNumbered(4);
  EXPECT_THROW_MSG(Data()->SetRecNo(0), EDatabaseError, "Fruit: Record number 0 is outside 1 to 4");
  EXPECT_THROW_MSG(Data()->SetRecNo(5), EDatabaseError, "Fruit: Record number 5 is outside 1 to 4");
  // The refused moves must leave the cursor where it was, on the first row.
  EXPECT_EQ(Id(), 1);
}

// A bookmark stands for a row, not for a position. Inserting 99 before row 2 makes the order 1,
// 99, 2, 3, 4, 5, so the bookmark of ID 4 still finds it, now as record 5. Once row 2 is deleted
// its bookmark is invalid, and going to it raises.
TEST_F(MemoryDataSet, BookmarksFollowTheirRowsAcrossInsertsAndDieWithThem) {
  OpenNumbered(5);
  Data()->SetRecNo(4);
  const TBookmark fourth = Data()->GetBookmark();
  Data()->SetRecNo(2);
  const TBookmark second = Data()->GetBookmark();
  Data()->Insert();
  Data()->FieldByName("ID")->SetAsInteger(99);
  Data()->Post();
  Data()->GotoBookmark(fourth);
  EXPECT_EQ(Id(), 4);
  EXPECT_EQ(Data()->GetRecNo(), 5);
  Data()->GotoBookmark(second);
  Data()->Delete();
  EXPECT_FALSE(Data()->BookmarkValid(second));
  EXPECT_EQ(Data()->CompareBookmarks(second, fourth),
            -1);  // a bookmark without its row ranks first
  EXPECT_THROW_MSG(Data()->GotoBookmark(second), EDatabaseError,
                   std::string("Fruit: ") + SRecordNotFound);
}

// The flag passed to GetData and SetData picks the form of the buffer, and the variable behind the
// pointer must have the matching type. With true, a date is an Integer and a BCD value a TBcd;
// with false, they are a double and a Currency.
TEST_F(MemoryDataSet, ReadsAndWritesNativeAndConvenientForms) {
  Data()->GetFieldDefs()->Add("Day", ftDate);
  Data()->GetFieldDefs()->Add("Price", ftBCD, 2);
  const TDateTime day = EncodeDate(2026, 12, 22);
  Data()->SetRows({{1, "Apple", day, Currency::FromDouble(1.25)}});
  Data()->Open();
  TField* dayField = Data()->FieldByName("Day");
  Integer nativeDay = 0;
  double convenientDay = 0;
  // Both forms are read from the same stored value, so each must agree with the day that was put
  // into the row.
  ASSERT_TRUE(dayField->GetData(&nativeDay, true));
  ASSERT_TRUE(dayField->GetData(&convenientDay, false));
  EXPECT_EQ(nativeDay, DateTimeToNativeDate(day));
  EXPECT_EQ(convenientDay, day.Value());
  TField* price = Data()->FieldByName("Price");
  TBcd nativePrice{};
  Currency convenientPrice;
  ASSERT_TRUE(price->GetData(&nativePrice, true));
  ASSERT_TRUE(price->GetData(&convenientPrice, false));
  EXPECT_EQ(BcdToStr(nativePrice), "1.25");
  EXPECT_EQ(convenientPrice, Currency::FromDouble(1.25));

  // The writes mix the forms, native for the date and convenient for the price. After Post the
  // stored row must hold ordinary values again: the next day and 0.75.
  Data()->Edit();
  const Integer nextDay = nativeDay + 1;
  dayField->SetData(&nextDay, true);
  const Currency cheaper = Currency::FromDouble(0.75);
  price->SetData(&cheaper, false);
  Data()->Post();
  EXPECT_TRUE(Data()->GetRows()[0][2] == TDateTime(day.Value() + 1));
  EXPECT_TRUE(Data()->GetRows()[0][3] == cheaper);
}

TEST_F(MemoryDataSet, AValueOutsideItsColumnsRangeIsAnErrorNotAWrapAround) {
  Data()->GetFieldDefs()->Add("Small", ftSmallint);
  // 70000 is above the SmallInt limit of 32767. Setting the row and opening both accept it, and
  // the error comes when the field is read. Cutting it to 16 bits would give 4464 instead.
  Data()->SetRows({{1, "Apple", 70000}});
  Data()->Open();
  EXPECT_THROW_MSG(Data()->FieldByName("Small")->GetAsInteger(), EVariantOverflowError,
                   "Overflow while converting variant of type (Integer) into type (SmallInt)");
}

TEST_F(MemoryDataSet, LocateAndLookupCheckTheirKeys) {
  OpenNumbered(3);
  // The number of key values must match the number of fields, so a single value for two fields
  // raises instead of counting as a row not found.
  EXPECT_THROW_MSG(Data()->Locate("ID;Name", 2, {}), EDatabaseError,
                   "Fruit: 1 values given for the 2 fields 'ID;Name'");
  EXPECT_THROW_MSG(Data()->Lookup("Colour", 2, "ID"), EDatabaseError,
                   "Fruit: Field 'Colour' not found");
  // A one-element array is the same key as its element.
  EXPECT_TRUE(Data()->Locate("ID", VarArrayOf({2}), {}));
  EXPECT_EQ(Id(), 2);
}

// A field is refused because it belongs to another dataset, even though both are open and the
// buffer suits its type.
TEST_F(MemoryDataSet, ReadsOnlyItsOwnFields) {
  OpenNumbered(1);
  TMemoryDataSet other(nullptr);
  other.GetFieldDefs()->Add("Stranger", ftInteger);
  other.SetRows({{5}});
  other.Open();
  Integer value = 0;
  EXPECT_THROW_MSG(Data()->GetFieldData(other.FieldByName("Stranger"), &value), EDatabaseError,
                   "Fruit: Field 'Stranger' not found");
}

TEST(MemoryDataSetClass, IsRegisteredAndPublishesReadOnly) {
  const TClass memory = FindClass("TMemoryDataSet");
  ASSERT_EQ(memory, TMemoryDataSet::StaticClass());
  // The object is created through the class reference without an owner, so the smart pointer has
  // to free it.
  std::unique_ptr<TComponent> made(memory->Create(nullptr));
  auto* dataSet = dynamic_cast<TMemoryDataSet*>(made.get());
  ASSERT_NE(dataSet, nullptr);
  const PPropInfo readOnly = GetPropInfo(dataSet, "ReadOnly");
  ASSERT_NE(readOnly, nullptr);
  // A new dataset holds the default. Writing 1 through the property information must then reach
  // the dataset itself, which the getter confirms.
  EXPECT_TRUE(IsDefaultPropValue(dataSet, readOnly));
  SetOrdProp(dataSet, readOnly, 1);
  EXPECT_TRUE(dataSet->GetReadOnly());
  EXPECT_FALSE(dataSet->GetCanModify());
}

}  // namespace
