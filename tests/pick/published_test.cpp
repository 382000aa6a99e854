// What the pick lists publish, as the reflection facility and form files see it, and their rows
// carried between runs by the packet in a form file or by a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/wex_data_packet.h"
#include "core/pick/wex_pick_list.h"
#include "core/pick/wex_pick_text.h"
#include "form_text.h"
#include "rtl/db/field.h"
#include "rtl/typinfo/typinfo.h"
#include "string_lines.h"
#include "temp_folder.h"

namespace {

using namespace rtl;
using namespace wex;
using wextest::Lines;
using wextest::SetLines;
using TLines = std::vector<String>;

std::string PublishedNames(TClass Class) {
  std::string names;
  for (PPropInfo p : GetPropList(Class)) names += (names.empty() ? "" : " ") + p->Name();
  return names;
}

constexpr char PickListNames[] =
    "Name Tag ListFieldName ListFieldSize "
    "Active AutoCalcFields DataAssign DataFormat DataPacket DataStorage DetailFields "
    "DefaultWidth FileName Filtered IndexFieldNames MasterFields MasterSource ObjectView ReadOnly "
    "AfterCancel AfterClose AfterDelete AfterEdit AfterInsert AfterOpen AfterPost AfterRefresh "
    "AfterScroll BeforeCancel BeforeClose BeforeDelete BeforeEdit BeforeInsert BeforeOpen "
    "BeforePost BeforeRefresh BeforeScroll OnCalcFields OnDeleteError OnEditError "
    "OnFilterRecord OnNewRecord OnPostError";

TEST(TWexPickPublished, TheLayoutFirstThenTheDataSetsPropertiesAndTheFrameworksEvents) {
  EXPECT_EQ(PublishedNames(TWexPickList::StaticClass()), PickListNames);
  EXPECT_EQ(PublishedNames(TWexPickText::StaticClass()),
            std::string(PickListNames) + " TextFieldName TextFieldSize");
  EXPECT_EQ(FindClass("TWexPickList"), TWexPickList::StaticClass());
  EXPECT_EQ(FindClass("TWexPickText"), TWexPickText::StaticClass());
}

// A new pick list writes nothing of its own to a form file; each layout property is written
// once it differs from its default.
TEST(TWexPickPublished, TheLayoutIsStoredOnlyWhereItDiffersFromItsDefault) {
  TWexPickText pick(nullptr);
  pick.SetName("Codes");
  const String plain = wextest::WriteForm(pick);
  for (const char* name : {"ListFieldName", "ListFieldSize", "TextFieldName", "TextFieldSize"}) {
    EXPECT_EQ(plain.find(name), String::npos) << plain;
  }
  pick.SetListFieldName("Code");
  pick.SetListFieldSize(2);
  pick.SetTextFieldName("Country");
  pick.SetTextFieldSize(40);
  const String form = wextest::WriteForm(pick);
  for (const char* line : {"ListFieldName = 'Code'", "ListFieldSize = 2",
                           "TextFieldName = 'Country'", "TextFieldSize = 40"}) {
    EXPECT_NE(form.find(line), String::npos) << form;
  }
  TWexPickText read(nullptr);
  wextest::ReadForm(form, read);
  EXPECT_EQ(read.GetListFieldName(), "Code");
  EXPECT_EQ(read.GetListFieldSize(), 2);
  EXPECT_EQ(read.GetTextFieldName(), "Country");
  EXPECT_EQ(read.GetTextFieldSize(), 40);
}

// The rows of an internal list live in the packet between runs: saved into it, stored in the
// form file, and loaded into the fresh list when the form's dataset opens.
TEST(TWexPickPublished, ThePacketInAFormFileCarriesTheRowsOfAnInternalList) {
  for (TWexDataStorage storage : {dsStrings, dsStorage}) {
    SCOPED_TRACE(storage == dsStrings ? "dsStrings" : "dsStorage");
    TWexPickText written(nullptr);
    written.SetName("Codes");
    written.SetDataStorage(storage);
    SetLines(*written.GetListInstance(), {"DE\x1bGermany", "CH\x1bSwitzerland, Confederation", "XX",
                                          "\x1b'quoted'", "a\033b\033c"});
    written.Open();
    written.SaveToDataPacket(&written);  // the packet captures the rows
    const String form = wextest::WriteForm(written);

    TWexPickText read(nullptr);
    wextest::ReadForm(form, read);
    read.Open();
    EXPECT_EQ(Lines(*read.GetListInstance()),
              (TLines{"DE\x1bGermany", "CH\x1bSwitzerland, Confederation", "XX\x1b", "\x1b'quoted'",
                      "a\033b\033c"}));
  }
}

// A file-backed pick list reads its file on every open and writes it back on close, also when
// it is destroyed open: its own parting of the lines writes both columns.
TEST(TWexPickPublished, AFileCarriesTheRowsAndTheDestructorSavesThem) {
  wextest::TTempFolder folder;
  const String file = folder.Path("codes.csv");
  wextest::WriteFileBytes(file, "Item,Text\r\nDE,Germany\r\nFR,\"France, la\"\r\n");
  {
    TWexPickText pick(nullptr);
    pick.SetFileName(file);
    pick.Open();
    EXPECT_EQ(Lines(*pick.GetListInstance()), (TLines{"DE\x1bGermany",
                                                      "FR\x1b"
                                                      "France, la"}));
    pick.Last();
    pick.Edit();
    pick.FieldByName("Text")->SetAsString("France");
    pick.Post();
  }
  EXPECT_EQ(wextest::ReadFileBytes(file), "Item,Text\r\nDE,Germany\r\nFR,France\r\n");
}

}  // namespace
