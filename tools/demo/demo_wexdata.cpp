// The virtual dataset: a TWexData over a million rows that it never copies. The application
// keeps the rows and answers the dataset's events; the grid shows what the dataset asks for.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/wex_data.h"
#include "rtl/classes/component.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/db/field_defs.h"
#include "rtl/system/format.h"
#include "rtl/system/format_settings.h"
#include "rtl/ui/text_grid.h"
#include "tools/demo/demo.h"

namespace demo {
namespace {

using namespace rtl;

// The application's storage: a person per row, made up from the row's number.
struct TPerson {
  Integer ID;
  Integer City;  // an entry of Cities
  Integer Age;
};

const Variant Cities[] = {"Lisbon", "Oslo", "Nairobi", "Quito", "Hanoi", "Dakar", "Perth"};
constexpr Integer CityCount = sizeof Cities / sizeof Cities[0];
constexpr Integer RowCount = 1'000'000;

// The entry of Cities named Name; the first for a name that is none.
Integer CityOf(const Variant& Name) {
  for (Integer i = 0; i < CityCount; ++i) {
    if (Cities[i] == Name) return i;
  }
  return 0;
}

std::vector<TPerson> MakePeople() {
  std::vector<TPerson> people(RowCount);
  for (Integer i = 0; i < RowCount; ++i)
    people[i] = {i + 1, (i * 5 + i / 7) % CityCount, 18 + i % 60};
  return people;
}

// The people behind the dataset's events; every event but the value requests is logged, and
// the value requests are counted.
class TPeopleStorage {
 public:
  void Attach(wex::TWexData& Data) {
    Data.SetOnCountRecords([this](TDataSet*, Integer& Count) {
      Count = static_cast<Integer>(FPeople.size());
      Log(Format("OnCountRecords -> %d", {Count}));
    });
    Data.SetOnGetFieldData([this](TDataSet*, Integer Index, TField* Field, Variant& Value) {
      ++FValueRequests;
      const TPerson& person = FPeople[static_cast<std::size_t>(Index)];
      switch (Field->GetFieldNo()) {
        case 1:
          Value = person.ID;
          break;
        case 2:
          Value = Cities[person.City];
          break;
        default:
          Value = person.Age;
          break;
      }
    });
    Data.SetOnInsertRecord([this](TDataSet*, Integer Index) {
      FPeople.insert(FPeople.begin() + Index, TPerson{0, 0, 0});
      Log(Format("OnInsertRecord(%d)", {Index}));
    });
    Data.SetOnSetFieldData([this](TDataSet*, Integer Index, TField* Field, const Variant& Value) {
      TPerson& person = FPeople[static_cast<std::size_t>(Index)];
      switch (Field->GetFieldNo()) {
        case 1:
          person.ID = Value.AsInteger();
          break;
        case 2:
          person.City = CityOf(Value);
          break;
        default:
          person.Age = Value.AsInteger();
          break;
      }
      Log(Format("OnSetFieldData(%d, %s, %s)", {Index, Field->GetFieldName(), Value}));
    });
    Data.SetOnDeleteRecord([this](TDataSet*, Integer Index) {
      FPeople.erase(FPeople.begin() + Index);
      Log(Format("OnDeleteRecord(%d)", {Index}));
    });
  }

  // Prints the events logged since the last call and how many values were asked for.
  void PrintEvents() {
    for (const String& line : FLog) std::printf("    received: %s\n", line.c_str());
    std::printf("    values asked for: %lld\n", FValueRequests);
    FLog.clear();
    FValueRequests = 0;
  }

 private:
  void Log(String Line) { FLog.push_back(std::move(Line)); }

  std::vector<TPerson> FPeople = MakePeople();
  std::vector<String> FLog;
  long long FValueRequests = 0;
};

// Runs Step, then prints the grid and the events it caused.
template <class F>
void Show(TTextGrid& Grid, TPeopleStorage& Storage, const char* Caption, F&& Step) {
  const auto start = std::chrono::steady_clock::now();
  Step();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  PrintGrid(Grid, Format("%s (%.0f ms):", {Caption, took.count()}).c_str());
  Storage.PrintEvents();
}

}  // namespace

void VirtualDataset() {
  TFormatSettingsGuard keep;
  FormatSettings() = TFormatSettings::Invariant();

  TComponent form(nullptr);
  TPeopleStorage storage;
  auto* people = new wex::TWexData(&form);
  people->SetName("People");
  people->GetFieldDefs()->Add("ID", ftInteger);
  people->GetFieldDefs()->Add("City", ftString, 10);
  people->GetFieldDefs()->Add("Age", ftInteger);
  storage.Attach(*people);
  auto* source = new TDataSource(&form);
  source->SetDataSet(people);
  auto* grid = new TTextGrid(&form);
  grid->SetRowCount(4);
  grid->SetDataSource(source);

  Show(*grid, storage, "opened: only the count is asked, and the four rows shown", [&] {
    people->Open();
    people->FieldByName("ID")->SetDisplayWidth(7);
    people->FieldByName("Age")->SetDisplayWidth(3);
  });
  Show(*grid, storage, "half a million rows further", [&] { grid->MoveBy(500'000); });
  Show(*grid, storage, "sorted by City descending",
       [&] { people->SetIndexFieldNames("City DESC"); });
  Show(*grid, storage, "sorted by Age descending, then City",
       [&] { people->SetIndexFieldNames("Age DESC;City"); });
  Show(*grid, storage, "a new person inserted: it takes its sorted place", [&] {
    people->Insert();
    people->FieldByName("ID")->SetAsInteger(1'000'001);
    people->FieldByName("City")->SetAsString("Oslo");
    people->FieldByName("Age")->SetAsInteger(99);
    people->Post();
  });
  Show(*grid, storage, "the current row deleted", [&] { people->Delete(); });
  std::printf("  %d rows\n", people->GetRecordCount());
}

}  // namespace demo
