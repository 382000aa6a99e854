// TDataSet: the defaults of searching and filtering, which descendants implement.
#include "rtl/db/dataset.h"
#include "rtl/db/messages.h"

namespace rtl {

bool TDataSet::FindRecord(bool, bool) { return false; }

bool TDataSet::Locate(std::string_view, const Variant&, TLocateOptions) {
  DatabaseErrorFmt(SNotSupported, {"Locate"}, this);
}

Variant TDataSet::Lookup(std::string_view, const Variant&, std::string_view) {
  DatabaseErrorFmt(SNotSupported, {"Lookup"}, this);
}

void TDataSet::SetFiltered(bool Value) { FFiltered = Value; }

}  // namespace rtl
