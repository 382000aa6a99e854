// A TWexData over the application's std::vector: opening asks for the number of rows only,
// and each value is asked for the first time it is read.
#include <cstdio>

#include "people.h"

int main() {
  std::vector<TPerson> people = {{"Ann", 34, ""}, {"Bob", std::nullopt, ""}, {"Cy", 7, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();

  rtl::TField* name = data.FieldByName("Name");  // look fields up once, outside the loop
  rtl::TField* age = data.FieldByName("Age");
  for (data.First(); !data.GetEof(); data.Next())
    std::printf("%-4s %s\n", name->GetAsString().c_str(), age->GetDisplayText().c_str());
  std::printf("%d rows\n", data.GetRecordCount());
}
