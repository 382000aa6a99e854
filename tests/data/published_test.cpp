// What TWexData publishes, as the reflection facility and form files see it: the properties in
// their order, their defaults, and when each is stored; and how another dataset class publishes
// a selection of the same properties through the catalogue.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data/wex_custom_data.h"
#include "core/data/wex_data_catalogue.h"
#include "core/data/wex_data_packet.h"
#include "form_text.h"
#include "rtl/db/field_defs.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace wex;

// The names of the published properties of AClass, in order, separated by blanks.
std::string PublishedNames(TClass AClass = TWexData::StaticClass()) {
  std::string names;
  for (PPropInfo p : GetPropList(AClass)) {
    names += (names.empty() ? "" : " ") + p->Name();
  }
  return names;
}

TEST(TWexDataPublished, TheComponentsPropertiesThenFiftyTwoInFormFileOrder) {
  EXPECT_EQ(PublishedNames(),
            "Name Tag "
            "Active AutoCalcFields DataAssign DataFormat DataPacket DataStorage DataSetField "
            "DetailFields DefaultWidth FieldDefs FileName Filtered IndexFieldNames "
            "InternalCalcFieldNames MasterFields MasterSource ObjectView ReadOnly Reversed "
            "Sorted StoreDefs "
            "AfterCancel AfterClose AfterDelete AfterEdit AfterInsert AfterOpen AfterPost "
            "AfterRefresh AfterScroll "
            "BeforeCancel BeforeClose BeforeDelete BeforeEdit BeforeInsert BeforeOpen BeforePost "
            "BeforeRefresh BeforeScroll "
            "OnCalcFields OnCompareRecords OnCountRecords OnCreateNested OnDeleteError "
            "OnDeleteRecord OnEditError OnFilterRecord OnGetFieldData OnInsertRecord OnNewRecord "
            "OnPostError OnSetFieldData");
  EXPECT_EQ(GetPropList(TWexData::StaticClass()).size(), 2u + 52u);
  EXPECT_EQ(FindClass("TWexData"), TWexData::StaticClass());
}

TEST(TWexDataPublished, ANewDataSetHoldsEveryDeclaredDefault) {
  const struct {
    const char* Name;
    Int64 Default;
  } defaults[] = {{"Active", 0},        {"AutoCalcFields", 1}, {"DataStorage", dsStrings},
                  {"DefaultWidth", 30}, {"Filtered", 0},       {"ObjectView", 1},
                  {"ReadOnly", 0},      {"Reversed", 0},       {"Sorted", 0},
                  {"StoreDefs", 0}};
  TWexData data(nullptr);
  for (const auto& d : defaults) {
    SCOPED_TRACE(d.Name);
    PPropInfo p = FindPropInfo(&data, d.Name);
    ASSERT_TRUE(p->Default().has_value());
    EXPECT_EQ(*p->Default(), d.Default);
    EXPECT_TRUE(IsDefaultPropValue(&data, p));
  }
  // A new dataset writes none of its plain properties and events to a form file: each holds
  // its default or is kept out by its stored rule.
  for (PPropInfo p : GetPropList(&data)) {
    if (p->Kind() == tkClass || p->Name() == "Name") continue;
    SCOPED_TRACE(p->Name());
    EXPECT_TRUE(IsDefaultPropValue(&data, p) || !IsStoredProp(&data, p));
  }
  EXPECT_EQ(VarToStr(GetPropValue(&data, "DataStorage")), "dsStrings");
}

TEST(TWexDataPublished, PropertiesWithAStoredRuleAreStoredWhenTheyHoldSomething) {
  TWexData data(nullptr);
  const auto stored = [&](const char* Name) {
    return IsStoredProp(&data, FindPropInfo(&data, Name));
  };
  const struct {
    const char* Name;
    std::function<void()> Fill;
  } cases[] = {
      {"FieldDefs", [&] { data.SetStoreDefs(true); }},
      {"DetailFields", [&] { data.SetDetailFields("OrderID"); }},
      {"InternalCalcFieldNames", [&] { data.SetInternalCalcFieldNames("RowState"); }},
      {"DataPacket", [&] { data.GetDataPacket()->Add("1,Apple"); }},
      {"DataAssign", [&] { data.GetDataAssign()->Add("Name=Title"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(stored(c.Name));
    c.Fill();
    EXPECT_TRUE(stored(c.Name));
  }
  EXPECT_TRUE(stored("DataFormat"));
  data.SetInternalCalcFieldNames("RowLevel;RowOrder;RowState");  // the default again
  EXPECT_FALSE(stored("InternalCalcFieldNames"));
}

TEST(TWexDataPublished, PropertiesReadAndWriteThroughTheirAccessors) {
  TWexData data(nullptr);
  data.GetFieldDefs()->Add("Name", ftString, 20);
  data.GetFieldDefs()->Add("Age", ftInteger);
  SetPropValue(&data, "ReadOnly", true);
  SetPropValue(&data, "DefaultWidth", -5);
  SetPropValue(&data, "DataStorage", "dsStorage");
  SetPropValue(&data, "IndexFieldNames", "name desc ; age asc");
  EXPECT_TRUE(data.GetReadOnly());
  EXPECT_EQ(data.GetDefaultWidth(), 0);
  EXPECT_EQ(data.GetDataStorage(), dsStorage);
  EXPECT_TRUE(data.GetSorted());
  data.Open();
  EXPECT_EQ(VarToStr(GetPropValue(&data, "IndexFieldNames")), "Name DESC;Age");
  EXPECT_EQ(GetPropValue(&data, "Active"), Variant(true));
  EXPECT_EQ(GetObjectProp(&data, "FieldDefs"), data.GetFieldDefs());
}

// A form file holds IndexFieldNames as the dataset reads it back: the text as given while the
// dataset has no fields yet, the key fields' own names once it is open; either reads back into
// the same keys.
TEST(TWexDataPublished, IndexFieldNamesTravelThroughAFormFile) {
  const struct {
    const char* Name;
    bool Open;
    const char* Line;
  } cases[] = {
      {"closed", false, "IndexFieldNames = 'name desc ; age asc'"},
      {"open", true, "IndexFieldNames = 'Name DESC;Age'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TWexData written(nullptr);
    written.SetName("People");
    written.GetFieldDefs()->Add("Name", ftString, 20);
    written.GetFieldDefs()->Add("Age", ftInteger);
    written.SetStoreDefs(true);
    written.SetIndexFieldNames("name desc ; age asc");
    written.SetActive(c.Open);
    const String form = wextest::WriteForm(written);
    EXPECT_NE(form.find(c.Line), String::npos) << form;

    TWexData read(nullptr);
    wextest::ReadForm(form, read);
    read.Open();
    EXPECT_TRUE(read.GetSorted());
    EXPECT_EQ(read.GetIndexFieldNames(), "Name DESC;Age");
  }
}

// A dataset class that publishes a selection of the catalogue around members of its own: a
// property before the catalogue's, and an event placed among the framework's by its name.
class TSampleList : public TWexCustomData {
  RTL_DECLARE_CLASS(TSampleList, TWexCustomData)

 public:
  using TWexCustomData::TWexCustomData;
  const String& GetCaption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  const TCountRecordsEvent& GetOnInitRows() const { return FOnInitRows; }
  void SetOnInitRows(TCountRecordsEvent Value) { FOnInitRows = std::move(Value); }

 private:
  String FCaption;
  TCountRecordsEvent FOnInitRows;
};
RTL_IMPLEMENT_CLASS(TSampleList)
RTL_PUBLISHED(TSampleList) {
  using C = TSampleList;
  P.Property("Caption", &C::GetCaption, &C::SetCaption);
  PublishDataSetProperties(P, {"ReadOnly", "Active", "DataPacket"});
  PublishDataSetEvents(P, {"OnCountRecords", {"OnInitRows", &C::GetOnInitRows, &C::SetOnInitRows}});
}

TEST(DataSetCatalogue, AClassPublishesItsListInOrderWithTheEventsByName) {
  EXPECT_EQ(PublishedNames(TSampleList::StaticClass()),
            "Name Tag Caption ReadOnly Active DataPacket "
            "AfterCancel AfterClose AfterDelete AfterEdit AfterInsert AfterOpen AfterPost "
            "AfterRefresh AfterScroll "
            "BeforeCancel BeforeClose BeforeDelete BeforeEdit BeforeInsert BeforeOpen BeforePost "
            "BeforeRefresh BeforeScroll "
            "OnCalcFields OnCountRecords OnDeleteError OnEditError OnFilterRecord OnInitRows "
            "OnNewRecord OnPostError");
}

TEST(DataSetCatalogue, ThePropertiesKeepTheirAccessorsDefaultsAndStoredRules) {
  TSampleList list(nullptr);
  SetPropValue(&list, "ReadOnly", true);
  EXPECT_TRUE(list.GetReadOnly());
  EXPECT_TRUE(IsDefaultPropValue(&list, FindPropInfo(&list, "Active")));
  PPropInfo packet = FindPropInfo(&list, "DataPacket");
  EXPECT_FALSE(IsStoredProp(&list, packet));
  list.GetDataPacket()->Add("1,Apple");
  EXPECT_TRUE(IsStoredProp(&list, packet));
  EXPECT_EQ(GetObjectProp(&list, "DataPacket"), list.GetDataPacket());
  list.SetOnCountRecords([](TDataSet*, Integer&) {});
  EXPECT_TRUE(GetMethodProp(&list, FindPropInfo(&list, "OnCountRecords")).Assigned);
  EXPECT_FALSE(GetMethodProp(&list, FindPropInfo(&list, "OnInitRows")).Assigned);
}

// A name the catalogue does not hold is refused when the class's members are first used.
class TMisnamedList : public TWexCustomData {
  RTL_DECLARE_CLASS(TMisnamedList, TWexCustomData)

 public:
  using TWexCustomData::TWexCustomData;
};
RTL_IMPLEMENT_CLASS(TMisnamedList)
RTL_PUBLISHED(TMisnamedList) { PublishDataSetProperties(P, {"Active", "Colour"}); }

TEST(DataSetCatalogue, ANameOutsideTheCatalogueIsRefused) {
  EXPECT_THROW_MSG(GetPropList(TMisnamedList::StaticClass()), EInvalidArgument,
                   "Colour is not a property that a dataset class can publish");
}

}  // namespace
