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

#include "core/platform.h"
#include "rtl/db/db_types.h"
#include "rtl/system/variant.h"

namespace wex::record_buffer {

inline constexpr Integer HeaderSize = 8;
inline constexpr Integer SlotSize = sizeof(Variant);
inline constexpr Integer BookmarkSize = sizeof(Integer);
// The most fields a record can hold: the record size is reported as a 16-bit number.
inline constexpr Integer MaxFieldCount = (0xFFFF - HeaderSize) / SlotSize;

// The record size of a buffer with FieldCount slots, and the slots of a buffer of RecordSize.
inline constexpr Integer RecordSizeOf(Integer FieldCount) {
  return HeaderSize + FieldCount * SlotSize;
}
inline constexpr Integer SlotCountOf(Integer RecordSize) {
  return RecordSize > HeaderSize ? (RecordSize - HeaderSize) / SlotSize : 0;
}

inline Integer RowNumberOf(const Byte* Buffer) {
  Integer row;
  std::memcpy(&row, Buffer, sizeof row);
  return row;
}
inline void SetRowNumber(Byte* Buffer, Integer Row) { std::memcpy(Buffer, &Row, sizeof Row); }

inline TBookmarkFlag FlagOf(const Byte* Buffer) {
  return static_cast<TBookmarkFlag>(Buffer[sizeof(Integer)]);
}
inline void SetFlag(Byte* Buffer, TBookmarkFlag Flag) { Buffer[sizeof(Integer)] = Flag; }

inline Variant* SlotsOf(Byte* Buffer) {
  return std::launder(reinterpret_cast<Variant*>(Buffer + HeaderSize));
}

}  // namespace wex::record_buffer
