// TField: one column of a dataset, the object through which every value of that column is read
// and written. A field holds no value itself: it asks its dataset for the current record's value
// in the field's native buffer form (GetFieldData), turns it into the form the caller asks for
// (Value, AsString, AsInteger, Text, DisplayText, …), and hands new values back the same way
// (SetFieldData). Descendants exist for every field type (string_fields.h, numeric_fields.h,
// date_fields.h, bcd_fields.h, binary_fields.h, object_fields.h, variant_fields.h); the default
// class for each type is DefaultFieldClass (fields.h).
//
//   TField* name = dataSet->FieldByName("Name");
//   dataSet->Edit();
//   name->SetAsString("Lime");        // through the dataset's SetFieldData; outside an editing
//                                     // state the dataset refuses it (SNotEditing)
//   name->GetDisplayText();           // OnGetText(Name, Text, true) when assigned
//
// Native buffer forms. GetData(Buffer, true) and SetData(Buffer, true) carry a value in the
// native form of the field's DataType; GetData(Buffer, false) and SetData(Buffer, false) carry
// the "convenient" form, which differs only for the date, time, BCD and byte types. The forms,
// which datasets rely on (GetFieldData, SetFieldData, DataConvert):
//
//   DataType                       native form (GetDataSize bytes)      convenient form
//   ftString ftFixedChar ftGuid    UTF-8 text of at most Size bytes,    the same
//                                  then a 0 byte (Size + 1)
//   ftWideString ftFixedWideChar   UTF-16 text of at most Size units,   the same
//                                  then a 0 unit (2 × (Size + 1))
//   ftSmallint / ftWord            16-bit signed / unsigned             the same
//   ftInteger ftAutoInc / ftLongWord  32-bit signed / unsigned          the same
//   ftShortint / ftByte            8-bit signed / unsigned              the same
//   ftLargeint                     64-bit signed                        the same
//   ftBoolean                      16-bit: -1 for true, 0 for false     the same
//                                  (reading takes any non-zero as true)
//   ftFloat ftCurrency             64-bit IEEE double                   the same
//   ftSingle                       32-bit IEEE float                    the same
//   ftExtended                     80-bit x87 extended, little-endian,  the same
//                                  10 bytes (field_buffers.h converts)
//   ftDate                         32-bit signed: days, 1 January 0001  TDateTime (a double)
//                                  being day 1 (4)
//   ftTime                         32-bit signed: milliseconds since    TDateTime (a double)
//                                  midnight (4)
//   ftDateTime                     double: milliseconds since           TDateTime (a double)
//                                  1 January 0001 00:00 counted as day 1
//                                  (that day's midnight is 86400000) (8)
//   ftTimeStamp ftOraTimeStamp     TSQLTimeStamp (16)                   the same
//   ftTimeStampOffset              TSQLTimeStampOffset (20)             the same
//   ftBCD                          TBcd (34) with the field's Precision Currency (8)
//                                  and Size decimals
//   ftFMTBcd                       TBcd (34)                            the same
//   ftBytes                        exactly Size bytes, a shorter value  a Variant holding a
//                                  padded with zeros                    byte array
//   ftVarBytes                     16-bit length, then Size bytes       a Variant holding a
//                                  (Size + 2)                           byte array
//   ftBlob ftMemo ftGraphic        a Variant (16): a byte array for     the same
//   ftWideMemo ftVariant           blob and graphic, 8-bit text for
//   (and the other blob types)     memo, UTF-16 text for wide memo,
//                                  any value for variant
//   ftInterface                    a TInterfacePtr<IInterface> (8)      the same
//   ftIDispatch                    a TInterfacePtr<IDispatch> (8)       the same
//   ftADT ftArray ftDataSet        no buffer (0): the value is made     -
//                                  of the child fields' values
//
// A buffer that is a Variant or a TInterfacePtr is a constructed object of that type: the
// reader constructs it, the dataset assigns into it (a counted copy), the reader destroys it.
// Texts longer than Size are cut, never refused, and a cut never splits a UTF-8 sequence or a
// surrogate pair. A nil buffer given to SetData means Null. field_buffers.h converts between the
// native and the convenient forms (DefaultDataConvert) and reads and writes text buffers.
//
// Text and display text. GetText (the edit text, which reads back through SetText) goes through
// OnGetText with DisplayText false when it is assigned, GetDisplayText through OnGetText with
// DisplayText true; otherwise each is the type's own form (numbers and dates through the
// process-wide formatting settings, with DisplayFormat for display text where the type has one).
// SetText goes through OnSetText when assigned, else SetAsString. A Null value reads as the empty
// text, zero, False or the null date; AsVariant and Value read it as Null. An empty text written
// to a field that is not a text field clears it.
//
// Errors. Reading or writing a value of a field without a dataset raises EDatabaseError
// (SFieldHasNoDataSet). Text that the type cannot read raises EDatabaseError (SFieldValueError),
// a number out of the type's range EDatabaseError (SFieldRangeError), and a conversion the value
// does not allow the variant type's EVariantTypeCastError. Whether a value may be written at
// all (state, read-only, validation) is the dataset's SetFieldData's decision, not the field's.
//
// Ownership. A field is a component: its owner (a form, or the dataset for fields it makes
// itself) deletes it; the dataset's Fields list (or the parent object field's) only refers to
// it, but TFields::Clear deletes the fields it lists (DestroyFields). A field that is deleted
// leaves its list first. LookupDataSet is watched by free notification.
#pragma once

#include <vector>

#include "rtl/classes/component.h"
#include "rtl/classes/event.h"
#include "rtl/db/dataset.h"
#include "rtl/db/db_types.h"
#include "rtl/system/bcd.h"
#include "rtl/system/currency.h"
#include "rtl/system/datetime.h"
#include "rtl/system/sqltimestamp.h"
#include "rtl/system/variant.h"

namespace rtl {

class TDataSet;
class TField;
class TFields;
class TObjectField;

// Raw bytes, the form of AsBytes.
using TBytes = std::vector<Byte>;

// How a control lines up a field's text.
enum TAlignment : Byte { taLeftJustify, taRightJustify, taCenter };
RTL_ENUMERATION(TAlignment, taLeftJustify, taRightJustify, taCenter)

// A field announces something about itself (OnChange, OnValidate).
using TFieldNotifyEvent = TEvent<void(TField* Sender)>;
// Supplies the text of Sender's value: the edit text (DisplayText false) or the display text.
using TFieldGetTextEvent = TEvent<void(TField* Sender, String& Text, bool DisplayText)>;
// Stores Text as Sender's value, instead of the type's own conversion.
using TFieldSetTextEvent = TEvent<void(TField* Sender, const String& Text)>;

class WEXRTL_API TField : public TComponent {
  RTL_DECLARE_CLASS(TField, TComponent)

 public:
  explicit TField(TComponent* AOwner);
  // Leaves the dataset's (or the parent object field's) list first.
  ~TField() override;

  // From another field: its Value (a Null value clears this field); nil clears this field.
  // Other sources as TPersistent::Assign.
  void Assign(const TPersistent* Source) override;

  // --- Where the field belongs

  // The dataset; setting it moves the field from the old dataset's Fields to the new one's.
  // Both datasets must be closed (the dataset's CheckInactive error), and the new one must not
  // have a field of the same name (SDuplicateFieldName). A child field's dataset is its
  // parent's; setting one makes the field a top-level field of that dataset.
  TDataSet* GetDataSet() const;
  void SetDataSet(TDataSet* ADataSet);
  // For the form-file streaming layer: a field is stored inside the entry of its parent field,
  // or of its dataset for a top-level field, and reading it back there puts it in that place
  // (SetParentField or SetDataSet, with their errors). A field without dataset has no parent.
  TComponent* GetParentComponent() const override;
  bool HasParent() const override { return GetDataSet() != nullptr; }
  // The object field this field is a child of, or nil for a top-level field. Setting it moves
  // the field into the parent's Fields (and out of its dataset's top-level list); nil moves it
  // back to the top level of its dataset. Names must be unique within the parent's list. A
  // dataset field as parent makes the field one of its nested dataset's fields instead.
  TObjectField* GetParentField() const { return FParentField; }
  void SetParentField(TObjectField* AField);
  // The list this field is in (its dataset's Fields or the parent's Fields), or nil.
  TFields* GetFieldsList() const { return FFields; }
  // The position in that list; setting it moves the field within the list (clamped to it), and
  // an open dataset tells its data links that the layout changed (deLayoutChange).
  Integer GetIndex() const;
  void SetIndex(Integer Value);

  // --- Identity and kind

  const String& GetFieldName() const { return FFieldName; }
  // Must be unique in the field's list (SDuplicateFieldName); the dataset must be closed.
  void SetFieldName(const String& Value);
  // The parent object field's full name, a point and FieldName; FieldName at the top level.
  String GetFullName() const;
  TFieldType GetDataType() const { return FDataType; }
  // The number of the field's definition (1 for the first), set by the dataset when it binds
  // its fields; 0 for fields without one (calculated, lookup, aggregate).
  Integer GetFieldNo() const { return FFieldNo; }
  void SetFieldNo(Integer Value) { FFieldNo = Value; }
  // Data, calculated, lookup, internal-calculated or aggregate; the dataset must be closed.
  TFieldKind GetFieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value);
  // FieldKind is fkCalculated; setting True makes it so, False makes the field a data field.
  bool GetCalculated() const { return FFieldKind == fkCalculated; }
  void SetCalculated(bool Value);
  // FieldKind is fkLookup; setting True makes it so, False makes the field a data field.
  bool GetLookup() const { return FFieldKind == fkLookup; }
  void SetLookup(bool Value);
  // Size in the type's own unit: characters (bytes of UTF-8, units of UTF-16) for the text
  // types, bytes for the byte types, decimals for BCD, elements for arrays; 0 for types without
  // a size. Each class checks the value (SInvalidFieldSize) and the dataset must be closed.
  Integer GetSize() const { return FSize; }
  void SetSize(Integer Value);
  // Bytes of the native buffer (see the table above); 0 for fields without a buffer.
  virtual Integer GetDataSize() const;
  // Where the dataset keeps the field's value inside a record buffer, if it uses offsets; the
  // dataset sets and reads it, the field never does.
  Integer GetOffset() const { return FOffset; }
  void SetOffset(Integer Value) { FOffset = Value; }
  // The field's position in its dataset's flattened field list (TFieldList), noted each time
  // the list is built; -1 before. TFieldList::IndexOfField answers with it, without a search.
  Integer GetFieldListIndex() const { return FFieldListIndex; }
  // True for the blob types (ftBlob to ftTypedBinary, ftOraBlob, ftOraClob, ftWideMemo).
  virtual bool IsBlob() const;

  // --- Presentation

  // The caption controls show; FieldName while none is set (stored only when set).
  String GetDisplayLabel() const;
  void SetDisplayLabel(const String& Value);
  bool IsDisplayLabelStored() const { return !FDisplayLabel.empty(); }
  // The name errors and messages use: DisplayLabel.
  String GetDisplayName() const { return GetDisplayLabel(); }
  // Characters a control shows; 0 (the default) means the type's default width
  // (GetDefaultWidth), which GetDisplayWidth then answers. A negative value counts as 0.
  Integer GetDisplayWidth() const;
  void SetDisplayWidth(Integer Value);
  bool IsDisplayWidthStored() const { return FDisplayWidth > 0; }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // The dataset's own InternalPost refuses to post a record that leaves a required field Null.
  bool GetRequired() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }

  // --- Lookup fields: the value is LookupResultField of the LookupDataSet row whose
  // LookupKeyFields equal this dataset's KeyFields (';'-separated lists of the same length).
  // The dataset computes it; changing any of these needs a closed dataset.

  TDataSet* GetLookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  const String& GetKeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& Value);
  const String& GetLookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const String& Value);
  const String& GetLookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const String& Value);

  // --- The value

  // Reads the current record's value into Buffer (nil: only answers whether there is one);
  // false when the value is Null or there is no current record. While OnValidate runs it
  // answers the value being validated.
  bool GetData(void* Buffer, bool NativeFormat = true) const;
  // Writes the value in Buffer (nil: Null) through the dataset's SetFieldData.
  void SetData(const void* Buffer, bool NativeFormat = true);
  // No value in the current record (also when there is no current record).
  virtual bool GetIsNull() const;
  // Sets the value to Null.
  virtual void Clear();
  // Called by the dataset before it stores Buffer as the field's new value: fires OnValidate,
  // during which the field reads as the new value. An error raised by the handler refuses it.
  virtual void Validate(const void* Buffer);
  // Called by the dataset after the field's value changed in an editing state
  // (deFieldChange): fires OnChange.
  virtual void Change();

  // Conversions. Each descendant reads and writes its own type directly; every other form
  // goes through the variant conversions (see the header comment for Null and errors).
  virtual Variant GetAsVariant() const;
  virtual void SetAsVariant(const Variant& Value);
  Variant GetValue() const { return GetAsVariant(); }
  void SetValue(const Variant& Value) { SetAsVariant(Value); }
  virtual String GetAsString() const;
  virtual void SetAsString(const String& Value);
  virtual WideString GetAsWideString() const;
  virtual void SetAsWideString(const WideString& Value);
  virtual Integer GetAsInteger() const;
  virtual void SetAsInteger(Integer Value);
  virtual Int64 GetAsLargeInt() const;
  virtual void SetAsLargeInt(Int64 Value);
  virtual double GetAsFloat() const;
  virtual void SetAsFloat(double Value);
  virtual Currency GetAsCurrency() const;
  virtual void SetAsCurrency(Currency Value);
  virtual bool GetAsBoolean() const;
  virtual void SetAsBoolean(bool Value);
  virtual TDateTime GetAsDateTime() const;
  virtual void SetAsDateTime(TDateTime Value);
  virtual TSQLTimeStamp GetAsSQLTimeStamp() const;
  virtual void SetAsSQLTimeStamp(const TSQLTimeStamp& Value);
  virtual TBcd GetAsBCD() const;
  virtual void SetAsBCD(const TBcd& Value);
  virtual TBytes GetAsBytes() const;
  virtual void SetAsBytes(const TBytes& Value);

  // The edit text and the display text (see the header comment), and writing the edit text.
  String GetText() const;
  void SetText(const String& Value);
  String GetDisplayText() const;

  // --- Events

  const TFieldNotifyEvent& GetOnChange() const { return FOnChange; }
  void SetOnChange(TFieldNotifyEvent Value) { FOnChange = std::move(Value); }
  const TFieldNotifyEvent& GetOnValidate() const { return FOnValidate; }
  void SetOnValidate(TFieldNotifyEvent Value) { FOnValidate = std::move(Value); }
  const TFieldGetTextEvent& GetOnGetText() const { return FOnGetText; }
  void SetOnGetText(TFieldGetTextEvent Value) { FOnGetText = std::move(Value); }
  const TFieldSetTextEvent& GetOnSetText() const { return FOnSetText; }
  void SetOnSetText(TFieldSetTextEvent Value) { FOnSetText = std::move(Value); }

 protected:
  // Places the field in the object field or dataset Value (see GetParentComponent).
  void SetParentComponent(TComponent* Value) override;
  // The type's own edit text (DisplayText false) or display text, used when OnGetText is not
  // assigned; the default is AsString for both.
  virtual String TypeText(bool DisplayText) const;
  // The width the type shows by default; 10 here.
  virtual Integer GetDefaultWidth() const;
  // Raises SInvalidFieldSize unless Value is a valid Size for the class; the default accepts
  // only 0.
  virtual void CheckTypeSize(Integer Value) const;
  // "(Memo)" for a Null TMemoField, "(MEMO)" when it holds a value: the class name without its
  // "T" and "Field", for the display text of types whose value has no text.
  String GetClassDesc() const;

  // The dataset, or SFieldHasNoDataSet.
  TDataSet& CheckDataSet() const;
  // Raises the dataset's error when the field's dataset is open (the dataset's CheckInactive).
  void CheckInactive() const;
  // Tells an open dataset that a property shown by controls changed: deLayoutChange when the
  // layout is affected, else deDataSetChange.
  void PropertyChanged(bool LayoutAffected);

  // Descendants set their type and defaults in their constructors.
  void SetDataType(TFieldType Value) { FDataType = Value; }
  // Makes the field one of the other types its class stands for (TStringField: ftFixedChar,
  // TBlobField: the blob types, …), for TFieldDef::CreateField. The default accepts only the
  // field's own type; any other raises EDatabaseError (SFieldTypeMismatch).
  virtual void SetFieldType(TFieldType Value);
  void SetSizeUnchecked(Integer Value) { FSize = Value; }

  // For SetAsVariant: Null and empty clear the field and a text goes through SetAsString; false,
  // having done nothing, for any other value.
  bool SetNullOrText(const Variant& Value);
  // For SetAsString: the empty text clears the field; any other text is read by Parse (a Try…
  // function: false raises SFieldValueError) and the value is stored by Store.
  template <class T, class P, class S>
  void SetFromText(const String& Text, P&& Parse, S&& Store) {
    if (Text.empty()) {
      Clear();
      return;
    }
    T value{};
    if (!Parse(Text, value)) RaiseValueError(Text);
    Store(value);
  }

  // Error helpers: EDatabaseError naming the field; the bad text is quoted as MessageQuote does.
  [[noreturn]] void RaiseValueError(const String& Text) const;
  [[noreturn]] void RaiseRangeError(const String& Value, const String& Min,
                                    const String& Max) const;
  // The value the dataset holds for the field, when the dataset hands it over
  // (TDataSet::GetHeldValue) as a Variant of Kind, or as Null or empty for no value: a typed
  // read takes it in place, without the native buffer and without a copy, and its result is
  // the one GetData would give. Nil when the value is to be read through GetData: while
  // OnValidate runs, for a child of an object field, without a dataset, or for any other kind.
  // The variant stays the dataset's and is read at once.
  const Variant* GetHeldValue(TVarType Kind) const {
    if (FValidating || FDataSet == nullptr) return nullptr;
    const Variant* held = FDataSet->GetHeldValue(const_cast<TField*>(this));
    if (held == nullptr) return nullptr;
    const TVarType kind = held->VarType();
    return kind == Kind || kind == varNull || kind == varEmpty ? held : nullptr;
  }
  // GetHeldValue for the text types: a text of Kind (varString, varWideString) only when the
  // native buffer would give it back unchanged, at most Size bytes or units long and without a
  // NUL (which the buffer refuses).
  const Variant* GetHeldText(TVarType Kind) const;
  // Writes Value, the Variant the dataset's conversion makes of the field's native buffer,
  // through TDataSet::SetHeldValue: a typed write without the buffer. False when the value is
  // to be written through SetData instead: without a dataset, while the field has an
  // OnValidate handler, or when the dataset takes buffers only.
  bool SetHeldValue(const Variant& Value);
  // Writes a value given both ways: Held, as SetHeldValue takes it, or else Buffer through
  // SetData in the form NativeFormat says.
  void WriteValue(const Variant& Held, const void* Buffer, bool NativeFormat = true) {
    if (!SetHeldValue(Held)) SetData(Buffer, NativeFormat);
  }

  virtual void DoOnChange();
  virtual void DoOnValidate();
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend class TFieldDef;
  friend class TFieldList;
  friend class TFields;

  // Makes the field a data field when Calculated or Lookup is switched off.
  void SetKindFlag(TFieldKind Kind, bool Value);
  void SetLookupText(String& Target, const String& Value);

  // The dataset of a top-level field; a child field's is its parent's.
  TDataSet* FDataSet = nullptr;
  TObjectField* FParentField = nullptr;
  TFields* FFields = nullptr;
  String FFieldName;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  Integer FFieldNo = 0;
  Integer FSize = 0;
  Integer FOffset = 0;
  Integer FFieldListIndex = -1;
  String FDisplayLabel;
  Integer FDisplayWidth = 0;
  TAlignment FAlignment = taLeftJustify;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
  TDataSet* FLookupDataSet = nullptr;
  String FKeyFields;
  String FLookupKeyFields;
  String FLookupResultField;
  // The value being validated, while OnValidate runs, and its form.
  const void* FValidatingBuffer = nullptr;
  bool FValidatingNative = true;
  bool FValidating = false;
  // The form of the buffer SetData is passing to the dataset, for Validate.
  bool FSettingNative = true;
  TFieldNotifyEvent FOnChange;
  TFieldNotifyEvent FOnValidate;
  TFieldGetTextEvent FOnGetText;
  TFieldSetTextEvent FOnSetText;
};

}  // namespace rtl
