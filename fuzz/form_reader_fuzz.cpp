// Fuzz target for the form-file reader over the classes an application's form files name: the
// platform's forms, data modules, controls and data sources, and the product's datasets, pick
// lists and providers, with their sub-objects, collections, string lists, data packets in both
// stored forms and references between components. Any bytes must either read into components
// or be refused with an error of the platform, never crash, leak or touch memory they do not own.
//
// A file that reads is written and read again: when the written text reads, writing it again
// must give the same text. (A written text may be refused: an open dataset whose definitions
// are not stored, StoreDefs False, writes that it is active without the definitions it needs.)
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/data/wex_data.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/form_file.h"
#include "rtl/ui/form.h"

namespace {

rtl::String FormText(rtl::TComponent* Root) {
  rtl::TMemoryStream stream;
  rtl::WriteComponent(stream, Root, nullptr);
  return rtl::String(static_cast<const char*>(stream.GetMemory()),
                     static_cast<std::size_t>(stream.GetSize()));
}

rtl::TComponent* ReadFormText(std::string_view Text) {
  rtl::TMemoryStream stream;
  stream.WriteBuffer(Text.data(), static_cast<rtl::Integer>(Text.size()));
  stream.SetPosition(0);
  return rtl::ReadComponent(stream);
}

// A dataset loads the file its FileName names when it opens and writes it back when it closes:
// the fuzzer must not read or write the files an input names, so such inputs are passed over.
bool NamesAFile(std::string_view Text) {
  constexpr std::string_view name = "filename";
  return std::search(Text.begin(), Text.end(), name.begin(), name.end(), [](char A, char B) {
           return std::tolower(static_cast<unsigned char>(A)) == B;
         }) != Text.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  // The product's classes register themselves when wexcore loads; naming one keeps it linked.
  static const rtl::TClass product[] = {wex::TWexData::StaticClass(),
                                        rtl::TForm::StaticClass()};
  (void)product;
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  if (NamesAFile(text)) return 0;
  std::unique_ptr<rtl::TComponent> root;
  try {
    root.reset(ReadFormText(text));
  } catch (const rtl::Exception&) {
    return 0;
  }
  const rtl::String written = FormText(root.get());
  std::unique_ptr<rtl::TComponent> again;
  try {
    again.reset(ReadFormText(written));
  } catch (const rtl::Exception&) {
    return 0;
  }
  if (FormText(again.get()) != written) std::abort();
  return 0;
}
