// Editing, inserting and deleting rows: each change reaches the application's vector through
// the dataset's events when it is posted, and only then.
#include <cstdio>

#include "people.h"

using namespace rtl;

int main() {
  std::vector<TPerson> people = {{"Ann", 34, ""}, {"Bob", std::nullopt, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people, true);  // print each change that reaches the vector
  data.Open();
  TField* name = data.FieldByName("Name");
  TField* age = data.FieldByName("Age");

  std::printf("Edit and Post:\n");
  data.Edit();            // the first row
  age->SetAsInteger(35);  // held by the dataset until Post
  data.Post();

  std::printf("Append a row, Post:\n");
  data.Append();  // a new row at the end
  name->SetAsString("Cy");
  data.Post();  // a new row first, then its assigned values

  std::printf("Insert a row, Cancel:\n");
  data.First();
  data.Insert();  // a new row before the current one
  name->SetAsString("Dee");
  data.Cancel();  // nothing reaches the vector

  std::printf("Delete Bob:\n");
  data.Locate("Name", "Bob", {});
  data.Delete();

  for (const TPerson& p : people)
    std::printf("%s, %s\n", p.Name.c_str(), p.Age ? std::to_string(*p.Age).c_str() : "no age");
}
