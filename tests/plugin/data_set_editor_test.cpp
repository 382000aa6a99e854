// The dataset editor of the package: its verbs after the host's, their enabling, the file
// dialogs and the folder they remember, and the fields designer it hands the host.
#include "design/data_set_editor.h"

#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "rtl/db/fields.h"
#include "rtl/ui/form_actions.h"
#include "temp_folder.h"

namespace {

using namespace rtl;
using plugintest::PluginTest;
using wex::TWexDataSetEditor;
using wextest::Lines;

class DataSetEditorTest : public PluginTest {
 protected:
  // Sets Orders up as a dataset fed by events, which the enabling test needs as the case between
  // closed and storing.
  DataSetEditorTest() {
    // The folder is kept outside the editor and outlives it, so one left by an earlier test would
    // show up as InitialDir.
    wex::SetFileDialogFolder(String());
    // Orders gives two rows and stores none.
    Orders->GetFieldDefs()->Add("ID", ftInteger);
    Orders->GetFieldDefs()->Add("Name", ftString, 20);
    Orders->SetOnCountRecords([](TDataSet*, Integer& Count) { Count = 2; });
    // Index counts from 0: row 0 has ID 1 and row 1 has ID 2, while Name is "Order" in both.
    Orders->SetOnGetFieldData([](TDataSet*, Integer Index, TField* Field, Variant& Data) {
      Data = Field->GetFieldName() == "ID" ? Variant(Index + 1) : Variant(String("Order"));
    });
  }

  // Which of verbs 2 to 6 the editor enables for DataSet.
  static std::vector<bool> Enabled(TWexDataSetEditor& Editor) {
    // Element 0 stands for verb 2 and element 4 for verb 6: clear packet, assign packet, assign
    // dataset, load, save.
    std::vector<bool> enabled;
    for (Integer i = 2; i <= 6; ++i) {
      // A new item starts enabled, so a false in the result means that PrepareItem disabled it.
      TInterfacePtr<plugintest::TMenuItem> item(new plugintest::TMenuItem);
      Editor.PrepareItem(i, item.Get());
      enabled.push_back(item->GetEnabled());
    }
    return enabled;
  }

  wextest::TTempFolder Folder;
};

TEST_F(DataSetEditorTest, ItsVerbsComeBeforeTheHostsOwnWhichFollowOneToOne) {
  TWexDataSetEditor editor(Target, Designer.Get());
  ASSERT_EQ(editor.GetVerbCount(), 8);
  std::vector<String> verbs;
  for (Integer i = 0; i < editor.GetVerbCount(); ++i) verbs.push_back(editor.GetVerb(i));
  EXPECT_EQ(verbs,
            (std::vector<String>{"Wexbase Components", "-", "Clear &DataPacket",
                                 "Assign Data&Packet...", "&Assign DataSet...",
                                 "&Load from File...", "&Save to File...", "Fields &Editor..."}));
  String caption;
  Script.AnswerShowModal([&](TCustomForm& Dialog) {
    caption = Dialog.GetCaption();
    return mrOk;
  });
  // Verbs 0 to 6 are the editor's own, so 7 is the first one passed on to the host's editor.
  editor.ExecuteVerb(7);
  EXPECT_EQ(caption, "Form1.Data1 Fields");
}

TEST_F(DataSetEditorTest, EnablesEachVerbByTheDatasetsState) {
  struct TCase {
    const char* Name;
    // Runs just before the editor is made for its case. The changes add up: Orders first gains a
    // field and is then opened, and Target later gains a packet line, so the cases cannot be
    // reordered freely.
    std::function<TComponent*()> Prepare;
    std::vector<bool> Enabled;  // verbs 2 to 6
  };
  const TCase cases[] = {
      {"closed, without fields", [&] { return Orders; }, {false, false, false, false, false}},
      {"closed, with a persistent field",
       [&] {
         // A persistent field is enough to enable assigning the packet while the dataset is still
         // closed.
         Orders->GetFieldDefs()->GetFieldDef(0)->CreateField(Orders);
         return Orders;
       },
       {false, true, false, false, false}},
      {"open, reads but does not store",
       [&] {
         // Opening adds saving. Loading and assigning to the dataset stay disabled, since Orders
         // has no way to store rows.
         Orders->Open();
         return Orders;
       },
       {false, true, false, false, true}},
      {"open, stores", [&] { return Target; }, {false, true, true, true, true}},
      {"a packet of one line",
       [&] {
         // Clearing the packet depends on its content: one line is enough to enable it.
         Target->GetDataPacket()->Add("Red");
         return Target;
       },
       {true, true, true, true, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWexDataSetEditor editor(c.Prepare(), Designer.Get());
    EXPECT_EQ(Enabled(editor), c.Enabled);
  }
}

TEST_F(DataSetEditorTest, SaveAndLoadAskForTextFilesAndOpenWhereTheLastFileWasChosen) {
  const String file = Folder.Path("colours.txt");
  // The lines go straight into the list, past the dataset, which is already open; Refresh lets it
  // take them up before the save.
  wextest::SetLines(*Target->GetListInstance(), {"Red", "Green"});
  Target->Refresh();
  std::vector<TFileDialogParams> asked;
  auto answer = [&](const TFileDialogParams& Params) -> std::optional<String> {
    asked.push_back(Params);
    return file;
  };
  Script.AnswerSaveFile(answer);
  Script.AnswerOpenFile(answer);
  TWexDataSetEditor editor(Target, Designer.Get());
  editor.ExecuteVerb(6);
  // Without emptying the target, the check after the load would pass on the rows that were there
  // before.
  Target->ClearDataSet();
  editor.ExecuteVerb(5);
  EXPECT_EQ(Lines(*Target->GetListInstance()), (std::vector<String>{"Red", "Green"}));
  ASSERT_EQ(asked.size(), 2u);
  for (const TFileDialogParams& params : asked) {
    EXPECT_EQ(params.DefaultExt, "txt");
    EXPECT_EQ(params.Filter,
              "Text files (*.txt)|*.txt|CSV files (*.csv)|*.csv|All files (*.*)|*.*");
  }
  // Saving asks before it overwrites; loading instead demands that the file exists.
  EXPECT_EQ(asked[0].Options, (TOpenOptions{ofOverwritePrompt, ofPathMustExist}));
  EXPECT_EQ(asked[0].InitialDir, "");
  EXPECT_EQ(asked[1].Options, (TOpenOptions{ofPathMustExist, ofFileMustExist}));
  // The save remembered the folder of its file, and the load dialog starts there.
  EXPECT_EQ(asked[1].InitialDir, Folder.Path(""));
  EXPECT_TRUE(Designer->GetModified());
}

TEST_F(DataSetEditorTest, AFailingLoadReachesTheCallerRemembersTheFolderAndMarksNothing) {
  const String missing = Folder.Path("missing.txt");
  // The script hands over the name without the file-must-exist check of a real dialog, so the
  // failure comes from the load itself.
  Script.AnswerOpenFile(missing);
  TWexDataSetEditor editor(Target, Designer.Get());
  EXPECT_ANY_THROW(editor.ExecuteVerb(5));
  // The order inside the verb shows here: the folder is remembered before the load is tried, while
  // the form is marked after it has succeeded.
  EXPECT_FALSE(Designer->GetModified());
  EXPECT_EQ(wex::GetFileDialogFolder(), Folder.Path(""));
}

TEST_F(DataSetEditorTest, EveryActionMarksTheFormModifiedAlsoWhenItsDialogIsCancelled) {
  Target->GetDataPacket()->Add("Red");
  for (Integer verb = 2; verb <= 6; ++verb) {
    SCOPED_TRACE(verb);
    // Reset in each pass, or the mark set by one verb would hide that the next sets none.
    Designer->SetModified(false);
    // Verbs 3 and 4 open the assign dialog, 5 and 6 a file dialog; verb 2 works without one and
    // needs no answer.
    if (verb == 3 || verb == 4) Script.CancelShowModal();
    if (verb == 5) Script.CancelOpenFile();
    if (verb == 6) Script.CancelSaveFile();
    TWexDataSetEditor(Target, Designer.Get()).ExecuteVerb(verb);
    EXPECT_TRUE(Designer->GetModified());
  }
  EXPECT_EQ(Target->GetDataPacket()->GetCount(), 0);  // cleared by verb 2
  EXPECT_EQ(Script.GetPendingCount(), 0);
}

TEST_F(DataSetEditorTest, TheAboutVerbShowsTheProductAndItsVersion) {
  std::vector<String> texts;
  Script.AnswerShowModal([&](TCustomForm& Dialog) {
    // The captions are copied while the dialog is up, before OK closes it.
    texts = {Dialog.GetCaption(),
             dynamic_cast<TControl&>(*Dialog.FindComponent("ProductLabel")).GetCaption(),
             dynamic_cast<TControl&>(*Dialog.FindComponent("VersionLabel")).GetCaption()};
    TFormActions(Dialog).Press("OKButton");
    return Dialog.GetModalResult();
  });
  TWexDataSetEditor(Target, Designer.Get()).ExecuteVerb(0);
  Application()->ProcessMessages();
  EXPECT_EQ(texts, (std::vector<String>{"About Wexbase Components", "Wexbase Components",
                                        "Version 3.1, build 3.27"}));
}

TEST_F(DataSetEditorTest, FieldsMadeInTheFieldsDesignerServeTheDatasetOnceOpen) {
  Script.AnswerShowModal({"press AddAllButton", "press CloseButton"});
  TWexDataSetEditor(Orders, Designer.Get()).Edit();
  ASSERT_EQ(Orders->GetFields()->GetCount(), 2);
  // The designer names a field component after the dataset and the field: "Orders" + "Name".
  EXPECT_EQ(Orders->GetFields()->GetField(1)->GetName(), "OrdersName");
  // Opened after the fields were made, so the persistent fields are the ones that serve the data;
  // the value comes from the event set in the constructor.
  Orders->Open();
  EXPECT_EQ(Orders->FieldByName("Name")->GetAsString(), "Order");
  EXPECT_TRUE(Designer->GetModified());
}

}  // namespace
