// The platform's basic types: text and the integer and float names the rest of the platform,
// the reflection facility and field types are written in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// 8-bit text is UTF-8; wide text is UTF-16.
using String = std::string;
using WideString = std::u16string;
using WideChar = char16_t;

using ShortInt = std::int8_t;
using SmallInt = std::int16_t;
using Integer = std::int32_t;
using Int64 = std::int64_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Cardinal = std::uint32_t;
using LongWord = std::uint32_t;
using UInt64 = std::uint64_t;
using Single = float;
using Double = double;
using Extended = long double;

}  // namespace rtl
