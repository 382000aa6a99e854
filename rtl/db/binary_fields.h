// The byte and large-object fields.
//
//   TBinaryField           byte values of at most Size bytes:
//     TBytesField            ftBytes, exactly Size bytes in the storage
//     TVarBytesField         ftVarBytes, up to Size bytes
//   TBlobField             ftBlob and the other blob types: a byte array of any length
//     TMemoField             ftMemo (also ftFmtMemo, ftOraClob): 8-bit (UTF-8) text
//       TWideMemoField       ftWideMemo: UTF-16 text
//     TGraphicField          ftGraphic: the bytes of a picture
//
// Values travel as Variants: a byte array (varArray | varByte) for bytes, blobs and graphics,
// 8-bit text for memos, UTF-16 text for wide memos. AsBytes and SetAsBytes work for all of them
// (a memo's bytes are its UTF-8 text, a wide memo's its UTF-16 units in little-endian order);
// AsString reads a byte value as the text its bytes are.
//
// Text. A memo's edit text and AsString are its content. The display text of a memo or blob
// field is its class description, "(MEMO)" with a value and "(Memo)" without; the edit text of
// a byte or blob field is its content read as text. A byte value longer than Size is refused
// (SFieldValueTooLong); blob fields take any length.
#pragma once

#include "rtl/db/field.h"

namespace rtl {

class WEXRTL_API TBinaryField : public TField {
  RTL_DECLARE_CLASS(TBinaryField, TField)

 public:
  ~TBinaryField() override;

  // The convenient form is a Variant holding the byte array.
  Integer GetDataSize() const override;

  Variant GetAsVariant() const override;
  // Accepts a byte array, or anything the variant type converts to one (a text gives its
  // bytes); Null and empty clear the field.
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  TBytes GetAsBytes() const override;
  void SetAsBytes(const TBytes& Value) override;

 protected:
  // Size 16.
  TBinaryField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
  // 1 to TStringField::MaxSize bytes.
  void CheckTypeSize(Integer Value) const override;
};

class WEXRTL_API TBytesField : public TBinaryField {
  RTL_DECLARE_CLASS(TBytesField, TBinaryField)

 public:
  explicit TBytesField(TComponent* AOwner);
  ~TBytesField() override;
};

class WEXRTL_API TVarBytesField : public TBinaryField {
  RTL_DECLARE_CLASS(TVarBytesField, TBinaryField)

 public:
  explicit TVarBytesField(TComponent* AOwner);
  ~TVarBytesField() override;
};

class WEXRTL_API TBlobField : public TField {
  RTL_DECLARE_CLASS(TBlobField, TField)

 public:
  explicit TBlobField(TComponent* AOwner);
  ~TBlobField() override;

  // The buffer is a Variant, in both forms.
  Integer GetDataSize() const override;
  bool IsBlob() const override { return true; }

  // The blob type is the field's DataType: one of the blob types (ftBlob to ftTypedBinary,
  // ftOraBlob, ftOraClob, ftWideMemo), else EDatabaseError (SInvalidBlobType). Memo classes
  // take only the text blob types.
  TFieldType GetBlobType() const { return GetDataType(); }
  void SetBlobType(TFieldType Value);
  // Set when the field's value was written (through the field or a blob stream) since it was
  // last cleared; the dataset or the application clears it.
  bool GetModified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // Also marks the field Modified.
  void Clear() override;
  Variant GetAsVariant() const override;
  // Null and empty clear the field; anything else is converted to the blob type's kind.
  void SetAsVariant(const Variant& Value) override;
  // A memo takes the empty text as a value; a byte blob is cleared by it.
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  WideString GetAsWideString() const override;
  void SetAsWideString(const WideString& Value) override;
  TBytes GetAsBytes() const override;
  void SetAsBytes(const TBytes& Value) override;

 protected:
  TBlobField(TComponent* AOwner, TFieldType DataType);
  String TypeText(bool DisplayText) const override;
  // Any size from 0 (a hint for the storage; the value is not limited by it).
  void CheckTypeSize(Integer Value) const override;
  // SetBlobType.
  void SetFieldType(TFieldType Value) override;
  // The blob types this class takes.
  virtual bool AcceptsBlobType(TFieldType Value) const;
  // Stores Value, already of the blob type's kind (or Null).
  void StoreValue(const Variant& Value);
  bool GetValue(Variant& Value) const;

 private:
  bool FModified = false;
};

class WEXRTL_API TMemoField : public TBlobField {
  RTL_DECLARE_CLASS(TMemoField, TBlobField)

 public:
  explicit TMemoField(TComponent* AOwner);
  ~TMemoField() override;

 protected:
  TMemoField(TComponent* AOwner, TFieldType DataType);
  bool AcceptsBlobType(TFieldType Value) const override;
};

class WEXRTL_API TWideMemoField : public TMemoField {
  RTL_DECLARE_CLASS(TWideMemoField, TMemoField)

 public:
  explicit TWideMemoField(TComponent* AOwner);
  ~TWideMemoField() override;

 protected:
  bool AcceptsBlobType(TFieldType Value) const override;
};

class WEXRTL_API TGraphicField : public TBlobField {
  RTL_DECLARE_CLASS(TGraphicField, TBlobField)

 public:
  explicit TGraphicField(TComponent* AOwner);
  ~TGraphicField() override;
};

}  // namespace rtl
