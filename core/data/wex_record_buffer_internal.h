// The record buffer of TWexCustomData, for the engine's own sources only:
//
//   offset 0   32-bit signed   row number of the row the buffer holds
//   offset 4   8-bit           bookmark flag (TBookmarkFlag)
//   offset 5   3 bytes         zero
//   offset 8   16 bytes × n    one Variant value slot per field of the flattened FieldList
//
// The slots are constructed Variants from the buffer's allocation to its release; a slot is empty
// (not fetched yet), Null or a value. A bookmark is the 4-byte row number.
#pragma once

#include <cstring>
#include <new>

#include "rtl/db/db_types.h"
#include "rtl/system/variant.h"

namespace wex::record_buffer {

inline constexpr rtl::Integer HeaderSize = 8;
inline constexpr rtl::Integer SlotSize = sizeof(rtl::Variant);
inline constexpr rtl::Integer BookmarkSize = sizeof(rtl::Integer);
// The most fields a record can hold: the record size is reported as a 16-bit number.
inline constexpr rtl::Integer MaxFieldCount = (0xFFFF - HeaderSize) / SlotSize;

// The record size of a buffer with FieldCount slots, and the slots of a buffer of RecordSize.
inline constexpr rtl::Integer RecordSizeOf(rtl::Integer FieldCount) {
  return HeaderSize + FieldCount * SlotSize;
}
inline constexpr rtl::Integer SlotCountOf(rtl::Integer RecordSize) {
  return RecordSize > HeaderSize ? (RecordSize - HeaderSize) / SlotSize : 0;
}

inline rtl::Integer RowNumberOf(const rtl::Byte* Buffer) {
  rtl::Integer row;
  std::memcpy(&row, Buffer, sizeof row);
  return row;
}
inline void SetRowNumber(rtl::Byte* Buffer, rtl::Integer Row) {
  std::memcpy(Buffer, &Row, sizeof Row);
}

inline rtl::TBookmarkFlag FlagOf(const rtl::Byte* Buffer) {
  return static_cast<rtl::TBookmarkFlag>(Buffer[sizeof(rtl::Integer)]);
}
inline void SetFlag(rtl::Byte* Buffer, rtl::TBookmarkFlag Flag) {
  Buffer[sizeof(rtl::Integer)] = Flag;
}

inline rtl::Variant* SlotsOf(rtl::Byte* Buffer) {
  return std::launder(reinterpret_cast<rtl::Variant*>(Buffer + HeaderSize));
}

}  // namespace wex::record_buffer
