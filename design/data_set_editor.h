// The component editor of every TWexCustomData in the designer, and the fields designer it
// hands the host.
//
// Verbs, before the host's dataset editor's own (its verb k is verb 7 + k here):
//
//   0  "Wexbase Components"       the about box
//   1  "-"                        a separator
//   2  "Clear &DataPacket"        ClearDataPacket; enabled while the packet holds a line
//   3  "Assign Data&Packet..."    the assign-data dialog in packet mode; enabled while the
//                                 dataset has a field
//   4  "&Assign DataSet..."       the dialog in dataset mode; enabled while the dataset is open
//                                 and can store rows
//   5  "&Load from File..."       an open-file dialog, then LoadFromFile; enabled as verb 4
//   6  "&Save to File..."         a save-file dialog, then SaveToFile; enabled while the dataset
//                                 is open and can give its rows
//
// Every verb from 2 to 6 marks the form modified afterwards, also when the person cancelled a
// dialog, but not when the run-time operation raised: that error reaches the host. The file
// dialogs open in the folder of the last file chosen in either (GetFileDialogFolder), which the
// package remembers while it is loaded. A double-click opens the host's fields designer.
#pragma once

#include "core/data/wex_custom_data.h"
#include "rtl/design/dataset_editor.h"

namespace wex {

// The folder the dataset editor's file dialogs open in: that of the last file chosen in one
// (with its trailing separator), empty until then.
const rtl::String& GetFileDialogFolder();
void SetFileDialogFolder(const rtl::String& Value);

class TWexDataSetEditor : public rtl::TDataSetEditor {
  RTL_DECLARE_CLASS(TWexDataSetEditor, rtl::TDataSetEditor)

 public:
  using rtl::TDataSetEditor::TDataSetEditor;
  ~TWexDataSetEditor() override;

  void Edit() override;
  rtl::Integer GetVerbCount() override;
  rtl::String GetVerb(rtl::Integer Index) override;
  void ExecuteVerb(rtl::Integer Index) override;
  void PrepareItem(rtl::Integer Index, rtl::IMenuItem* AItem) override;
  rtl::TDSDesignerClass GetDSDesignerClass() override;

  // The verbs' actions.
  virtual void ClearDataPacket();
  virtual void SaveToDataPacket();
  virtual void LoadFromDataSet();
  virtual void LoadFromFile();
  virtual void SaveToFile();

  TWexCustomData* GetDataSet() const;
};

// The fields designer of a TWexCustomData: once it has made persistent fields, the dataset
// rebuilds its field list (UpdateDataSetFields, then UpdateFields).
class TWexDataSetDesigner : public rtl::TDSDesigner {
  RTL_DECLARE_CLASS(TWexDataSetDesigner, rtl::TDSDesigner)

 public:
  using rtl::TDSDesigner::TDSDesigner;
  ~TWexDataSetDesigner() override;

  void EndCreateFields() override;
};

}  // namespace wex
