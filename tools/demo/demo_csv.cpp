// A round trip through a CSV file: the rows of one TWexData saved, and loaded into another with
// an empty storage of its own. Texts that hold the delimiter or begin with a quote are quoted;
// every row reaches the second storage through its events, as an application receives it.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/classes/component.h"
#include "rtl/classes/string_list.h"
#include "rtl/system/format_settings.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"
#include "tools/demo/demo_storage.h"

namespace demo {
namespace {

using namespace rtl;

wex::TWexData* NewContacts(TComponent* Form, TDemoStorage& Storage) {
  auto* contacts = new wex::TWexData(Form);
  contacts->SetName("Contacts");
  contacts->GetFieldDefs()->Add("Name", ftString, 16);
  contacts->GetFieldDefs()->Add("Phone", ftString, 16);
  contacts->GetFieldDefs()->Add("Note", ftString, 24);
  contacts->GetFieldDefs()->Add("Born", ftDate);
  Storage.Attach(*contacts);
  return contacts;
}

// The rows' values as texts.
std::vector<std::vector<String>> Texts(const TDemoStorage& Storage) {
  std::vector<std::vector<String>> texts;
  for (const TDemoRow& row : Storage.Rows()) {
    texts.emplace_back();
    for (const Variant& value : row) texts.back().push_back(VarToStr(value));
  }
  return texts;
}

}  // namespace

void CsvRoundTrip() {
  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();

  // The storages outlive the forms, whose datasets use them until they are gone.
  TDemoStorage copyRows({});
  TDemoStorage rows({{"Doe, Jane", "+44 20 7946 0000", "says \"hi\"", EncodeDate(1990, 4, 1)},
                     {"\"Ace\" Rimmer", Null(), "smoke me a kipper", Null()},
                     {"Kim", "555-0100", "", EncodeDate(2001, 12, 31)}});
  TComponent form(nullptr);
  wex::TWexData* contacts = NewContacts(&form, rows);
  contacts->Open();

  const String file = (std::filesystem::temp_directory_path() / "wexdemo-contacts.csv").string();
  contacts->SaveToFile(file, false);
  TStringList written;
  written.LoadFromFile(file);
  PrintBlock("saved to a CSV file:", written.GetText());

  TComponent otherForm(nullptr);
  wex::TWexData* copy = NewContacts(&otherForm, copyRows);
  copy->Open();
  std::printf("  a second dataset over an empty storage, opened:\n");
  copyRows.PrintReceived();
  copy->LoadFromFile(file, false);
  std::printf("  the file loaded into it, row by row through its events:\n");
  copyRows.PrintReceived();
  auto* source = new TDataSource(&otherForm);
  source->SetDataSet(copy);
  auto* grid = new TTextGrid(&otherForm);
  grid->SetRowCount(3);
  grid->SetDataSource(source);
  copy->FieldByName("Born")->SetDisplayWidth(10);
  PrintGrid(*grid, "and shows:");
  // A text file cannot tell a Null from an empty text: the texts are what travels.
  std::printf("  the same texts as saved: %s\n", Texts(copyRows) == Texts(rows) ? "yes" : "no");
  std::filesystem::remove(file);
}

}  // namespace demo
