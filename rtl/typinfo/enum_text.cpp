// Enumeration values and sets as text: names, and sets as comma-separated names.
#include "rtl/system/text.h"
#include "rtl/typinfo/messages.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

namespace {

// Turns enumeration ordinals and set bit masks into text and back. The public functions first
// resolve their type through EnumType or SetType, which throw EInvalidArgument for nil or a type
// of another kind, so what follows works on a valid reference. In a set's Int64, bit n stands for
// the element of ordinal n, and both directions rely on that layout.
const String& NameOf(PTypeInfo Type) {
  static const String nil = "nil";
  return Type ? Type->Name() : nil;
}

const TEnumTypeInfo& EnumType(PTypeInfo Type) {
  const auto* enumeration = Type ? Type->As<TEnumTypeInfo>() : nullptr;
  if (enumeration == nullptr) throw EInvalidArgument(SNotEnumerationType, {NameOf(Type)});
  return *enumeration;
}

const TSetTypeInfo& SetType(PTypeInfo Type) {
  const auto* set = Type ? Type->As<TSetTypeInfo>() : nullptr;
  if (set == nullptr) throw EInvalidArgument(SNotSetType, {NameOf(Type)});
  return *set;
}

}  // namespace

const String& GetEnumName(PTypeInfo EnumType, Int64 Value) {
  return rtl::EnumType(EnumType).GetName(Value);
}

Integer GetEnumValue(PTypeInfo EnumType, std::string_view Name) {
  return rtl::EnumType(EnumType).IndexOf(Name);
}

String SetToString(PTypeInfo SetType, Int64 Value, bool Brackets) {
  const TSetTypeInfo& set = rtl::SetType(SetType);
  if (Value < set.MinValue() || Value > set.MaxValue())
    throw EPropertyConvertError(SOrdinalOutOfRange,
                                {Value, set.Name(), set.MinValue(), set.MaxValue()});
  String text;
  const TEnumTypeInfo& elements = *set.CompType();
  for (Int64 element = 0; element <= elements.MaxValue(); ++element) {
    // Bits are tested from 0 upwards, so names come out in ordinal order: 5 (binary 101) gives
    // elements 0 and 2.
    if ((Value & (Int64{1} << element)) == 0) continue;
    if (!text.empty()) text += ',';
    text += elements.GetName(element);
  }
  return Brackets ? "[" + text + "]" : text;
}

Int64 StringToSet(PTypeInfo SetType, std::string_view Text) {
  const TSetTypeInfo& set = rtl::SetType(SetType);
  String body = Trim(Text);
  const bool opens = !body.empty() && body.front() == '[';
  const bool closes = !body.empty() && body.back() == ']';
  // A lone "[" or "]" also fails here, so a bracketed body has at least two characters and size()
  // - 2 below cannot wrap around.
  if (opens != closes) throw EPropertyConvertError(SInvalidSetText, {Text, set.Name()});
  if (opens) body = Trim(std::string_view(body).substr(1, body.size() - 2));
  if (body.empty()) return 0;

  Int64 bits = 0;
  const std::string_view list = body;
  // The bound includes size() so that a trailing comma is caught: for "a," the second pass starts
  // at 2, finds an empty name and throws. After the last name start is size() + 1, which ends the
  // loop.
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const String name = Trim(list.substr(start, comma - start));
    if (name.empty()) throw EPropertyConvertError(SInvalidSetText, {Text, set.Name()});
    const Integer element = set.CompType()->IndexOf(name);
    if (element < 0) throw EPropertyConvertError(SUnknownEnumName, {name, set.CompType()->Name()});
    bits |= Int64{1} << element;
    start = comma + 1;
  }
  return bits;
}

}  // namespace rtl
