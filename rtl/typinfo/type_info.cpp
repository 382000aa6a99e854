/*
 * Derives the ranges and names of enumeration, set and event types, and maps enumeration values to
 * names and back. An enumeration's range comes from its name list, and a set's range from its
 * element type, which must therefore exist first. Failed conversions and oversized sets throw.
 */
#include "rtl/typinfo/type_info.h"

#include "rtl/system/text.h"
#include "rtl/typinfo/messages.h"

namespace rtl {

EPropertyConvertError::~EPropertyConvertError() = default;

TTypeInfo::~TTypeInfo() = default;
TOrdinalTypeInfo::~TOrdinalTypeInfo() = default;
TEnumTypeInfo::~TEnumTypeInfo() = default;
TSetTypeInfo::~TSetTypeInfo() = default;
TInterfaceTypeInfo::~TInterfaceTypeInfo() = default;
TMethodTypeInfo::~TMethodTypeInfo() = default;

// The base is initialised before FNames, so Names.size() is read before the list is moved away;
// three names give 0 to 2.
TEnumTypeInfo::TEnumTypeInfo(String Name, std::vector<String> Names, TVarType VarType)
    : TOrdinalTypeInfo(tkEnumeration, std::move(Name), VarType, 0,
                       static_cast<Int64>(Names.size()) - 1),
      FNames(std::move(Names)) {}

const String& TEnumTypeInfo::GetName(Int64 Value) const {
  if (Value < MinValue() || Value > MaxValue())
    throw EPropertyConvertError(SEnumValueOutOfRange, {Value, Name()});
  return FNames[static_cast<std::size_t>(Value)];
}

Integer TEnumTypeInfo::IndexOf(std::string_view Name) const {
  for (std::size_t i = 0; i < FNames.size(); ++i) {
    // If two names differ only in case, the lower value wins.
    if (SameText(FNames[i], Name)) return static_cast<Integer>(i);
  }
  return -1;
}

namespace {

// The bits of a set that holds every element of an enumeration of Count values.
Int64 FullSet(const TEnumTypeInfo* CompType) {
  const Int64 count = CompType->MaxValue() + 1;
  // Must precede the shift, which is undefined for counts of 64 or more.
  if (count > 32) throw EInvalidArgument(SSetTooLarge, {CompType->Name(), count});
  // Three elements give 8 - 1 = 7; 32 fill an unsigned 32-bit value, hence the 64-bit shift.
  return (Int64{1} << count) - 1;
}

String MethodTypeName(const std::vector<String>& ParamTypeNames) {
  String name = "procedure(";
  for (std::size_t i = 0; i < ParamTypeNames.size(); ++i) {
    if (i > 0) name += ", ";
    name += ParamTypeNames[i];
  }
  return name + ") of object";
}

}  // namespace

// CompType is dereferenced, so it must not be null; it is kept but not owned.
TSetTypeInfo::TSetTypeInfo(const TEnumTypeInfo* CompType)
    : TOrdinalTypeInfo(tkSet, "set of " + CompType->Name(), varLongWord, 0, FullSet(CompType)),
      FCompType(CompType) {}

TMethodTypeInfo::TMethodTypeInfo(const std::vector<String>& ParamTypeNames)
    : TTypeInfo(tkMethod, MethodTypeName(ParamTypeNames)),
      FParamCount(static_cast<Integer>(ParamTypeNames.size())) {}

}  // namespace rtl
