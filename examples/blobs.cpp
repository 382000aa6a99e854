// Blob and memo fields: read and written whole through the field, or through a stream over the
// value, for large values and for code that works on streams.
#include <cstdio>
#include <memory>

#include "people.h"

using namespace rtl;

int main() {
  std::vector<TPerson> people = {{"Ann", 34, "Likes tea.\nDislikes rain."}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();
  TField* notes = data.FieldByName("Notes");

  std::printf("as a text: %s\n", notes->GetAsString().c_str());
  std::printf("displayed: %s\n", notes->GetDisplayText().c_str());  // a memo shows its kind

  // A stream reads the value in place.
  std::unique_ptr<TStream> in = data.CreateBlobStream(notes, bmRead);
  std::string first(10, '\0');
  in->ReadBuffer(first.data(), static_cast<Integer>(first.size()));
  std::printf("first %zu of %lld bytes: %s\n", first.size(), static_cast<long long>(in->GetSize()),
              first.c_str());
  in.reset();

  // A writing stream needs an edited row; its bytes become the value when it is destroyed,
  // and reach the application when the row is posted.
  data.Edit();
  std::unique_ptr<TStream> out = data.CreateBlobStream(notes, bmReadWrite);
  out->Seek(0, soEnd);
  const std::string more = "\nPlays chess.";
  out->WriteBuffer(more.data(), static_cast<Integer>(more.size()));
  out.reset();
  data.Post();
  std::printf("in the vector:\n%s\n", people[0].Notes.c_str());
}
