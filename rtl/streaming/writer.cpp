/*
 * Turns a component tree into form-file text, held in FText until it is complete and only then
 * sent to the stream. WriteDescendent sets the roots, WriteComponent recurses through the
 * children, and WriteProperties walks the published properties before DefineProperties calls back
 * with the defined ones. A value is built apart from the entry: CaptureValue and CollectionText
 * set FText aside and fill a fresh one, so it can be compared with the ancestor's text before a
 * line is added. FFrames counts the values written inside CaptureValue; FStoring holds the objects
 * in progress, so that cycles are caught.
 */
#include "rtl/streaming/writer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "rtl/classes/collection.h"
#include "rtl/classes/memory_stream.h"
#include "rtl/streaming/component_names.h"
#include "rtl/streaming/form_values_internal.h"
#include "rtl/streaming/messages.h"
#include "rtl/system/conversions.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"
#include "rtl/typinfo/typinfo.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TWriter)

namespace {

// Bytes of a binary block on one line: 64 hexadecimal digits.
constexpr std::size_t BinaryLineBytes = 32;

bool IsDottedName(std::string_view Name) {
  const std::vector<std::string_view> parts = SplitDottedName(Name);
  return std::all_of(parts.begin(), parts.end(),
                     [](std::string_view Part) { return IsValidIdent(Part); });
}

// A text as the file holds it: printable runs in quotes, each quote doubled, and control
// characters (C0, DEL and C1) as character codes, so that every text reads back unchanged.
String TextLiteral(std::string_view Utf8) {
  String literal;
  // Tells whether a quote is open, so that runs and codes join up: a, tab, b gives 'a'#9'b', since
  // code closes the quote before #9 and b opens a new one. The text it's becomes 'it''s'.
  bool quoted = false;
  const auto code = [&](unsigned Value) {
    if (quoted) literal += '\'';
    quoted = false;
    literal += '#' + IntToStr(Value);
  };
  for (std::size_t i = 0; i < Utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Utf8[i]);
    const auto next = i + 1 < Utf8.size() ? static_cast<unsigned char>(Utf8[i + 1]) : 0u;
    if (byte < 0x20 || byte == 0x7F) {
      code(byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F
      // In C2 80 to C2 9F the second byte equals the code point, so C2 85 gives #133; both bytes
      // are then used up.
      code(next);
      ++i;
    } else {
      if (!quoted) literal += '\'';
      quoted = true;
      literal += Utf8[i];
      if (byte == '\'') literal += '\'';
    }
  }
  if (quoted) literal += '\'';
  return literal.empty() ? String("''") : literal;
}

// A character property: its character as a text, or its number where it is no character (half
// of a surrogate pair).
String CharText(Int64 Value) {
  if (Value >= 0xD800 && Value <= 0xDFFF) return IntToStr(Value);
  String character;
  AppendUtf8(character, static_cast<char32_t>(Value));
  return TextLiteral(character);
}

String SetText(const TSetTypeInfo& Type, Int64 Bits) {
  const TEnumTypeInfo& elements = *Type.CompType();
  String text = "[";
  // Bit n stands for the element with ordinal n: Bits 5 (binary 101) lists the names of 0 and 2.
  // Bits above MaxValue are left out.
  for (Integer value = 0; value <= elements.MaxValue(); ++value) {
    if ((Bits & (Int64(1) << value)) == 0) continue;
    if (text.size() > 1) text += ", ";
    text += elements.GetName(value);
  }
  return text + "]";
}

// Runs Action when the scope is left, however it is left.
template <class F>
class TOnExit {
 public:
  explicit TOnExit(F Action) : FAction(std::move(Action)) {}
  TOnExit(const TOnExit&) = delete;
  TOnExit& operator=(const TOnExit&) = delete;
  ~TOnExit() { FAction(); }

 private:
  F FAction;
};

}  // namespace

TWriter::TWriter(TStream& Stream) : FStream(Stream) {}

TWriter::~TWriter() = default;

void TWriter::WriteRootComponent(TComponent* Root) { WriteDescendent(Root, nullptr); }

void TWriter::WriteDescendent(TComponent* Root, TComponent* AncestorRoot) {
  if (Root == nullptr) throw EInvalidArgument(SFormNoRoot);
  // Set up before the fields are filled, so an error anywhere below also leaves the writer ready
  // for another call.
  const TOnExit reset([this] {
    FRoot = nullptr;
    FAncestorRoot = nullptr;
    FAncestor = nullptr;
    FText.clear();
    FDepth = 0;
    FFrames.clear();
    FStoring.clear();
    FContext.clear();
    FPrefix.clear();
  });
  FRoot = Root;
  FAncestorRoot = AncestorRoot;
  WriteComponent(Root, AncestorRoot);
  FText += "\r\n";
  // Runs only once the whole text exists, so an error in a component leaves the stream untouched.
  // WriteBuffer takes an Integer count, hence the pieces: with a 32-bit Integer, 3000000000 bytes
  // go as 2147483647 and then 852516353.
  for (std::size_t done = 0; done < FText.size();) {
    const std::size_t chunk =
        std::min<std::size_t>(FText.size() - done, std::numeric_limits<Integer>::max());
    FStream.WriteBuffer(FText.data() + done, static_cast<Integer>(chunk));
    done += chunk;
  }
}

void TWriter::WriteComponent(TComponent* Component, TComponent* Ancestor) {
  // A component met again while its own entry is still open would recurse without end. Once its
  // entry is closed it has been popped and no longer counts.
  if (std::find(FStoring.begin(), FStoring.end(), Component) != FStoring.end())
    throw EWriteError(SFormCircular, {Component->GetName()});
  FStoring.push_back(Component);
  // Remembers a csWriting that was already set, so that it is not cleared on leaving.
  const bool wasWriting = Component->FComponentState.Contains(csWriting);
  Component->FComponentState.Include(csWriting);
  const String outerContext = FContext;
  const TOnExit restore([&] {
    if (!wasWriting) Component->FComponentState.Exclude(csWriting);
    FContext = outerContext;
    FStoring.pop_back();
  });
  FContext = Component->GetName().empty() ? Component->ClassName() : Component->GetName();

  if (!FText.empty()) NewLine(FDepth);
  FText += Ancestor != nullptr ? "inherited " : "object ";
  if (!Component->GetName().empty()) FText += Component->GetName() + ": ";
  FText += Component->ClassName();
  ++FDepth;
  WriteProperties(Component, Ancestor, String());
  TComponent* childOwner = Component->GetChildOwner();
  // Children come after the properties and inside this entry, at the raised depth. Each is paired
  // with its own counterpart, so one can be inherited while the next is new.
  Component->GetChildren([this](TComponent* Child) { WriteComponent(Child, Counterpart(Child)); },
                         childOwner != nullptr ? childOwner : FRoot);
  --FDepth;
  NewLine(FDepth);
  FText += "end";
}

// Climbs the owners to FRoot and comes back down by name in the ancestor. For Edit1 owned by
// Frame1 owned by the root, it first finds Frame1 in FAncestorRoot and then Edit1 in that Frame1.
// An owner chain that does not reach FRoot, or a link without a name, gives nullptr.
TComponent* TWriter::Counterpart(const TComponent* Component) const {
  if (FAncestorRoot == nullptr || Component->GetName().empty()) return nullptr;
  const TComponent* owner = Component->GetOwner();
  TComponent* ancestorOwner = owner == FRoot ? FAncestorRoot : nullptr;
  if (owner != nullptr && owner != FRoot) ancestorOwner = Counterpart(owner);
  if (ancestorOwner == nullptr) return nullptr;
  TComponent* found = ancestorOwner->FindComponent(Component->GetName());
  // The same name is not enough: an Edit1 whose class does not descend from the class of the one
  // found has no counterpart and is written as a new object.
  return found != nullptr && Component->InheritsFrom(found->ClassType()) ? found : nullptr;
}

void TWriter::WriteProperties(TPersistent* Instance, TPersistent* Ancestor, const String& Prefix) {
  for (PPropInfo property : GetPropList(Instance)) {
    if (!IsStoredProp(Instance, property)) continue;
    // An ancestor of another class may lack the property: it then counts as having none.
    const bool ancestorHasIt =
        Ancestor != nullptr && Ancestor->InheritsFrom(property->OwnerClass());
    WriteProperty(Instance, ancestorHasIt ? Ancestor : nullptr, property, Prefix);
  }
  TPersistent* outerAncestor = FAncestor;
  const String outerPrefix = FPrefix;
  const TOnExit restore([&] {
    FAncestor = outerAncestor;
    FPrefix = outerPrefix;
  });
  // DefineProperties takes no ancestor or prefix, so both are passed through these fields;
  // DefineProperty reads FPrefix from here.
  FAncestor = Ancestor;
  FPrefix = Prefix;
  Instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* Instance, TPersistent* Ancestor, const TPropInfo* PropInfo,
                            const String& Prefix) {
  const String name = Prefix + PropInfo->Name();
  switch (PropInfo->Kind()) {
    case tkClass:
      WriteObjectProperty(Instance, Ancestor, PropInfo, name);
      return;
    case tkMethod:
      WriteEventProperty(Instance, Ancestor, PropInfo, name);
      return;
    case tkInterface:
      return;
    default:
      break;
  }
  if (!PropInfo->IsWritable()) return;
  const String text = ScalarText(Instance, PropInfo, name);
  bool written = false;
  if (Ancestor != nullptr) {
    // Against an ancestor the default does not matter: where the ancestor has 5 and this object
    // has 0, the line is written even if 0 is the default, since a line left out means the same as
    // in the ancestor.
    written = text != ScalarText(Ancestor, PropInfo, name);
  } else if (PropInfo->Default()) {
    written = !IsDefaultPropValue(Instance, PropInfo);
  } else {
    // A stored function that says yes is the property's own default rule: it keeps, say, an
    // empty caption whose default is another text.
    written = PropInfo->Stored() != nullptr || !IsDefaultPropValue(Instance, PropInfo);
  }
  if (written) WritePropertyLine(name, text);
}

void TWriter::WriteObjectProperty(TPersistent* Instance, TPersistent* Ancestor,
                                  const TPropInfo* PropInfo, const String& Name) {
  TObject* value = GetObjectProp(Instance, PropInfo);
  TObject* ancestorValue = Ancestor != nullptr ? GetObjectProp(Ancestor, PropInfo) : nullptr;
  auto* component = dynamic_cast<TComponent*>(value);
  // Asks the declared class of the property, since a nil value has no class of its own to tell a
  // component reference from another object.
  const bool holdsComponents =
      GetObjectPropClass(PropInfo)->InheritsFrom(TComponent::StaticClass());
  if ((component != nullptr && !IsInlineComponent(component, Instance)) ||
      (value == nullptr && holdsComponents)) {
    if (!PropInfo->IsWritable()) return;
    const String text = component != nullptr ? ReferenceText(component, Name) : String(FormFileNil);
    const auto* ancestorComponent = dynamic_cast<const TComponent*>(ancestorValue);
    // Each side is named from its own root, so two forms that both refer to their own Table1 give
    // equal text and no line, though the objects differ.
    const String ancestorText = ancestorComponent != nullptr
                                    ? GetComponentReference(ancestorComponent, FAncestorRoot)
                                    : String(FormFileNil);
    if (text != ancestorText) WritePropertyLine(Name, text);
    return;
  }
  auto* persistent = dynamic_cast<TPersistent*>(value);
  if (persistent == nullptr) return;
  if (auto* collection = dynamic_cast<TCollection*>(persistent)) {
    auto* ancestorCollection = dynamic_cast<TCollection*>(ancestorValue);
    const String text = CollectionText(collection, Name);
    // Against an ancestor with items an empty collection is written as <>; without an ancestor it
    // is left out.
    const bool unchanged = ancestorCollection != nullptr
                               ? text == CollectionText(ancestorCollection, Name)
                               : collection->GetCount() == 0;
    if (!unchanged) WritePropertyLine(Name, text);
    return;
  }
  if (std::find(FStoring.begin(), FStoring.end(), persistent) != FStoring.end())
    throw EWriteError(SFormCircular, {PropertyPath(Name)});
  FStoring.push_back(persistent);
  WriteProperties(persistent, dynamic_cast<TPersistent*>(ancestorValue), Name + ".");
  FStoring.pop_back();
}

void TWriter::WriteEventProperty(TPersistent* Instance, TPersistent* Ancestor,
                                 const TPropInfo* PropInfo, const String& Name) {
  if (!PropInfo->IsWritable()) return;
  const TMethod method = GetMethodProp(Instance, PropInfo);
  String text = FormFileNil;
  if (method.Assigned) {
    // Only a named method bound to the root can be written by name; any other handler leaves no
    // line, not even nil.
    if (method.Data != FRoot || method.Name.empty()) return;
    text = method.Name;
  }
  String ancestorText = FormFileNil;
  if (Ancestor != nullptr) {
    const TMethod inherited = GetMethodProp(Ancestor, PropInfo);
    // A handler of the ancestor that is not bound to its root counts as nil. With Click1 inherited
    // and nothing assigned here, nil is written; with Click1 on both sides there is no line.
    if (inherited.Assigned && inherited.Data == FAncestorRoot) ancestorText = inherited.Name;
  }
  if (text != ancestorText) WritePropertyLine(Name, text);
}

String TWriter::ScalarText(const TPersistent* Instance, const TPropInfo* PropInfo,
                           const String& Name) {
  PTypeInfo type = PropInfo->PropType();
  switch (type->Kind()) {
    case tkInteger:
    case tkInt64:
      return IntToStr(GetOrdProp(Instance, PropInfo));
    case tkChar:
    case tkWChar:
      return CharText(GetOrdProp(Instance, PropInfo));
    case tkEnumeration:
      return GetEnumName(type, GetOrdProp(Instance, PropInfo));
    case tkSet:
      return SetText(static_cast<const TSetTypeInfo&>(*type), GetOrdProp(Instance, PropInfo));
    case tkFloat:
      // Currency has the kind tkFloat as well, so it must be caught first; it is then formatted as
      // a currency instead of passing through a double.
      if (type == TypeInfo<Currency>())
        return CurrToStr(GetPropValue(Instance, PropInfo).AsCurrency(), FormFileSettings());
      return FormFileFloat(GetFloatProp(Instance, PropInfo));
    case tkWString:
      return CaptureValue([&] { WriteWideString(GetWideStrProp(Instance, PropInfo)); }, Name);
    case tkVariant:
      return CaptureValue([&] { WriteVariant(GetVariantProp(Instance, PropInfo)); }, Name);
    default:
      return CaptureValue([&] { WriteString(GetStrProp(Instance, PropInfo)); }, Name);
  }
}

String TWriter::CollectionText(TCollection* Collection, const String& Name) {
  if (std::find(FStoring.begin(), FStoring.end(), Collection) != FStoring.end())
    throw EWriteError(SFormCircular, {PropertyPath(Name)});
  FStoring.push_back(Collection);
  String outerText = std::move(FText);
  const String outerContext = FContext;
  const Integer outerDepth = FDepth;
  // Runs after the return value has been moved out of FText, and then puts the outer text back.
  const TOnExit restore([&] {
    FText = std::move(outerText);
    FContext = outerContext;
    FDepth = outerDepth;
    FStoring.pop_back();
  });
  FText = "<";
  // At depth 1 the words item and end are indented by 4 spaces and the item's properties by 6.
  for (Integer i = 0; i < Collection->GetCount(); ++i) {
    NewLine(FDepth + 1);
    FText += "item";
    FContext = outerContext + "." + Name + "[" + IntToStr(i) + "]";
    FDepth = outerDepth + 2;
    // Items get no ancestor because a changed collection is written whole, and no prefix because
    // names inside an item start afresh.
    WriteProperties(Collection->GetItem(i), nullptr, String());
    FDepth = outerDepth;
    NewLine(FDepth + 1);
    FText += "end";
  }
  FText += ">";
  return std::move(FText);
}

String TWriter::ReferenceText(const TComponent* Component, const String& Name) const {
  String reference = GetComponentReference(Component, FRoot);
  if (reference.empty()) throw EWriteError(SFormUnnamedReference, {PropertyPath(Name)});
  return reference;
}

// --- Defined properties

void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData,
                             bool HasData) {
  if (!HasData || !WriteData) return;
  const String name = FPrefix + Name;
  // The value is complete before the name is added, so a failing WriteData leaves no half line.
  WritePropertyLine(name, CaptureValue([&] { WriteData(*this); }, name));
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  TMemoryStream block;
  WriteData(block);
  const std::string_view bytes(static_cast<const char*>(block.GetMemory()),
                               static_cast<std::size_t>(block.GetSize()));
  const String name = FPrefix + Name;
  WritePropertyLine(name, CaptureValue([&] { WriteBinary(bytes); }, name));
}

// --- Values

String TWriter::CaptureValue(const std::function<void()>& WriteValue, const String& Name) {
  String outerText = std::move(FText);
  const String outerName = std::move(FValueName);
  const Integer outerDepth = FDepth;
  const std::size_t outerFrames = FFrames.size();
  const TOnExit restore([&] {
    FText = std::move(outerText);
    FValueName = outerName;
    FDepth = outerDepth;
    FFrames.resize(outerFrames);
  });
  FText.clear();
  FValueName = Name;
  FFrames.push_back(TValueFrame());
  WriteValue();
  // Comes before the count test, for with a list still open back() would be that list's frame and
  // not the property's.
  if (FFrames.size() != outerFrames + 1) throw EWriteError(SFormListNesting, {PropertyPath(Name)});
  // A list counts as one value: its items add to the frame of the list, so a list of 1 and 2
  // leaves Count at 1 here. No value at all, or two side by side, raises an error.
  if (FFrames.back().Count != 1)
    throw EWriteError(SFormValueCount, {PropertyPath(Name), FFrames.back().Count});
  return std::move(FText);
}

void TWriter::WritePropertyLine(const String& Name, const String& Value) {
  NewLine(FDepth);
  FText += Name;
  FText += " = ";
  FText += Value;
}

void TWriter::NewLine(Integer Depth) {
  // The break goes before the line, so WriteDescendent has to add the last one. Depth 2 gives CR,
  // LF and 4 spaces.
  FText += "\r\n";
  FText.append(static_cast<std::size_t>(Depth) * 2, ' ');
}

void TWriter::BeginValue() {
  if (FFrames.empty()) throw EWriteError(SFormValueOutside);
  TValueFrame& frame = FFrames.back();
  if (frame.List) NewLine(FDepth);
  ++frame.Count;
}

void TWriter::WriteListBegin() {
  // Must come before the push: the list itself is a value of the outer frame, and its bracket
  // belongs at the outer depth.
  BeginValue();
  FText += '(';
  FFrames.push_back(TValueFrame{true, 0});
  ++FDepth;
}

void TWriter::WriteListEnd() {
  if (FFrames.empty()) throw EWriteError(SFormValueOutside);
  if (!FFrames.back().List) throw EWriteError(SFormListNesting, {PropertyPath(FValueName)});
  FFrames.pop_back();
  --FDepth;
  FText += ')';
}

void TWriter::WriteInteger(Int64 Value) {
  BeginValue();
  FText += IntToStr(Value);
}

void TWriter::WriteBoolean(bool Value) {
  BeginValue();
  FText += Value ? "True" : "False";
}

void TWriter::WriteFloat(double Value) {
  BeginValue();
  FText += FormFileFloat(Value);
}

void TWriter::WriteCurrency(Currency Value) {
  BeginValue();
  FText += CurrToStr(Value, FormFileSettings());
}

void TWriter::WriteString(std::string_view Value) { WriteText(Value); }

void TWriter::WriteWideString(std::u16string_view Value) {
  String text;
  try {
    // Strict conversion raises an error for half a surrogate pair; it is raised again below as one
    // that names the property.
    text = Utf16ToUtf8Strict(Value);
  } catch (const EConvertError&) {
    throw EWriteError(SFormInvalidText, {PropertyPath(FValueName)});
  }
  WriteText(text);
}

void TWriter::WriteText(std::string_view Utf8) {
  if (!IsValidUtf8(Utf8)) throw EWriteError(SFormInvalidText, {PropertyPath(FValueName)});
  BeginValue();
  FText += TextLiteral(Utf8);
}

void TWriter::WriteIdent(std::string_view Value) {
  if (!IsDottedName(Value)) throw EWriteError(SFormInvalidName, {PropertyPath(FValueName), Value});
  BeginValue();
  FText += Value;
}

void TWriter::WriteBinary(std::string_view Bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  BeginValue();
  FText += '{';
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    // Breaks before bytes 0, 32, 64 and so on: 33 bytes give a line of 64 digits and one of 2, and
    // no bytes give {}.
    if (i % BinaryLineBytes == 0) NewLine(FDepth + 1);
    const auto byte = static_cast<unsigned char>(Bytes[i]);
    FText += digits[byte >> 4];
    FText += digits[byte & 0x0F];
  }
  FText += '}';
}

void TWriter::WriteVariant(const Variant& Value) {
  const TVarType type = Value.VarType();
  if (type == (varArray | varByte)) {
    Variant bytes = Value;
    const auto size =
        static_cast<std::size_t>(VarArrayHighBound(bytes, 1) - VarArrayLowBound(bytes, 1) + 1);
    const auto* data = static_cast<const char*>(VarArrayLock(bytes));
    // Holds the lock until WriteBinary has read the data, and releases it on an error too.
    const TOnExit unlock([&] { VarArrayUnlock(bytes); });
    WriteBinary(std::string_view(data, size));
    return;
  }
  if (type == (varArray | varVariant)) {
    WriteListBegin();
    for (Integer i = VarArrayLowBound(Value, 1); i <= VarArrayHighBound(Value, 1); ++i)
      WriteVariant(Value[i]);
    WriteListEnd();
    return;
  }
  switch (type) {
    case varEmpty:
    case varNull:
      BeginValue();
      FText += type == varEmpty ? FormFileUnassigned : FormFileNull;
      return;
    case varBoolean:
      WriteBoolean(Value.AsBoolean());
      return;
    case varShortInt:
    case varSmallInt:
    case varInteger:
    case varInt64:
    case varByte:
    case varWord:
    case varLongWord:
      WriteInteger(Value.AsInt64());
      return;
    case varUInt64:
      // Values from 9223372036854775808 up do not fit Int64, in which WriteInteger and
      // TReader::ReadInt64 work; the break leads to the error at the end.
      if (Value.AsUInt64() > static_cast<UInt64>(std::numeric_limits<Int64>::max())) break;
      WriteInteger(Value.AsInt64());
      return;
    case varDouble:
    case varCurrency:
    case varDate:
      // The file has no mark for the type, so a date or a currency comes back as a plain number.
      WriteFloat(Value.AsDouble());
      return;
    case varString:
      WriteString(Value.AsString());
      return;
    case varWideString:
      WriteWideString(Value.AsWideString());
      return;
    default:
      break;
  }
  throw EWriteError(SFormVariantType, {PropertyPath(FValueName), VarTypeAsText(type)});
}

String TWriter::PropertyPath(const String& Name) const {
  return FContext.empty() ? Name : FContext + "." + Name;
}

}  // namespace rtl
