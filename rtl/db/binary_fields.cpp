/*
 * Keeps byte and large-object values as Variants in the record buffer of TField. A setter converts
 * its argument to the kind of value the field stores and hands it to SetData; a getter fetches the
 * Variant with GetData and converts it back, with an empty result or Null when there is no value.
 * Binary fields check the length against Size on the way in. Blob fields choose the stored kind
 * from the current data type through BlobKind, so changing the blob type changes how later values
 * are converted, and their writes also mark the field modified.
 */
#include "rtl/db/binary_fields.h"

#include "rtl/db/db_error.h"
#include "rtl/db/field_internal.h"
#include "rtl/db/fields.h"
#include "rtl/db/messages.h"
#include "rtl/db/string_fields.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/register.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TBinaryField)
RTL_IMPLEMENT_CLASS(TBytesField)
RTL_IMPLEMENT_CLASS(TVarBytesField)
RTL_IMPLEMENT_CLASS(TBlobField)
RTL_IMPLEMENT_CLASS(TMemoField)
RTL_IMPLEMENT_CLASS(TWideMemoField)
RTL_IMPLEMENT_CLASS(TGraphicField)

using field_detail::BytesToVariant;
using field_detail::VariantToBytes;

// --- TBinaryField

TBinaryField::TBinaryField(TComponent* AOwner, TFieldType DataType) : TField(AOwner) {
  SetDataType(DataType);
  SetSizeUnchecked(16);
}

TBinaryField::~TBinaryField() = default;

// The native size: with Size 16 an ftBytes field takes 16 bytes, an ftVarBytes field 18, a Word
// more than its data.
Integer TBinaryField::GetDataSize() const {
  return GetDataType() == ftVarBytes ? GetSize() + static_cast<Integer>(sizeof(Word)) : GetSize();
}

void TBinaryField::CheckTypeSize(Integer Value) const {
  if (Value < 1 || Value > TStringField::MaxSize)
    DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

// The false passed to GetData and SetData asks for the convenient form, the Variant, not the
// native bytes that GetDataSize measures.
Variant TBinaryField::GetAsVariant() const {
  Variant value;
  return GetData(&value, false) ? value : Null();
}

void TBinaryField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value))
    Clear();
  else
    SetAsBytes(VariantToBytes(Value));
}

TBytes TBinaryField::GetAsBytes() const {
  Variant value;
  return GetData(&value, false) ? VariantToBytes(value) : TBytes();
}

// The length is checked before anything is stored, so a refused value leaves the old one in place.
// Shorter values pass without padding here, and an empty array is stored as a value, not turned
// into Null.
void TBinaryField::SetAsBytes(const TBytes& Value) {
  if (static_cast<Integer>(Value.size()) > GetSize())
    DatabaseErrorFmt(SFieldValueTooLong,
                     {static_cast<Integer>(Value.size()), GetDisplayName(), GetSize()});
  const Variant value = BytesToVariant(Value);
  SetData(&value, false);
}

// One character for each byte, with no conversion or check of the encoding; Null reads as the
// empty text.
String TBinaryField::GetAsString() const {
  const TBytes bytes = GetAsBytes();
  return String(bytes.begin(), bytes.end());
}

void TBinaryField::SetAsString(const String& Value) {
  // Empty text means Null here, unlike an empty array given to SetAsBytes. Size limits the bytes
  // of the text, not its characters.
  if (Value.empty())
    Clear();
  else
    SetAsBytes(TBytes(Value.begin(), Value.end()));
}

String TBinaryField::TypeText(bool DisplayText) const {
  return DisplayText ? GetClassDesc() : GetAsString();
}

TBytesField::TBytesField(TComponent* AOwner) : TBinaryField(AOwner, ftBytes) {}
TBytesField::~TBytesField() = default;
TVarBytesField::TVarBytesField(TComponent* AOwner) : TBinaryField(AOwner, ftVarBytes) {}
TVarBytesField::~TVarBytesField() = default;

// --- TBlobField

namespace {

// What a blob type's value is: 8-bit text, UTF-16 text or bytes.
enum TBlobKind : Byte { bkBytes, bkText, bkWideText };

// Types not named here, ftGraphic among them, count as bytes. The setters rely on this choice to
// store one Variant kind for each type.
TBlobKind BlobKind(TFieldType Type) {
  switch (Type) {
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
      return bkText;
    case ftWideMemo:
      return bkWideText;
    default:
      return bkBytes;
  }
}

// UTF-16 units as little-endian bytes, and back (an odd last byte is dropped).
TBytes WideToBytes(const WideString& Text) {
  TBytes bytes;
  bytes.reserve(Text.size() * 2);
  // The low byte goes first whatever the machine's own order: the unit 0x20AC becomes AC 20.
  for (const char16_t unit : Text) {
    bytes.push_back(static_cast<Byte>(unit & 0xFF));
    bytes.push_back(static_cast<Byte>(unit >> 8));
  }
  return bytes;
}

WideString BytesToWide(const TBytes& Bytes) {
  WideString text;
  text.reserve(Bytes.size() / 2);
  // Testing i + 1 keeps the second read inside the array and also holds for an empty one, where
  // size() - 1 would wrap. Bytes AC 20 give 0x20AC; a third byte would be ignored.
  for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(Bytes[i] | (Bytes[i + 1] << 8)));
  return text;
}

}  // namespace

TBlobField::TBlobField(TComponent* AOwner) : TBlobField(AOwner, ftBlob) {}

TBlobField::TBlobField(TComponent* AOwner, TFieldType DataType) : TField(AOwner) {
  // Set directly, not through SetBlobType: while this constructor runs, a descendant's
  // AcceptsBlobType cannot be reached yet.
  SetDataType(DataType);
}

TBlobField::~TBlobField() = default;

Integer TBlobField::GetDataSize() const { return sizeof(Variant); }

void TBlobField::CheckTypeSize(Integer Value) const {
  if (Value < 0) DatabaseErrorFmt(SInvalidFieldSize, {Value, GetDisplayName()});
}

// The range test depends on the order of the TFieldType enumerators from ftBlob to ftTypedBinary;
// the types outside that run are named one by one.
bool TBlobField::AcceptsBlobType(TFieldType Value) const {
  return (Value >= ftBlob && Value <= ftTypedBinary) || Value == ftOraBlob || Value == ftOraClob ||
         Value == ftWideMemo;
}

void TBlobField::SetBlobType(TFieldType Value) {
  // Setting the current type again is allowed even while the dataset is open. A type the class
  // refuses is reported before the open dataset is.
  if (Value == GetDataType()) return;
  if (!AcceptsBlobType(Value))
    DatabaseErrorFmt(SInvalidBlobType, {FieldTypeNames[Value], GetDisplayName()});
  CheckInactive();
  SetDataType(Value);
}

void TBlobField::SetFieldType(TFieldType Value) { SetBlobType(Value); }

bool TBlobField::GetValue(Variant& Value) const { return GetData(&Value); }

// The flag is set last, so a SetData that raises leaves Modified as it was.
void TBlobField::StoreValue(const Variant& Value) {
  SetData(&Value);
  FModified = true;
}

void TBlobField::Clear() {
  Inherited::Clear();
  FModified = true;
}

Variant TBlobField::GetAsVariant() const {
  Variant value;
  return GetValue(value) ? value : Null();
}

void TBlobField::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value) || VarIsEmpty(Value)) {
    Clear();
    return;
  }
  // The value is converted now, by the current blob type, because GetAsBytes later reads the
  // Variant by that same type.
  switch (BlobKind(GetDataType())) {
    case bkText:
      StoreValue(Value.AsString());
      break;
    case bkWideText:
      StoreValue(Value.AsWideString());
      break;
    default:
      StoreValue(BytesToVariant(VariantToBytes(Value)));
  }
}

String TBlobField::GetAsString() const {
  Variant value;
  return GetValue(value) ? VarToStr(value) : String();
}

void TBlobField::SetAsString(const String& Value) {
  switch (BlobKind(GetDataType())) {
    case bkText:
      StoreValue(Value);
      break;
    case bkWideText:
      StoreValue(Utf8ToUtf16(Value));
      break;
    default:
      // Only this text path clears a byte blob on empty input; SetAsBytes stores an empty array as
      // a value.
      if (Value.empty())
        Clear();
      else
        StoreValue(BytesToVariant(reinterpret_cast<const Byte*>(Value.data()), Value.size()));
  }
}

WideString TBlobField::GetAsWideString() const {
  Variant value;
  return GetValue(value) ? VarToWideStr(value) : WideString();
}

// Other kinds go through UTF-8 and SetAsString, so a byte blob receives the UTF-8 bytes of the
// text and is cleared by an empty one.
void TBlobField::SetAsWideString(const WideString& Value) {
  if (BlobKind(GetDataType()) == bkWideText)
    StoreValue(Value);
  else
    SetAsString(Utf16ToUtf8(Value));
}

TBytes TBlobField::GetAsBytes() const {
  Variant value;
  if (!GetValue(value)) return TBytes();
  // Wide text needs its own branch to give its UTF-16 units; the other kinds leave the conversion
  // to VariantToBytes.
  if (BlobKind(GetDataType()) == bkWideText) return WideToBytes(value.AsWideString());
  return VariantToBytes(value);
}

void TBlobField::SetAsBytes(const TBytes& Value) {
  switch (BlobKind(GetDataType())) {
    case bkText:
      StoreValue(String(Value.begin(), Value.end()));
      break;
    case bkWideText:
      StoreValue(BytesToWide(Value));
      break;
    default:
      StoreValue(BytesToVariant(Value));
  }
}

String TBlobField::TypeText(bool DisplayText) const {
  return DisplayText ? GetClassDesc() : GetAsString();
}

TMemoField::TMemoField(TComponent* AOwner) : TBlobField(AOwner, ftMemo) {}
TMemoField::TMemoField(TComponent* AOwner, TFieldType DataType) : TBlobField(AOwner, DataType) {}
TMemoField::~TMemoField() = default;

// Asking BlobKind keeps this in step with the conversions: ftWideMemo is refused, since its kind
// is bkWideText.
bool TMemoField::AcceptsBlobType(TFieldType Value) const { return BlobKind(Value) == bkText; }

TWideMemoField::TWideMemoField(TComponent* AOwner) : TMemoField(AOwner, ftWideMemo) {}
TWideMemoField::~TWideMemoField() = default;

bool TWideMemoField::AcceptsBlobType(TFieldType Value) const { return Value == ftWideMemo; }

TGraphicField::TGraphicField(TComponent* AOwner) : TBlobField(AOwner, ftGraphic) {}
TGraphicField::~TGraphicField() = default;

// The published defaults below repeat what the constructors set, so the two must be changed
// together. The memo and graphic classes publish BlobType again because each starts with a type
// other than ftBlob.
RTL_PUBLISHED(TBinaryField) {
  P.Property("Size", &TBinaryField::GetSize, &TBinaryField::SetSize).Default(16);
}

RTL_PUBLISHED(TBlobField) {
  P.Property("BlobType", &TBlobField::GetBlobType, &TBlobField::SetBlobType).Default(ftBlob);
  P.Property("Size", &TBlobField::GetSize, &TBlobField::SetSize).Default(0);
}

RTL_PUBLISHED(TMemoField) {
  P.Property("BlobType", &TMemoField::GetBlobType, &TMemoField::SetBlobType).Default(ftMemo);
}

RTL_PUBLISHED(TWideMemoField) {
  P.Property("BlobType", &TWideMemoField::GetBlobType, &TWideMemoField::SetBlobType)
      .Default(ftWideMemo);
}

RTL_PUBLISHED(TGraphicField) {
  P.Property("BlobType", &TGraphicField::GetBlobType, &TGraphicField::SetBlobType)
      .Default(ftGraphic);
}

// TBinaryField is left out: its constructor is protected, and only its descendants are created.
RTL_REGISTER_CLASS(TBytesField);
RTL_REGISTER_CLASS(TVarBytesField);
RTL_REGISTER_CLASS(TBlobField);
RTL_REGISTER_CLASS(TMemoField);
RTL_REGISTER_CLASS(TWideMemoField);
RTL_REGISTER_CLASS(TGraphicField);

}  // namespace rtl
