// The dataset framework: a dataset shown in a text grid, scrolled a page, and a row edited.
#include <cstdio>

#include "rtl/classes/component.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/db/numeric_fields.h"
#include "rtl/system/format_settings.h"
#include "rtl/ui/text_grid.h"
#include "testing/memory_dataset.h"
#include "tools/demo/demo.h"

namespace demo {

void DataSetFramework() {
  using namespace rtl;
  // Fixed settings, so that the prices print the same on every machine.
  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();

  TComponent form(nullptr);
  auto* fruit = new wextest::TMemoryDataSet(&form);
  fruit->GetFieldDefs()->Add("Name", ftString, 12);
  fruit->GetFieldDefs()->Add("Stock", ftInteger);
  fruit->GetFieldDefs()->Add("Price", ftFloat);
  fruit->SetRows({{"Apple", 12, 0.5},
                  {"Banana", 30, 0.25},
                  {"Cherry", 400, 0.05},
                  {"Date", 18, 1.2},
                  {"Elderberry", 0, 3.0},
                  {"Fig", 7, 0.9},
                  {"Grape", 250, 0.02}});
  fruit->Open();
  fruit->FieldByName("Stock")->SetDisplayWidth(5);
  // The display format belongs to numeric fields, hence the cast, which relies on ftFloat creating
  // one. With it 0.5 prints as 0.50.
  auto* price = static_cast<TNumericField*>(fruit->FieldByName("Price"));
  price->SetDisplayWidth(6);
  price->SetDisplayFormat("0.00");

  auto* source = new TDataSource(&form);
  source->SetDataSet(fruit);
  auto* grid = new TTextGrid(&form);
  grid->SetRowCount(4);
  grid->SetDataSource(source);
  PrintGrid(*grid, "four rows of seven, the first one current:");

  // Goes from record 1 to record 5, Elderberry, whose stock is 0, so the edit below makes it 100.
  grid->PageDown();
  PrintGrid(*grid, "a page down (four rows further):");

  fruit->Edit();
  fruit->FieldByName("Stock")->SetAsInteger(fruit->FieldByName("Stock")->GetAsInteger() + 100);
  PrintGrid(*grid, "editing its stock (I marks the row being edited):");
  // Until here the new stock is a pending edit of the current record; posting hands it to the
  // dataset's rows, where the last line looks for it.
  fruit->Post();
  PrintGrid(*grid, "posted:");
  // Record numbers count from 1 and the rows from 0, so record 5 is read at index 4; column 1 is
  // Stock, the second field defined.
  std::printf("  stored row %d: Stock = %s\n", fruit->GetRecNo(),
              VarToStr(fruit->GetRows()[fruit->GetRecNo() - 1][1]).c_str());
}

}  // namespace demo
