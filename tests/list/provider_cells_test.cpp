// The property model's cells as a dataset reads and posts them: the special fields, properties
// of every kind with their own text forms, dotted paths, the pivot layout, and the errors.
#include <gtest/gtest.h>

#include "core/list/wex_list_provider.h"
#include "invariant_settings.h"
#include "items.h"
#include "provider_data.h"
#include "rtl/classes/list.h"
#include "rtl/db/db_error.h"
#include "testing/expect_throw.h"
#include "tests/system/interface_probe.h"

namespace list_test {
namespace {

// Gives each test a provider named Items over three objects, Ann, Bob and Cy, and a dataset
// attached to it but still closed. A test can therefore change items and provider options before
// the first call of Data() opens the dataset.
class ProviderCells : public wextest::InvariantSettingsTest {
 protected:
  ProviderCells() {
    FProvider->SetName("Items");
    for (const char* name : {"Ann", "Bob", "Cy"}) {
      auto* item = new TItem;
      item->FName = name;
      // The count is read before the item is added, so the three items get 0, 10 and 20.
      item->FCount = static_cast<Integer>(FItems.GetCount()) * 10;
      FItems.Add(item);
    }
    FProvider->SetInstance(&FItems);
  }
  // The dataset goes first, because its destructor closes it and detaches it from the provider.
  // Left to normal member destruction, it would go after this body, when the provider is already
  // deleted.
  ~ProviderCells() override {
    FData.reset();
    delete FProvider;
  }

  // Index counts from 0 while record numbers count from 1. The cast is unchecked, so the object at
  // Index must be a TItem.
  TItem* Item(Integer Index) { return static_cast<TItem*>(FItems.GetItem(Index)); }
  TField* Field(const char* Name) { return FData->FieldByName(Name); }
  // Opens the dataset only when it is closed, taking the field definitions from the provider at
  // that moment. After an option change has closed it, the next call reopens it with the new
  // fields.
  TProviderData& Data() {
    if (!FData->GetActive()) FData->OpenFromProvider();
    return *FData;
  }

  // The order of these members matters: FData is built from FProvider and so must follow it, and
  // FItems, declared first, outlives both.
  TObjectList FItems;
  TWexListProvider* FProvider = TWexListProvider::CreateFor(nullptr, TItem::StaticClass());
  std::unique_ptr<TProviderData> FData = std::make_unique<TProviderData>(FProvider);
};

TEST_F(ProviderCells, ReadsPropertiesInTheirOwnForms) {
  TItem& item = *Item(1);
  item.FFlag = true;
  item.FKind = kdSpecial;
  item.FTones = TTones{Warm, Light};
  item.FPaint = clRed;
  item.FCharset = SYMBOL_CHARSET;
  item.GetAddress()->FCity = "Rome";
  // Record 2 is item 1, the one prepared above.
  Data().SetRecNo(2);
  EXPECT_EQ(Field("Name")->GetAsString(), "Bob");
  EXPECT_EQ(Field("Count")->GetAsInteger(), 10);
  EXPECT_EQ(Field("Flag")->GetValue(), Variant(true));
  EXPECT_EQ(Field("Kind")->GetAsString(), "kdSpecial");
  EXPECT_EQ(Field("Tones")->GetAsString(), "Warm,Light");
  EXPECT_EQ(Field("Paint")->GetAsString(), "clRed");
  EXPECT_EQ(Field("Charset")->GetAsString(), "SYMBOL_CHARSET");
  EXPECT_EQ(Field("Address.City")->GetAsString(), "Rome");
  item.FCharset = static_cast<TFontCharset>(7);  // a charset without identifier
  // The item was changed directly and not through the dataset, so the cells are read anew before
  // the check.
  Data().Refresh();
  EXPECT_EQ(Field("Charset")->GetAsString(), "");
}

TEST_F(ProviderCells, PostsWriteBackThroughTheSameForms) {
  // A freshly opened dataset stands on its first record, so the edits below land in item 0.
  Data().Edit();
  Field("Name")->SetAsString("Anna");
  Field("Paint")->SetAsString("clBlue");
  // Identifiers are matched without regard to case: this text is stored as RUSSIAN_CHARSET.
  Field("Charset")->SetAsString("russian_charset");
  Field("Flag")->SetAsBoolean(true);
  Field("Kind")->SetAsString("kdSpecial");
  Field("Tones")->SetAsString("Bright");
  Field("Address.City")->SetAsString("Oslo");
  Field("Data")->SetValue(Variant(12.5));
  Data().Post();
  const TItem& item = *Item(0);
  EXPECT_EQ(item.FName, "Anna");
  EXPECT_EQ(item.FPaint, clBlue);
  EXPECT_EQ(item.FCharset, RUSSIAN_CHARSET);
  EXPECT_TRUE(item.FFlag);
  EXPECT_EQ(item.FKind, kdSpecial);
  EXPECT_EQ(item.FTones, TTones{Bright});
  EXPECT_EQ(item.GetAddress()->FCity, "Oslo");
  EXPECT_EQ(item.FData, Variant(12.5));
}

TEST_F(ProviderCells, ClearingACellWritesTheEmptyValue) {
  // A filled title makes the write visible: the cleared cell must arrive in the string property as
  // an empty text.
  Item(0)->FTitle = u"Dr";
  Data().Edit();
  Field("Title")->Clear();
  Field("Count")->Clear();
  Data().Post();
  EXPECT_EQ(Item(0)->FTitle, u"");
  EXPECT_EQ(Item(0)->FCount, 0);
}

TEST_F(ProviderCells, AnUnknownCharsetIsRefused) {
  Data().Edit();
  Field("Charset")->SetAsString("KLINGON_CHARSET");
  // Setting the text passes; the refusal comes with Post, when the text is turned into a charset,
  // and the item keeps its old value. The message starts with the provider's name.
  EXPECT_THROW_MSG(Data().Post(), EDatabaseError, "Items: 'KLINGON_CHARSET' is not a font charset");
  EXPECT_EQ(Item(0)->FCharset, ANSI_CHARSET);
}

TEST_F(ProviderCells, SpecialFieldsGiveTheIndexTheNumberAndTheClass) {
  // The new item lands between Ann and Bob, so row 1 has a class of its own. The options follow
  // before Data() opens the dataset, so that the special fields are among its definitions.
  FItems.Insert(1, new TSpecialItem);
  FProvider->SetAddIndexField(true);
  FProvider->SetAddRecNoField(true);
  FProvider->SetAddClassField(true);
  struct TRow {
    Integer Index;
    Integer RecNo;
    const char* Class;
  };
  const TRow rows[] = {{0, 1, "TItem"}, {1, 2, "TSpecialItem"}, {2, 3, "TItem"}};
  Data().First();
  for (const TRow& row : rows) {
    EXPECT_EQ(Field("_Index")->GetAsInteger(), row.Index);
    EXPECT_EQ(Field("_RecNo")->GetAsInteger(), row.RecNo);
    EXPECT_EQ(Field("_Class")->GetAsString(), row.Class);
    Data().Next();
  }
}

TEST_F(ProviderCells, ARowObjectOfAnotherClassShowsNothing) {
  // The foreign object still takes up a row, but its cells are null instead of raising an error,
  // and Ann moves to the second row.
  FItems.Insert(0, new TAddress);
  Data().First();
  EXPECT_TRUE(Field("Name")->GetIsNull());
  Data().Next();
  EXPECT_EQ(Field("Name")->GetAsString(), "Ann");
}

TEST_F(ProviderCells, AFieldWithoutPropertyIsAnError) {
  // The definition is added by hand and the dataset opened directly, since OpenFromProvider would
  // clear it. Opening succeeds; the missing property is reported only when the cell is read.
  FData->GetFieldDefs()->Add("Colour", ftString, 10);
  FData->Open();
  EXPECT_THROW_MSG(Field("Colour")->GetAsString(), EDatabaseError,
                   "Items: Property 'Colour' not found");
}

// A field's plan is dropped with the field: the fields of a later opening, wherever they lie in
// memory, read their own properties.
TEST_F(ProviderCells, FieldsOfANewOpeningReadTheirOwnProperties) {
  struct TOpening {
    const char* Name;
    TFieldType Type;
    const char* Text;
  };
  const TOpening openings[] = {
      {"Name", ftString, "Ann"}, {"Count", ftInteger, "0"}, {"Kind", ftString, "kdPlain"}};
  for (const TOpening& opening : openings) {
    FData->Close();
    FData->GetFieldDefs()->Clear();
    // Only the string fields get a size; the integer field is defined with 0.
    FData->GetFieldDefs()->Add(opening.Name, opening.Type, opening.Type == ftString ? 20 : 0);
    FData->Open();
    EXPECT_EQ(Field(opening.Name)->GetAsString(), opening.Text);
  }
}

TEST_F(ProviderCells, OptionChangesReachTheDataSetAndTheCells) {
  Data();
  // The dataset is open here, so the change must reach it through FieldDefsChanged, which counts
  // the call and closes it.
  FProvider->SetAddIndexField(true);
  EXPECT_EQ(FData->ShapeChanges, 1);
  EXPECT_FALSE(FData->GetActive());
  // Counts as the second change although the dataset is already closed. Data() then reopens it
  // with the index field named Row.
  FProvider->SetIndexFieldName("Row");
  Data().Last();
  EXPECT_EQ(Field("Row")->GetAsInteger(), 2);
  FProvider->SetIndexFieldName("Row");  // the same value: no change
  EXPECT_EQ(FData->ShapeChanges, 2);
}

TEST_F(ProviderCells, PivotRowsArePropertiesAndColumnsItems) {
  FProvider->SetItemClass(TAddress::StaticClass());
  FItems.Clear();
  for (const char* city : {"Rome", "Oslo", "Lima"}) {
    auto* address = new TAddress;
    address->FCity = city;
    FItems.Add(address);
  }
  FProvider->SetPivotTable(true);
  FProvider->SetAddClassField(true);
  // The three addresses become value columns and the properties City and Zip become the rows,
  // hence two records.
  EXPECT_EQ(Data().GetRecordCount(), 2);
  EXPECT_EQ(Field("_Class")->GetAsString(), "TAddress");
  EXPECT_EQ(Field("_Names")->GetAsString(), "City");
  EXPECT_EQ(Field("_Values")->GetAsString(), "Rome");
  EXPECT_EQ(Field("_Values_2")->GetAsString(), "Lima");
  Data().Next();
  EXPECT_EQ(Field("_Names")->GetAsString(), "Zip");
  Data().Edit();
  // The current row is Zip and the column belongs to item 1, so the post writes FZip of the second
  // address.
  Field("_Values_1")->SetValue(Variant(7));
  Data().Post();
  EXPECT_EQ(static_cast<TAddress*>(FItems.GetItem(1))->FZip, 7);
  // A value column of an item that is gone reads nothing.
  FItems.Delete(2);
  // The dataset stays open with its three value columns, so the last one now points past the two
  // items left.
  Data().Refresh();
  EXPECT_TRUE(Field("_Values_2")->GetIsNull());
}

// The item of a value column is the number after the values name and one separator; a name
// without a number there is item 0.
TEST_F(ProviderCells, AValueColumnsNameGivesItsItem) {
  FProvider->SetPivotTable(true);
  struct TColumn {
    const char* Name;
    const char* Text;  // row 0, the path "Name"
  };
  // Leading zeros do not matter, so 02 is item 2, and the separator may be another character, as
  // in _Values-2. Numbers outside the three items, 9 and -1, read as empty text.
  const TColumn columns[] = {{"_Values", "Ann"},   {"_Values_1", "Bob"}, {"_Values-2", "Cy"},
                             {"_Values_02", "Cy"}, {"_Values_", "Ann"},  {"_Values_x", "Ann"},
                             {"_Values_9", ""},    {"_Values_-1", ""}};
  for (const TColumn& column : columns) FData->GetFieldDefs()->Add(column.Name, ftString, 10);
  FData->Open();
  for (const TColumn& column : columns)
    EXPECT_EQ(Field(column.Name)->GetAsString(), column.Text) << column.Name;
}

TEST_F(ProviderCells, DottedPathsThroughANilObject) {
  TItem& item = *Item(0);
  // Reading through a nil object gives Null, but writing raises an error, because there is no
  // object to take the value.
  EXPECT_TRUE(VarIsNull(FProvider->GetPropertyValue(&item, "Keeper.Name")));
  EXPECT_THROW_MSG(FProvider->SetPropertyValue(&item, "Keeper.Name", "K"), EDatabaseError,
                   "Items: Property 'Keeper.Name' cannot be written: an object on its path is nil");
  TKeeper keeper(nullptr);
  item.FKeeper = &keeper;
  FProvider->SetPropertyValue(&item, "Keeper.Name", "K");
  EXPECT_EQ(keeper.GetName(), "K");
  // A missing property at the end of the path raises the provider's own error, while a missing
  // object earlier on the path raises EPropertyError, without the provider's name.
  EXPECT_THROW_MSG(FProvider->GetPropertyValue(&item, "Keeper.Colour"), EDatabaseError,
                   "Items: Property 'Colour' not found");
  EXPECT_THROW_MSG(FProvider->GetPropertyValue(&item, "Owner.Name"), EPropertyError,
                   "Property 'Owner' does not exist in class TItem");
}

TEST_F(ProviderCells, ObjectPropertiesReadAsObjectReferences) {
  const Variant lines = FProvider->GetPropertyValue(Item(0), "Lines");
  EXPECT_EQ(lines.VarType(), varObject);
  // The variant refers to the item's own list and not to a copy.
  EXPECT_EQ(lines.AsObject(), Item(0)->GetLines());
}

TEST_F(ProviderCells, GraphicsTravelAsTheirBytes) {
  // A picture without content reads as an unassigned variant, which is not the same as Null.
  EXPECT_TRUE(VarIsEmpty(FProvider->GetPropertyValue(Item(0), "Picture")));
  Item(0)->GetPicture()->SetSize(2, 1);
  Item(0)->GetPicture()->SetPixel(1, 0, clRed);
  const Variant bytes = FProvider->GetPropertyValue(Item(0), "Picture");
  EXPECT_EQ(bytes.VarType(), varArray | varByte);
  EXPECT_EQ(VarArrayLowBound(bytes, 1), 0);
  // The upper bound works out as 12 + 8 - 1 = 19, so the array holds 20 bytes counted from 0.
  EXPECT_EQ(VarArrayHighBound(bytes, 1), 12 + 2 * 4 - 1);
  // The bytes alone must rebuild the picture in another item, both its size and its pixel.
  FProvider->SetPropertyValue(Item(1), "Picture", bytes);
  EXPECT_EQ(Item(1)->GetPicture()->GetWidth(), 2);
  EXPECT_EQ(Item(1)->GetPicture()->GetPixel(1, 0), clRed);
  FProvider->SetPropertyValue(Item(1), "Picture", Null());
  EXPECT_TRUE(Item(1)->GetPicture()->GetEmpty());
}

TEST_F(ProviderCells, InterfacesTravelAsThemselves) {
  TInterfacePtr<IInterface> probe(new wextest::TProbe);
  FProvider->SetPropertyValue(Item(0), "Intf", Variant(probe));
  // The same interface pointer must come out at both ends, with no conversion on the way.
  EXPECT_EQ(Item(0)->FIntf, probe);
  const Variant read = FProvider->GetPropertyValue(Item(0), "Intf");
  EXPECT_EQ(read.VarType(), varUnknown);
  EXPECT_EQ(read.AsInterface(), probe);
}

}  // namespace
}  // namespace list_test
