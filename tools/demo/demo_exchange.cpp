// Data exchange: order lines that follow their order, a locate, a filter, and the lines taken to
// a CSV file and back and through a form file, all through the events of the application's own
// storage.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/classes/component.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/classes/string_list.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/streaming/form_file.h"
#include "rtl/system/format_settings.h"
#include "tools/demo/demo.h"

namespace demo {
namespace {

using namespace rtl;

// The application's storage: rows of values, one per field definition, behind a TWexData's
// events.
class TRowStorage {
 public:
  explicit TRowStorage(std::vector<std::vector<Variant>> Rows) : FRows(std::move(Rows)) {}

  // The handlers capture this object, not a copy of its rows, so every change made through the
  // dataset lands here and the next count or read sees it.
  void Attach(wex::TWexData& Data) {
    Data.SetOnCountRecords(
        [this](TDataSet*, Integer& Count) { Count = static_cast<Integer>(FRows.size()); });
    Data.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
      Value = Cell(Index, Field);
    });
    Data.SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
      Cell(Index, Field) = Value;
    });
    // The new row gets one Null per field definition, so that Cell finds a column for each value
    // set afterwards. An Index equal to the row count appends, as begin plus that count is the
    // end.
    Data.SetOnInsertRecord([this](TDataSet* DataSet, Integer Index) {
      const auto width = static_cast<std::size_t>(DataSet->GetFieldDefs()->GetCount());
      FRows.insert(FRows.begin() + Index, std::vector<Variant>(width, Null()));
    });
    Data.SetOnDeleteRecord(
        [this](TDataSet*, Integer Index) { FRows.erase(FRows.begin() + Index); });
  }

  std::size_t Size() const { return FRows.size(); }

 private:
  // Index counts from 0 but field numbers from 1, so Qty, the third field of Lines, is column 2. A
  // negative index turns into a huge unsigned one, and at() throws for it as for any other
  // position out of range.
  Variant& Cell(Integer Index, const TField* Field) {
    return FRows.at(static_cast<std::size_t>(Index))
        .at(static_cast<std::size_t>(Field->GetFieldNo() - 1));
  }

  std::vector<std::vector<Variant>> FRows;
};

// "Fig x 3, Lime x 10": the order lines the dataset shows, from its first row.
String ShownLines(TDataSet& Lines) {
  // Walks the dataset itself, so the caller's current row is lost and the dataset is left at its
  // end. With no rows the loop is skipped and the result is "none".
  String text;
  for (Lines.First(); !Lines.GetEof(); Lines.Next()) {
    if (!text.empty()) text += ", ";
    text += Lines.FieldByName("Item")->GetText() + " x " + Lines.FieldByName("Qty")->GetText();
  }
  return text.empty() ? "none" : text;
}

void PrintText(const String& Text) {
  // The list splits the text into lines so that each one gets its own indent.
  TStringList lines;
  lines.SetText(Text);
  for (Integer i = 0; i < lines.GetCount(); ++i) std::printf("    %s\n", lines.Get(i).c_str());
}

}  // namespace

void DataExchange() {
  Heading("Data exchange: master and detail, locate, filter, a CSV file, a form file");

  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();

  TComponent form(nullptr);
  TRowStorage orderRows({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}});
  // The values stand in the order of the field definitions below: OrderID, Item, Qty. Cell finds
  // them by position alone.
  TRowStorage lineRows({{1, "Fig", 3}, {1, "Lime", 10}, {2, "Pear", 1}, {3, "Kiwi", 12}});

  auto* orders = new wex::TWexData(&form);
  orders->SetName("Orders");
  orders->GetFieldDefs()->Add("ID", ftInteger);
  orders->GetFieldDefs()->Add("Customer", ftString, 10);
  orderRows.Attach(*orders);
  auto* orderSource = new TDataSource(&form);
  orderSource->SetDataSet(orders);

  auto* lines = new wex::TWexData(&form);
  lines->SetName("Lines");
  lines->GetFieldDefs()->Add("OrderID", ftInteger);
  lines->GetFieldDefs()->Add("Item", ftString, 10);
  lines->GetFieldDefs()->Add("Qty", ftInteger);
  lineRows.Attach(*lines);
  // ID of the current order is matched with OrderID of the lines, so the two name lists must
  // correspond.
  lines->SetMasterSource(orderSource);
  lines->SetMasterFields("ID");
  lines->SetDetailFields("OrderID");

  orders->Open();
  lines->Open();
  std::printf("  the lines follow their order:\n");
  // Each move of the orders changes which lines show: order 1 gives "Fig x 3, Lime x 10", order 2
  // "Pear x 1" and order 3 "Kiwi x 12".
  for (orders->First(); !orders->GetEof(); orders->Next()) {
    std::printf("    order %s (%s): %s\n", orders->FieldByName("ID")->GetText().c_str(),
                orders->FieldByName("Customer")->GetText().c_str(), ShownLines(*lines).c_str());
  }

  lines->SetMasterSource(nullptr);  // every line from now on
  // The stored text is "Pear", so the match depends on the case option. Locate also makes the row
  // it finds current, which is why OrderID then reads 2.
  const bool found = lines->Locate("Item", "pear", TLocateOptions{loCaseInsensitive});
  std::printf("  Locate Item 'pear', ignoring case: %s, in order %s\n",
              found ? "found" : "not found", lines->FieldByName("OrderID")->GetText().c_str());

  // Asked row by row with the row in question readable through the fields: Lime with 10 and Kiwi
  // with 12 pass, Fig with 3 and Pear with 1 do not.
  lines->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
    Accept = DataSet->FieldByName("Qty")->GetAsInteger() >= 5;
  });
  lines->SetFiltered(true);
  std::printf("  filtered to Qty >= 5: %s\n", ShownLines(*lines).c_str());
  lines->SetFiltered(false);

  const String file = (std::filesystem::temp_directory_path() / "wexdemo-lines.csv").string();
  lines->GetDataFormat()->SetDelimiter(u';');
  lines->SaveToFile(file, false);
  TStringList written;
  written.LoadFromFile(file);
  std::printf("  saved to a CSV file, each row through the events of the storage:\n");
  PrintText(written.GetText());
  // Emptying the storage first means that the rows counted after loading come from the file.
  lines->ClearDataSet();
  std::printf("  rows cleared: %zu left in the storage\n", lineRows.Size());
  lines->LoadFromFile(file, false);
  std::printf("  loaded back: %zu rows: %s\n", lineRows.Size(), ShownLines(*lines).c_str());
  std::filesystem::remove(file);

  // Without a file of its own, the dataset keeps the rows in its packet, which its form stores.
  TMemoryStream formFile;
  WriteComponent(formFile, lines);
  // The length is given because the stream's memory need not end in a zero byte.
  const String formText(static_cast<const char*>(formFile.GetMemory()),
                        static_cast<std::size_t>(formFile.GetSize()));
  const std::size_t packetStart = formText.find("DataPacket.Strings");
  std::printf("  its form file holds the rows in its packet:\n");
  // Cuts from the property name up to and including the first closing bracket: with the name at
  // 100 and the bracket at 160, 61 characters. A bracket inside a row's text would end the cut
  // early; these rows have none.
  PrintText(formText.substr(packetStart, formText.find(')', packetStart) + 1 - packetStart));
  TComponent otherForm(nullptr);
  TRowStorage copyRows({});
  auto* copy = new wex::TWexData(&otherForm);
  // The handlers must be in place before the form is read, since reading it opens the dataset and
  // brings in its rows.
  copyRows.Attach(*copy);
  // Writing left the position at the end of the stream, so reading has to start over.
  formFile.SetPosition(0);
  ReadComponent(formFile, copy);  // the definitions, the packet, and Active: it opens
  std::printf("  a dataset read from the form: %zu rows in its own storage: %s\n", copyRows.Size(),
              ShownLines(*copy).c_str());
}

}  // namespace demo
