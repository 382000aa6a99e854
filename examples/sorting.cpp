// Sorting: the dataset keeps an order of row numbers; the application's vector never moves.
#include <cstdio>

#include "people.h"

using namespace rtl;

void PrintRows(wex::TWexData& Data) {
  TField* name = Data.FieldByName("Name");
  TField* age = Data.FieldByName("Age");
  for (Data.First(); !Data.GetEof(); Data.Next())
    std::printf(" %s(%s)", name->GetAsString().c_str(), age->GetDisplayText().c_str());
  std::printf("\n");
}

int main() {
  std::vector<TPerson> people = {
      {"Cy", 7, ""}, {"ann", 34, ""}, {"Bob", std::nullopt, ""}, {"Dee", 34, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();

  data.SetIndexFieldNames("Name");  // texts compare case-insensitively
  std::printf("by name:");
  PrintRows(data);
  data.SetIndexFieldNames("Age DESC;Name");  // Null sorts below every value
  std::printf("by age descending, then name:");
  PrintRows(data);

  data.Append();  // a posted row takes its place in the order
  data.FieldByName("Name")->SetAsString("Eve");
  data.FieldByName("Age")->SetAsInteger(40);
  data.Post();
  std::printf("with Eve:");
  PrintRows(data);

  data.SetIndexFieldNames("");  // back to the vector's order
  std::printf("unsorted:");
  PrintRows(data);
  std::printf("vector: %s %s %s %s %s\n", people[0].Name.c_str(), people[1].Name.c_str(),
              people[2].Name.c_str(), people[3].Name.c_str(), people[4].Name.c_str());
}
