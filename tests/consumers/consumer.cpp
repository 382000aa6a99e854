// A program of an application's own that uses Wexbase the way its guide shows: one include, one
// dataset over the application's rows. It prints the rows and fails when they are not read back.
#include <wexbase/core/data/wex_data.h>
#include <wexbase/core/version.h>

#include <cstdio>
#include <string>
#include <vector>

int main() {
  std::vector<std::string> names = {"Ann", "Bob"};
  wex::TWexData people(nullptr);
  people.GetFieldDefs()->Add("Name", rtl::ftString, 20);
  people.SetOnCountRecords([&](rtl::TDataSet*, rtl::Integer& Count) {
    Count = static_cast<rtl::Integer>(names.size());
  });
  people.SetOnGetFieldData(
      [&](rtl::TDataSet*, rtl::Integer Index, rtl::TField*, rtl::Variant& Data) {
        Data = names[static_cast<std::size_t>(Index)];
      });
  people.Open();
  std::string seen;
  for (; !people.GetEof(); people.Next()) seen += people.FieldByName("Name")->GetAsString() + ";";
  std::printf("%s %s: %s\n", wex::ProductName(), wex::ProductVersion(), seen.c_str());
  return seen == "Ann;Bob;" ? 0 : 1;
}
