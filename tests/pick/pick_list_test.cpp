// TWexPickList: the list it shows (made on first use, or the application's), the field layout and
// its setters, the rows answered from and written to the lines, and what opening does with the
// lines when the packet or a file holds rows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/data/wex_data_packet.h"
#include "core/pick/wex_pick_list.h"
#include "core/pick/wex_pick_text.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/messages.h"
#include "string_lines.h"
#include "testing/expect_throw.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::Lines;
using wextest::SetLines;
using TLines = std::vector<String>;

// Reads the current row, so the result depends on where the dataset stands.
String Item(TDataSet& DataSet) { return DataSet.FieldByName("Item")->GetAsString(); }

// Every row's item, from the first to the last.
TLines Walk(TDataSet& DataSet) {
  // Moves the dataset and leaves it at the end, so a test that goes on must choose its row again.
  // An empty dataset is at its end from the start and gives no items.
  TLines items;
  for (DataSet.First(); !DataSet.GetEof(); DataSet.Next()) items.push_back(Item(DataSet));
  return items;
}

TEST(TWexPickList, ANewOneHasOneItemFieldAndTheInternalListTakesWhatIsPosted) {
  TWexPickList pick(nullptr);
  pick.Open();
  // The definition was not added by the test: opening makes it from the layout's defaults, the
  // name "Item" and the size 20.
  ASSERT_EQ(pick.GetFieldDefs()->GetCount(), 1);
  const TFieldDef* def = pick.GetFieldDefs()->GetFieldDef(0);
  EXPECT_EQ(def->GetName(), "Item");
  EXPECT_EQ(def->GetDataType(), ftString);
  EXPECT_EQ(def->GetSize(), 20);
  EXPECT_EQ(pick.GetRecordCount(), 0);
  pick.Append();
  pick.FieldByName("Item")->SetAsString("abc");
  pick.Post();
  EXPECT_EQ(Lines(*pick.GetListInstance()), TLines{"abc"});
  EXPECT_EQ(pick.GetListInstance()->GetDelimiter(), WideChar(27));
}

TEST(TWexPickList, RowsAreTheLinesOfTheApplicationsList) {
  TStringList list;
  SetLines(list, {"one", "two", "three"});
  {
    // The dataset lives in an inner block, so that the list can be checked once more after its
    // destruction.
    TWexPickList pick(nullptr);
    pick.SetListInstance(&list);
    pick.Open();
    EXPECT_EQ(pick.GetRecordCount(), 3);
    EXPECT_EQ(Walk(pick), (TLines{"one", "two", "three"}));
    pick.SetRecNo(2);
    pick.Edit();
    pick.FieldByName("Item")->SetAsString("TWO");
    pick.Post();
    EXPECT_EQ(Lines(list), (TLines{"one", "TWO", "three"}));
    // The new row goes before the current one, "TWO", and so becomes the second line. Last and
    // Delete then remove "three", not the new line.
    pick.Insert();
    pick.FieldByName("Item")->SetAsString("one and a half");
    pick.Post();
    pick.Last();
    pick.Delete();
    EXPECT_EQ(Lines(list), (TLines{"one", "one and a half", "TWO"}));
    pick.Append();
    pick.FieldByName("Item")->Clear();  // Null makes an empty line
    pick.Post();
    EXPECT_EQ(Lines(list), (TLines{"one", "one and a half", "TWO", ""}));
  }
  // The dataset is gone; the application's list is as the dataset left it.
  EXPECT_EQ(Lines(list), (TLines{"one", "one and a half", "TWO", ""}));
}

TEST(TWexPickList, TheInternalListIsMadeOnFirstUseAndFreedWhenAnotherIsHandedOver) {
  TWexPickList pick(nullptr);
  TStrings* internal = pick.GetListInstance();
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(pick.GetListInstance(), internal);
  internal->Add("kept");
  // If the same pointer were treated as a new list, the dataset would free the list it is being
  // given; the line "kept" shows that it does not.
  pick.SetListInstance(internal);  // the list held already: nothing changes
  EXPECT_EQ(pick.GetListInstance(), internal);
  EXPECT_EQ(Lines(*pick.GetListInstance()), TLines{"kept"});

  TStringList own;
  // Handing over another list frees the internal one, so the pointer taken above must not be used
  // from here on.
  pick.SetListInstance(&own);
  EXPECT_EQ(pick.GetListInstance(), &own);
  pick.SetListInstance(nullptr);  // forgets the application's list; a fresh one comes next
  TStrings* fresh = pick.GetListInstance();
  EXPECT_NE(fresh, &own);
  EXPECT_EQ(fresh->GetCount(), 0);
  // The next request makes a new list, so a caller can rely on getting an empty list and not null.
  pick.FreeListInstance();
  EXPECT_EQ(pick.GetListInstance()->GetCount(), 0);
}

TEST(TWexPickList, LayoutSettersPutBackTheirDefaultsForEmptyAndNonPositiveValues) {
  // TWexPickText has both the list and the text properties, so one dataset serves every case. The
  // cases run in order on it and each leaves its value behind: the last ones to touch them leave
  // "Colour", 7, "Text" and 12, which the open at the end shows in the definitions.
  TWexPickText pick(nullptr);
  const struct {
    const char* Name;
    std::function<void()> Set;
    std::function<Variant()> Get;
    Variant Expected;
  } cases[] = {
      {"ListFieldName empty", [&] { pick.SetListFieldName(""); },
       [&] { return Variant(pick.GetListFieldName()); }, "Item"},
      {"ListFieldName", [&] { pick.SetListFieldName("Colour"); },
       [&] { return Variant(pick.GetListFieldName()); }, "Colour"},
      {"ListFieldSize 0", [&] { pick.SetListFieldSize(0); },
       [&] { return Variant(pick.GetListFieldSize()); }, 20},
      {"ListFieldSize -5", [&] { pick.SetListFieldSize(-5); },
       [&] { return Variant(pick.GetListFieldSize()); }, 20},
      {"ListFieldSize 7", [&] { pick.SetListFieldSize(7); },
       [&] { return Variant(pick.GetListFieldSize()); }, 7},
      {"TextFieldName empty", [&] { pick.SetTextFieldName(""); },
       [&] { return Variant(pick.GetTextFieldName()); }, "Text"},
      {"TextFieldSize 0", [&] { pick.SetTextFieldSize(0); },
       [&] { return Variant(pick.GetTextFieldSize()); }, 80},
      {"TextFieldSize 12", [&] { pick.SetTextFieldSize(12); },
       [&] { return Variant(pick.GetTextFieldSize()); }, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A planted definition makes the clearing visible. It is expected even where the setter ends
    // at the value already held, as with the empty name in the first case.
    pick.GetFieldDefs()->Add("Stale", ftInteger);
    c.Set();
    EXPECT_TRUE(c.Get() == c.Expected);
    EXPECT_EQ(pick.GetFieldDefs()->GetCount(), 0);  // cleared: the next open makes them anew
  }
  pick.Open();
  ASSERT_EQ(pick.GetFieldDefs()->GetCount(), 2);
  EXPECT_EQ(pick.GetFieldDefs()->GetFieldDef(0)->GetName(), "Colour");
  EXPECT_EQ(pick.GetFieldDefs()->GetFieldDef(0)->GetSize(), 7);
  EXPECT_EQ(pick.GetFieldDefs()->GetFieldDef(1)->GetName(), "Text");
  EXPECT_EQ(pick.GetFieldDefs()->GetFieldDef(1)->GetSize(), 12);
}

TEST(TWexPickList, AnOpenDataSetRefusesAnotherListOrLayout) {
  TWexPickText pick(nullptr);
  // The name is needed for the message, which begins with "Pick: ".
  pick.SetName("Pick");
  // Taken before opening, to show afterwards that the refused calls left the same list in place.
  TStrings* list = pick.GetListInstance();
  pick.Open();
  TStringList other;
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"ListInstance", [&] { pick.SetListInstance(&other); }},
      {"ListInstance nil", [&] { pick.SetListInstance(nullptr); }},
      {"ListFieldName", [&] { pick.SetListFieldName("Colour"); }},
      {"ListFieldSize", [&] { pick.SetListFieldSize(5); }},
      {"TextFieldName", [&] { pick.SetTextFieldName("Hex"); }},
      {"TextFieldSize", [&] { pick.SetTextFieldSize(5); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW_MSG(c.Change(), EDatabaseError, String("Pick: ") + SDataSetOpen);
  }
  // A setter must refuse before it changes anything: the list, the four layout values and both
  // definitions are as they were.
  EXPECT_EQ(pick.GetListInstance(), list);
  EXPECT_EQ(pick.GetListFieldName(), "Item");
  EXPECT_EQ(pick.GetListFieldSize(), 20);
  EXPECT_EQ(pick.GetTextFieldName(), "Text");
  EXPECT_EQ(pick.GetTextFieldSize(), 80);
  EXPECT_EQ(pick.GetFieldDefs()->GetCount(), 2);
}

TEST(TWexPickList, ALineGoneBehindTheDataSetsBackIsTheListsIndexError) {
  TStringList list;
  SetLines(list, {"one", "two"});
  TWexPickList pick(nullptr);
  pick.SetListInstance(&list);
  pick.Open();
  list.Clear();
  pick.Next();
  EXPECT_THROW_MSG(Item(pick), EListError, "List index out of bounds (1)");
}

TEST(TWexPickList, CanAlwaysReadAndStoreRows) {
  TWexPickList pick(nullptr);
  EXPECT_TRUE(pick.GetDataReaded());
  EXPECT_TRUE(pick.GetDataStored());
}

// Each open deletes the lines and loads the packet's, if it holds any; an empty packet leaves
// the application's lines alone.
TEST(TWexPickList, OpeningReplacesTheLinesWithThePacketsOnlyWhenItHoldsSome) {
  TStringList list;
  SetLines(list, {"kept", "as well"});
  TWexPickList pick(nullptr);
  pick.SetListInstance(&list);
  pick.Open();
  // The packet is empty at this first open, so the lines of the application stay and become the
  // rows.
  EXPECT_EQ(Walk(pick), (TLines{"kept", "as well"}));
  pick.Close();

  // The first line of the packet names the field and the others are rows, so three lines here make
  // two rows.
  SetLines(*pick.GetDataPacket(), {"Item", "from", "the packet"});
  pick.Open();
  EXPECT_EQ(Lines(list), (TLines{"from", "the packet"}));
  EXPECT_EQ(Walk(pick), (TLines{"from", "the packet"}));
  pick.Edit();
  pick.FieldByName("Item")->SetAsString("edited");
  // The post changes the line in the list and not the packet, so the next open loads "from" again
  // in place of "edited".
  pick.Post();
  pick.Close();
  pick.Open();  // the packet is where the rows live: the edit is gone
  EXPECT_EQ(Lines(list), (TLines{"from", "the packet"}));
}

}  // namespace
