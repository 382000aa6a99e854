// Text files: how the bytes of a text file become text and lines, and what a saved text file
// looks like. String lists load and save through these rules, and so do the dataset's text files.
//
// Writing: UTF-8 without a byte-order mark, each line followed by CR LF (TextFileLineBreak).
// Only a text that itself begins with U+FEFF, which a reader takes for the mark, is written after
// a mark (EncodeText), so that reading it keeps that character.
//
// Reading (DecodeText) takes the encoding from a byte-order mark, which is dropped:
//   EF BB BF  UTF-8;   FF FE  UTF-16 little-endian;   FE FF  UTF-16 big-endian.
// Without a mark the bytes are UTF-8 when all of them are valid UTF-8. When they are not, the
// whole file is read as Windows-1252 instead (Cp1252ToUtf8): every byte is one character there,
// so nothing is lost, and the 8-bit files of Western desktop programs read as they were meant.
// Bytes that break the encoding a mark names are not guessed at: an invalid UTF-8 sequence, an
// unpaired surrogate and an odd byte at the end of a UTF-16 file each become U+FFFD, the
// replacement character.
//
// Lines (SplitLines) end at CR, LF or CR LF. A break at the very end closes the last line and
// starts no other, so "a\r\nb" and "a\r\nb\r\n" both hold the lines "a" and "b", and an empty
// text holds none.
#pragma once

#include <string_view>
#include <vector>

#include "rtl/classes/stream.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

inline constexpr char TextFileLineBreak[] = "\r\n";

// The bytes of a text file as UTF-8 text, by the rules above.
WEXRTL_API String DecodeText(std::string_view Bytes);
// The bytes of a text file holding Text, by the rules above: DecodeText reads them back as Text
// when Text is well-formed UTF-8.
WEXRTL_API String EncodeText(std::string_view Text);

// The bytes of Stream from its position to its end, decoded by DecodeText. EReadError when the
// stream cannot deliver them.
WEXRTL_API String ReadText(TStream& Stream);

// The lines of Text; the views point into Text.
WEXRTL_API std::vector<std::string_view> SplitLines(std::string_view Text);
WEXRTL_API std::vector<std::u16string_view> SplitLines(std::u16string_view Text);

}  // namespace rtl
