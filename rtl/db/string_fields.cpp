/*
 * Stores text as UTF-8 or UTF-16 and GUIDs as checked text on top of the UTF-8 field. A value has
 * two possible homes: a held Variant, which is tried first, and otherwise a NUL-terminated record
 * buffer reached through GetData and SetData. Writes check the text, then cut it to Size for
 * either home, so both give the same result. Variant and GUID writes funnel into the string
 * setters, so the checks there cover them too.
 */
#include "rtl/db/string_fields.h"

#include <algorithm>

#include "rtl/db/db_error.h"
#include "rtl/db/field_buffers.h"
#include "rtl/db/field_internal.h"
#include "rtl/db/messages.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TStringField)
RTL_IMPLEMENT_CLASS(TWideStringField)
RTL_IMPLEMENT_CLASS(TGuidField)

using field_detail::IsNoValue;

namespace {

// The most a text field's buffer keeps: Size bytes or UTF-16 units.
std::size_t SizeLimit(const TField& Field) {
  // A negative Size becomes 0 here, because casting it straight to the unsigned type would give a
  // huge limit.
  return static_cast<std::size_t>(std::max(Field.GetSize(), 0));
}

// Shared by both text classes: 1 and 65535 pass, 0 and 65536 raise.
void CheckTextSize(const TField& Field, Integer Value) {
  if (Value < 1 || Value > TStringField::MaxSize)
    DatabaseErrorFmt(SInvalidFieldSize, {Value, Field.GetDisplayName()});
}

}  // namespace

// --- TStringField

TStringField::TStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftString);
  // Must agree with the default of the published Size property below.
  SetSizeUnchecked(20);
}

TStringField::~TStringField() = default;

// The extra byte is for the closing NUL, so Size 20 needs 21 bytes.
Integer TStringField::GetDataSize() const { return GetSize() + 1; }

bool TStringField::GetFixedChar() const { return GetDataType() == ftFixedChar; }

void TStringField::SetFixedChar(bool Value) {
  // Setting the current value again returns before CheckInactive, so it is allowed while the
  // dataset is open.
  if (Value == GetFixedChar()) return;
  CheckInactive();
  SetDataType(Value ? ftFixedChar : ftString);
}

// The two text types go through SetFixedChar, so switching between them needs an inactive dataset.
void TStringField::SetFieldType(TFieldType Value) {
  if (Value == ftString || Value == ftFixedChar)
    SetFixedChar(Value == ftFixedChar);
  else
    Inherited::SetFieldType(Value);
}

// Value is left untouched when the result is false, so callers must test the result to tell Null
// from empty text.
bool TStringField::GetValue(String& Value) const {
  if (const Variant* held = GetHeldText(varString)) {
    if (IsNoValue(*held)) return false;
    Value = VarStrView(*held);
    return true;
  }
  String buffer(static_cast<std::size_t>(GetDataSize()), '\0');
  if (!GetData(buffer.data())) return false;
  Value = FieldBufferToStr(buffer.data());
  return true;
}

Variant TStringField::GetAsVariant() const {
  // A held text is shared, not copied.
  if (const Variant* held = GetHeldText(varString)) return IsNoValue(*held) ? Null() : *held;
  String value;
  return GetValue(value) ? Variant(std::move(value)) : Null();
}

// SetAsString is virtual, so for a GUID field this path also validates the text.
void TStringField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else
    SetAsString(Value.AsString());
}

String TStringField::GetAsString() const {
  String value;
  return GetValue(value) ? value : String();
}

void TStringField::SetAsString(const String& Value) {
  // Must run before either store, since the held path relies on the text having no NUL.
  CheckFieldText(*this, Value);
  // Held, the text is the one the buffer would keep: cut to Size, up to its first NUL (which
  // CheckFieldText has ruled out).
  if (SetHeldValue(String(Utf8Truncate(Value, SizeLimit(*this))))) return;
  // Reached only when SetHeldValue did not take the text. The buffer is one byte longer than the
  // Size passed on, which leaves room for the NUL.
  String buffer(static_cast<std::size_t>(GetDataSize()), '\0');
  StrToFieldBuffer(Value, GetSize(), buffer.data());
  SetData(buffer.data());
}

Integer TStringField::GetDefaultWidth() const { return GetSize(); }

void TStringField::CheckTypeSize(Integer Value) const { CheckTextSize(*this, Value); }

// --- TWideStringField

TWideStringField::TWideStringField(TComponent* AOwner) : TField(AOwner) {
  SetDataType(ftWideString);
  SetSizeUnchecked(20);
}

TWideStringField::~TWideStringField() = default;

Integer TWideStringField::GetDataSize() const {
  // The result is in bytes while Size counts UTF-16 units: Size 20 gives (20 + 1) * 2 = 42.
  return (GetSize() + 1) * static_cast<Integer>(sizeof(char16_t));
}

bool TWideStringField::GetFixedChar() const { return GetDataType() == ftFixedWideChar; }

void TWideStringField::SetFixedChar(bool Value) {
  if (Value == GetFixedChar()) return;
  CheckInactive();
  SetDataType(Value ? ftFixedWideChar : ftWideString);
}

void TWideStringField::SetFieldType(TFieldType Value) {
  if (Value == ftWideString || Value == ftFixedWideChar)
    SetFixedChar(Value == ftFixedWideChar);
  else
    Inherited::SetFieldType(Value);
}

bool TWideStringField::GetValue(WideString& Value) const {
  if (const Variant* held = GetHeldText(varWideString)) {
    if (IsNoValue(*held)) return false;
    Value = VarWideStrView(*held);
    return true;
  }
  // Sized in units, not bytes, so GetDataSize would be the wrong count here.
  WideString buffer(static_cast<std::size_t>(GetSize() + 1), u'\0');
  if (!GetData(buffer.data())) return false;
  Value = FieldBufferToWideStr(buffer.data());
  return true;
}

Variant TWideStringField::GetAsVariant() const {
  if (const Variant* held = GetHeldText(varWideString)) return IsNoValue(*held) ? Null() : *held;
  WideString value;
  return GetValue(value) ? Variant(std::move(value)) : Null();
}

void TWideStringField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else
    SetAsWideString(Value.AsWideString());
}

String TWideStringField::GetAsString() const { return Utf16ToUtf8(GetAsWideString()); }

// Conversion comes before the cut, so Size limits UTF-16 units and not UTF-8 bytes: "Zürich" is
// six units, and Size 5 keeps "Züric".
void TWideStringField::SetAsString(const String& Value) { SetAsWideString(Utf8ToUtf16(Value)); }

// Null and the empty text both read as empty here; GetAsVariant keeps them apart.
WideString TWideStringField::GetAsWideString() const {
  WideString value;
  return GetValue(value) ? value : WideString();
}

void TWideStringField::SetAsWideString(const WideString& Value) {
  CheckFieldText(*this, Value);
  if (SetHeldValue(WideString(Utf16Truncate(Value, SizeLimit(*this))))) return;
  WideString buffer(static_cast<std::size_t>(GetSize() + 1), u'\0');
  WideStrToFieldBuffer(Value, GetSize(), buffer.data());
  SetData(buffer.data());
}

Integer TWideStringField::GetDefaultWidth() const { return GetSize(); }

void TWideStringField::CheckTypeSize(Integer Value) const { CheckTextSize(*this, Value); }

// --- TGuidField

TGuidField::TGuidField(TComponent* AOwner) : TStringField(AOwner) {
  // Replaces the type and the Size of 20 that the TStringField constructor has just set.
  SetDataType(ftGuid);
  SetSizeUnchecked(GuidSize);
}

TGuidField::~TGuidField() = default;

TGUID TGuidField::GetAsGuid() const {
  TGUID guid;
  // The result is ignored on purpose: a Null field reads as empty text, which does not parse, and
  // guid is then returned as it stands.
  TryStringToGUID(GetAsString(), guid);
  return guid;
}

void TGuidField::SetAsGuid(const TGUID& Value) { SetAsString(GUIDToString(Value)); }

// The text is parsed and then written back through GUIDToString, so the stored form is uniform
// whatever accepted spelling came in. The setter must call the inherited SetAsString, as calling
// this override again would recurse without end.
void TGuidField::SetAsString(const String& Value) {
  SetFromText<TGUID>(
      Value, [](const String& Text, TGUID& Guid) { return TryStringToGUID(Text, Guid); },
      [this](const TGUID& Guid) { Inherited::SetAsString(GUIDToString(Guid)); });
}

void TGuidField::CheckTypeSize(Integer Value) const {
  if (Value != GuidSize) DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

// Bypasses the TStringField version, which would turn a GUID field into ftFixedChar on request and
// silently ignore ftString, because GetFixedChar is already false for ftGuid.
void TGuidField::SetFieldType(TFieldType Value) { TField::SetFieldType(Value); }

RTL_PUBLISHED(TStringField) {
  P.Property("FixedChar", &TStringField::GetFixedChar, &TStringField::SetFixedChar).Default(false);
  P.Property("Size", &TStringField::GetSize, &TStringField::SetSize).Default(20);
}

RTL_PUBLISHED(TWideStringField) {
  P.Property("FixedChar", &TWideStringField::GetFixedChar, &TWideStringField::SetFixedChar)
      .Default(false);
  P.Property("Size", &TWideStringField::GetSize, &TWideStringField::SetSize).Default(20);
}

// Publishes Size again because the default differs from the 20 of TStringField.
RTL_PUBLISHED(TGuidField) {
  P.Property("Size", &TGuidField::GetSize, &TGuidField::SetSize).Default(TGuidField::GuidSize);
}

RTL_REGISTER_CLASS(TStringField);
RTL_REGISTER_CLASS(TWideStringField);
RTL_REGISTER_CLASS(TGuidField);

}  // namespace rtl
