// Fuzz target for the form-file reader: any bytes must either read into components or be
// refused with an error of the platform, never crash, leak or touch memory they do not own.
// The test fixture's components (tests/streaming/form_fixture.h) give the reader every kind of
// property to set: sub-objects, collections, string lists, defined properties in list and
// byte-block form, references and events.
//
// A file that reads is written and read again: the two written texts must be the same, since
// whatever the reader accepts the writer must write so that it reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/form_file.h"
#include "tests/streaming/form_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  formtest::Journal().clear();
  rtl::TMemoryStream stream;
  stream.WriteBuffer(Data, static_cast<rtl::Integer>(Size));
  stream.SetPosition(0);
  std::unique_ptr<rtl::TComponent> root;
  try {
    root.reset(rtl::ReadComponent(stream));
  } catch (const rtl::Exception&) {
    return 0;
  }
  const rtl::String written = formtest::FormText(root.get());
  const std::unique_ptr<rtl::TComponent> again(formtest::ReadFormText(written));
  if (formtest::FormText(again.get()) != written) std::abort();
  return 0;
}
