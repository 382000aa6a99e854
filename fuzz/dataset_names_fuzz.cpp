// Fuzz target for the texts a dataset parses besides its rows: IndexFieldNames, MasterFields and
// DetailFields, InternalCalcFieldNames, the field lists of Locate, Lookup and FieldValues, the
// data-assign list's Name=Value lines, and a field's text for integers, Booleans, time stamps
// and GUIDs. Any text must take effect or be refused with an error of the platform; afterwards
// the dataset still agrees with itself: its row count with the rows it shows.
//
// Input: a byte choosing what the text is given to, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/dataset_fixture.h"
#include "rtl/db/data_source.h"
#include "rtl/db/field.h"
#include "rtl/system/exceptions.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

void Use(fuzztest::TFuzzData& Data, std::uint8_t Choice, const std::string& Text) {
  switch (Choice % 9) {
    case 0:
      Data.SetIndexFieldNames(Text);
      break;
    case 1: {
      fuzztest::TFuzzData master;
      master.Open();
      rtl::TDataSource source(nullptr);
      source.SetDataSet(&master);
      Data.SetMasterFields(Text);
      Data.SetDetailFields(Text);
      Data.SetMasterSource(&source);
      master.Next();
      Data.SetMasterSource(nullptr);
      break;
    }
    case 2:
      Data.Close();
      Data.SetInternalCalcFieldNames(Text);
      Data.Open();
      break;
    case 3:
      Data.Locate(Text, rtl::Variant(Text), {rtl::loCaseInsensitive, rtl::loPartialKey});
      break;
    case 4:
      Data.Lookup("ID", 1, Text);
      break;
    case 5:
      Data.Edit();
      Data.SetFieldValue(Text, rtl::Variant(Text));
      Data.Post();
      break;
    case 6: {
      fuzztest::TFuzzData target;
      target.GetDataAssign()->SetText(Text);
      target.Open();
      target.LoadFromDataSet(&Data, false);
      break;
    }
    default: {
      static const char* const kFields[] = {"ID", "Flag", "Stamp", "Key"};
      Data.Edit();
      Data.FieldByName(kFields[Choice % 4])->SetText(Text);
      Data.Post();
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(Data + 1), Size - 1);
  fuzztest::TFuzzData data;
  data.Open();
  try {
    Use(data, Data[0], text);
  } catch (const rtl::Exception&) {
    if (data.GetState() != rtl::dsBrowse) data.Cancel();
  }
  rtl::Integer shown = 0;
  for (data.First(); !data.GetEof(); data.Next()) ++shown;
  Check(data.GetFiltered() || data.GetMasterSource() != nullptr || shown == data.GetRecordCount());
  return 0;
}
