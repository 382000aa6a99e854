// Saving rows to a CSV file and loading them back: every row travels through the dataset's
// events, so the file reaches the application's vector like rows typed by a user. Quotes,
// delimiters and line breaks inside a text survive; Null and an empty text are both written as
// nothing, a row of nothing but those as "" so that it comes back; memos are not written.
#include <cstdio>
#include <string>

#include "people.h"
#include "print_file.h"

using namespace rtl;

std::string Shown(const std::string& Text) {
  std::string shown;
  for (char c : Text) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  return shown;
}

int main() {
  std::vector<TPerson> people = {{"Ann \"the Elder\", Jr.", 34, "a memo"},
                                 {"Bob\nand his dog", std::nullopt, ""},
                                 {"", 0, ""},
                                 {"", std::nullopt, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();
  data.SaveToFile("people.csv", false);  // false: in the vector's order, not the sorted one

  std::printf("people.csv:\n");
  PrintFile("people.csv");

  std::vector<TPerson> loaded;
  wex::TWexData reader(nullptr);
  AttachPeople(reader, loaded);
  reader.Open();
  reader.LoadFromFile("people.csv", false);  // false: replace the rows, true: append
  for (const TPerson& p : loaded) {
    std::printf("loaded: name '%s', age %s, notes '%s'\n", Shown(p.Name).c_str(),
                p.Age ? std::to_string(*p.Age).c_str() : "Null", p.Notes.c_str());
  }
}
