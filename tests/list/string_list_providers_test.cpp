// The string-list and values-list providers, narrow and wide, under a dataset: the text columns
// and their place, writing lines, names and values, inserting and deleting under the ownership
// rule, the options of the text columns and what a form file stores of them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/list/wex_string_list_provider.h"
#include "core/list/wex_wide_string_list_provider.h"
#include "items.h"
#include "provider_data.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/typinfo/typinfo.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

// Counts the destruction of the lines' objects.
class TTag : public TPersistent {
  RTL_DECLARE_CLASS(TTag, TPersistent)

 public:
  TTag() = default;
  explicit TTag(Integer Weight) : FWeight(Weight) {}
  // The count rises for a tag freed by a list, by a provider or by leaving scope, so a test has to
  // check it before its own local tags go.
  ~TTag() override { ++Destroyed; }
  static inline int Destroyed = 0;
  Integer FWeight = 0;
};
RTL_IMPLEMENT_CLASS(TTag)
RTL_PUBLISHED(TTag) { P.Property("Weight", &TTag::FWeight, &TTag::FWeight); }

// The names come in field order, so comparing the result with a vector checks the place of a
// column as well as its presence.
std::vector<String> FieldNames(TDataSet& Data) {
  std::vector<String> names;
  for (Integer i = 0; i < Data.GetFields()->GetCount(); ++i)
    names.push_back(Data.GetFields()->GetField(i)->GetFieldName());
  return names;
}

// Copies the texts into a plain vector, so that one comparison covers the number of lines, their
// order and their content.
std::vector<String> Lines(const TStrings& List) {
  std::vector<String> lines;
  for (Integer i = 0; i < List.GetCount(); ++i) lines.push_back(List.Get(i));
  return lines;
}

class StringListProviders : public ::testing::Test {
 protected:
  // The counter is static and outlives a test, so tags destroyed by an earlier test, even at its
  // very end, would otherwise be counted in the next.
  StringListProviders() { TTag::Destroyed = 0; }
};

TEST_F(StringListProviders, ALineIsARowOfOneTextColumn) {
  TStringList list;
  list.SetCommaText("one,two,three");
  TWexStringListProvider provider(nullptr);
  // The dataset is declared last here and in the tests below, so it goes first on leaving the
  // scope, then the provider, then the list they both read.
  auto data = OpenOver(provider, &list);
  EXPECT_EQ(FieldNames(*data), (std::vector<String>{"_Item"}));
  const TField* item = data->FieldByName("_Item");
  EXPECT_EQ(item->GetDataType(), ftString);
  EXPECT_EQ(item->GetSize(), 20);
  EXPECT_EQ(data->GetRecordCount(), 3);
  data->SetRecNo(2);
  EXPECT_EQ(data->FieldByName("_Item")->GetAsString(), "two");
  data->Edit();
  data->FieldByName("_Item")->SetAsString("x");
  data->Post();
  EXPECT_EQ(Lines(list), (std::vector<String>{"one", "x", "three"}));
}

TEST_F(StringListProviders, AnAppendedRowIsANewLineThatThePostedTextFills) {
  TStringList list;
  list.SetCommaText("a,b");
  TWexStringListProvider provider(nullptr);
  auto data = OpenOver(provider, &list);
  data->SetRecNo(2);
  // Insert puts the new row before the current one. With record 2 ("b") current, the posted line
  // lands between "a" and "b", while Append further down goes to the end.
  data->Insert();
  data->FieldByName("_Item")->SetAsString("between");
  data->Post();
  data->Append();
  data->FieldByName("_Item")->SetAsString("last");
  data->Post();
  EXPECT_EQ(Lines(list), (std::vector<String>{"a", "between", "b", "last"}));
  data->SetRecNo(1);
  data->Delete();
  EXPECT_EQ(Lines(list), (std::vector<String>{"between", "b", "last"}));
}

TEST_F(StringListProviders, TheTextColumnsFollowTheSpecialFields) {
  TStringList list;
  list.Add("a=1");
  TWexValuesListProvider values(nullptr);
  values.SetAddIndexField(true);
  values.SetAddRecNoField(true);
  auto data = OpenOver(values, &list);
  EXPECT_EQ(FieldNames(*data), (std::vector<String>{"_Index", "_RecNo", "_Name", "_Value"}));
  // The first dataset is destroyed before the provider's options change, so the next OpenOver
  // builds its fields from the new layout.
  data.reset();
  values.SetItemClass(TTag::StaticClass());
  values.SetAddClassField(true);
  // This list does not own its objects, so the tag stays the test's to free, which the last line
  // of the test does.
  list.PutObject(0, new TTag(7));
  data = OpenOver(values, &list);
  // The text columns stand between the special fields and the properties of the item class:
  // "_Name" and "_Value" come after "_Class" and before "Weight".
  EXPECT_EQ(FieldNames(*data),
            (std::vector<String>{"_Index", "_RecNo", "_Class", "_Name", "_Value", "Weight"}));
  EXPECT_EQ(data->FieldByName("Weight")->GetAsInteger(), 7);
  EXPECT_EQ(data->FieldByName("_Class")->GetAsString(), "TTag");
  delete list.GetObject(0);
}

TEST_F(StringListProviders, AValuesListSplitsEachLineIntoNameAndValue) {
  TStringList list;
  list.Add("a=1");
  list.Add("b=2");
  TWexValuesListProvider provider(nullptr);
  auto data = OpenOver(provider, &list);
  EXPECT_EQ(data->FieldByName("_Name")->GetSize(), 20);
  EXPECT_EQ(data->FieldByName("_Value")->GetSize(), 40);
  data->Last();
  EXPECT_EQ(data->FieldByName("_Name")->GetAsString(), "b");
  EXPECT_EQ(data->FieldByName("_Value")->GetAsString(), "2");
  data->First();
  data->Edit();
  // Writing one half keeps the other: "a=1" with the name "c" becomes "c=1", and below "b=2" with
  // the value "9" becomes "b=9".
  data->FieldByName("_Name")->SetAsString("c");
  data->Post();
  data->Last();
  data->Edit();
  data->FieldByName("_Value")->SetAsString("9");
  data->Post();
  EXPECT_EQ(Lines(list), (std::vector<String>{"c=1", "b=9"}));
}

// A value emptied or a name cleared must not take the line, nor the other half, with it.
TEST_F(StringListProviders, AValuesListKeepsEveryLine) {
  struct Case {
    const char* Line;
    const char* Field;
    // A Variant, because the cases tell an empty string from Null and expect the same line for
    // both.
    Variant Value;
    const char* Expected;
  };
  // Only the first separator splits a line: in "a=b=c" a new name gives "x=b=c" and a new value
  // replaces "b=c" whole, giving "a=y". A line without a separator counts as a name, so "plain"
  // with the value "v" becomes "plain=v", and renaming it to "n" adds the separator, giving "n=".
  const Case cases[] = {
      {"a=1", "_Value", "", "a="},         {"a=1", "_Value", Null(), "a="},
      {"a=1", "_Name", "", "=1"},          {"a=1", "_Name", Null(), "=1"},
      {"plain", "_Value", "v", "plain=v"}, {"plain", "_Name", "n", "n="},
      {"a=b=c", "_Name", "x", "x=b=c"},    {"a=b=c", "_Value", "y", "a=y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.Line) + " " + c.Field);
    TStringList list;
    list.Add(c.Line);
    // A second line shows that the edit neither removes the first line nor spills over into its
    // neighbour.
    list.Add("next=2");
    TWexValuesListProvider provider(nullptr);
    auto data = OpenOver(provider, &list);
    data->Edit();
    data->FieldByName(c.Field)->SetValue(c.Value);
    data->Post();
    EXPECT_EQ(Lines(list), (std::vector<String>{c.Expected, "next=2"}));
  }
}

TEST_F(StringListProviders, AValuesListSplitsAtItsOwnSeparator) {
  TStringList list;
  // In UTF-8 this separator takes three bytes, so both the split and the joining must treat it as
  // a whole: a step of one byte would leave part of it in the value.
  list.SetNameValueSeparator(u'→');
  list.Add("key→old");
  TWexValuesListProvider provider(nullptr);
  auto data = OpenOver(provider, &list);
  EXPECT_EQ(data->FieldByName("_Value")->GetAsString(), "old");
  data->Edit();
  data->FieldByName("_Name")->SetAsString("new key");
  data->Post();
  // The line is put together again with the list's separator, not with "=".
  EXPECT_EQ(list.Get(0), "new key→old");
}

TEST_F(StringListProviders, TheWideProvidersShowWideText) {
  TWideStringList list;
  list.Add(u"ä=ö");
  TWexWideValuesListProvider provider(nullptr);
  auto data = OpenOver(provider, &list);
  EXPECT_EQ(data->FieldByName("_Name")->GetDataType(), ftWideString);
  EXPECT_EQ(data->FieldByName("_Value")->GetDataType(), ftWideString);
  EXPECT_EQ(data->FieldByName("_Value")->GetAsWideString(), u"ö");
  data->Edit();
  data->FieldByName("_Name")->SetAsWideString(u"ü");
  data->Post();
  data->Append();
  data->FieldByName("_Name")->SetAsWideString(u"new");
  // Just the name was set on this row, yet the line gets its separator too: "new=" with an empty
  // value, not a bare "new".
  data->Post();
  EXPECT_EQ(list.Get(0), u"ü=ö");
  EXPECT_EQ(list.Get(1), u"new=");
  // A second provider of the other kind works over the same list and shows the line unsplit, with
  // the edit made through the first one already in it.
  TWexWideStringListProvider lines(nullptr);
  auto plain = OpenOver(lines, &list);
  EXPECT_EQ(plain->FieldByName("_Item")->GetAsWideString(), u"ü=ö");
}

TEST_F(StringListProviders, EachRefusesAnInstanceOfTheOtherText) {
  TStringList narrow;
  TWideStringList wide;
  TWexStringListProvider lines(nullptr);
  TWexWideStringListProvider wideLines(nullptr);
  // The class is checked at run time, when the instance is set. The message names the class that
  // was given and the base class the provider accepts, so it is not limited to TStringList.
  EXPECT_THROW_MSG(lines.SetInstance(&wide), EDatabaseError,
                   "'TWideStringList' is not a valid class type - expected 'TStrings'");
  EXPECT_THROW_MSG(wideLines.SetInstance(&narrow), EDatabaseError,
                   "'TStringList' is not a valid class type - expected 'TWideStrings'");
}

// A TStrings that is no TStringList: the provider's own OwnsObjects rules its lines' objects.
class TPlainLines : public TStrings {
 public:
  Integer GetCount() const override { return static_cast<Integer>(FLines.size()); }
  String Get(Integer Index) const override { return FLines.at(Index).first; }
  void Put(Integer Index, TStringView S) override { FLines.at(Index).first = S; }
  TObject* GetObject(Integer Index) const override { return FLines.at(Index).second; }
  // Replaces the pointer and leaves the former object alone. This class frees no object anywhere,
  // so whatever is freed in a test over it was freed by the provider.
  void PutObject(Integer Index, TObject* AObject) override { FLines.at(Index).second = AObject; }
  // A line inserted by its text alone starts with a null object; an object has to come through
  // InsertObject or PutObject.
  void Insert(Integer Index, TStringView S) override { InsertObject(Index, S, nullptr); }
  void InsertObject(Integer Index, TStringView S, TObject* AObject) override {
    FLines.insert(FLines.begin() + Index, {String(S), AObject});
  }
  // Drops the line together with its pointer, without destroying the object. Whoever owns the
  // object must get hold of it before this call, since afterwards the list no longer knows it.
  void Delete(Integer Index) override { FLines.erase(FLines.begin() + Index); }
  void Clear() override { FLines.clear(); }

 private:
  std::vector<std::pair<String, TObject*>> FLines;
};

// With an item class, a new row needs a new object, which only an owner of the lines' objects
// makes: a TStringList that owns them, or the provider over any other TStrings.
TEST_F(StringListProviders, LinesWithObjectsAreInsertedOnlyWhenOwned) {
  TStringList list;
  // A local object, so neither the list nor the provider may free it.
  TTag kept(1);
  list.AddObject("kept", &kept);
  TWexStringListProvider provider(nullptr);
  provider.SetItemClass(TTag::StaticClass());
  provider.SetOwnsObjects(true);  // a TStringList's own rule wins
  auto data = OpenOver(provider, &list);
  data->Append();
  data->FieldByName("_Item")->SetAsString("new");
  // The list does not own its objects, so nobody would free a tag made for the new line. The post
  // is refused before the list changes: the dataset stays in dsInsert and the count stays at 1.
  EXPECT_THROW(data->Post(), EAbort);  // the silent abort
  EXPECT_EQ(data->GetState(), dsInsert);
  EXPECT_EQ(list.GetCount(), 1);
  // The refused row is still pending, so it is dropped before the dataset is destroyed.
  data->Cancel();
  data.reset();

  TPlainLines lines;
  // The same provider with the same option now works over a list that has no ownership rule of its
  // own, so the option set above takes effect and the insert goes through.
  data = OpenOver(provider, &lines);
  data->Append();
  data->FieldByName("_Item")->SetAsString("new");
  // The weight belongs to the object, not to the text, so it can be kept only if a tag is made for
  // the new line.
  data->FieldByName("Weight")->SetAsInteger(5);
  data->Post();
  ASSERT_EQ(lines.GetCount(), 1);
  EXPECT_EQ(lines.Get(0), "new");
  EXPECT_EQ(static_cast<TTag*>(lines.GetObject(0))->FWeight, 5);
  data->Delete();  // the provider frees what it owns
  EXPECT_EQ(TTag::Destroyed, 1);
  EXPECT_EQ(lines.GetCount(), 0);
}

TEST_F(StringListProviders, AStringListThatOwnsItsObjectsMakesAndFreesThemItself) {
  TStringList list(true);
  list.AddObject("a", new TTag(1));
  TWexStringListProvider provider(nullptr);
  provider.SetItemClass(TTag::StaticClass());
  EXPECT_FALSE(provider.GetOwnsObjects());  // no instance yet: the option
  auto data = OpenOver(provider, &list);
  // Once a list is attached, the answer comes from the list and no longer from the option, which
  // is still false here.
  EXPECT_TRUE(provider.GetOwnsObjects());
  EXPECT_FALSE(provider.IsOwnsObjectsStored());
  data->Append();
  data->FieldByName("_Item")->SetAsString("b");
  data->Post();
  data->First();
  data->Delete();
  // Exactly one: the tag of "a" is freed once, not by the list and again by the provider, and the
  // tag of "b" lives on.
  EXPECT_EQ(TTag::Destroyed, 1);
  EXPECT_EQ(Lines(list), (std::vector<String>{"b"}));
  // The provider's option was never set, so the tag on the appended line exists because the list
  // owns its objects.
  EXPECT_TRUE(Is<TTag>(list.GetObject(0)));
}

TEST_F(StringListProviders, ANonOwningListOnlyLosesTheLine) {
  TStringList list;
  TTag kept(1);
  list.AddObject("a", &kept);
  TWexStringListProvider provider(nullptr);
  provider.SetItemClass(TTag::StaticClass());
  auto data = OpenOver(provider, &list);
  // Deleting needs no ownership, unlike inserting: the line goes and the local tag stays, which
  // the count of 0 shows while the tag is still in scope.
  data->Delete();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(TTag::Destroyed, 0);
}

TEST_F(StringListProviders, ThePivotLayoutHasNoTextColumnsAndNeitherInsertsNorDeletes) {
  TStringList list;
  TTag tag(3);
  list.AddObject("a", &tag);
  TWexStringListProvider provider(nullptr);
  provider.SetItemClass(TTag::StaticClass());
  provider.SetOwnsObjects(true);
  provider.SetPivotTable(true);
  auto data = OpenOver(provider, &list);
  EXPECT_EQ(FieldNames(*data), (std::vector<String>{"_Names", "_Values"}));
  // In this layout the tag's Weight is read as the value of a row under "_Values" instead of
  // having a column of its own.
  EXPECT_EQ(data->FieldByName("_Values")->GetAsInteger(), 3);
  // Both refusals are the silent EAbort, and the line count checked at the end shows that neither
  // attempt touched the list.
  EXPECT_THROW(data->Delete(), EAbort);
  data->Append();
  EXPECT_THROW(data->Post(), EAbort);
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(StringListProviders, ALineOutsideTheListRaisesTheListError) {
  TStringList list;
  list.Add("a=1");
  TWexValuesListProvider provider(nullptr);
  auto data = OpenOver(provider, &list);
  for (const char* name : {"_Name", "_Value"}) {
    Variant value;
    // The provider is asked directly, past the dataset's own row checks, for row 5 of a list with
    // one line. Both halves must pass on the list's error rather than answer with an empty value.
    EXPECT_THROW(provider.GetFieldData(5, data->FieldByName(name), value), EListError);
  }
}

// Combines the two questions that decide whether a property goes into a form file: whether its
// stored rule allows it and whether its value differs from the default.
bool Stored(const TObject& Provider, const char* Name) {
  PPropInfo prop = FindPropInfo(&Provider, Name);
  return IsStoredProp(&Provider, prop) && !IsDefaultPropValue(&Provider, prop);
}

TEST_F(StringListProviders, TheTextColumnsNamesAndSizesAreStoredWhileChanged) {
  TWexValuesListProvider provider(nullptr);
  TProviderData data(&provider);
  EXPECT_FALSE(Stored(provider, "ItemFieldName"));
  EXPECT_FALSE(Stored(provider, "ValueFieldSize"));
  provider.SetValueFieldSize(60);
  EXPECT_TRUE(Stored(provider, "ValueFieldSize"));
  EXPECT_EQ(provider.GetItemFieldSize(), 20);
  // A size of 0 brings back the default of 40, so the property has nothing left to store.
  provider.SetValueFieldSize(0);
  EXPECT_EQ(provider.GetValueFieldSize(), 40);
  EXPECT_FALSE(Stored(provider, "ValueFieldSize"));
  provider.SetItemFieldName("Key");
  EXPECT_TRUE(Stored(provider, "ItemFieldName"));
  // The count is taken after the changes above, so the checks below measure just the calls that
  // follow it.
  const int changes = data.ShapeChanges;
  provider.SetItemFieldName("Key");  // the same: nothing
  provider.SetItemFieldSize(-1);     // already the default
  EXPECT_EQ(data.ShapeChanges, changes);
  // An empty name restores "_Name". Since the name was "Key", this is a real change and is
  // reported once.
  provider.SetItemFieldName("");
  EXPECT_EQ(provider.GetItemFieldName(), "_Name");
  EXPECT_EQ(data.ShapeChanges, changes + 1);
}

TEST_F(StringListProviders, OwnsObjectsIsStoredOnlyWhenTheOptionHoldsIt) {
  TStringList owning(true);
  TWexStringListProvider provider(nullptr);
  provider.SetOwnsObjects(true);
  EXPECT_TRUE(provider.IsOwnsObjectsStored());
  provider.SetInstance(&owning);
  // The option is still true, but with a list attached that has its own rule there is nothing of
  // the provider's to store.
  EXPECT_FALSE(provider.IsOwnsObjectsStored());
  owning.SetOwnsObjects(false);
  // The list's setting is read at each question, not copied on attaching: turning it off on the
  // list shows at once, although the provider's option stays true.
  EXPECT_FALSE(provider.GetOwnsObjects());
}

}  // namespace
}  // namespace list_test
