// Editing, inserting and deleting rows: each change reaches the application's vector through
// the dataset's events when it is posted, and only then.
#include <cstdio>

#include "people.h"

using namespace rtl;

void Print(const std::vector<TPerson>& People) {
  for (const TPerson& p : People)
    std::printf("  %s %s\n", p.Name.c_str(), p.Age ? std::to_string(*p.Age).c_str() : "-");
}

int main() {
  std::vector<TPerson> people = {{"Ann", 34, ""}, {"Bob", std::nullopt, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();
  TField* name = data.FieldByName("Name");
  TField* age = data.FieldByName("Age");

  data.Edit();                    // the first row
  age->SetAsInteger(35);          // held by the dataset until Post
  std::printf("before Post: Ann is %d in the vector\n", *people[0].Age);
  data.Post();                    // OnSetFieldData(0, Age, 35)
  std::printf("after Post: Ann is %d\n", *people[0].Age);

  data.Append();                  // a new row at the end
  name->SetAsString("Cy");
  data.Post();                    // OnInsertRecord(2), then OnSetFieldData(2, Name, "Cy")

  data.First();
  data.Insert();                  // a new row before the current one
  name->SetAsString("Dee");
  data.Cancel();                  // never reaches the vector

  data.Locate("Name", "Bob", {});
  data.Delete();                  // OnDeleteRecord(1)
  Print(people);
}
