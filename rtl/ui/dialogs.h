// File dialogs as components: TOpenDialog and TSaveDialog keep a dialog's settings between runs
// and ask the active driver (ui_driver.h) when executed.
//
//   TOpenDialog dialog(nullptr);
//   dialog.SetDefaultExt("txt");
//   dialog.SetFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*");
//   dialog.SetOptions({ofPathMustExist, ofFileMustExist});
//   if (dialog.Execute()) Load(dialog.GetFileName());
//
// A new dialog has no title, filter, default extension, folder or file name, and the options
// DefaultOpenOptions. It publishes DefaultExt, FileName, Filter, InitialDir, Options (default
// DefaultOpenOptions) and Title.
#pragma once

#include "rtl/classes/component.h"
#include "rtl/ui/ui_driver.h"

namespace rtl {

inline constexpr TOpenOptions DefaultOpenOptions{ofHideReadOnly, ofEnableSizing};

class WEXRTL_API TOpenDialog : public TComponent {
  RTL_DECLARE_CLASS(TOpenDialog, TComponent)

 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  // Asks the driver for a file, proposing FileName. True, with FileName set to the chosen file,
  // when the person confirms; false, with FileName unchanged, when they cancel.
  virtual bool Execute();

  // The settings, as TFileDialogParams describes them.
  const String& GetTitle() const { return FParams.Title; }
  void SetTitle(const String& Value) { FParams.Title = Value; }
  const String& GetFilter() const { return FParams.Filter; }
  void SetFilter(const String& Value) { FParams.Filter = Value; }
  const String& GetDefaultExt() const { return FParams.DefaultExt; }
  void SetDefaultExt(const String& Value) { FParams.DefaultExt = Value; }
  const String& GetInitialDir() const { return FParams.InitialDir; }
  void SetInitialDir(const String& Value) { FParams.InitialDir = Value; }
  const String& GetFileName() const { return FParams.FileName; }
  void SetFileName(const String& Value) { FParams.FileName = Value; }
  TOpenOptions GetOptions() const { return FParams.Options; }
  void SetOptions(TOpenOptions Value) { FParams.Options = Value; }

 protected:
  // Stores a confirmed choice; false for a cancelled one.
  bool Chosen(const std::optional<String>& FileName);

  const TFileDialogParams& GetParams() const { return FParams; }

 private:
  TFileDialogParams FParams;
};

class WEXRTL_API TSaveDialog : public TOpenDialog {
  RTL_DECLARE_CLASS(TSaveDialog, TOpenDialog)

 public:
  explicit TSaveDialog(TComponent* AOwner);
  ~TSaveDialog() override;

  // Asks the driver for a file to save under; otherwise as TOpenDialog::Execute.
  bool Execute() override;
};

}  // namespace rtl
