// TDataSet: searching and filtering. The find operations and switching the filter are the
// framework's; Locate and Lookup are the descendants'.
#include "rtl/db/dataset.h"
#include "rtl/db/messages.h"

namespace rtl {

// The find operations walk the rows GetRecord shows, so the descendant's record filter decides
// which rows count.
bool TDataSet::FindRecord(bool Restart, bool GoForward) {
  CheckBrowseMode();
  SetFound(false);
  UpdateCursorPos();
  CursorPosChanged();
  if (Restart) {
    if (GoForward) {
      First();
    } else {
      Last();
    }
    SetFound(!IsEmpty());
  } else {
    SetFound(MoveBy(GoForward ? 1 : -1) != 0);
  }
  return GetFound();
}

bool TDataSet::Locate(std::string_view, const Variant&, TLocateOptions) {
  DatabaseErrorFmt(SNotSupported, {"Locate"}, this);
}

Variant TDataSet::Lookup(std::string_view, const Variant&, std::string_view) {
  DatabaseErrorFmt(SNotSupported, {"Lookup"}, this);
}

void TDataSet::SetFiltered(bool Value) {
  if (Value == FFiltered) return;
  if (!GetActive()) {
    FFiltered = Value;
    return;
  }
  CheckBrowseMode();
  FFiltered = Value;
  First();
}

}  // namespace rtl
