// TWriter: writes a root component, with the components it streams with itself, as a text form
// file (the format is docs/form-files.md).
//
//   TMemoryStream stream;
//   TWriter(stream).WriteRootComponent(Form1);
//   TWriter(stream).WriteDescendent(Form2, Form1);   // Form2 as an inherited form of Form1
//
// What is written. A component's entry ("object Name: TClass … end") holds its published
// properties in their published order, then its defined properties (TPersistent::
// DefineProperties), then the entries of the children its GetChildren hands over, asked with the
// owner of those children as root (GetChildOwner, else the root). A property whose Is…Stored
// function (IsStoredProp) says no is not written. Otherwise an ordinal property with a declared
// default is written when its value differs from it; any other scalar property when it has a
// stored function (which then decides alone: an empty caption whose default is another text is
// kept) or when its value is not empty, zero or unassigned (IsDefaultPropValue). Scalar
// properties without a setter are not written. By kind:
// - a persistent object (a collection as "< item … end >", a font, a data packet) has its
//   properties written dotted below the property's name ("DataFormat.DateFormat = 'dd/mm/yy'"),
//   and so has a sub-component (csSubComponent) without owner or owned by the object;
// - any other component is a reference by name (component_names.h);
// - an event is the name of the published method of the root it is bound to; a handler bound to
//   anything else (a lambda, another object's method) belongs to code and is not written;
// - interfaces are not written.
// Against an ancestor (WriteDescendent) a component that the ancestor has as well (the same
// name below the counterpart of its owner) is written as "inherited Name: TClass" with only the
// properties whose written form differs from the ancestor's, and GetAncestor tells
// DefineProperties the counterpart object; a collection that differs is written whole.
//
// Errors. Text that is not valid Unicode, a reference to a component without a name, a variant
// that has no form-file value, an object met again inside itself, and a defined property that
// does not write exactly one value raise EWriteError naming the property. Errors raised by the
// components' own accessors reach the caller unchanged. The stream receives the form file only
// when the whole of it is written; after an error it is untouched.
#pragma once

#include <functional>
#include <vector>

#include "rtl/classes/filer.h"
#include "rtl/system/currency.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/system/variant.h"

namespace rtl {

class TCollection;
class TPropInfo;

class WEXRTL_API TWriter : public TValueWriter {
  RTL_DECLARE_CLASS(TWriter, TValueWriter)

 public:
  // Writes to Stream, at its position; the stream is not owned.
  explicit TWriter(TStream& Stream);
  ~TWriter() override;

  void WriteRootComponent(TComponent* Root);
  // Root as an inherited form of AncestorRoot (nil: as WriteRootComponent).
  void WriteDescendent(TComponent* Root, TComponent* AncestorRoot);

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

  // The value of a defined property (TValueWriter).
  void WriteListBegin() override;
  void WriteListEnd() override;
  void WriteInteger(Int64 Value) override;
  void WriteBoolean(bool Value) override;
  void WriteFloat(double Value) override;
  void WriteCurrency(Currency Value) override;
  void WriteString(std::string_view Value) override;
  void WriteWideString(std::u16string_view Value) override;
  void WriteIdent(std::string_view Value) override;
  void WriteVariant(const Variant& Value) override;

 private:
  // Where the next value goes: the top of a property, which takes one, or a list.
  struct TValueFrame {
    bool List = false;
    Integer Count = 0;
  };

  void WriteComponent(TComponent* Component, TComponent* Ancestor);
  // The ancestor's component of the same name below the counterpart of Component's owner.
  TComponent* Counterpart(const TComponent* Component) const;
  void WriteProperties(TPersistent* Instance, TPersistent* Ancestor, const String& Prefix);
  void WriteProperty(TPersistent* Instance, TPersistent* Ancestor, const TPropInfo* PropInfo,
                     const String& Prefix);
  void WriteObjectProperty(TPersistent* Instance, TPersistent* Ancestor, const TPropInfo* PropInfo,
                           const String& Name);
  void WriteEventProperty(TPersistent* Instance, TPersistent* Ancestor, const TPropInfo* PropInfo,
                          const String& Name);
  // A scalar property's value (ordinal, float, text, variant) as the file holds it; Name is
  // the property's dotted name.
  String ScalarText(const TPersistent* Instance, const TPropInfo* PropInfo, const String& Name);
  String CollectionText(TCollection* Collection, const String& Name);
  String ReferenceText(const TComponent* Component, const String& Name) const;

  // The text the value procedure writes, one value, at the indentation of a property line.
  String CaptureValue(const std::function<void()>& WriteValue, const String& Name);
  void WritePropertyLine(const String& Name, const String& Value);
  void NewLine(Integer Depth);
  void BeginValue();
  void WriteText(std::string_view Utf8);
  void WriteBinary(std::string_view Bytes);
  // Prefix + Name with the path of the object being written, as messages name a property.
  String PropertyPath(const String& Name) const;

  TStream& FStream;
  TComponent* FAncestorRoot = nullptr;
  String FText;
  Integer FDepth = 0;
  std::vector<TValueFrame> FFrames;
  // The objects whose properties are being written, outermost first.
  std::vector<const TObject*> FStoring;
  // The path of the object being written ("Form1.Table1", "Form1.Table1.FieldDefs[0]"), the
  // dotted prefix of the one whose DefineProperties runs and the property whose value is being
  // written, for property names and messages.
  String FContext;
  String FPrefix;
  String FValueName;
};

}  // namespace rtl
