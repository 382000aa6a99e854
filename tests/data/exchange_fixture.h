// What the tests of loading, saving and assigning rows share: a TWexData that opens its
// protected packet operations to the tests, the column lists they fill as names, a snapshot of
// everything a bulk operation changes while it runs and must put back on every exit, and a way to
// take that snapshot from inside the operation.
//
//   wextest::TExchangeData data(nullptr);
//   const wextest::TFrameState before = wextest::TFrameState::Of(data);
//   EXPECT_THROW(data.LoadDataPacket(false), rtl::EDatabaseError);
//   EXPECT_EQ(wextest::TFrameState::Of(data), before);
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/data/wex_custom_data.h"
#include "rtl/classes/list.h"
#include "rtl/db/field.h"
#include "rtl/system/format_settings.h"
#include "rtl/system/variant.h"
#include "rtl/ui/screen.h"

namespace wextest {

class TExchangeData : public wex::TWexData {
 public:
  using TWexCustomData::AssignDataPacket;
  using TWexCustomData::AssignDataSet;
  using TWexCustomData::GetAssignFieldList;
  using TWexCustomData::GetDataChanged;
  using TWexCustomData::GetLoadFieldList;
  using TWexCustomData::GetSaveFieldList;
  using TWexCustomData::LoadDataPacket;
  using TWexCustomData::SaveDataPacket;
  using TWexData::TWexData;
};

// The names of a column list's fields joined by commas, "nil" for an entry without a field.
inline std::string FieldNames(const rtl::TList& List) {
  std::string names;
  for (rtl::Integer i = 0; i < List.GetCount(); ++i) {
    const auto* field = static_cast<const rtl::TField*>(List.Get(i));
    names += (i > 0 ? "," : "") + (field != nullptr ? field->GetFieldName() : std::string("nil"));
  }
  return names;
}

// The process-wide state and the dataset's presentation that a bulk operation switches while
// it runs: the formatting settings, NullStrictConvert, the screen cursor, whether the dataset's
// controls are suspended, its IndexFieldNames and Filtered.
struct TFrameState {
  rtl::TFormatSettings Settings;
  bool NullStrictConvert = true;
  rtl::TCursor Cursor = rtl::crDefault;
  bool ControlsDisabled = false;
  rtl::String IndexFieldNames;
  bool Filtered = false;

  static TFrameState Of(wex::TWexCustomData& DataSet) {
    return {.Settings = rtl::FormatSettings(),
            .NullStrictConvert = rtl::NullStrictConvertInEffect(),
            .Cursor = rtl::Screen()->GetCursor(),
            .ControlsDisabled = DataSet.ControlsDisabled(),
            .IndexFieldNames = DataSet.GetIndexFieldNames(),
            .Filtered = DataSet.GetFiltered()};
  }

  bool operator==(const TFrameState&) const = default;
};

inline void PrintTo(const TFrameState& State, std::ostream* Out) {
  *Out << "{decimal '" << static_cast<char>(State.Settings.DecimalSeparator) << "', dates '"
       << State.Settings.ShortDateFormat << "', NullStrictConvert " << State.NullStrictConvert
       << ", cursor " << State.Cursor << ", controls "
       << (State.ControlsDisabled ? "suspended" : "live") << ", index '" << State.IndexFieldNames
       << "', filtered " << State.Filtered << "}";
}

// Runs Probe each time Data asks for a field's value (Reads) or posts one, before the handler
// Data had answers; the tests look from there at what an operation has switched.
inline void ProbeDataEvents(wex::TWexCustomData& Data, bool Reads, std::function<void()> Probe) {
  using namespace rtl;
  if (Reads) {
    Data.SetOnGetFieldData(
        [Probe, read = Data.GetOnGetFieldData()](TDataSet* D, Integer I, TField* F, Variant& V) {
          Probe();
          read(D, I, F, V);
        });
    return;
  }
  Data.SetOnSetFieldData([Probe, write = Data.GetOnSetFieldData()](TDataSet* D, Integer I,
                                                                   TField* F, const Variant& V) {
    Probe();
    write(D, I, F, V);
  });
}

}  // namespace wextest
