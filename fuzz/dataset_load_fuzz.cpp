// Fuzz target for a whole dataset load: any bytes as the file that LoadFromFile reads (the
// encodings, quoted line breaks, header matching, every field type's text) must load or be
// refused with an error of the platform. After either, the dataset still works: its row count
// agrees with the rows it shows, and it saves.
//
// Input: a byte choosing the delimiter and quote character and whether there is a header row,
// then the file's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/dataset_fixture.h"
#include "rtl/classes/file_stream.h"
#include "rtl/system/exceptions.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

const std::string& FileName() {
  static const std::string name = "/tmp/wex_dataset_load_fuzz." + std::to_string(::getpid());
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  static constexpr char16_t kDelimiters[] = {u',', u';', u'\t', u'|'};
  static constexpr char16_t kQuotes[] = {u'"', u'\'', u'"', u'«'};
  {
    rtl::TFileStream file(FileName(), rtl::fmCreate);
    file.WriteBuffer(Data + 1, static_cast<rtl::Integer>(Size - 1));
  }
  fuzztest::TFuzzData data;
  data.GetDataFormat()->SetDelimiter(kDelimiters[Data[0] & 3]);
  data.GetDataFormat()->SetQuoteChar(kQuotes[(Data[0] >> 2) & 3]);
  data.GetDataFormat()->SetHeaderRow((Data[0] & 0x10) == 0);
  data.Open();
  try {
    data.LoadFromFile(FileName(), (Data[0] & 0x20) != 0);
  } catch (const rtl::Exception&) {
  }
  rtl::Integer shown = 0;
  for (data.First(); !data.GetEof(); data.Next()) ++shown;
  Check(shown == data.GetRecordCount());
  try {
    data.SaveToFile(FileName(), false);
  } catch (const rtl::Exception&) {
  }
  return 0;
}
