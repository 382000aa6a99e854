/*
 * Checks a program-wide registry that maps a class and a property name to a getter returning an
 * object. Tests register getters over the two lists of a small shop class, look values up by name
 * and compare the results with the lists' addresses. The registry is reached through static calls
 * and shared between tests, so a test that adds an entry removes it again, or later lookups and
 * name lists would see it. The entry made at load time stays.
 */
#include "core/list/wex_property_list.h"

#include <gtest/gtest.h>

#include "core/data/wex_data.h"
#include "rtl/classes/string_list.h"
#include "rtl/ui/control.h"

using namespace rtl;
using namespace wex;

namespace {

// A class of the test's own with a list property and a descendant.
class TShop : public TComponent {
  RTL_DECLARE_CLASS(TShop, TComponent)

 public:
  using TComponent::TComponent;
  TStringList Stock;
  TStringList Archive;
};
RTL_IMPLEMENT_CLASS(TShop)

class TBigShop : public TShop {
  RTL_DECLARE_CLASS(TBigShop, TShop)

 public:
  using TShop::TShop;
};
RTL_IMPLEMENT_CLASS(TBigShop)

TObject* StockOf(TObject* Shop) { return &static_cast<TShop*>(Shop)->Stock; }
// The cast is unchecked, as in StockOf, so both getters may be registered only for TShop or its
// descendants.
TObject* ArchiveOf(TObject* Shop) { return &static_cast<TShop*>(Shop)->Archive; }

// Registered while the test program's static objects are made, before any test runs.
const TListPropertyRegistration LoadTimeEntry(TShop::StaticClass(), "Loaded",
                                              TStringList::StaticClass(), &StockOf);

// Starts from an empty list, because GetPropertyNames skips names the list already holds. A null
// PropClass means no filter by property class.
String NamesFor(TClass OwnerClass, TClass PropClass) {
  TStringList names;
  TWexPropertyList::GetPropertyNames(&names, OwnerClass, PropClass);
  return names.GetCommaText();
}

TEST(PropertyList, BuiltInNamesArriveNewestFirst) {
  struct TCase {
    TClass Owner;
    TClass PropClass;
    const char* Names;
  };
  // TWexData also yields Owner, the name TComponent gives in the last row, so entries of ancestor
  // classes count too.
  const TCase cases[] = {
      {TWexData::StaticClass(), nullptr, "Owner,Fields,FieldList,FieldDefs,FieldDefList"},
      {TWexData::StaticClass(), TFields::StaticClass(), "Fields"},
      {TWinControl::StaticClass(), nullptr, "Owner,Parent"},
      {TComponent::StaticClass(), TComponent::StaticClass(), "Owner"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Names);
    EXPECT_EQ(NamesFor(c.Owner, c.PropClass), c.Names);
  }
}

TEST(PropertyList, NamesAlreadyInTheListAreNotAddedAgain) {
  TStringList names;
  names.Add("fields");
  TWexPropertyList::GetPropertyNames(&names, TWexData::StaticClass(), TFields::StaticClass());
  EXPECT_EQ(names.GetCommaText(), "fields");
}

TEST(PropertyList, GetsTheValueOfABuiltInEntryIgnoringCase) {
  TWexData data(nullptr);
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&data, "fields", nullptr), data.GetFields());
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&data, "FieldDefs", TFieldDefs::StaticClass()),
            data.GetFieldDefs());
  // The entry exists, but its value is not a TFieldDefs, so the class argument turns the result
  // into null.
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&data, "Fields", TFieldDefs::StaticClass()),
            nullptr);
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&data, "Owner", TComponent::StaticClass()),
            nullptr);  // a nil value is of no class
  // An unknown name and a null object give null too, so a caller cannot tell them from a class
  // mismatch.
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&data, "Rows", nullptr), nullptr);
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(nullptr, "Fields", nullptr), nullptr);
}

// Run again under a Turkish locale (core/list/CMakeLists.txt), whose case rules pair i with İ.
TEST(PropertyList, AnEntryIsFoundByNameUnderEveryLocale) {
  TShop shop(nullptr);
  TWexPropertyList::RegisterListProperty(TShop::StaticClass(), "Items", TStringList::StaticClass(),
                                         &StockOf);
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "ITEMS", nullptr), &shop.Stock);
  // Turkish rules upper-case ı to I, so a comparison that followed the locale would take this name
  // for Items.
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "ıtems", nullptr), nullptr);
  TWexPropertyList::UnRegisterListProperty(TShop::StaticClass(), "items");
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "Items", nullptr), nullptr);
}

TEST(PropertyList, ALaterEntryOverridesAndUnregisteringUncoversTheEarlierOne) {
  TBigShop shop(nullptr);
  // Both registrations share one key, as the class is the same and the case of the name does not
  // count. The lookups use a TBigShop, which inherits them.
  TWexPropertyList::RegisterListProperty(TShop::StaticClass(), "Stock", TStringList::StaticClass(),
                                         &StockOf);
  TWexPropertyList::RegisterListProperty(TShop::StaticClass(), "STOCK", TStringList::StaticClass(),
                                         &ArchiveOf);
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "stock", nullptr), &shop.Archive);

  // Only an entry of exactly the class named goes.
  TWexPropertyList::UnRegisterListProperty(TBigShop::StaticClass(), "Stock");
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "stock", nullptr), &shop.Archive);
  // Each call removes one entry, the newest match: first ArchiveOf, which uncovers StockOf, then
  // StockOf, which leaves null.
  TWexPropertyList::UnRegisterListProperty(TShop::StaticClass(), "stock");
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "stock", nullptr), &shop.Stock);
  TWexPropertyList::UnRegisterListProperty(TShop::StaticClass(), "Stock");
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "stock", nullptr), nullptr);
}

TEST(PropertyList, AnEntryRegisteredAtLoadTimeIsThere) {
  TShop shop(nullptr);
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "Loaded", nullptr), &shop.Stock);
  // Filtering by the ancestor TStrings accepts an entry declared as TStringList. An entry left
  // behind by another test would show up here as a second name.
  EXPECT_EQ(NamesFor(TShop::StaticClass(), TStrings::StaticClass()), "Loaded");
}

TEST(PropertyList, RegisteringWithAMissingArgumentDoesNothing) {
  // The count must end unchanged, so the calls below may neither add an entry nor take away a
  // built-in one such as Owner.
  const Integer before = TWexPropertyList::GetPropertyList()->GetCount();
  const TClass shop = TShop::StaticClass();
  const TClass strings = TStringList::StaticClass();
  EXPECT_EQ(TWexPropertyList::RegisterListProperty(shop, "Stock", strings, nullptr), nullptr);
  EXPECT_EQ(TWexPropertyList::RegisterListProperty(nullptr, "Stock", strings, &StockOf), nullptr);
  EXPECT_EQ(TWexPropertyList::RegisterListProperty(shop, "", strings, &StockOf), nullptr);
  EXPECT_EQ(TWexPropertyList::RegisterListProperty(shop, "Stock", nullptr, &StockOf), nullptr);
  TWexPropertyList::UnRegisterListProperty(nullptr, "Owner");
  TWexPropertyList::UnRegisterListProperty(TComponent::StaticClass(), "");
  EXPECT_EQ(TWexPropertyList::GetPropertyList()->GetCount(), before);
}

TEST(PropertyList, ARegistrationRemovesItsOwnEntryWhenItEnds) {
  TShop shop(nullptr);
  {
    // Ends with the block while a newer entry with the same key lies over its own. Removal by key
    // would take ArchiveOf instead and fail the check after the block.
    TListPropertyRegistration stock(TShop::StaticClass(), "Stock", TStringList::StaticClass(),
                                    &StockOf);
    EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "Stock", nullptr), &shop.Stock);
    // An entry added later under the same key is not the registration's to remove.
    TWexPropertyList::RegisterListProperty(TShop::StaticClass(), "Stock",
                                           TStringList::StaticClass(), &ArchiveOf);
  }
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "Stock", nullptr), &shop.Archive);
  TWexPropertyList::UnRegisterListProperty(TShop::StaticClass(), "Stock");
  EXPECT_EQ(TWexPropertyList::GetPropertyValue(&shop, "Stock", nullptr), nullptr);
}

}  // namespace
