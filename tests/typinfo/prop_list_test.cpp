/*
 * Checks how the published properties of a class and its ancestors are gathered into one list and
 * found by name. Ancestors' properties come first, and a name published again takes over its
 * ancestor's position. The small classes below cover republishing, publishing nothing, private
 * accessors and refused names. TLateBase has no standing publication, so a test can add one and
 * see the descendant's list change and change back. Bad names are reported when the list is asked
 * for, not when they are declared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/typinfo/register.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"
#include "tests/typinfo/sample_classes.h"

namespace typinfo_test {
namespace {

class TBase : public TPersistent {
  RTL_DECLARE_CLASS(TBase, TPersistent)

 public:
  Integer FFirst = 0;
  Integer FSecond = 0;
  TShade FShade = shLight;
};

// Publishes Second again, read-only, and adds two of its own.
class TDerived : public TBase {
  RTL_DECLARE_CLASS(TDerived, TBase)

 public:
  Integer FThird = 0;
  String FFourth;
};

// Publishes nothing of its own.
class TSilent : public TDerived {
  RTL_DECLARE_CLASS(TSilent, TDerived)
};

// Its accessors are private; the friend line opens them to its publication.
class TPrivate : public TPersistent {
  RTL_DECLARE_CLASS(TPrivate, TPersistent)
  RTL_PUBLISHED_FRIEND(TPrivate);

 private:
  Integer GetSecret() const { return 42; }
};

// Publishes a name that begins with a digit, which makes its property list unusable.
class TBadName : public TPersistent {
  RTL_DECLARE_CLASS(TBadName, TPersistent)

 public:
  Integer FValue = 0;
};

// Publishes one name in two letter cases, which count as the same name.
class TTwice : public TPersistent {
  RTL_DECLARE_CLASS(TTwice, TPersistent)

 public:
  Integer FValue = 0;
};

// Published by a publication the test makes and ends, as a library that is loaded and unloaded.
class TLateBase : public TPersistent {
  RTL_DECLARE_CLASS(TLateBase, TPersistent)

 public:
  Integer FInherited = 0;
};

// Has a standing publication of its own, so its list must follow what happens to its parent's.
class TLateChild : public TLateBase {
  RTL_DECLARE_CLASS(TLateChild, TLateBase)

 public:
  Integer FOwn = 0;
};

// Handed to a TPublication object by the test, so these declarations last as long as that object
// does.
void DescribeLateBase(TPublisher<TLateBase>& P) {
  P.Property("Inherited", &TLateBase::FInherited, &TLateBase::FInherited);
}

// TLateBase gets its metaclass here but no RTL_PUBLISHED block, which leaves its properties out
// until a test publishes them.
RTL_IMPLEMENT_CLASS(TLateBase)
RTL_IMPLEMENT_CLASS(TLateChild)
RTL_PUBLISHED(TLateChild) { P.Property("Own", &TLateChild::FOwn, &TLateChild::FOwn); }

RTL_IMPLEMENT_CLASS(TBase)
RTL_IMPLEMENT_CLASS(TDerived)
RTL_IMPLEMENT_CLASS(TSilent)
RTL_IMPLEMENT_CLASS(TPrivate)
RTL_IMPLEMENT_CLASS(TBadName)
RTL_IMPLEMENT_CLASS(TTwice)

RTL_PUBLISHED(TBase) {
  P.Property("First", &TBase::FFirst, &TBase::FFirst);
  P.Property("Second", &TBase::FSecond, &TBase::FSecond);
  P.Property("Shade", &TBase::FShade, &TBase::FShade);
}

RTL_PUBLISHED(TDerived) {
  P.Property("Third", &TDerived::FThird, &TDerived::FThird);
  // Giving one accessor makes the property read-only. The lower-case name still matches the
  // ancestor's "Second", so it replaces that entry instead of adding one, and the list shows this
  // new spelling.
  P.Property("second", &TDerived::FSecond);
  P.Property("Fourth", &TDerived::FFourth, &TDerived::FFourth);
}

RTL_PUBLISHED(TPrivate) { P.Property("Secret", &TPrivate::GetSecret); }

RTL_PUBLISHED(TBadName) { P.Property("1st", &TBadName::FValue, &TBadName::FValue); }

RTL_PUBLISHED(TTwice) {
  P.Property("Value", &TTwice::FValue, &TTwice::FValue);
  P.Property("VALUE", &TTwice::FValue);
}

// Copies out the names in list order, so a test can compare both content and order at once.
std::vector<String> NamesOf(const TPropList& List) {
  std::vector<String> names;
  for (PPropInfo p : List) names.push_back(p->Name());
  return names;
}

TEST(PropList, ListsAncestorsFirstEachInItsOrder) {
  EXPECT_EQ(NamesOf(GetPropList(TBase::StaticClass())),
            (std::vector<String>{"First", "Second", "Shade"}));
  // The republished "second" stays at index 1, between First and Shade; it does not move behind
  // Third with the class that declares it.
  EXPECT_EQ(NamesOf(GetPropList(TDerived::StaticClass())),
            (std::vector<String>{"First", "second", "Shade", "Third", "Fourth"}));
}

TEST(PropList, ARepublishedPropertyReplacesTheAncestorsInItsPlace) {
  PPropInfo inherited = GetPropInfo(TBase::StaticClass(), "Second");
  PPropInfo republished = GetPropInfo(TDerived::StaticClass(), "Second");
  ASSERT_NE(inherited, nullptr);
  ASSERT_NE(republished, nullptr);
  // The two classes have separate entries. Making the property read-only in TDerived must leave it
  // writable through TBase.
  EXPECT_NE(inherited, republished);
  EXPECT_EQ(inherited->OwnerClass(), TBase::StaticClass());
  EXPECT_TRUE(inherited->IsWritable());
  EXPECT_EQ(republished->OwnerClass(), TDerived::StaticClass());
  EXPECT_FALSE(republished->IsWritable());
  EXPECT_EQ(GetPropList(TDerived::StaticClass())[1], republished);
  // The ancestor's own declarations serve its descendants.
  EXPECT_EQ(GetPropInfo(TDerived::StaticClass(), "First"),
            GetPropInfo(TBase::StaticClass(), "First"));
}

TEST(PropList, AClassThatPublishesNothingHasItsAncestorsProperties) {
  EXPECT_EQ(GetPropList(TSilent::StaticClass()), GetPropList(TDerived::StaticClass()));
  EXPECT_TRUE(GetPropList(TObject::StaticClass()).empty());
  EXPECT_TRUE(GetPropList(TPersistent::StaticClass()).empty());
  // A null class or object gives an empty list, so a caller can loop over the result without a
  // check. The casts choose between the two overloads.
  EXPECT_TRUE(GetPropList(static_cast<TClass>(nullptr)).empty());
  EXPECT_TRUE(GetPropList(static_cast<const TObject*>(nullptr)).empty());
  TSilent silent;
  // Comparing addresses shows that the object overload hands out the class's own stored list, not
  // a copy.
  EXPECT_EQ(&GetPropList(&silent), &GetPropList(TSilent::StaticClass()));
}

TEST(PropList, AnAncestorsPublicationReachesDescendantsWhileItLasts) {
  const TClass child = TLateChild::StaticClass();
  // Taken before the parent is published, to show below that the pointer outlives the change of
  // the list.
  PPropInfo own = GetPropInfo(child, "Own");
  EXPECT_EQ(NamesOf(GetPropList(child)), std::vector<String>{"Own"});
  {
    // The block sets the lifetime: the parent's property is there while this object exists and
    // goes when it is destroyed.
    const TPublication<TLateBase> late(&DescribeLateBase);
    EXPECT_EQ(NamesOf(GetPropList(child)), (std::vector<String>{"Inherited", "Own"}));
    // The list is now longer, yet the child's entry is the same object, so a pointer a caller has
    // kept stays good.
    EXPECT_EQ(GetPropInfo(child, "Own"), own);
  }
  // With the publication gone, the inherited name leaves both the list and the lookup.
  EXPECT_EQ(NamesOf(GetPropList(child)), std::vector<String>{"Own"});
  EXPECT_EQ(GetPropInfo(child, "Inherited"), nullptr);
}

TEST(PropList, ComponentsPublishNameAndTagFirst) {
  EXPECT_EQ(NamesOf(GetPropList(TLink::StaticClass())), (std::vector<String>{"Name", "Tag"}));
}

TEST(PropList, FindsAPropertyByNameIgnoringTheCaseOfAToZ) {
  TDerived derived;
  EXPECT_EQ(GetPropInfo(&derived, "THIRD"), GetPropInfo(TDerived::StaticClass(), "Third"));
  EXPECT_EQ(GetPropInfo(&derived, "fourth")->Name(), "Fourth");
  // GetPropInfo answers null for an unknown name, an empty name or a null object. FindPropInfo,
  // checked further down, raises for an unknown name or a null object, so its caller needs no null
  // check.
  EXPECT_EQ(GetPropInfo(&derived, "Fifth"), nullptr);
  EXPECT_EQ(GetPropInfo(&derived, ""), nullptr);
  EXPECT_EQ(GetPropInfo(static_cast<const TObject*>(nullptr), "Third"), nullptr);
  EXPECT_EQ(FindPropInfo(&derived, "third"), GetPropInfo(&derived, "Third"));
  EXPECT_THROW_MSG(FindPropInfo(&derived, "Fifth"), EPropertyError,
                   "Property 'Fifth' does not exist in class TDerived");
  // Third is declared in the descendant, and a lookup that starts at TBase does not see it.
  EXPECT_THROW_MSG(FindPropInfo(TBase::StaticClass(), "Third"), EPropertyError,
                   "Property 'Third' does not exist in class TBase");
  EXPECT_THROW_MSG(FindPropInfo(static_cast<const TObject*>(nullptr), "Third"), EPropertyError,
                   "Property 'Third' cannot be used on a nil object");
}

TEST(PropList, FindsOnlyAmongTheKindsAskedFor) {
  const TClass sample = TSample::StaticClass();
  EXPECT_NE(GetPropInfo(sample, "Part", {tkClass}), nullptr);
  // Title exists but is a string, so the kind filter hides it and the answer is the same null as
  // for a missing name.
  EXPECT_EQ(GetPropInfo(sample, "Title", {tkClass}), nullptr);
  EXPECT_NE(GetPropInfo(sample, "Title", {tkClass, tkUString}), nullptr);
}

TEST(PropList, APropertyKnowsItsTypeOwnerAndWriter) {
  PPropInfo part = GetPropInfo(TSample::StaticClass(), "Part");
  PPropInfo length = GetPropInfo(TSample::StaticClass(), "Length");
  PPropInfo title = GetPropInfo(TSample::StaticClass(), "Title");
  ASSERT_NE(part, nullptr);
  ASSERT_NE(length, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(part->Kind(), tkClass);
  EXPECT_EQ(part->PropType(), TypeInfo<TPart*>());
  // This is the declared class, taken from the property alone; no object has to exist.
  EXPECT_EQ(GetObjectPropClass(part), TPart::StaticClass());
  EXPECT_EQ(part->OwnerClass(), TSample::StaticClass());
  EXPECT_TRUE(part->IsWritable());
  EXPECT_FALSE(length->IsWritable());
  EXPECT_THROW_MSG(GetObjectPropClass(title), EPropertyConvertError,
                   "Property 'Title' of class TSample is of type String, not an object");
  EXPECT_THROW_MSG(GetObjectPropClass(nullptr), EPropertyError, "No property given");
}

TEST(PropList, PrivateAccessorsServeAFriendPublication) {
  TPrivate hidden;
  EXPECT_EQ(GetOrdProp(&hidden, "Secret"), 42);
}

TEST(PropList, RefusesBadNamesWhenTheClassIsFirstUsed) {
  // The second attempt must fail like the first: a refused class must not leave a half-made table
  // that later calls would accept.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW_MSG(GetPropList(TBadName::StaticClass()), EInvalidArgument,
                     "'1st' is not a valid name to publish in class TBadName");
  }
  // The whole table is built before the lookup, so even asking for the valid first name fails. The
  // message quotes the second spelling, the one that clashes.
  EXPECT_THROW_MSG(GetPropInfo(TTwice::StaticClass(), "Value"), EInvalidArgument,
                   "Class TTwice publishes 'VALUE' twice");
}

}  // namespace
}  // namespace typinfo_test
