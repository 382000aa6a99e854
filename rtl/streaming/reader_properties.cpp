// TReader: the properties of an entry, published and defined.
#include "rtl/classes/collection.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/classes/messages.h"
#include "rtl/streaming/form_values_internal.h"
#include "rtl/streaming/messages.h"
#include "rtl/streaming/reader.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

namespace {

// The stored block of a binary defined property, read-only.
class TBlockStream final : public TCustomMemoryStream {
 public:
  // The stream works directly on the storage of Bytes, so the string must outlive it. The cast
  // only satisfies SetPointer: Write stores nothing and SetSize raises, so the token's text stays
  // as it was.
  explicit TBlockStream(const String& Bytes) {
    SetPointer(const_cast<char*>(Bytes.data()), static_cast<Integer>(Bytes.size()));
  }
  Integer Write(const void*, Integer) override { return 0; }
  void SetSize(Int64) override { throw EWriteError(SWriteError); }
};

}  // namespace

// Reads one property and settles its errors. An error is offered to the handlers once; if they
// take it, reading resumes after the value, otherwise it leaves as an EFormReadError.
void TReader::ReadProperty(TComponent* Component, TPersistent* Instance, const String& Prefix) {
  const TFormToken& name = TakeToken(ttIdent, "a property name");
  ExpectSymbol('=');
  const String propName = Prefix + name.Text;
  const std::size_t valueStart = FPos;
  FErrorOffered = false;
  try {
    ReadPropertyValue(Component, Instance, name, propName);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& error) {
    // A declined error inside a collection item passes through this handler again for the property
    // that holds the collection. The flag stops it from being offered a second time there.
    if (FErrorOffered || !HandleError(Component, propName, error)) {
      FErrorOffered = true;
      // An EFormReadError is passed on as it is; another error gets the line of the property's
      // name.
      if (dynamic_cast<const EFormReadError*>(&error) != nullptr) throw;
      throw EFormReadError(SFormLine, {name.Line, error.Message()});
    }
    // The failed read may have stopped anywhere inside the value, so the end is computed from
    // where the value starts.
    FPos = ValueEnd(valueStart);
  }
}

void TReader::ReadPropertyValue(TComponent* Component, TPersistent* Instance,
                                const TFormToken& Name, const String& PropName) {
  // The dotted parts before the last lead through sub-objects to the one that has the last.
  const std::vector<std::string_view> parts = SplitDottedName(Name.Text);
  TPersistent* holder = Instance;
  // For "Font.Color" the loop runs once and makes the object in Font the holder; Color is then
  // looked up there. A name without dots skips the loop.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    PPropInfo property = GetPropInfo(holder, parts[i]);
    if (property == nullptr) Fail(Name, SFormUnknownProperty, {parts[i], holder->ClassName()});
    TObject* value = property->Kind() == tkClass ? GetObjectProp(holder, property) : nullptr;
    auto* persistent = dynamic_cast<TPersistent*>(value);
    auto* component = dynamic_cast<TComponent*>(value);
    if (persistent == nullptr || (component != nullptr && !IsInlineComponent(component, holder)))
      Fail(Name, SFormNoSubObject, {parts[i], holder->ClassName()});
    // The sub-component has no entry of its own, so it is marked here to take part in the loading
    // and be told Loaded. Touch ignores one already marked.
    if (component != nullptr) Touch(component, false);
    holder = persistent;
  }
  const String last(parts.back());
  // A published property wins over a defined one of the same name. Component stays the one whose
  // entry is being read, because handlers and fixups refer to it, while holder receives the value.
  if (PPropInfo property = GetPropInfo(holder, last)) {
    ReadPublishedValue(Component, holder, property, PropName);
  } else if (!ReadDefinedProperty(holder, last)) {
    Fail(Name, SFormUnknownProperty, {last, holder->ClassName()});
  }
}

void TReader::ReadPublishedValue(TComponent* Component, TPersistent* Instance,
                                 const TPropInfo* PropInfo, const String& PropName) {
  PTypeInfo type = PropInfo->PropType();
  switch (type->Kind()) {
    case tkInteger:
    case tkInt64:
      SetOrdProp(Instance, PropInfo, ReadInt64());
      return;
    case tkChar:
    case tkWChar:
      SetOrdProp(Instance, PropInfo, ReadCharacter());
      return;
    case tkEnumeration:
      if (type == TypeInfo<bool>()) {
        SetOrdProp(Instance, PropInfo, ReadBoolean());
      } else {
        // By name, which the property's type checks.
        SetPropValue(Instance, PropInfo, Variant(ReadIdent()));
      }
      return;
    case tkSet:
      SetOrdProp(Instance, PropInfo, ReadSet(static_cast<const TSetTypeInfo&>(*type)));
      return;
    case tkFloat:
      // Currency has type kind tkFloat too, so it is singled out by type and read as Currency
      // rather than through the double of ReadFloat.
      if (type == TypeInfo<Currency>()) {
        SetPropValue(Instance, PropInfo, Variant(ReadCurrency()));
      } else {
        SetFloatProp(Instance, PropInfo, ReadFloat());
      }
      return;
    case tkUString:
    case tkLString:
    case tkString:
      SetStrProp(Instance, PropInfo, ReadString());
      return;
    case tkWString:
      SetWideStrProp(Instance, PropInfo, ReadWideString());
      return;
    case tkVariant:
      SetVariantProp(Instance, PropInfo, ReadVariant());
      return;
    case tkClass:
      ReadObjectValue(Component, Instance, PropInfo, PropName);
      return;
    case tkMethod: {
      const String method = ReadIdent();
      if (SameText(method, FormFileNil)) {
        SetMethodProp(Instance, PropInfo, nullptr, String());
      } else {
        // The method is looked up in the root, not in the component that has the event.
        SetMethodProp(Instance, PropInfo, FRoot, method);
      }
      return;
    }
    default:
      Fail(Peek(), SFormNotReadable, {PropInfo->Name(), Instance->ClassName()});
  }
}

void TReader::ReadObjectValue(TComponent* Component, TPersistent* Instance,
                              const TPropInfo* PropInfo, const String& PropName) {
  const TFormToken& token = Peek();
  if (token.Kind == ttIdent) {
    const String reference = ReadIdent();
    if (SameText(reference, FormFileNil)) {
      SetObjectProp(Instance, PropInfo, nullptr);
    } else if (!GetObjectPropClass(PropInfo)->InheritsFrom(TComponent::StaticClass())) {
      Fail(token, SFormNotReference, {PropInfo->Name(), Instance->ClassName()});
    } else {
      // Nothing is set yet, since the component named may come later in the file. ResolveFixups
      // sets it after the last entry; the name and line are kept for errors raised then.
      FFixups.push_back({Component, Instance, PropInfo, PropName, reference, token.Line});
    }
    return;
  }
  if (!AtSymbol('<')) Fail(token, SFormExpected, {"a component name or a collection"});
  auto* collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, PropInfo));
  if (collection == nullptr)
    Fail(token, SFormNotCollection, {PropInfo->Name(), Instance->ClassName()});
  ReadCollection(Component, collection, PropName);
}

// Replaces the items by those in the file, so "<>" leaves the collection empty. BeginUpdate is
// matched by one EndUpdate on either way out.
void TReader::ReadCollection(TComponent* Component, TCollection* Collection,
                             const String& PropName) {
  const TNesting nesting(*this);
  ExpectSymbol('<');
  Collection->BeginUpdate();
  try {
    Collection->Clear();
    for (Integer index = 0; !AtSymbol('>'); ++index) {
      ExpectKeyword("item");
      TCollectionItem* item = Collection->Add();
      // The first item of Columns gets the prefix "Columns[0].", so its Width is reported as
      // "Columns[0].Width".
      const String prefix = PropName + "[" + IntToStr(index) + "].";
      while (Peek().Kind == ttIdent && !AtKeyword("end")) ReadProperty(Component, item, prefix);
      ExpectKeyword("end");
    }
    ++FPos;
  } catch (...) {
    // The read fails already: an error of the change notification would only hide its cause.
    try {
      Collection->EndUpdate();
    } catch (...) {
    }
    throw;
  }
  Collection->EndUpdate();
}

// Passes the reader itself to DefineProperties. The object offers its defined names through
// DefineProperty and DefineBinaryProperty, and the one that matches reads the value during that
// call. False means no name matched and nothing was read.
bool TReader::ReadDefinedProperty(TPersistent* Instance, const String& Name) {
  FDefinedInstance = Instance;
  FDefinedName = Name;
  FDefinedFound = false;
  try {
    Instance->DefineProperties(this);
  } catch (...) {
    FDefinedName.clear();
    throw;
  }
  FDefinedName.clear();
  return FDefinedFound;
}

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&,
                             bool) {
  if (FDefinedName.empty() || !SameText(Name, FDefinedName)) return;
  // Cleared before reading, so that a further definition of the same name, or one made while
  // ReadData runs, does not match and consume the tokens that follow.
  FDefinedName.clear();
  FDefinedFound = true;
  const std::size_t start = FPos;
  if (!ReadData) Fail(Peek(), SFormNotReadable, {Name, FDefinedInstance->ClassName()});
  ReadData(*this);
  // A procedure that reads one element of a list and returns would leave the rest to be taken for
  // the next property, so stopping short or running on is an error.
  if (FPos != ValueEnd(start)) Fail(FTokens[start], SFormValueNotRead, {Name});
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (FDefinedName.empty() || !SameText(Name, FDefinedName)) return;
  FDefinedName.clear();
  FDefinedFound = true;
  if (!ReadData) Fail(Peek(), SFormNotReadable, {Name, FDefinedInstance->ClassName()});
  // The whole block is a single token and is taken before ReadData runs, so a procedure that reads
  // only part of it leaves the position right.
  TBlockStream block(TakeToken(ttBinary, "a binary block").Text);
  ReadData(block);
}

// A number is returned as the character's code. A text must hold one character, which may take two
// UTF-16 units.
Int64 TReader::ReadCharacter() {
  if (Peek().Kind == ttInteger) return ReadInt64();
  const TFormToken& token = Peek();
  const WideString units = Utf8ToUtf16(ReadString());
  if (units.size() == 1) return units[0];
  // A surrogate pair is joined into one code: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600,
  // all hexadecimal.
  if (units.size() == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF)
    return 0x10000 + ((units[0] - 0xD800) << 10) + (units[1] - 0xDC00);
  Fail(token, SFormExpected, {"one character"});
}

// Rebuilds the elements as a comma-separated list for StringToSet: "[fsBold, fsItalic]" becomes
// "fsBold,fsItalic". A name must follow each comma, so "[fsBold,]" fails.
Int64 TReader::ReadSet(const TSetTypeInfo& SetType) {
  ExpectSymbol('[');
  String names;
  if (!AtSymbol(']')) {
    for (;;) {
      names += TakeName("a set element");
      if (!AtSymbol(',')) break;
      names += ',';
      ++FPos;
    }
  }
  ExpectSymbol(']');
  return StringToSet(&SetType, names);
}

}  // namespace rtl
