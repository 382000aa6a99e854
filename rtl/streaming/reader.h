// TReader: reads a text form file (the format is docs/form-files.md) into a root component and
// the components inside it.
//
//   TFileStream file("Form1.wfm", fmOpenRead);
//   TReader reader(file);
//   TComponent* form = reader.ReadRootComponent(nullptr);   // a new TForm1; the caller owns it
//
// Components. With a nil root the reader makes one of the class the file names, through the
// class registry, without owner. Given a root, it reads into it: the file must name the root's
// class or one it descends from. The root takes the file's name only while it has none. A child
// entry ("object Name: TClass") fills the component of that name its owner already has, when it
// is of that class or a descendant, and makes one otherwise; an "inherited" entry must find one. A
// child's owner is the enclosing component's GetChildOwner, else the root; once the child's own
// properties are read, before the entries inside it, it is given the enclosing component
// (SetParentComponent). Every component the read makes or fills, a
// sub-component whose properties it sets among them, carries csLoading and csReading while the
// read runs; when the whole file is read and its references are resolved, csReading is cleared
// and each is told Loaded, in the order the read met them.
//
// Properties. A published property takes its value by its type: integers, characters (a text
// of one character, or its number), enumerations and Booleans by name, sets of names, floats,
// currency, texts, variants, events by the name of a published method of the root, components
// by name, collections (cleared, then filled item by item). A dotted name sets a property of
// the persistent object or sub-component a property holds; a name that no published property
// has is offered to the object's DefineProperties.
//
// References are set once the whole file is read. A dotted name whose first part is neither in
// the root's tree nor a root the finders know (component_names.h) waits, and the root is marked
// csFixups, until that root has been read or GlobalFixupReferences is called; a wait ends when
// the component holding the property is destroyed. Any other name that finds no component is a
// missing component (below).
//
// Errors. Bad input raises EFormReadError "Line <n>: <what>", never anything undefined. When a
// property cannot take its value (unknown, a value of the wrong form, refused by its setter, a
// missing component), the component being read is asked first (TComponent::ReadError), then
// OnError: when either handles it, the value is passed over and the read goes on; otherwise the
// read fails with that error, a foreign one given the line of the property. When a read fails,
// the components it made are destroyed (a root it made too), those it filled keep what they
// were given but lose the loading marks, and the caller receives the error. An error raised by
// a Loaded reaches the caller unchanged once every component has been told Loaded, and the
// components the read made are destroyed all the same. EAbort passes through untouched.
#pragma once

#include <cstddef>
#include <vector>

#include "rtl/classes/event.h"
#include "rtl/classes/filer.h"
#include "rtl/streaming/form_lexer_internal.h"
#include "rtl/system/currency.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/system/variant.h"

namespace rtl {

class TCollection;
class TPropInfo;
class TSetTypeInfo;

// Asked when a property of Component cannot take its stored value (see above); PropName is its
// dotted name inside the component's entry ("FieldDefs[0].DataType"). Set Handled to go on.
using TReaderErrorEvent =
    TEvent<void(TReader* Reader, TComponent* Component, const String& PropName,
                const Exception& Error, bool& Handled)>;

class WEXRTL_API TReader : public TValueReader {
  RTL_DECLARE_CLASS(TReader, TValueReader)

 public:
  // Reads from Stream, from its position to its end; the stream is not owned.
  explicit TReader(TStream& Stream);
  ~TReader() override;

  // Reads the form file into Root, or into a new root when Root is nil (see above), and
  // answers the root.
  TComponent* ReadRootComponent(TComponent* Root);

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  // ReadData receives a read-only stream holding exactly the stored block, positioned at its
  // start: reading past its end raises EReadError, and nothing is allocated for a length that
  // the block does not hold.
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                            const TStreamProc& WriteData, bool HasData) override;

  // The value of a defined property (TValueReader).
  TValueType NextValue() const override;
  bool EndOfList() const override;
  void ReadListBegin() override;
  void ReadListEnd() override;
  Int64 ReadInt64() override;
  Integer ReadInteger() override;
  bool ReadBoolean() override;
  double ReadFloat() override;
  Currency ReadCurrency() override;
  String ReadString() override;
  WideString ReadWideString() override;
  String ReadIdent() override;
  Variant ReadVariant() override;
  void SkipValue() override;
  Integer GetLine() const override;

  const TReaderErrorEvent& GetOnError() const { return FOnError; }
  void SetOnError(TReaderErrorEvent Value) { FOnError = std::move(Value); }

 protected:
  virtual void DoOnError(TComponent* Component, const String& PropName, const Exception& Error,
                         bool& Handled);

 private:
  friend class TGlobalFixups;

  // A reference to a component, set once everything is read.
  struct TFixup {
    TComponent* Component;  // the component whose entry holds the property
    TPersistent* Instance;  // the object whose property it is
    const TPropInfo* PropInfo;
    String PropName;   // as the entry names it, for the error handlers
    String Reference;  // the component's name in the file
    Integer Line;
  };

  // --- Tokens (reader_values.cpp)
  const TFormToken& Peek(std::size_t Ahead = 0) const;
  bool AtSymbol(char Symbol) const;
  bool AtKeyword(std::string_view Keyword) const;
  void ExpectSymbol(char Symbol);
  void ExpectKeyword(std::string_view Keyword);
  // The token at the position, taken when it is of Kind; otherwise "expected <Expected>".
  const TFormToken& TakeToken(TTokenKind Kind, std::string_view Expected);
  // The identifier at the position, without dots, taken.
  String TakeName(std::string_view Expected);
  // The position just past the value that starts at From.
  std::size_t ValueEnd(std::size_t From) const;
  [[noreturn]] void Fail(const TFormToken& At, std::string_view Fmt, TFormatArgs Args) const;
  // Counts one level of nesting (an entry, a collection, a list) while it lives; too deep
  // raises EFormReadError, so that no file can exhaust the stack.
  class TNesting {
   public:
    explicit TNesting(TReader& Reader) : FReader(Reader) { FReader.EnterNesting(); }
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;
    ~TNesting() { --FReader.FNesting; }

   private:
    TReader& FReader;
  };
  void EnterNesting();

  // --- Entries (reader.cpp)
  TComponent* ReadEntry(TComponent* Parent);
  TComponent* EntryRoot(const TFormToken& ClassToken, const String& Name);
  TComponent* EntryChild(TComponent* Parent, const TFormToken& ClassToken, const String& Name,
                         bool IsInherited);
  TComponent* CreateComponent(const TFormToken& ClassToken, TComponent* Owner);
  // Marks a component the read makes (Created) or fills.
  void Touch(TComponent* Component, bool Created);
  void ResolveFixups();
  bool PendsGlobally(const String& Reference) const;
  // Clears the reading marks and tells every component Loaded.
  void FinishLoading();
  // Undoes a failed read (see above).
  void Abandon();
  bool HandleError(TComponent* Component, const String& PropName, const Exception& Error);
  static void MarkFixups(TComponent* Root, bool Pending);

  // --- Properties (reader_properties.cpp)
  // One "Name = value" line of Component's entry, for Instance (the component or one of its
  // collection's items); Prefix leads the name handed to the error handlers.
  void ReadProperty(TComponent* Component, TPersistent* Instance, const String& Prefix);
  void ReadPropertyValue(TComponent* Component, TPersistent* Instance, const TFormToken& Name,
                         const String& PropName);
  void ReadPublishedValue(TComponent* Component, TPersistent* Instance, const TPropInfo* PropInfo,
                          const String& PropName);
  void ReadObjectValue(TComponent* Component, TPersistent* Instance, const TPropInfo* PropInfo,
                       const String& PropName);
  void ReadCollection(TComponent* Component, TCollection* Collection, const String& PropName);
  bool ReadDefinedProperty(TPersistent* Instance, const String& Name);
  Int64 ReadCharacter();
  Int64 ReadSet(const TSetTypeInfo& SetType);

  TStream& FStream;
  std::vector<TFormToken> FTokens;
  std::size_t FPos = 0;
  Integer FNesting = 0;
  // The components the read made or filled, in the order met, and those it made.
  std::vector<TComponent*> FLoaded;
  std::vector<TComponent*> FCreated;
  std::vector<TFixup> FFixups;
  // The defined property the file holds at the position and its object, while the object's
  // DefineProperties is asked.
  TPersistent* FDefinedInstance = nullptr;
  String FDefinedName;
  bool FDefinedFound = false;
  // The error being raised has been offered to the handlers already.
  bool FErrorOffered = false;
  TReaderErrorEvent FOnError;
};

// Resolves the waiting references whose components can now be found (see above). An error a
// property's setter raises then goes to the application-wide exception handler.
WEXRTL_API void GlobalFixupReferences();

}  // namespace rtl
