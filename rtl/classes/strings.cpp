#include "rtl/classes/strings.h"

#include <algorithm>

#include "rtl/classes/file_stream.h"
#include "rtl/classes/filer.h"
#include "rtl/classes/messages.h"
#include "rtl/classes/text_file.h"
#include "rtl/system/exceptions.h"
#include "rtl/system/text.h"
#include "rtl/system/unicode.h"

namespace rtl {

namespace {

// Text of either kind in the kind of a list of CharT: 8-bit lists hold UTF-8, wide lists UTF-16.
template <class CharT>
std::basic_string<CharT> ToKind(std::string_view S) {
  if constexpr (std::is_same_v<CharT, char>) {
    return String(S);
  } else {
    return Utf8ToUtf16(S);
  }
}

template <class CharT>
std::basic_string<CharT> ToKind(std::u16string_view S) {
  if constexpr (std::is_same_v<CharT, char>) {
    return Utf16ToUtf8(S);
  } else {
    return WideString(S);
  }
}

// A separator or quote character as it appears in a line: one unit in a wide list, its UTF-8
// sequence in an 8-bit one. UTF-8 never matches inside another character's sequence, so
// searching for the sequence finds exactly the character.
template <class CharT>
std::basic_string<CharT> Token(WideChar C) {
  // The view covers the parameter itself, which is fine because ToKind returns an owning string
  // before C goes away.
  return ToKind<CharT>(std::u16string_view(&C, 1));
}

// Blanks and control characters: the units up to U+0020. Bytes of UTF-8 sequences are all
// above 0x7F, so this never splits a character.
template <class CharT>
bool IsBlank(CharT C) {
  // Where char is signed, the byte 0xC3 is -61 and would pass as a blank without the cast to
  // unsigned.
  return static_cast<std::make_unsigned_t<CharT>>(C) <= 0x20;
}

template <class CharT>
bool Contains(std::basic_string_view<CharT> Text, const std::basic_string<CharT>& Token) {
  return Text.find(Token) != std::basic_string_view<CharT>::npos;
}

// Copies Text in pieces that each end just after a quote, then adds one more quote, so a"b comes
// out as "a""b".
template <class CharT>
void AppendQuoted(std::basic_string<CharT>& Result, std::basic_string_view<CharT> Text,
                  const std::basic_string<CharT>& Quote) {
  Result += Quote;
  for (std::size_t pos = 0;;) {
    const std::size_t next = Text.find(Quote, pos);
    if (next == std::basic_string_view<CharT>::npos) {
      Result.append(Text.substr(pos));
      break;
    }
    Result.append(Text.substr(pos, next + Quote.size() - pos));
    Result += Quote;
    pos = next + Quote.size();
  }
  Result += Quote;
}

// The quoted item starting at Pos (at its opening quote): doubled quotes stand for one, and
// the item ends at the first single quote, or at the end of Text when it is never closed. Pos
// moves past the closing quote.
template <class CharT>
std::basic_string<CharT> ExtractQuoted(std::basic_string_view<CharT> Text, std::size_t& Pos,
                                       const std::basic_string<CharT>& Quote) {
  std::basic_string<CharT> item;
  // The caller has already matched the opening quote here, so this step cannot pass the end of
  // Text.
  Pos += Quote.size();
  while (Pos < Text.size()) {
    const std::size_t next = Text.find(Quote, Pos);
    if (next == std::basic_string_view<CharT>::npos) break;
    item.append(Text.substr(Pos, next - Pos));
    Pos = next + Quote.size();
    // Pos is at most Text.size() here, so substr does not throw; at the very end it gives an empty
    // view, which differs from Quote and closes the item.
    if (Text.substr(Pos, Quote.size()) != Quote) return item;
    item += Quote;
    Pos += Quote.size();
  }
  // Reached when no closing quote is left: the rest of the text belongs to the item, so "ab
  // without its second quote gives ab.
  item.append(Text.substr(std::min(Pos, Text.size())));
  Pos = Text.size();
  return item;
}

// Copies the lines, objects and text settings of Source, of either kind, into Target.
template <class Target, class Source>
void AssignLines(Target& Dest, const Source& From) {
  using CharT = typename Target::TChar;
  // Dest and From must be different lists, because Clear would empty the source before it is read;
  // Assign returns early for that case. The guard makes the whole copy one batch.
  TUpdateGuard guard(Dest);
  Dest.Clear();
  Dest.SetNameValueSeparator(From.GetNameValueSeparator());
  Dest.SetDelimiter(From.GetDelimiter());
  Dest.SetQuoteChar(From.GetQuoteChar());
  Dest.SetStrictDelimiter(From.GetStrictDelimiter());
  const Integer count = From.GetCount();
  // Only a hint that lets a descendant reserve room once; the default SetCapacity ignores it.
  Dest.SetCapacity(count);
  for (Integer i = 0; i < count; ++i) Dest.AddObject(ToKind<CharT>(From.Get(i)), From.GetObject(i));
}

// Streams take at most MaxInt bytes a call.
void WriteAll(TStream& Stream, std::string_view Bytes) {
  // 2^30 bytes fits in Integer, so the cast below cannot overflow. The last step may carry done
  // past the size, which simply ends the loop.
  constexpr std::size_t kChunk = std::size_t{1} << 30;
  for (std::size_t done = 0; done < Bytes.size(); done += kChunk) {
    const std::size_t n = std::min(kChunk, Bytes.size() - done);
    Stream.WriteBuffer(Bytes.data() + done, static_cast<Integer>(n));
  }
}

}  // namespace

template <class CharT>
TBasicStrings<CharT>::~TBasicStrings() = default;

// --- Lines and objects

template <class CharT>
void TBasicStrings<CharT>::Put(Integer Index, TStringView S) {
  // The object is fetched first because Delete drops it along with the line. GetObject also
  // rejects a bad index before a batch is opened or anything is deleted.
  TObject* object = GetObject(Index);
  TUpdateGuard guard(*this);
  Delete(Index);
  InsertObject(Index, S, object);
}

// The base class has nowhere to keep objects: it checks the index and reports none. A descendant
// that stores objects overrides this together with PutObject.
template <class CharT>
TObject* TBasicStrings<CharT>::GetObject(Integer Index) const {
  CheckIndex(Index);
  return nullptr;
}

template <class CharT>
void TBasicStrings<CharT>::PutObject(Integer Index, TObject*) {
  CheckIndex(Index);
}

template <class CharT>
Integer TBasicStrings<CharT>::Add(TStringView S) {
  const Integer index = GetCount();
  Insert(index, S);
  return index;
}

template <class CharT>
Integer TBasicStrings<CharT>::AddObject(TStringView S, TObject* AObject) {
  // The object goes to the index Add answers, not to the old count, so it still lands on the right
  // line when an override of Add places the line elsewhere.
  const Integer index = Add(S);
  PutObject(index, AObject);
  return index;
}

template <class CharT>
void TBasicStrings<CharT>::InsertObject(Integer Index, TStringView S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

template <class CharT>
void TBasicStrings<CharT>::Move(Integer CurIndex, Integer NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  TUpdateGuard guard(*this);
  // Text and object are saved before Delete removes them. NewIndex needs no adjustment after the
  // removal: moving 0 to 2 in a, b, c leaves b, c, and inserting at 2 gives b, c, a.
  const TString text = Get(CurIndex);
  TObject* object = GetObject(CurIndex);
  Delete(CurIndex);
  InsertObject(NewIndex, text, object);
}

template <class CharT>
void TBasicStrings<CharT>::Exchange(Integer Index1, Integer Index2) {
  CheckIndex(Index1);
  CheckIndex(Index2);
  TUpdateGuard guard(*this);
  // The first line's text and object are held aside because the next two calls overwrite them.
  // Each Put is followed by PutObject, since Put on its own keeps the object the line had.
  const TString text1 = Get(Index1);
  TObject* object1 = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, text1);
  PutObject(Index2, object1);
}

template <class CharT>
void TBasicStrings<CharT>::AddStrings(const TBasicStrings& Strings) {
  TUpdateGuard guard(*this);
  // The count is read once, before anything is added. If Strings is this same list, the loop then
  // stops after the original lines instead of chasing the growing end.
  const Integer count = Strings.GetCount();
  for (Integer i = 0; i < count; ++i) AddObject(Strings.Get(i), Strings.GetObject(i));
}

template <class CharT>
Integer TBasicStrings<CharT>::GetCapacity() const {
  return GetCount();
}

template <class CharT>
void TBasicStrings<CharT>::SetCapacity(Integer) {}

template <class CharT>
Integer TBasicStrings<CharT>::IndexOf(TStringView S) const {
  const Integer count = GetCount();
  for (Integer i = 0; i < count; ++i) {
    if (CompareStrings(Get(i), S) == 0) return i;
  }
  return -1;
}

template <class CharT>
Integer TBasicStrings<CharT>::IndexOfName(TStringView Name) const {
  const TString separator = Token<CharT>(FNameValueSeparator);
  const Integer count = GetCount();
  for (Integer i = 0; i < count; ++i) {
    const TString line = Get(i);
    // Only the first separator counts, so a=b=c has the name a. A line without one is skipped, so
    // an empty Name can match =x but not abc.
    const std::size_t pos = line.find(separator);
    if (pos != TString::npos && CompareStrings(TStringView(line).substr(0, pos), Name) == 0) {
      return i;
    }
  }
  return -1;
}

template <class CharT>
Integer TBasicStrings<CharT>::IndexOfObject(const TObject* AObject) const {
  const Integer count = GetCount();
  for (Integer i = 0; i < count; ++i) {
    if (GetObject(i) == AObject) return i;
  }
  return -1;
}

// Compares with plain inequality, not CompareStrings, so lines that differ only in case make the
// lists unequal even where IndexOf would match them.
template <class CharT>
bool TBasicStrings<CharT>::Equals(const TBasicStrings& Strings) const {
  const Integer count = GetCount();
  if (count != Strings.GetCount()) return false;
  for (Integer i = 0; i < count; ++i) {
    if (Get(i) != Strings.Get(i)) return false;
  }
  return true;
}

// --- Names and values

template <class CharT>
auto TBasicStrings<CharT>::GetName(Integer Index) const -> TString {
  const TString line = Get(Index);
  const std::size_t pos = line.find(Token<CharT>(FNameValueSeparator));
  return pos == TString::npos ? TString() : line.substr(0, pos);
}

template <class CharT>
auto TBasicStrings<CharT>::GetValue(TStringView Name) const -> TString {
  const Integer index = IndexOfName(Name);
  return index < 0 ? TString() : GetValueFromIndex(index);
}

template <class CharT>
void TBasicStrings<CharT>::SetValue(TStringView Name, TStringView Value) {
  const Integer index = IndexOfName(Name);
  if (Value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  // The line is rebuilt with Name as the caller spelled it: setting name to 2 over NAME=1 leaves
  // name=2. Put keeps the object of a line that already exists.
  TString line(Name);
  line += Token<CharT>(FNameValueSeparator);
  line += Value;
  if (index < 0) {
    Add(line);
  } else {
    Put(index, line);
  }
}

template <class CharT>
auto TBasicStrings<CharT>::GetValueFromIndex(Integer Index) const -> TString {
  const TString line = Get(Index);
  const TString separator = Token<CharT>(FNameValueSeparator);
  const std::size_t pos = line.find(separator);
  // Everything after the first separator is the value, later separators included: a=b=c gives b=c.
  return pos == TString::npos ? TString() : line.substr(pos + separator.size());
}

template <class CharT>
void TBasicStrings<CharT>::SetValueFromIndex(Integer Index, TStringView Value) {
  const TString separator = Token<CharT>(FNameValueSeparator);
  TString line = Get(Index);
  // When there is no separator, find answers npos, and erase would throw for a position beyond the
  // end. Clamping to the size makes it erase nothing, so the whole line becomes the name.
  line.erase(std::min(line.find(separator), line.size()));
  line += separator;
  line += Value;
  Put(Index, line);
}

// --- Delimited text

template <class CharT>
auto TBasicStrings<CharT>::GetDelimitedText() const -> TString {
  return GetDelimitedText(FDelimiter, FQuoteChar, FStrictDelimiter);
}

template <class CharT>
void TBasicStrings<CharT>::SetDelimitedText(TStringView Value) {
  SetDelimitedText(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

template <class CharT>
auto TBasicStrings<CharT>::GetCommaText() const -> TString {
  return GetDelimitedText(u',', u'"', false);
}

template <class CharT>
void TBasicStrings<CharT>::SetCommaText(TStringView Value) {
  SetDelimitedText(Value, u',', u'"', false);
}

template <class CharT>
auto TBasicStrings<CharT>::GetDelimitedText(WideChar Delimiter, WideChar QuoteChar,
                                            bool Strict) const -> TString {
  const TString delimiter = Token<CharT>(Delimiter);
  const TString quote = Token<CharT>(QuoteChar);
  const Integer count = GetCount();
  // A lone empty line must not vanish: an empty text reads back as no lines at all.
  if (count == 1 && Get(0).empty()) return quote + quote;
  TString result;
  for (Integer i = 0; i < count; ++i) {
    const TString line = Get(i);
    if (i > 0) result += delimiter;
    const TStringView text(line);
    // With the default settings the lines a, b c and d join as a,"b c",d. In strict mode the blank
    // alone does not call for quotes, giving a,b c,d.
    if (Contains(text, delimiter) || Contains(text, quote) ||
        (!Strict && std::any_of(text.begin(), text.end(), IsBlank<CharT>))) {
      AppendQuoted(result, text, quote);
    } else {
      result += line;
    }
  }
  return result;
}

// Each pass of the loop reads one item, then the blanks and at most one delimiter after it. An
// item may be empty, so a,,b gives a, an empty line and b. Text that is empty, or only blanks when
// not strict, gives no lines.
template <class CharT>
void TBasicStrings<CharT>::SetDelimitedText(TStringView Value, WideChar Delimiter,
                                            WideChar QuoteChar, bool Strict) {
  const TString delimiter = Token<CharT>(Delimiter);
  const TString quote = Token<CharT>(QuoteChar);
  std::size_t pos = 0;
  // Needs pos to stay within Value.size(), as substr throws beyond it. At the end the view is
  // empty and matches neither token.
  const auto at = [&](const TString& Token) { return Value.substr(pos, Token.size()) == Token; };
  // A delimiter or quote character that is itself a blank is never passed over as one: an
  // empty item between two tab delimiters, or a quote that is a blank, would be lost.
  const auto skipBlanks = [&] {
    while (!Strict && pos < Value.size() && IsBlank(Value[pos]) && !at(delimiter) && !at(quote))
      ++pos;
  };
  TUpdateGuard guard(*this);
  Clear();
  skipBlanks();
  while (pos < Value.size()) {
    // A quote is special only at the start of an item; inside an unquoted one, as in a"b, it is
    // ordinary text.
    if (at(quote)) {
      Add(ExtractQuoted(Value, pos, quote));
    } else {
      const std::size_t start = pos;
      while (pos < Value.size() && !at(delimiter) && (Strict || !IsBlank(Value[pos]))) ++pos;
      Add(Value.substr(start, pos - start));
    }
    skipBlanks();
    // No delimiter is required between items: after a blank or a closing quote the loop just
    // starts the next one, so a b gives two lines when not strict.
    if (at(delimiter)) {
      pos += delimiter.size();
      skipBlanks();
      // The loop is about to end, so the empty item after a final delimiter must be added here: a,
      // gives a and an empty line.
      if (pos == Value.size()) Add(TString());
    }
  }
}

// --- Text, streams and files

template <class CharT>
auto TBasicStrings<CharT>::GetText() const -> TString {
  const TString lineBreak = ToKind<CharT>(std::string_view(TextFileLineBreak));
  TString result;
  const Integer count = GetCount();
  // The break follows the last line too, which keeps an empty list (no text) distinct from a list
  // of one empty line (one break).
  for (Integer i = 0; i < count; ++i) {
    result += Get(i);
    result += lineBreak;
  }
  return result;
}

template <class CharT>
void TBasicStrings<CharT>::SetText(TStringView Value) {
  TUpdateGuard guard(*this);
  Clear();
  for (TStringView line : SplitLines(Value)) Add(line);
}

template <class CharT>
void TBasicStrings<CharT>::LoadFromStream(TStream& Stream) {
  // The stream is read, decoded and converted before SetText is entered, so an error in those
  // steps leaves the lines as they were.
  SetText(ToKind<CharT>(ReadText(Stream)));
}

template <class CharT>
void TBasicStrings<CharT>::SaveToStream(TStream& Stream) const {
  // The text goes out in blocks, so that a long list is never held as one text besides its
  // lines. Only the beginning of the text decides its encoding, so the first block is encoded
  // and the later ones are written as they stand.
  constexpr std::size_t kBlock = std::size_t{1} << 16;
  String block;
  bool first = true;
  const auto write = [&] {
    if (first) {
      WriteAll(Stream, EncodeText(block));
    } else {
      WriteAll(Stream, block);
    }
    first = false;
    block.clear();
  };
  const Integer count = GetCount();
  for (Integer i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<CharT, char>) {
      block += Get(i);
    } else {
      AppendUtf16AsUtf8(block, Get(i));
    }
    block += TextFileLineBreak;
    if (block.size() >= kBlock) write();
  }
  if (!block.empty()) write();
}

template <class CharT>
void TBasicStrings<CharT>::LoadFromFile(const String& FileName) {
  TFileStream file(FileName, fmOpenRead);
  LoadFromStream(file);
}

template <class CharT>
void TBasicStrings<CharT>::SaveToFile(const String& FileName) const {
  TReplacingFileStream file(FileName);
  SaveToStream(file);
  // Reached only when SaveToStream returned normally; an exception leaves the new file
  // uncommitted.
  file.Commit();
}

// --- Updates and assignment

template <class CharT>
void TBasicStrings<CharT>::BeginUpdate() {
  // The count rises only after SetUpdateState returns. If that throws, the list is not left in an
  // open batch, and a TUpdateGuard under construction will not call EndUpdate.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

template <class CharT>
void TBasicStrings<CharT>::EndUpdate() {
  if (FUpdateCount == 0) return;
  // The count is already zero when SetUpdateState(false) runs, so an override sees the batch as
  // closed and an exception from it cannot leave it open.
  if (--FUpdateCount == 0) SetUpdateState(false);
}

template <class CharT>
void TBasicStrings<CharT>::Assign(const TPersistent* Source) {
  using TOtherKind = TBasicStrings<std::conditional_t<std::is_same_v<CharT, char>, char16_t, char>>;
  if (Source == this) return;
  // A null Source fails both casts and ends up in TPersistent::Assign, as does an object that is
  // no list.
  if (const auto* same = dynamic_cast<const TBasicStrings*>(Source)) {
    AssignLines(*this, *same);
  } else if (const auto* other = dynamic_cast<const TOtherKind*>(Source)) {
    AssignLines(*this, *other);
  } else {
    TPersistent::Assign(Source);
  }
}

template <class CharT>
void TBasicStrings<CharT>::DefineProperties(TFiler* Filer) {
  Filer->DefineProperty(
      "Strings", [this](TValueReader& Reader) { ReadStringData(Reader); },
      [this](TValueWriter& Writer) { WriteStringData(Writer); },
      HasStringData(Filer->GetAncestor()));
}

template <class CharT>
bool TBasicStrings<CharT>::HasStringData(const TPersistent* Ancestor) const {
  if (Ancestor == nullptr) return GetCount() > 0;
  const auto* ancestorLines = dynamic_cast<const TBasicStrings*>(Ancestor);
  // Equals is exact, so a change of case alone gets the lines written, while a change of attached
  // objects does not.
  return ancestorLines == nullptr || !Equals(*ancestorLines);
}

template <class CharT>
void TBasicStrings<CharT>::ReadStringData(TValueReader& Reader) {
  Reader.ReadListBegin();
  {
    TUpdateGuard guard(*this);
    Clear();
    while (!Reader.EndOfList()) Add(ToKind<CharT>(Reader.ReadString()));
  }
  Reader.ReadListEnd();
}

template <class CharT>
void TBasicStrings<CharT>::WriteStringData(TValueWriter& Writer) const {
  Writer.WriteListBegin();
  for (Integer i = 0; i < GetCount(); ++i) {
    if constexpr (std::is_same_v<CharT, char>) {
      Writer.WriteString(Get(i));
    } else {
      Writer.WriteWideString(Get(i));
    }
  }
  Writer.WriteListEnd();
}

template <class CharT>
void TBasicStrings<CharT>::SetUpdateState(bool) {}

// Overriding this changes IndexOf, IndexOfName, GetValue and SetValue together; Equals does not
// use it.
template <class CharT>
int TBasicStrings<CharT>::CompareStrings(TStringView S1, TStringView S2) const {
  return AnsiCompareText(S1, S2);
}

template <class CharT>
void TBasicStrings<CharT>::Error(const char* Msg, Integer Data) const {
  throw EListError(Msg, {Data});
}

template <class CharT>
void TBasicStrings<CharT>::CheckIndex(Integer Index, bool AllowEnd) const {
  // With three lines, 2 passes and 3 fails unless AllowEnd is set. On an empty list no index
  // passes, except 0 with AllowEnd.
  if (Index < 0 || Index > GetCount() - (AllowEnd ? 0 : 1)) Error(SListIndexError, Index);
}

// The member bodies are visible only here, and the header declares these two instantiations
// extern, so other sources link to the code generated at this point.
template class TBasicStrings<char>;
template class TBasicStrings<char16_t>;

RTL_IMPLEMENT_CLASS(TStrings)
RTL_IMPLEMENT_CLASS(TWideStrings)

TStrings::~TStrings() = default;
TWideStrings::~TWideStrings() = default;

}  // namespace rtl
