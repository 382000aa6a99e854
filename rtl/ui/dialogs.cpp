/*
 * Runs the file dialogs by handing the stored parameters to the active driver and writing a
 * confirmed name back into them, so that the next run proposes the file chosen last. Opening and
 * saving differ only in the driver call; both pass its optional answer through Chosen.
 */
#include "rtl/ui/dialogs.h"

#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TOpenDialog)
RTL_PUBLISHED(TOpenDialog) {
  P.Property("DefaultExt", &TOpenDialog::GetDefaultExt, &TOpenDialog::SetDefaultExt);
  P.Property("FileName", &TOpenDialog::GetFileName, &TOpenDialog::SetFileName);
  P.Property("Filter", &TOpenDialog::GetFilter, &TOpenDialog::SetFilter);
  P.Property("InitialDir", &TOpenDialog::GetInitialDir, &TOpenDialog::SetInitialDir);
  P.Property("Options", &TOpenDialog::GetOptions, &TOpenDialog::SetOptions)
      .Default(DefaultOpenOptions);
  P.Property("Title", &TOpenDialog::GetTitle, &TOpenDialog::SetTitle);
}

RTL_IMPLEMENT_CLASS(TSaveDialog)

// --- TOpenDialog

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {
  // Keeps a new dialog equal to the default published for Options.
  FParams.Options = DefaultOpenOptions;
}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() { return Chosen(UIDriver().OpenFileDialog(FParams)); }

bool TOpenDialog::Chosen(const std::optional<String>& FileName) {
  // An optional without a value means cancelled; one holding an empty string would still count as
  // confirmed.
  if (!FileName) return false;
  FParams.FileName = *FileName;
  return true;
}

// --- TSaveDialog

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

TSaveDialog::~TSaveDialog() = default;

bool TSaveDialog::Execute() { return Chosen(UIDriver().SaveFileDialog(GetParams())); }

}  // namespace rtl
