// TStrings: the abstract face of a list of text lines, each with an optional attached object.
// A string list, a dataset's field list or a control's items all show themselves as TStrings.
// TWideStrings is the same over UTF-16 text; TBasicStrings is the one implementation of both.
//
//   void Show(TStrings& Lines) {
//     Lines.Add("Name=Ann");
//     Lines.GetValue("name");                // "Ann": names compare as CompareStrings does
//     Lines.SetCommaText("a,\"b c\",d");     // three lines: a, b c, d
//     Lines.SaveToFile("lines.txt");         // UTF-8, each line followed by CR LF
//   }
//
// Indexes are 0-based; one outside the list raises EListError "List index out of bounds (%d)".
// Attached objects belong to the caller: a list keeps the pointers and frees nothing (a
// TStringList with OwnsObjects set is the exception, see string_list.h).
//
// Text. GetText answers every line followed by CR LF; SetText, LoadFromStream and LoadFromFile
// replace the lines with those of a text split at CR, LF or CR LF (text_file.h gives the rules
// and the encodings read), so a list's text reads back as the same lines. Files and streams
// are written as UTF-8, each line followed by CR LF.
//
// Names and values. A line "Name=Value" has a name and a value around its first
// NameValueSeparator ('=' by default); a line without the separator has an empty name and an
// empty value. Names compare through CompareStrings: ignoring case (AnsiCompareText) unless
// the list says otherwise.
//
// Delimited text. GetDelimitedText joins the lines with Delimiter (',' by default). A line is
// enclosed in QuoteChar ('"' by default), with each QuoteChar inside doubled, when it holds the
// delimiter, the quote character or, unless StrictDelimiter, a blank or control character; a
// list of one empty line gives two quote characters. SetDelimitedText replaces the lines with
// the items of a text: items end at a delimiter; an item that begins with QuoteChar runs to its
// closing quote, a doubled QuoteChar inside standing for one. Unless StrictDelimiter, blanks and
// control characters around items are passed over and also end an item (a Delimiter or QuoteChar
// that is itself one is never passed over). A delimiter at the very end adds an empty last item.
// CommaText does the same with ',' and '"', whatever the list's Delimiter and QuoteChar, and never
// strictly. Delimiter, QuoteChar and NameValueSeparator may be any character of the Basic
// Multilingual Plane.
//
// Change. Every change goes through the virtual operations, so a descendant that tracks changes
// sees them all. BeginUpdate and EndUpdate bracket a batch of changes (they nest; an EndUpdate
// without BeginUpdate does nothing) and tell the descendant through SetUpdateState when the
// outermost batch begins and ends.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "rtl/classes/persistent.h"
#include "rtl/classes/stream.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

class TValueReader;
class TValueWriter;

template <class CharT>
class WEXRTL_API TBasicStrings : public TPersistent {
 public:
  using TChar = CharT;
  using TString = std::basic_string<CharT>;
  using TStringView = std::basic_string_view<CharT>;

  ~TBasicStrings() override;

  // --- Lines and objects

  virtual Integer GetCount() const = 0;
  virtual TString Get(Integer Index) const = 0;
  // Replaces the text of a line and keeps its object.
  virtual void Put(Integer Index, TStringView S);
  // The object attached to a line, or nullptr.
  virtual TObject* GetObject(Integer Index) const;
  virtual void PutObject(Integer Index, TObject* AObject);

  // Add and AddObject answer the index of the new line.
  virtual Integer Add(TStringView S);
  virtual Integer AddObject(TStringView S, TObject* AObject);
  // Index may be Count, which appends.
  virtual void Insert(Integer Index, TStringView S) = 0;
  virtual void InsertObject(Integer Index, TStringView S, TObject* AObject);
  virtual void Delete(Integer Index) = 0;
  virtual void Clear() = 0;
  // Moves the line at CurIndex, with its object, so that it ends up at NewIndex.
  virtual void Move(Integer CurIndex, Integer NewIndex);
  virtual void Exchange(Integer Index1, Integer Index2);
  // Appends the lines and objects of Strings.
  void AddStrings(const TBasicStrings& Strings);

  // Room reserved for lines; the default has none to reserve and answers the count.
  virtual Integer GetCapacity() const;
  virtual void SetCapacity(Integer NewCapacity);

  // The index of the first line equal to S (by CompareStrings), or -1.
  virtual Integer IndexOf(TStringView S) const;
  // The index of the first line whose name is Name (by CompareStrings), or -1.
  Integer IndexOfName(TStringView Name) const;
  Integer IndexOfObject(const TObject* AObject) const;

  // The same lines in the same order, compared exactly (objects are not compared).
  bool Equals(const TBasicStrings& Strings) const;

  // --- Names and values

  TString GetName(Integer Index) const;
  // The value of the first line named Name, or an empty text.
  TString GetValue(TStringView Name) const;
  // Sets the value of the first line named Name, adding "Name=Value" when there is none; an
  // empty Value deletes that line.
  void SetValue(TStringView Name, TStringView Value);
  TString GetValueFromIndex(Integer Index) const;
  // Replaces the value of a line and keeps its name; a line without a separator becomes the
  // name, so "abc" with value "1" becomes "abc=1". An empty Value leaves "Name=".
  void SetValueFromIndex(Integer Index, TStringView Value);

  WideChar GetNameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(WideChar Value) { FNameValueSeparator = Value; }

  // --- Delimited text

  WideChar GetDelimiter() const { return FDelimiter; }
  void SetDelimiter(WideChar Value) { FDelimiter = Value; }
  WideChar GetQuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(WideChar Value) { FQuoteChar = Value; }
  bool GetStrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

  TString GetDelimitedText() const;
  void SetDelimitedText(TStringView Value);
  TString GetCommaText() const;
  void SetCommaText(TStringView Value);

  // --- Text, streams and files

  TString GetText() const;
  void SetText(TStringView Value);

  // Replaces the lines with the text from Stream's position to its end.
  virtual void LoadFromStream(TStream& Stream);
  // Writes the lines at Stream's position.
  virtual void SaveToStream(TStream& Stream) const;
  // EFOpenError when the file cannot be opened; the lines are then unchanged.
  void LoadFromFile(const String& FileName);
  // Replaces the file: a new file is written beside it and renamed over it when complete. On
  // failure (EFCreateError, EWriteError) the old file is untouched.
  void SaveToFile(const String& FileName) const;

  // --- Updates

  void BeginUpdate();
  void EndUpdate();
  Integer GetUpdateCount() const { return FUpdateCount; }

  // Copies the lines and objects of any TStrings or TWideStrings (text converted between UTF-8
  // and UTF-16), with its NameValueSeparator, Delimiter, QuoteChar and StrictDelimiter; other
  // sources as TPersistent::Assign says.
  void Assign(const TPersistent* Source) override;

 protected:
  TBasicStrings() = default;

  // Stores the lines in a form file as the defined property "Strings", a list of texts
  // ("Items.Strings = ( 'a' 'b' )"), when there are any or, against an ancestor, when they
  // differ from the ancestor's. Reading it replaces the lines.
  void DefineProperties(TFiler* Filer) override;

  // The pieces of the "Strings" property, for a descendant that defines it on terms of its own.
  // HasStringData answers whether the lines are to be written against Ancestor (the filer's):
  // without one, when there are any; with one, when it is no list of this kind or holds other
  // lines. ReadStringData replaces the lines, in one batch, with the texts of the list Reader
  // stands at; WriteStringData writes the lines as such a list.
  bool HasStringData(const TPersistent* Ancestor) const;
  void ReadStringData(TValueReader& Reader);
  void WriteStringData(TValueWriter& Writer) const;

  // Called when the outermost BeginUpdate begins a batch (true) and when its EndUpdate ends
  // it (false). The default does nothing.
  virtual void SetUpdateState(bool Updating);

  // How lines and names compare: negative, zero or positive. The default ignores case
  // (AnsiCompareText).
  virtual int CompareStrings(TStringView S1, TStringView S2) const;

  // Raises EListError with Msg, formatted with Data.
  [[noreturn]] void Error(const char* Msg, Integer Data) const;
  // Raises EListError "List index out of bounds" unless 0 <= Index < Count (or <= Count when
  // AllowEnd).
  void CheckIndex(Integer Index, bool AllowEnd = false) const;

 private:
  TString GetDelimitedText(WideChar Delimiter, WideChar QuoteChar, bool Strict) const;
  void SetDelimitedText(TStringView Value, WideChar Delimiter, WideChar QuoteChar, bool Strict);

  WideChar FNameValueSeparator = u'=';
  WideChar FDelimiter = u',';
  WideChar FQuoteChar = u'"';
  bool FStrictDelimiter = false;
  Integer FUpdateCount = 0;
};

class WEXRTL_API TStrings : public TBasicStrings<char> {
  RTL_DECLARE_CLASS(TStrings, TBasicStrings<char>)

 public:
  ~TStrings() override;
};

class WEXRTL_API TWideStrings : public TBasicStrings<char16_t> {
  RTL_DECLARE_CLASS(TWideStrings, TBasicStrings<char16_t>)

 public:
  ~TWideStrings() override;
};

extern template class TBasicStrings<char>;
extern template class TBasicStrings<char16_t>;

// Brackets a batch of changes to a list: BeginUpdate now, EndUpdate when it goes out of scope.
// An error raised by EndUpdate (a change handler's) reaches the caller, unless the scope is
// already left by another error, which then wins.
template <class Strings>
class TUpdateGuard {
 public:
  explicit TUpdateGuard(Strings& List) : FList(List), FUncaught(std::uncaught_exceptions()) {
    FList.BeginUpdate();
  }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;
  ~TUpdateGuard() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaught) {
      FList.EndUpdate();
      return;
    }
    try {
      FList.EndUpdate();
    } catch (...) {
    }
  }

 private:
  Strings& FList;
  int FUncaught;
};

}  // namespace rtl
