/*
 * Checks the registry that picks a provider class, and optionally an item class, for an object's
 * list property. A lookup gives the owner class, the property name and the property class; an
 * entry for owner and name goes before one for the property class alone, and among equal entries
 * the later one wins. Owner and property classes also match through their ancestors, and names
 * match whatever their case. The registry is shared by the whole program, so a test that adds or
 * removes an entry must put things back before it ends, or later tests see its leftovers.
 */
#include "core/list/wex_provider_list.h"

#include <gtest/gtest.h>

#include "core/list/wex_array_provider.h"
#include "core/list/wex_collection_provider.h"
#include "core/list/wex_list_provider.h"
#include "core/list/wex_object_provider.h"
#include "core/list/wex_string_list_provider.h"
#include "core/list/wex_wide_string_list_provider.h"
#include "items.h"
#include "rtl/classes/string_list.h"
#include "rtl/ui/font.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

// This class and its descendant TBigShelf serve only as owner keys: an entry made for TShelf must
// also be found when the owner is a TBigShelf.
class TShelf : public TPersistent {
  RTL_DECLARE_CLASS(TShelf, TPersistent)
};
RTL_IMPLEMENT_CLASS(TShelf)

class TBigShelf : public TShelf {
  RTL_DECLARE_CLASS(TBigShelf, TShelf)
};
RTL_IMPLEMENT_CLASS(TBigShelf)

const TClass P = TWexArrayProvider::StaticClass();
// P and Q are two distinct provider classes used as markers. The tests compare which of them a
// lookup returns and create no provider from them.
const TClass Q = TWexObjectProvider::StaticClass();

// Shortens the lookup. Owner and PropClass may be null and Name empty; the result is null when no
// entry matches.
TClass ProviderFor(TClass Owner, std::string_view Name, TClass PropClass) {
  return TWexProviderList::GetProviderClass(Owner, Name, PropClass);
}

// Registered while the test program's static objects are made, before any test runs.
const TListProviderRegistration LoadTimeEntry(TShelf::StaticClass(), "Loaded", nullptr,
                                              TWexListProvider::StaticClass(),
                                              TItem::StaticClass());

// Any owner and any name: string lists, wide string lists and collections need no entry.
TEST(ProviderList, TheBuiltInEntriesServeEveryListClass) {
  // TStringList has no entry of its own and is served through that of its ancestor TStrings. TFont
  // stands for a class that nothing serves.
  const struct {
    TClass PropClass;
    TClass Provider;
  } cases[] = {
      {TStringList::StaticClass(), TWexStringListProvider::StaticClass()},
      {TStrings::StaticClass(), TWexStringListProvider::StaticClass()},
      {TWideStringList::StaticClass(), TWexWideStringListProvider::StaticClass()},
      {TCollection::StaticClass(), TWexCollectionProvider::StaticClass()},
      {TFont::StaticClass(), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PropClass->ClassName());
    EXPECT_EQ(ProviderFor(TItem::StaticClass(), "Lines", c.PropClass), c.Provider);
    EXPECT_EQ(ProviderFor(nullptr, "", c.PropClass), c.Provider);
  }
}

TEST(ProviderList, ABuiltInEntryIsRemovedLikeAnyOther) {
  TWexProviderList::UnRegisterListProvider(nullptr, "", TStrings::StaticClass());
  // TStringList loses its provider along with TStrings, since it was found through that entry; the
  // collection entry is untouched.
  EXPECT_EQ(ProviderFor(TItem::StaticClass(), "Lines", TStringList::StaticClass()), nullptr);
  EXPECT_EQ(ProviderFor(TItem::StaticClass(), "Lines", TCollection::StaticClass()),
            TWexCollectionProvider::StaticClass());
  // Restores the built-in entry, because other tests, and a repeated run of this one, count on it.
  TWexProviderList::RegisterListProvider(nullptr, "", TStrings::StaticClass(),
                                         TWexStringListProvider::StaticClass());
}

TEST(ProviderList, AValuesListEntryServesOnlyItsOwnersProperty) {
  TWexProviderList::RegisterListProvider(TShelf::StaticClass(), "Labels",
                                         TStringList::StaticClass(),
                                         TWexValuesListProvider::StaticClass());
  const TClass list = TStringList::StaticClass();
  // Matches although the owner is a descendant and the name is in another case.
  EXPECT_EQ(ProviderFor(TBigShelf::StaticClass(), "LABELS", list),
            TWexValuesListProvider::StaticClass());
  // TItem does not descend from TShelf, so the lookup falls back to the built-in TStrings entry.
  EXPECT_EQ(ProviderFor(TItem::StaticClass(), "Labels", list),
            TWexStringListProvider::StaticClass());
  TWexProviderList::UnRegisterListProvider(TShelf::StaticClass(), "Labels", list);
}

TEST(ProviderList, AnEntryForOwnerAndNameWinsOverOneForTheClassAlone) {
  // This has the same keys as the built-in entry and lies over it: until it is removed, string
  // lists get P.
  TWexProviderList::RegisterListProvider(nullptr, "", TStrings::StaticClass(), P);
  TWexProviderList::RegisterListProvider(TShelf::StaticClass(), "Stock", TStringList::StaticClass(),
                                         Q);
  const TClass list = TStringList::StaticClass();
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "Stock", list), Q);
  EXPECT_EQ(ProviderFor(TBigShelf::StaticClass(), "stock", list), Q);
  EXPECT_EQ(ProviderFor(TItem::StaticClass(), "Stock", list), P);
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "Other", list), P);
  TWexProviderList::UnRegisterListProvider(TShelf::StaticClass(), "STOCK", list);
  // Takes away only the later of the two TStrings entries. The built-in one shows again in the
  // check below.
  TWexProviderList::UnRegisterListProvider(nullptr, "", TStrings::StaticClass());
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "Stock", list),
            TWexStringListProvider::StaticClass());
}

// Run again under a Turkish locale (core/list/CMakeLists.txt), whose case rules pair i with İ.
TEST(ProviderList, AnEntrysPropertyNameIsFoundByNameUnderEveryLocale) {
  const TClass list = TStringList::StaticClass();
  TWexProviderList::RegisterListProvider(TShelf::StaticClass(), "Items", list, Q);
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "ITEMS", list), Q);
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "items", list), Q);
  // A dotless i is a letter of its own.
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "ıtems", list),
            TWexStringListProvider::StaticClass());
  // Removal compares names by the same rule as the lookup: the entry was added as "Items".
  TWexProviderList::UnRegisterListProvider(TShelf::StaticClass(), "ITEMS", list);
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "Items", list),
            TWexStringListProvider::StaticClass());
}

TEST(ProviderList, TheLaterOfTwoEntriesWinsUntilItIsRemoved) {
  const TClass shelf = TShelf::StaticClass();
  // With a null property class the entry fits the property whatever its class, which is why the
  // lookups below succeed with TFont and with null.
  TWexProviderList::RegisterListProvider(shelf, "Box", nullptr, P, TItem::StaticClass());
  TWexProviderList::RegisterListProvider(shelf, "Box", nullptr, Q, TAddress::StaticClass());
  EXPECT_EQ(ProviderFor(shelf, "Box", TFont::StaticClass()), Q);
  EXPECT_EQ(TWexProviderList::GetProviderItemClass(shelf, "Box", nullptr), TAddress::StaticClass());
  // Removing needs the exact keys: not the descendant's.
  TWexProviderList::UnRegisterListProvider(TBigShelf::StaticClass(), "Box", nullptr);
  // Still Q, so the removal above, given the descendant as owner, took nothing away.
  EXPECT_EQ(ProviderFor(shelf, "Box", nullptr), Q);
  TWexProviderList::UnRegisterListProvider(shelf, "Box", nullptr);
  // One removal takes one entry, the latest with these keys, and the earlier one comes back
  // together with its own item class.
  EXPECT_EQ(ProviderFor(shelf, "Box", nullptr), P);
  EXPECT_EQ(TWexProviderList::GetProviderItemClass(shelf, "Box", nullptr), TItem::StaticClass());
  TWexProviderList::UnRegisterListProvider(shelf, "Box", nullptr);
  EXPECT_EQ(ProviderFor(shelf, "Box", nullptr), nullptr);
}

TEST(ProviderList, AGenericClassMatchesAnEntryOfItsName) {
  // Four separate class objects, two to a name. Each pair shares nothing but its name, which tells
  // a match by name from a match by identity.
  static TMetaClass boxOfItems("TBox<TItem>", TObject::StaticClass(), nullptr);
  static TMetaClass sameName("TBox<TItem>", TObject::StaticClass(), nullptr);
  static TMetaClass plain("TBox", TObject::StaticClass(), nullptr);
  static TMetaClass plainTwin("TBox", TObject::StaticClass(), nullptr);
  TWexProviderList::RegisterListProvider(nullptr, "", &boxOfItems, P);
  TWexProviderList::RegisterListProvider(nullptr, "", &plain, Q);
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "Any", &sameName), P);
  // A name without type arguments is no proof of being the same class, so the twin of a plain
  // class is not matched.
  EXPECT_EQ(ProviderFor(TShelf::StaticClass(), "Any", &plainTwin), nullptr);
  TWexProviderList::UnRegisterListProvider(nullptr, "", &boxOfItems);
  TWexProviderList::UnRegisterListProvider(nullptr, "", &plain);
}

TEST(ProviderList, RegisteringWithoutAKeyOrAProviderDoesNothing) {
  // The count also shows that the removal with an incomplete key below takes nothing away.
  const Integer before = TWexProviderList::GetProviderList()->GetCount();
  EXPECT_EQ(TWexProviderList::RegisterListProvider(nullptr, "", TFont::StaticClass(), nullptr),
            nullptr);
  // A name needs an owner and an owner needs a name; either one alone, without a property class,
  // is no key.
  EXPECT_EQ(TWexProviderList::RegisterListProvider(nullptr, "Name", nullptr, P), nullptr);
  EXPECT_EQ(TWexProviderList::RegisterListProvider(TShelf::StaticClass(), "", nullptr, P), nullptr);
  TWexProviderList::UnRegisterListProvider(nullptr, "Name", nullptr);
  EXPECT_EQ(TWexProviderList::GetProviderList()->GetCount(), before);
}

// A class that is not a provider would leave the nested dataset without one: refused at once,
// whatever the keys, and nothing is added.
TEST(ProviderList, AClassThatIsNoProviderIsRefused) {
  const Integer before = TWexProviderList::GetProviderList()->GetCount();
  const TClass shelf = TShelf::StaticClass();
  for (const TClass notAProvider : {TItem::StaticClass(), TStringList::StaticClass(),
                                    TComponent::StaticClass(), TObject::StaticClass()}) {
    SCOPED_TRACE(notAProvider->ClassName());
    const String message = notAProvider->ClassName() + " is not a data provider class";
    EXPECT_THROW_MSG(TWexProviderList::RegisterListProvider(shelf, "Box", nullptr, notAProvider),
                     EInvalidCast, message);
    // Without any key a real provider class would be ignored silently. The exception here shows
    // that the class is checked before the keys.
    EXPECT_THROW_MSG(TWexProviderList::RegisterListProvider(nullptr, "", nullptr, notAProvider),
                     EInvalidCast, message);
    // The constructor throws, so no registration object comes into being and no destructor runs
    // for it.
    EXPECT_THROW_MSG(TListProviderRegistration(shelf, "Box", nullptr, notAProvider), EInvalidCast,
                     message);
    // Adding to the list directly is checked too, so the rule cannot be bypassed by leaving out
    // RegisterListProvider.
    EXPECT_THROW_MSG(
        TWexProviderList::GetProviderList()->Add(shelf, "Box", nullptr, notAProvider, nullptr),
        EInvalidCast, message);
  }
  EXPECT_EQ(TWexProviderList::GetProviderList()->GetCount(), before);
  EXPECT_EQ(ProviderFor(shelf, "Box", nullptr), nullptr);
}

TEST(ProviderList, AnEntryRegisteredAtLoadTimeIsThere) {
  // One lookup that differs from the entry in three ways: a descendant owner, a name in lower
  // case, and a property class where the entry has none.
  EXPECT_EQ(ProviderFor(TBigShelf::StaticClass(), "loaded", TFont::StaticClass()),
            TWexListProvider::StaticClass());
  EXPECT_EQ(TWexProviderList::GetProviderItemClass(TShelf::StaticClass(), "Loaded", nullptr),
            TItem::StaticClass());
}

TEST(ProviderList, ARegistrationRemovesOnlyItsOwnEntry) {
  const TClass shelf = TShelf::StaticClass();
  {
    // The destructor at the end of this block must remove the entry made here. Removing by keys
    // would take the latest one, which is Q, and leave P behind.
    TListProviderRegistration entry(shelf, "Crate", nullptr, P);
    TWexProviderList::RegisterListProvider(shelf, "Crate", nullptr, Q);
  }
  EXPECT_EQ(ProviderFor(shelf, "Crate", nullptr), Q);
  TWexProviderList::UnRegisterListProvider(shelf, "Crate", nullptr);
  EXPECT_EQ(ProviderFor(shelf, "Crate", nullptr), nullptr);
}

}  // namespace
}  // namespace list_test
