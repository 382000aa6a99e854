#include "tools/demo/demo_storage.h"

#include <cstdio>

#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/format.h"

namespace demo {

using namespace rtl;

void TDemoStorage::Attach(wex::TWexData& Data) {
  Data.SetOnCountRecords([this](TDataSet*, Integer& Count) {
    Count = static_cast<Integer>(FRows.size());
    Received(Format("OnCountRecords -> %d", {Count}));
  });
  Data.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
    ++FValuesAsked;
    Value = Cell(Index, Field);
  });
  Data.SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
    Cell(Index, Field) = Value;
    Received(Format("OnSetFieldData(%d, %s, %s)", {Index, Field->GetFieldName(), VarToStr(Value)}));
  });
  Data.SetOnInsertRecord([this](TDataSet* DataSet, Integer Index) {
    const auto width = static_cast<std::size_t>(DataSet->GetFieldDefs()->GetCount());
    FRows.insert(FRows.begin() + Index, TDemoRow(width, Null()));
    Received(Format("OnInsertRecord(%d)", {Index}));
  });
  Data.SetOnDeleteRecord([this](TDataSet*, Integer Index) {
    FRows.erase(FRows.begin() + Index);
    Received(Format("OnDeleteRecord(%d)", {Index}));
  });
}

void TDemoStorage::PrintReceived() {
  for (const String& event : FReceived) std::printf("    received: %s\n", event.c_str());
  std::printf("    values asked for: %lld\n", FValuesAsked);
  FReceived.clear();
  FValuesAsked = 0;
}

Variant& TDemoStorage::Cell(Integer Index, const TField* Field) {
  return FRows.at(static_cast<std::size_t>(Index))
      .at(static_cast<std::size_t>(Field->GetFieldNo() - 1));
}

}  // namespace demo
