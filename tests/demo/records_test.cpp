// The demonstration families: each record class publishes exactly its listed properties, in
// order, with their types and sizes, and each of its typed datasets (empty, before any record
// exists) derives the same field definitions through its built-in provider.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "core/demo/wex_demo.h"
#include "core/demo/wex_demo_country.h"
#include "core/demo/wex_demo_customer.h"
#include "core/demo/wex_demo_items.h"
#include "core/demo/wex_demo_orders.h"
#include "core/demo/wex_demo_parts.h"
#include "core/demo/wex_demo_tree_item.h"
#include "core/demo/wex_demo_vendors.h"
#include "core/list/wex_field_attributes.h"
#include "rtl/db/field_defs.h"
#include "rtl/typinfo/typinfo.h"

namespace demo_test {
namespace {

using namespace rtl;
using namespace wex;

// One published property: its declared type, its FieldSizeAttribute (0: none), and the field
// type and size it gives (80 is the property model's default for a string without a size, 10
// its size for the names of TSex).
struct TProp {
  // The makers below fill this struct by position, so a member moved or inserted here changes what
  // their braces set.
  const char* Name;
  PTypeInfo Type;
  TFieldType FieldType;
  // The size expected in the field definition; 0 for types that have none, such as integers and
  // dates.
  Integer Size = 0;
  // Kept apart from Size because the two can differ: a string without the attribute has 0 here and
  // 80 in Size, and the Sex property has 0 here and 10 there.
  Integer SizeAttribute = 0;
  // Expected as faInvisible in the field definition; only ChildList sets it.
  bool Invisible = false;
};

TProp Int(const char* Name) { return {Name, TypeInfo<Integer>(), ftInteger}; }
TProp Dbl(const char* Name) { return {Name, TypeInfo<Double>(), ftFloat}; }
TProp Date(const char* Name) { return {Name, TypeInfo<TDate>(), ftDate}; }
TProp Money(const char* Name) { return {Name, TypeInfo<Currency>(), ftCurrency}; }
TProp Bool(const char* Name) { return {Name, TypeInfo<bool>(), ftBoolean}; }
// No attribute, so SizeAttribute stays 0 while the field still gets the default 80.
TProp Str(const char* Name) { return {Name, TypeInfo<String>(), ftString, 80}; }
// A declared size counts twice: Str("LastName", 20) expects an attribute of 20 on the property and
// a field definition of size 20.
TProp Str(const char* Name, Integer Size) {
  return {Name, TypeInfo<String>(), ftString, Size, Size};
}
TProp Wide(const char* Name, Integer Size) {
  return {Name, TypeInfo<WideString>(), ftWideString, Size, Size};
}

// A family: its record class and a maker for each of its three datasets.
struct TFamily {
  // The full class name with its leading T. The last test drops that letter to build the names of
  // the datasets and providers.
  const char* Record;
  TClass RecordClass;
  // In published order: the tests compare by index, so a property added to a record class needs
  // its entry at the same place here.
  std::vector<TProp> Props;
  // Each maker passes its argument on as the owner, which then deletes the dataset.
  std::function<TDataSet*(TComponent*)> NewList, NewArray, NewTable;
};

// The three dataset classes are template arguments given by hand, as no function argument mentions
// them; each lambda creates one of them and its result converts to TDataSet*.
template <class TList, class TArray, class TTable>
TFamily Family(const char* Record, TClass RecordClass, std::vector<TProp> Props) {
  return {Record,
          RecordClass,
          std::move(Props),
          [](TComponent* Owner) { return new TList(Owner); },
          [](TComponent* Owner) { return new TArray(Owner); },
          [](TComponent* Owner) { return new TTable(Owner); }};
}

// Builds the whole table anew on each call. The loops below can bind references into it because a
// range-based for keeps the returned vector alive until the loop ends. Sex and ChildList are
// written out in full, as no maker covers an enumeration or a nested list: the first becomes a
// string field of size 10, the second an invisible dataset field without a size.
std::vector<TFamily> Families() {
  return {
      Family<TWexChildList, TWexChildArray, TWexChildTable>(
          "TChild", TChild::StaticClass(),
          {Int("EmpNo"),
           Str("FirstName", 15),
           Date("BirthDate"),
           {"Sex", TypeInfo<TSex>(), ftString, 10}}),
      Family<TWexEmployeeList, TWexEmployeeArray, TWexEmployeeTable>(
          "TEmployee", TEmployee::StaticClass(),
          {Int("EmpNo"),
           Str("LastName", 20),
           Str("FirstName", 15),
           Int("PhoneExt"),
           Date("HireDate"),
           Money("Salary"),
           {"ChildList", TypeInfo<TChildList*>(), ftDataSet, 0, 0, true}}),
      Family<TWexCountryList, TWexCountryArray, TWexCountryTable>(
          "TCountry", TCountry::StaticClass(),
          {Wide("Name", 24), Wide("Capital", 24), Wide("Continent", 24), Dbl("Area"),
           Dbl("Population")}),
      Family<TWexCustomerList, TWexCustomerArray, TWexCustomerTable>(
          "TCustomer", TCustomer::StaticClass(),
          {Dbl("CustNo"), Wide("Company", 30), Wide("Addr1", 30), Wide("Addr2", 30),
           Wide("City", 15), Wide("State", 20), Wide("Zip", 10), Wide("Country", 20),
           Wide("Phone", 15), Wide("FAX", 15), Dbl("TaxRate"), Wide("Contact", 20),
           Date("LastInvoiceDate"), Int("RowLevel"), Str("RowOrder"), Int("RowState")}),
      Family<TWexItemsList, TWexItemsArray, TWexItemsTable>(
          "TItems", TItems::StaticClass(),
          {Dbl("OrderNo"), Dbl("ItemNo"), Dbl("PartNo"), Int("Qty"), Dbl("Discount")}),
      Family<TWexOrdersList, TWexOrdersArray, TWexOrdersTable>("TOrders", TOrders::StaticClass(),
                                                               {Dbl("OrderNo"),
                                                                Dbl("CustNo"),
                                                                Date("SaleDate"),
                                                                Date("ShipDate"),
                                                                Int("EmpNo"),
                                                                Wide("ShipToContact", 20),
                                                                Wide("ShipToAddr1", 30),
                                                                Wide("ShipToAddr2", 30),
                                                                Wide("ShipToCity", 15),
                                                                Wide("ShipToState", 20),
                                                                Wide("ShipToZip", 10),
                                                                Wide("ShipToCountry", 20),
                                                                Wide("ShipToPhone", 15),
                                                                Wide("ShipVIA", 7),
                                                                Wide("PO", 15),
                                                                Wide("Terms", 6),
                                                                Wide("PaymentMethod", 7),
                                                                Dbl("ItemsTotal"),
                                                                Dbl("TaxRate"),
                                                                Dbl("Freight"),
                                                                Dbl("AmountPaid")}),
      Family<TWexPartsList, TWexPartsArray, TWexPartsTable>(
          "TParts", TParts::StaticClass(),
          {Dbl("PartNo"), Dbl("VendorNo"), Wide("Description", 30), Dbl("OnHand"), Dbl("OnOrder"),
           Dbl("Cost"), Dbl("ListPrice")}),
      Family<TWexVendorsList, TWexVendorsArray, TWexVendorsTable>(
          "TVendors", TVendors::StaticClass(),
          {Dbl("VendorNo"), Wide("VendorName", 30), Wide("Address1", 30), Wide("Address2", 30),
           Wide("City", 20), Wide("State", 20), Wide("Zip", 10), Wide("Country", 15),
           Wide("Phone", 15), Wide("FAX", 15), Bool("Preferred")}),
      Family<TWexTreeItemList, TWexTreeItemArray, TWexTreeItemTable>(
          "TTreeItem", TTreeItem::StaticClass(),
          {Int("ID"), Int("ParentID"), Str("ItemName"), Str("ItemDesc"), Int("RowLevel"),
           Str("RowOrder"), Int("RowState")}),
  };
}

TEST(DemoRecords, EachRecordPublishesItsPropertiesInOrder) {
  for (const TFamily& family : Families()) {
    SCOPED_TRACE(family.Record);
    EXPECT_EQ(family.RecordClass->ClassName(), family.Record);
    // Record classes derive directly from TPersistent; a class put in between would fail here even
    // with the same properties.
    EXPECT_EQ(family.RecordClass->ClassParent(), TPersistent::StaticClass());
    const TPropList& props = GetPropList(family.RecordClass);
    // Must stop the test on a mismatch: the loop indexes family.Props by the position in props,
    // and a shorter table would be read past its end.
    ASSERT_EQ(props.size(), family.Props.size());
    for (std::size_t i = 0; i < props.size(); ++i) {
      const TProp& expected = family.Props[i];
      SCOPED_TRACE(expected.Name);
      EXPECT_EQ(props[i]->Name(), expected.Name);
      EXPECT_EQ(props[i]->PropType(), expected.Type) << props[i]->PropType()->Name();
      // Null when the property carries no size attribute, which the next line treats as 0 to match
      // the table.
      const auto* size = FindAttribute<FieldSizeAttribute>(props[i]->Attributes());
      EXPECT_EQ(size != nullptr ? size->GetValue() : 0, expected.SizeAttribute);
      // ChildList is the one property without a setter. The string_view makes this a comparison of
      // text; two plain char pointers would be compared by address.
      EXPECT_EQ(props[i]->IsWritable(), expected.Name != std::string_view("ChildList"));
    }
  }
}

// What an empty dataset of each kind derives from its provider's record class.
TEST(DemoRecords, EveryDatasetOfAFamilyHasTheRecordsFieldDefsBeforeAnyRecord) {
  for (const TFamily& family : Families()) {
    // Pairs each maker with the last part of its dataset's name, so a failure message reads like
    // "TCountry Array".
    for (const auto& [kind, newDataSet] :
         {std::pair{"List", family.NewList}, std::pair{"Array", family.NewArray},
          std::pair{"Table", family.NewTable}}) {
      SCOPED_TRACE(std::string(family.Record) + " " + kind);
      // A new owner for each dataset, which deletes it at the end of the pass, so nothing carries
      // over to the next kind.
      TComponent owner(nullptr);
      TDataSet* dataSet = newDataSet(&owner);
      TFieldDefs* defs = dataSet->GetFieldDefs();
      // Fills the definitions while the dataset is still closed and has been given no container,
      // so they can come only from the record class and not from a first record.
      defs->Update();
      // Stops on a different count, since the loop uses the same index for the definitions and the
      // expected properties.
      ASSERT_EQ(defs->GetCount(), static_cast<Integer>(family.Props.size()));
      for (Integer i = 0; i < defs->GetCount(); ++i) {
        const TProp& expected = family.Props[static_cast<std::size_t>(i)];
        const TFieldDef* def = defs->GetFieldDef(i);
        SCOPED_TRACE(expected.Name);
        EXPECT_EQ(def->GetName(), expected.Name);
        EXPECT_EQ(def->GetDataType(), expected.FieldType);
        // For TChild this checks 0 for EmpNo, 15 for FirstName, 0 for BirthDate and 10 for Sex.
        EXPECT_EQ(def->GetSize(), expected.Size);
        EXPECT_EQ(def->GetAttributes().Contains(faInvisible), expected.Invisible);
      }
    }
  }
}

// Where a published member of AClass stands, and the member.
std::pair<std::ptrdiff_t, PPropInfo> Published(TClass AClass, std::string_view Name) {
  const TPropList& props = GetPropList(AClass);
  for (std::size_t i = 0; i < props.size(); ++i) {
    if (props[i]->Name() == Name) return {static_cast<std::ptrdiff_t>(i), props[i]};
  }
  // An absent member gives -1, so two absent members would seem to share a place; the callers
  // therefore check the pointer for null before they compare places.
  return {-1, nullptr};
}

// Each dataset is named by the family's rule, derives from its kind's base, holds the typed
// provider of its record class and publishes it (read-only, narrowed) in the base's place; the
// list and the array also narrow OnInitInstance there, the table keeps the base's.
TEST(DemoRecords, EveryDatasetPublishesItsNarrowedProviderInTheBasesPlace) {
  for (const TFamily& family : Families()) {
    // "TCountry" becomes "Country", from which the names checked below are put together:
    // "TWexCountryList" for the dataset and "TWexCountryListProvider" for its provider.
    const String n = String(family.Record).substr(1);
    // Each tuple holds the kind, the maker, the base class and the ending of the provider's name.
    // The table expects a list provider, not one of its own kind.
    for (const auto& [kind, newDataSet, base, provider] :
         {std::tuple{"List", family.NewList, TWexList::StaticClass(), "ListProvider"},
          std::tuple{"Array", family.NewArray, TWexArray::StaticClass(), "ArrayProvider"},
          std::tuple{"Table", family.NewTable, TWexTable::StaticClass(), "ListProvider"}}) {
      SCOPED_TRACE(n + " " + kind);
      TComponent owner(nullptr);
      TDataSet* dataSet = newDataSet(&owner);
      EXPECT_EQ(dataSet->ClassName(), "TWex" + n + kind);
      // The direct parent is checked, so a class between the typed dataset and its base would
      // fail.
      EXPECT_EQ(dataSet->ClassType()->ClassParent(), base);

      const auto [place, dataProvider] = Published(dataSet->ClassType(), "DataProvider");
      ASSERT_NE(dataProvider, nullptr);
      // The redeclared property must take over the base's entry. Had it been appended as a new
      // one, its index would differ from the base's and the order of the published members would
      // change.
      EXPECT_EQ(place, Published(base, "DataProvider").first);
      EXPECT_FALSE(dataProvider->IsWritable());
      // This is the class the property is declared with; the object it really holds is checked
      // separately below, since a declared type alone would not show which provider was built.
      EXPECT_EQ(GetObjectPropClass(dataProvider)->ClassName(), "TWex" + n + provider);
      // The cast is unchecked and relies on DataProvider holding a TWexCustomDataProvider or a
      // descendant; the test below it catches only a missing provider.
      auto* built = static_cast<TWexCustomDataProvider*>(GetObjectProp(dataSet, "DataProvider"));
      ASSERT_NE(built, nullptr);
      EXPECT_EQ(built->ClassName(), "TWex" + n + provider);
      // The built-in provider is no component of the dataset, nor of the owner passed to the
      // maker.
      EXPECT_EQ(built->GetOwner(), nullptr);
      // Known although no record exists, which is what lets the previous test derive field
      // definitions from an empty dataset.
      EXPECT_EQ(built->ItemClass(), family.RecordClass);

      const auto [eventPlace, event] = Published(dataSet->ClassType(), "OnInitInstance");
      const auto [basePlace, baseEvent] = Published(base, "OnInitInstance");
      ASSERT_NE(event, nullptr);
      EXPECT_EQ(eventPlace, basePlace);
      // Compares two truth values, so it covers both cases: for the table the event type must
      // equal the base's (true == true), while for the list and the array it must differ (false ==
      // false).
      EXPECT_EQ(event->PropType() == baseEvent->PropType(), base == TWexTable::StaticClass());
      // An inherited property that no dataset narrows: it must still be found, with its own type,
      // after other entries were replaced.
      EXPECT_EQ(Published(dataSet->ClassType(), "Tag").second->PropType(), TypeInfo<Int64>());
    }
  }
}

}  // namespace
}  // namespace demo_test
