/*
 * Carries out the designer's menu and double-click for a dataset component. The verb index is the
 * sole link between the captions in GetVerb, the enabling in PrepareItem and the dispatch in
 * ExecuteVerb, so the three must change together. The chosen action fetches the dataset through
 * GetDataSet, does its work and then reports the change to the form designer. Both file actions
 * share one remembered folder, which lives as long as the module. The designer class at the end
 * refreshes the dataset's field lists when persistent fields have been made.
 */
#include "design/data_set_editor.h"

#include <array>

#include "core/data/wex_data_packet.h"
#include "design/about_form.h"
#include "design/assign_data_form.h"
#include "design/component_cast.h"
#include "design/messages.h"
#include "rtl/db/fields.h"
#include "rtl/system/files.h"
#include "rtl/ui/ui_driver.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexDataSetEditor)
RTL_IMPLEMENT_CLASS(TWexDataSetDesigner)

namespace {

// Must match the captions in GetVerb and the cases 0 to 6 in ExecuteVerb. Raised without a new
// caption, it still compiles but leaves a null pointer at the end of the table.
constexpr Integer kOwnVerbCount = 7;

// Built on first use, so it doesn't depend on the order in which the module's statics are
// initialised. The reference lets callers replace the value.
String& FileDialogFolder() {
  static String folder;
  return folder;
}

// What both file dialogs show; Options differ.
TFileDialogParams FileDialogParams(TOpenOptions Options) {
  TFileDialogParams params;
  params.DefaultExt = STextFileExt;
  params.Filter = STextFileFilter;
  params.InitialDir = FileDialogFolder();
  params.Options = Options;
  return params;
}

// Remembers the chosen file's folder before the file is read or written, so that it is
// remembered even when that fails.
void RememberFolder(const String& FileName) { FileDialogFolder() = ExtractFilePath(FileName); }

}  // namespace

const String& GetFileDialogFolder() { return FileDialogFolder(); }

void SetFileDialogFolder(const String& Value) { FileDialogFolder() = Value; }

// --- TWexDataSetEditor

TWexDataSetEditor::~TWexDataSetEditor() = default;

// The result is never null: a missing component or one of another class raises EInvalidCast, so
// callers dereference it unchecked.
TWexCustomData* TWexDataSetEditor::GetDataSet() const {
  return &ComponentAs<TWexCustomData>(GetComponent());
}

// Calls the inherited verb 0 directly, because verb 0 of this class is the about box.
void TWexDataSetEditor::Edit() { Inherited::ExecuteVerb(0); }

Integer TWexDataSetEditor::GetVerbCount() { return Inherited::GetVerbCount() + kOwnVerbCount; }

String TWexDataSetEditor::GetVerb(Integer Index) {
  static constexpr std::array<const char*, kOwnVerbCount> verbs = {
      SProductCaption,    SVerbSeparator,    SVerbClearDataPacket, SVerbAssignDataPacket,
      SVerbAssignDataSet, SVerbLoadFromFile, SVerbSaveToFile};
  // Index 6 is the last caption here; 7 becomes the inherited editor's verb 0, 8 its verb 1.
  if (Index >= 0 && Index < kOwnVerbCount) return verbs[static_cast<std::size_t>(Index)];
  return Inherited::GetVerb(Index - kOwnVerbCount);
}

void TWexDataSetEditor::ExecuteVerb(Integer Index) {
  switch (Index) {
    case 0:
      return ShowAboutForm();
    case 1:
      return;
    case 2:
      return ClearDataPacket();
    case 3:
      return SaveToDataPacket();
    case 4:
      return LoadFromDataSet();
    case 5:
      return LoadFromFile();
    case 6:
      return SaveToFile();
    default:
      return Inherited::ExecuteVerb(Index - kOwnVerbCount);
  }
}

void TWexDataSetEditor::PrepareItem(Integer Index, IMenuItem* AItem) {
  TWexCustomData& dataSet = *GetDataSet();
  switch (Index) {
    case 2:
      return AItem->SetEnabled(dataSet.GetDataPacket()->GetCount() > 0);
    case 3:
      return AItem->SetEnabled(dataSet.GetFields()->GetCount() > 0);
    case 4:
    case 5:
      return AItem->SetEnabled(dataSet.GetActive() && dataSet.GetDataStored());
    case 6:
      return AItem->SetEnabled(dataSet.GetActive() && dataSet.GetDataReaded());
    default:
      return;
  }
}

TDSDesignerClass TWexDataSetEditor::GetDSDesignerClass() {
  return DSDesignerClass<TWexDataSetDesigner>();
}

void TWexDataSetEditor::ClearDataPacket() {
  GetDataSet()->ClearDataPacket();
  GetDesigner()->Modified();
}

void TWexDataSetEditor::SaveToDataPacket() {
  AssignDataPacket(GetDataSet(), GetDesigner());
  GetDesigner()->Modified();
}

void TWexDataSetEditor::LoadFromDataSet() {
  AssignDataSet(GetDataSet(), GetDesigner());
  GetDesigner()->Modified();
}

void TWexDataSetEditor::LoadFromFile() {
  // No value means the dialog was cancelled: the folder and the rows stay as they were.
  if (std::optional<String> fileName =
          UIDriver().OpenFileDialog(FileDialogParams({ofPathMustExist, ofFileMustExist}))) {
    RememberFolder(*fileName);
    // False replaces the rows; true would append to them.
    GetDataSet()->LoadFromFile(*fileName, false);
  }
  GetDesigner()->Modified();
}

void TWexDataSetEditor::SaveToFile() {
  if (std::optional<String> fileName =
          UIDriver().SaveFileDialog(FileDialogParams({ofOverwritePrompt, ofPathMustExist}))) {
    RememberFolder(*fileName);
    // False writes the rows in their own order, not the sorted one.
    GetDataSet()->SaveToFile(*fileName, false);
  }
  GetDesigner()->Modified();
}

// --- TWexDataSetDesigner

TWexDataSetDesigner::~TWexDataSetDesigner() = default;

void TWexDataSetDesigner::EndCreateFields() {
  // A dataset of another class is no error here: it skips the refresh and still gets the inherited
  // step.
  if (auto* dataSet = dynamic_cast<TWexCustomData*>(GetDataSet())) {
    dataSet->UpdateDataSetFields();
    dataSet->UpdateFields();
  }
  Inherited::EndCreateFields();
}

}  // namespace wex
