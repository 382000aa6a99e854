// Files and the locale: numbers and dates are written as texts under separators and formats.
// Those the dataset's DataFormat leaves unset come from the process's formatting settings,
// which start from the locale; set them in DataFormat to make a file read the same everywhere.
#include <wexbase/core/data/wex_data.h>
#include <wexbase/rtl/system/format_settings.h>

#include <cstdio>
#include <vector>

#include "print_file.h"

using namespace rtl;

int main() {
  std::vector<double> prices = {2.5, 1234.75};
  wex::TWexData data(nullptr);
  data.GetFieldDefs()->Add("Price", ftFloat);
  data.SetOnCountRecords(
      [&](TDataSet*, Integer& Count) { Count = static_cast<Integer>(prices.size()); });
  data.SetOnGetFieldData([&](TDataSet*, Integer Index, TField*, Variant& Value) {
    Value = prices[static_cast<std::size_t>(Index)];
  });
  data.Open();

  // The process's settings, as a German locale would give them (a guard puts them back).
  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();
  FormatSettings().DecimalSeparator = u',';
  data.SaveToFile("prices.csv", false);
  std::printf("with the process's settings:\n");
  PrintFile("prices.csv");

  // Pinned in the dataset: the same file on every machine (a form file stores the setting).
  data.GetDataFormat()->SetDecimalSeparator(u'.');
  data.SaveToFile("prices.csv", false);
  std::printf("with DecimalSeparator '.':\n");
  PrintFile("prices.csv");
}
