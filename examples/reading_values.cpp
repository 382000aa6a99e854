// Reading a field's value: as a Variant (which can be Null), through a typed accessor, or as
// the text a control shows.
#include <cstdio>

#include "people.h"

using namespace rtl;

int main() {
  std::vector<TPerson> people = {{"Ann", 34, ""}, {"Bob", std::nullopt, ""}};
  wex::TWexData data(nullptr);
  AttachPeople(data, people);
  data.Open();
  TField* age = data.FieldByName("Age");

  for (; !data.GetEof(); data.Next()) {
    const Variant value = age->GetValue();  // the value itself: an integer, or Null
    if (VarIsNull(value)) {
      // A typed accessor reads Null as the type's empty value; ask first when it matters.
      std::printf("no age: IsNull %d, AsInteger %d, AsString '%s'\n", age->GetIsNull(),
                  age->GetAsInteger(), age->GetAsString().c_str());
    } else {
      std::printf("age %d, as a text '%s', plus one %d\n", value.AsInteger(),
                  value.AsString().c_str(), age->GetAsInteger() + 1);
    }
  }

  // Converting a Null Variant itself is an error, unless Null is asked for as a text.
  try {
    Null().AsInteger();
  } catch (const EVariantError& E) {
    std::printf("Null().AsInteger(): %s\n", E.Message().c_str());
  }
  std::printf("VarToStr(Null()): '%s'\n", VarToStr(Null()).c_str());
}
