// The data-list dataset: the list a component holds, found by provider, component and path;
// the candidate paths, the designer's auto-fill and clearing, free notification, nesting and
// the refusals of an open dataset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/data/wex_custom_data.h"
#include "core/list/wex_component_providers.h"
#include "core/list/wex_data_list_data_set.h"
#include "core/list/wex_field_providers.h"
#include "core/list/wex_property_list.h"
#include "core/list/wex_string_list_provider.h"
#include "form_text.h"
#include "provider_data.h"
#include "rtl/db/db_error.h"
#include "rtl/db/fields.h"
#include "rtl/db/object_fields.h"
#include "rtl/typinfo/register.h"
#include "rtl/ui/edits.h"
#include "rtl/ui/form.h"
#include "testing/expect_throw.h"

namespace list_test {
namespace {

using namespace rtl;
using namespace wex;

// A plain persistent object holding a string list: the walk looks into it.
class TSettings : public TPersistent {
  RTL_DECLARE_CLASS(TSettings, TPersistent)

 public:
  TStringList* GetRecent() const { return FRecent.get(); }
  // An object property without an object, for the case where a path ends at nothing.
  TStringList* GetEmpty() const { return nullptr; }
  std::unique_ptr<TStringList> FRecent = std::make_unique<TStringList>();
};
RTL_IMPLEMENT_CLASS(TSettings)
RTL_PUBLISHED(TSettings) {
  P.Property("Empty", &TSettings::GetEmpty);
  P.Property("Recent", &TSettings::GetRecent);
}

// A component with lists in several places: its own, in a plain object, and in a collection
// and a component it holds, which the walk passes over.
class TShelf : public TComponent {
  RTL_DECLARE_CLASS(TShelf, TComponent)

 public:
  using TComponent::TComponent;
  TStringList* GetItems() const { return FItems.get(); }
  TSettings* GetSettings() const { return FSettings.get(); }
  TCollection* GetBoxes() const { return FBoxes.get(); }
  // The neighbour is neither made nor owned by the shelf, and is null until a test assigns one.
  TComponent* GetNeighbour() const { return FNeighbour; }
  Integer FCount = 0;
  TComponent* FNeighbour = nullptr;
  std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
  std::unique_ptr<TSettings> FSettings = std::make_unique<TSettings>();
  std::unique_ptr<TCollection> FBoxes =
      std::make_unique<TCollection>(TCollectionItem::StaticClass());
};
RTL_IMPLEMENT_CLASS(TShelf)
RTL_PUBLISHED(TShelf) {
  // The expected candidate lists below name these properties in this same order, so moving a line
  // here has to be checked against them.
  P.Property("Boxes", &TShelf::GetBoxes);
  P.Property("Count", &TShelf::FCount, &TShelf::FCount);
  P.Property("Items", &TShelf::GetItems);
  P.Property("Neighbour", &TShelf::GetNeighbour);
  P.Property("Settings", &TShelf::GetSettings);
}

// A plain persistent object that may hold itself, with a list of its own.
class TLoop : public TPersistent {
  RTL_DECLARE_CLASS(TLoop, TPersistent)

 public:
  TLoop* GetNext() const { return FNext; }
  TStringList* GetTags() const { return FTags.get(); }
  // Not owned, so an object may point to itself without being freed twice.
  TLoop* FNext = nullptr;
  std::unique_ptr<TStringList> FTags = std::make_unique<TStringList>();
};
RTL_IMPLEMENT_CLASS(TLoop)
RTL_PUBLISHED(TLoop) {
  P.Property("Next", &TLoop::GetNext);
  P.Property("Tags", &TLoop::GetTags);
}

// Gives the loop a component to hang from, since a data list starts its path at a component.
class TLoopHolder : public TComponent {
  RTL_DECLARE_CLASS(TLoopHolder, TComponent)

 public:
  using TComponent::TComponent;
  TLoop* GetLoop() const { return FLoop.get(); }
  std::unique_ptr<TLoop> FLoop = std::make_unique<TLoop>();
};
RTL_IMPLEMENT_CLASS(TLoopHolder)
RTL_PUBLISHED(TLoopHolder) { P.Property("Loop", &TLoopHolder::GetLoop); }

std::vector<String> Lines(const TStrings& List) {
  std::vector<String> lines;
  for (Integer i = 0; i < List.GetCount(); ++i) lines.push_back(List.Get(i));
  return lines;
}

// A form that owns a shelf with two string lists, a memo with one, a string list provider and the
// data list under test. The number of lists matters: the shelf leaves a choice of paths, the memo
// does not. FForm has to stay the first member, because the initializers after it pass it as
// owner. A test may delete a component itself; the form then no longer owns it.
class DataList : public ::testing::Test {
 protected:
  DataList() {
    FForm->SetName("MainForm");
    FShelf->SetName("Shelf");
    FShelf->GetItems()->SetCommaText("apple,pear");
    FShelf->GetSettings()->GetRecent()->SetCommaText("one,two,three");
    FMemo->SetName("Notes");
    FMemo->GetLines()->SetCommaText("first,second");
  }

  // The paths the data list offers for its present provider and component, in the order it offers
  // them.
  std::vector<String> Candidates() {
    TStringList names;
    FList->GetListPropNames(&names);
    return Lines(names);
  }

  std::unique_ptr<TForm> FForm = std::make_unique<TForm>(nullptr);
  TShelf* FShelf = new TShelf(FForm.get());
  TMemo* FMemo = new TMemo(FForm.get());
  TWexStringListProvider* FLines = new TWexStringListProvider(FForm.get());
  TWexDataList* FList = new TWexDataList(FForm.get());
};

TEST_F(DataList, AFormWithTheComponentsProviderShowsWhatItOwns) {
  auto* provider = new TWexComponentsProvider(FForm.get());
  FList->SetDataProvider(provider);
  // With a component and no path, the instance is the component itself, here the form.
  FList->SetListComponent(FForm.get());
  EXPECT_EQ(FList->GetListClassName(), "TForm");
  EXPECT_EQ(FList->GetListPropName(), "");
  FList->Open();
  // The form owns five components: the four of the fixture, then the provider made in this test.
  // The last three have no names.
  EXPECT_EQ(Column(*FList, "Name"),
            (std::vector<String>{"Shelf", "Notes", "", "", ""}));  // the unnamed provider, list
}

TEST_F(DataList, APathReachesTheListOfAProperty) {
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FShelf);
  FList->SetListPropName("Items");
  EXPECT_EQ(FList->GetListClassName(), "TStringList");
  FList->Open();
  EXPECT_EQ(Column(*FList, "_Item"), (std::vector<String>{"apple", "pear"}));
  // The path cannot be changed while the dataset is open, so it is closed first. The second path
  // takes two steps: Settings gives the plain object, Recent its list.
  FList->Close();
  FList->SetListPropName("Settings.Recent");
  FList->Open();
  EXPECT_EQ(Column(*FList, "_Item"), (std::vector<String>{"one", "two", "three"}));
}

TEST_F(DataList, APathThatDoesNotResolveIsClearedWithoutAnError) {
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FShelf);
  // Each path fails in its own way: an unknown name, a value that is no object, an unknown name
  // one step down, a step through an integer, a property holding null, a collection where the
  // provider needs strings, and a step through an unassigned component.
  for (const char* path : {"Nothing", "Count", "Settings.Nothing", "Count.Items", "Settings.Empty",
                           "Boxes", "Neighbour.Items"}) {
    SCOPED_TRACE(path);
    FList->SetListPropName(path);
    // Assigning such a path throws nothing, so the emptied property is the sign that it was
    // refused; instance and class name are empty with it.
    EXPECT_EQ(FList->GetListPropName(), "");
    EXPECT_EQ(FList->GetDataInstance(), nullptr);
    EXPECT_EQ(FList->GetListClassName(), "");
  }
}

TEST_F(DataList, TheFieldsOfADataSetComeThroughTheRegisteredListProperty) {
  auto* orders = new TWexData(FForm.get());
  orders->GetFieldDefs()->Add("ID", ftInteger);
  orders->GetFieldDefs()->Add("Customer", ftString, 20);
  // Opening makes the field objects from the definitions, and those fields are the rows read
  // below.
  orders->Open();
  FList->SetDataProvider(new TWexFieldsProvider(FForm.get()));
  FList->SetListComponent(orders);
  FList->SetListPropName("fields");  // registered names ignore case
  FList->Open();
  EXPECT_EQ(Column(*FList, "FieldName"), (std::vector<String>{"ID", "Customer"}));
}

TEST_F(DataList, TheCandidatesAreTheAssignedListsAndTheRegisteredProperties) {
  FList->SetDataProvider(FLines);
  // The string list provider limits the offer to lists it can show: Boxes drops out for its class,
  // and Settings.Empty because it holds null.
  FList->SetListComponent(FShelf);
  // Boxes is a collection and Neighbour a component: neither is walked into.
  EXPECT_EQ(Candidates(), (std::vector<String>{"Items", "Settings.Recent"}));
  FList->SetDataProvider(nullptr);
  // Once assigned, the neighbour is offered itself, but its own list is not: Neighbour.Lines is
  // missing below because the walk does not enter components.
  FShelf->FNeighbour = FMemo;
  // Without a provider every assigned object property, then every registered one.
  EXPECT_EQ(Candidates(), (std::vector<String>{"Boxes", "Items", "Neighbour", "Settings",
                                               "Settings.Recent", "Owner"}));
}

// An object met again on the way is not walked again: the walk ends, and each path is offered once.
TEST_F(DataList, TheCandidateWalkEndsAtAnObjectThatHoldsItself) {
  auto* holder = new TLoopHolder(FForm.get());
  // The loop's Next is the loop itself, so a walk that did not remember visited objects would
  // never end.
  holder->GetLoop()->FNext = holder->GetLoop();
  FList->SetDataProvider(FLines);
  FList->SetListComponent(holder);
  EXPECT_EQ(Candidates(), (std::vector<String>{"Loop.Tags"}));
  // Resolving follows just the steps written in the path, so it needs no such memory: Loop, Next
  // and Next again are all the same object, and Tags is its list.
  FList->SetListPropName("Loop.Next.Next.Tags");  // a path through the loop still resolves
  EXPECT_EQ(FList->GetDataInstance(), holder->GetLoop()->GetTags());
}

TEST_F(DataList, TheDesignerFillsInTheOnePossiblePath) {
  // Designing has to be on before the component is set, because the path is filled in as part of
  // that assignment.
  FList->SetDesigning(true);
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FMemo);
  // The memo has a single string list, so Lines is the one candidate.
  EXPECT_EQ(FList->GetListPropName(), "Lines");
  FList->Open();
  EXPECT_EQ(Column(*FList, "_Item"), (std::vector<String>{"first", "second"}));
  // An open dataset refuses another component. The shelf has no Lines and offers both Items and
  // Settings.Recent, so the old path goes and none takes its place.
  FList->Close();
  // Two candidates: nothing is chosen.
  FList->SetListComponent(FShelf);
  EXPECT_EQ(FList->GetListPropName(), "");
  EXPECT_EQ(FList->GetDataInstance(), nullptr);
}

TEST_F(DataList, OutsideTheDesignerNothingIsFilledIn) {
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FMemo);
  // The same provider and component as in the designer's case, yet the path stays empty and no
  // list is found: a running application has to name it.
  EXPECT_EQ(FList->GetListPropName(), "");
  EXPECT_EQ(FList->GetDataInstance(), nullptr);
}

TEST_F(DataList, TheDesignerClearsThePathWithoutAProvider) {
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FShelf);
  FList->SetListPropName("Items");
  // The path is set before designing starts, so its loss can be traced to the provider being taken
  // away.
  FList->SetDesigning(true);
  FList->SetDataProvider(nullptr);
  EXPECT_EQ(FList->GetListPropName(), "");
}

TEST_F(DataList, AnOpenDataSetRefusesAnotherComponentOrPath) {
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FShelf);
  FList->SetListPropName("Items");
  FList->Open();
  // Both setters refuse with this same message, and they do so before changing anything:
  // component, path and open state are checked to be as before.
  const char* open = "Cannot perform this operation on an open dataset";
  EXPECT_THROW_MSG(FList->SetListComponent(FMemo), EDatabaseError, open);
  EXPECT_THROW_MSG(FList->SetListPropName("Settings.Recent"), EDatabaseError, open);
  EXPECT_EQ(FList->GetListComponent(), FShelf);
  EXPECT_EQ(FList->GetListPropName(), "Items");
  EXPECT_TRUE(FList->GetActive());
}

TEST_F(DataList, FreeingTheComponentLeavesNeitherComponentNorInstance) {
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FShelf);
  FList->SetListPropName("Items");
  FList->Open();
  // The shelf frees its string list along with itself, so the open dataset would be left reading
  // freed memory. It has to close and drop both pointers when told that the component goes.
  delete FShelf;
  EXPECT_EQ(FList->GetListComponent(), nullptr);
  EXPECT_EQ(FList->GetDataInstance(), nullptr);
  EXPECT_FALSE(FList->GetActive());
}

TEST_F(DataList, ANestedDataListForgetsItsComponentAndPath) {
  auto* parent = new TWexDataSet(FForm.get());  // takes object-backed nested datasets
  parent->GetFieldDefs()->Add("Lines", ftDataSet);
  parent->Open();
  FList->SetDataProvider(FLines);
  FList->SetListComponent(FShelf);
  FList->SetListPropName("Items");
  auto* field = static_cast<TDataSetField*>(parent->FieldByName("Lines"));
  // A nested dataset gets its instance from the field of its parent, so a component and path of
  // its own no longer apply and are cleared.
  FList->SetDataSetField(field);
  EXPECT_EQ(FList->GetListComponent(), nullptr);
  EXPECT_EQ(FList->GetListPropName(), "");
  EXPECT_EQ(field->GetNestedDataSet(), FList);
  // The field is freed with its parent, while the data list belongs to the form and lives on; it
  // must not keep the pointer to the field.
  delete parent;
  EXPECT_EQ(FList->GetDataSetField(), nullptr);
}

// Read back, the references are fixed up after every property is read, in any order; each
// re-derives the instance, and the path read before the component is kept.
TEST(DataListForm, ComponentAndPathAreWrittenAndReadBack) {
  TForm root(nullptr);
  root.SetName("NoteForm");
  auto* memo = new TMemo(&root);
  memo->SetName("Note");
  memo->SetParent(&root);
  memo->GetLines()->SetCommaText("a,b");
  auto* provider = new TWexStringListProvider(&root);
  // The provider bears the same name as the memo's property. In the form text they still differ:
  // the reference is written as a bare name, the path as a quoted string.
  provider->SetName("Lines");
  auto* list = new TWexDataList(&root);
  list->SetName("NoteLines");
  list->SetDataProvider(provider);
  list->SetListComponent(memo);
  list->SetListPropName("Lines");
  const String form = wextest::WriteForm(root);
  EXPECT_NE(form.find("    DataProvider = Lines\r\n"), String::npos) << form;
  EXPECT_NE(form.find("    ListComponent = Note\r\n    ListPropName = 'Lines'\r\n"), String::npos)
      << form;
  // The class name is derived from the instance, so it is not part of the form text.
  EXPECT_EQ(form.find("ListClassName"), String::npos);

  // A second form with components of its own: the list read back must find the new memo's lines,
  // not those of the memo that was written.
  TForm read(nullptr);
  wextest::ReadForm(form, read);
  auto* readList = static_cast<TWexDataList*>(read.FindComponent("NoteLines"));
  auto* readMemo = static_cast<TMemo*>(read.FindComponent("Note"));
  ASSERT_NE(readList, nullptr);
  EXPECT_EQ(readList->GetListComponent(), readMemo);
  EXPECT_EQ(readList->GetListPropName(), "Lines");
  EXPECT_EQ(readList->GetDataInstance(), readMemo->GetLines());
}

// What a form file's Loaded does for a data list without a list found.
class TLoadedDataList : public TWexDataList {
 public:
  using TWexDataList::InitInstance;
  using TWexDataList::TWexDataList;
};

TEST_F(DataList, TheApplicationMayHandTheInstanceAtLoadAsAnObject) {
  TLoadedDataList list(nullptr);
  list.SetDataProvider(FLines);
  TStringList lines;
  lines.Add("given");
  // Starts as a class other than the expected null, so the check after InitInstance also proves
  // that the handler ran.
  TClass offered = TObject::StaticClass();
  // No component or path is set, so the handler is offered a null instance. Both parameters are
  // references, and what it stores in Instance becomes the dataset's list.
  list.SetOnInitInstance([&](TDataSet* DataSet, TObject*& Instance, TClass& ItemClass) {
    EXPECT_EQ(DataSet, &list);
    EXPECT_EQ(Instance, nullptr);
    offered = ItemClass;
    Instance = &lines;
  });
  list.InitInstance();
  EXPECT_EQ(offered, nullptr);  // the provider's item class
  EXPECT_EQ(list.GetDataInstance(), &lines);
  list.Open();
  EXPECT_EQ(list.FieldByName("_Item")->GetAsString(), "given");
}

TEST_F(DataList, WithoutATypedHandlerTheUntypedOneIsAsked) {
  TLoadedDataList list(nullptr);
  list.SetDataProvider(FLines);
  TStringList lines;
  // The data list's own SetOnInitInstance, whose handler takes a TObject pointer, hides the
  // inherited one, so the base class has to be named to reach the handler that takes a
  // TDataInstance.
  list.TWexCustomDataSet::SetOnInitInstance(
      [&](TDataSet*, TDataInstance& Instance, TClass&) { Instance = &lines; });
  list.InitInstance();
  EXPECT_EQ(list.GetDataInstance(), &lines);
}

TEST_F(DataList, TheDataListTakesOnlyListProviders) {
  EXPECT_EQ(FList->GetDataProvider(), nullptr);
  FList->SetDataProvider(FLines);
  EXPECT_EQ(FList->GetDataProvider(), FLines);
}

}  // namespace
}  // namespace list_test
