// The text fields: TStringField (ftString, ftFixedChar) holds UTF-8 text of at most Size bytes,
// TWideStringField (ftWideString, ftFixedWideChar) UTF-16 text of at most Size units, and
// TGuidField (ftGuid) a GUID in its 38-character text form.
//
//   TStringField* name = …;              // Size 5
//   name->SetAsString("Zürich");          // stored as "Zür": cut to 5 bytes, "ü" kept whole
//
// A text longer than Size is cut, not refused, and a cut never splits a UTF-8 sequence or a
// surrogate pair. The empty text is a value, not Null; Clear makes the field Null. The default
// display width is Size.
#pragma once

#include "rtl/db/field.h"

namespace rtl {

class WEXRTL_API TStringField : public TField {
  RTL_DECLARE_CLASS(TStringField, TField)

 public:
  // Size 20.
  explicit TStringField(TComponent* AOwner);
  ~TStringField() override;

  // The largest Size a text field takes.
  static constexpr Integer MaxSize = 65535;

  Integer GetDataSize() const override;
  // FixedChar is the ftFixedChar (for TWideStringField ftFixedWideChar) form of the type: a
  // value of fixed length in the storage. Reading and writing are the same.
  bool GetFixedChar() const;
  void SetFixedChar(bool Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;

 protected:
  Integer GetDefaultWidth() const override;
  // 1 to MaxSize.
  void CheckTypeSize(Integer Value) const override;
  // ftString or ftFixedChar.
  void SetFieldType(TFieldType Value) override;
  // The value, or false for Null.
  bool GetValue(String& Value) const;
};

class WEXRTL_API TWideStringField : public TField {
  RTL_DECLARE_CLASS(TWideStringField, TField)

 public:
  // Size 20.
  explicit TWideStringField(TComponent* AOwner);
  ~TWideStringField() override;

  Integer GetDataSize() const override;
  bool GetFixedChar() const;
  void SetFixedChar(bool Value);

  Variant GetAsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
  String GetAsString() const override;
  void SetAsString(const String& Value) override;
  WideString GetAsWideString() const override;
  void SetAsWideString(const WideString& Value) override;

 protected:
  Integer GetDefaultWidth() const override;
  // 1 to TStringField::MaxSize.
  void CheckTypeSize(Integer Value) const override;
  // ftWideString or ftFixedWideChar.
  void SetFieldType(TFieldType Value) override;
  bool GetValue(WideString& Value) const;
};

// A GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}". Writing a non-empty text that is not a
// GUID raises SFieldValueError; an empty text clears the field.
class WEXRTL_API TGuidField : public TStringField {
  RTL_DECLARE_CLASS(TGuidField, TStringField)

 public:
  static constexpr Integer GuidSize = 38;

  // Size GuidSize, which is the only size it takes.
  explicit TGuidField(TComponent* AOwner);
  ~TGuidField() override;

  // The value as a GUID; the zero GUID for Null.
  TGUID GetAsGuid() const;
  void SetAsGuid(const TGUID& Value);

  void SetAsString(const String& Value) override;

 protected:
  void CheckTypeSize(Integer Value) const override;
  void SetFieldType(TFieldType Value) override;
};

}  // namespace rtl
