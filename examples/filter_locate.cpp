// Finding rows: a filter hides the rows the application rejects; Locate moves to the first row
// whose keys match; Lookup answers values of such a row without moving.
#include <cstdio>

#include "people.h"

using namespace rtl;

int main() {
  std::vector<TPerson> people = {
      {"Ann", 34, ""}, {"Anna", 19, ""}, {"bob", std::nullopt, ""}, {"Bobby", 61, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();
  TField* name = data.FieldByName("Name");
  TField* age = data.FieldByName("Age");

  // The filter runs for each row fetched, with that row current.
  data.SetOnFilterRecord([age](TDataSet*, bool& Accept) { Accept = age->GetAsInteger() >= 21; });
  data.SetFiltered(true);
  std::printf("filtered:");
  for (data.First(); !data.GetEof(); data.Next()) std::printf(" %s", name->GetAsString().c_str());
  std::printf("\n");
  data.SetFiltered(false);

  const struct {
    const char* Key;
    TLocateOptions Options;
  } searches[] = {
      {"Bob", {}},                                  // exact: letter case counts
      {"Bob", {loCaseInsensitive}},                 // A to Z in any case
      {"Ann", {loPartialKey}},                      // a prefix: Ann, then Anna
      {"BOBB", {loPartialKey, loCaseInsensitive}},  // both
  };
  for (const auto& s : searches) {
    if (data.Locate("Name", s.Key, s.Options))
      std::printf("Locate %s: row %d, %s\n", s.Key, data.GetRecNo(), name->GetAsString().c_str());
    else
      std::printf("Locate %s: not found, still on row %d\n", s.Key, data.GetRecNo());
  }

  // Several keys: field names separated by ';' and a variant array of values.
  std::printf("Locate Ann;34: %d\n", data.Locate("Name;Age", VarArrayOf({"Ann", 34}), {}));
  // Lookup answers Null when no row matches, and an array for several result fields.
  std::printf("Lookup age of Anna: %s\n", VarToStr(data.Lookup("Name", "Anna", "Age")).c_str());
  std::printf("Lookup age of Zed is Null: %d\n", VarIsNull(data.Lookup("Name", "Zed", "Age")));
  std::printf("still on row %d\n", data.GetRecNo());
}
