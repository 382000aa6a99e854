// The dataset the dataset fuzz targets work on: a TWexData over rows kept in memory, with a
// column of every type a text line carries (integers of each width, floats, amounts, BCD,
// Boolean, dates and times, SQL time stamps, texts, wide texts, a memo, a GUID), a key ID, and
// two rows. Every error it may raise is a platform exception; anything else is a fault.
#pragma once

#include <memory>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/db/field_defs.h"

namespace fuzztest {

class TFuzzData : public wex::TWexData {
 public:
  TFuzzData() : TWexData(nullptr) {
    SetName("Fuzz");
    rtl::TFieldDefs& defs = *GetFieldDefs();
    defs.Add("ID", rtl::ftInteger);
    defs.Add("Small", rtl::ftSmallint);
    defs.Add("Word", rtl::ftWord);
    defs.Add("Large", rtl::ftLargeint);
    defs.Add("Float", rtl::ftFloat);
    defs.Add("Amount", rtl::ftCurrency);
    defs.Add("Decimal", rtl::ftBCD, 4);
    defs.Add("Flag", rtl::ftBoolean);
    defs.Add("Day", rtl::ftDate);
    defs.Add("Hour", rtl::ftTime);
    defs.Add("Moment", rtl::ftDateTime);
    defs.Add("Stamp", rtl::ftTimeStamp);
    defs.Add("Name", rtl::ftString, 20);
    defs.Add("Wide", rtl::ftWideString, 20);
    defs.Add("Notes", rtl::ftWideMemo);
    defs.Add("Key", rtl::ftGuid);
    SetOnCountRecords([this](rtl::TDataSet*, rtl::Integer& Count) {
      Count = static_cast<rtl::Integer>(FRows.size());
    });
    SetOnGetFieldData(
        [this](rtl::TDataSet*, rtl::Integer Index, rtl::TField* Field, rtl::Variant& Value) {
          Value = FRows.at(static_cast<std::size_t>(Index)).at(Column(Field));
        });
    SetOnSetFieldData([this](rtl::TDataSet*, rtl::Integer Index, rtl::TField* Field,
                             const rtl::Variant& Value) {
      FRows.at(static_cast<std::size_t>(Index)).at(Column(Field)) = Value;
    });
    SetOnInsertRecord([this](rtl::TDataSet*, rtl::Integer Index) {
      FRows.insert(FRows.begin() + Index, std::vector<rtl::Variant>(kColumns));
    });
    SetOnDeleteRecord(
        [this](rtl::TDataSet*, rtl::Integer Index) { FRows.erase(FRows.begin() + Index); });
    for (int id = 1; id <= 2; ++id) {
      std::vector<rtl::Variant> row(kColumns);
      row[0] = id;
      row[12] = id == 1 ? "one" : "two";
      FRows.push_back(row);
    }
  }

  using TWexData::LoadDataPacket;

 private:
  static constexpr std::size_t kColumns = 16;
  std::size_t Column(const rtl::TField* Field) const {
    return static_cast<std::size_t>(Field->GetFieldNo() - 1);
  }

  std::vector<std::vector<rtl::Variant>> FRows;
};

}  // namespace fuzztest
