// A root component written to the text of a form file, and a form file's text read into a root,
// so that tests compare and feed form files as strings.
#pragma once

#include <string_view>

#include "rtl/classes/component.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/reader.h"
#include "rtl/streaming/writer.h"

namespace wextest {

inline rtl::String WriteForm(rtl::TComponent& Root) {
  rtl::TMemoryStream stream;
  rtl::TWriter(stream).WriteRootComponent(&Root);
  return rtl::String(static_cast<const char*>(stream.GetMemory()),
                     static_cast<std::size_t>(stream.GetSize()));
}

inline void ReadForm(std::string_view Form, rtl::TComponent& Root) {
  rtl::TMemoryStream stream;
  stream.WriteBuffer(Form.data(), static_cast<rtl::Integer>(Form.size()));
  stream.SetPosition(0);
  rtl::TReader(stream).ReadRootComponent(&Root);
}

}  // namespace wextest
