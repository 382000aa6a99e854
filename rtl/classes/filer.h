// TFiler: what the form-file reader (TReader) and writer (TWriter) share, as a persistent's
// DefineProperties sees it. Besides its published properties, an object may store extra
// properties of its own in a form file: it declares each to the filer it is given, with a read
// procedure, a write procedure and whether it has anything to write.
//
//   void TPalette::DefineProperties(TFiler* Filer) {
//     Filer->DefineProperty(
//         "Colors", [this](TValueReader& Reader) { ReadColors(Reader); },
//         [this](TValueWriter& Writer) { WriteColors(Writer); }, !FColors.empty());
//     Filer->DefineBinaryProperty(
//         "Pixels", [this](TStream& Stream) { ReadPixels(Stream); },
//         [this](TStream& Stream) { WritePixels(Stream); }, FPixels.size() > 0);
//   }
//
// In the form file a defined property stands among the owner's properties under its name
// (dotted below a published sub-object: "DataPacket.Strings"). The list form writes exactly one
// value with the value writer it is given (a list, WriteListBegin … WriteListEnd, for several)
// and reads it back with the value reader; the byte-block form writes bytes to a stream and reads
// them back from a stream that holds exactly the stored block. The writer writes a property only
// when HasData is true; the reader reads it whenever the file holds it.
//
// The value reader and writer are what the read and write procedures see of the reader and the
// writer: the values of a form file without its components, so that a class of any layer can
// store its own data without knowing how a whole form file is read or written.
//
// Filers belong to the thread that uses the components, as every component does.
#pragma once

#include <functional>
#include <string_view>

#include "rtl/classes/component.h"
#include "rtl/system/currency.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"
#include "rtl/system/variant.h"

namespace rtl {

class TValueReader;
class TValueWriter;
class TStream;

// A form file that cannot be read: malformed text, an unknown class or property, a value that
// does not fit. The message names the line: "Line 12: expected 'end'".
WEXRTL_DECLARE_EXCEPTION(EFormReadError, EFilerError);

using TReaderProc = std::function<void(TValueReader& Reader)>;
using TWriterProc = std::function<void(TValueWriter& Writer)>;
using TStreamProc = std::function<void(TStream& Stream)>;

class WEXRTL_API TFiler : public TObject {
  RTL_DECLARE_CLASS(TFiler, TObject)

 public:
  ~TFiler() override;

  // Declares the defined property Name in list form (see above). When the filer reads or writes
  // that property it calls the procedure of its direction from within this call; it keeps
  // neither procedure.
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData,
                              const TWriterProc& WriteData, bool HasData) = 0;
  // Declares the defined property Name in byte-block form (see above).
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;

  // The root of the form being read or written; nil outside a read or write.
  TComponent* GetRoot() const { return FRoot; }
  // While an inherited form is written against its ancestor: the ancestor form's counterpart of
  // the object whose DefineProperties runs (its component of the same name, or that component's
  // sub-object of the same property), or nil where the ancestor has none. Nil while reading and
  // while a form is written on its own.
  TPersistent* GetAncestor() const { return FAncestor; }

 protected:
  TFiler() = default;

  TComponent* FRoot = nullptr;
  TPersistent* FAncestor = nullptr;
};

// The kind of the next value, as NextValue sees it.
enum TValueType : Byte {
  vaNone,        // no value starts here: the end of a list or of the file
  vaInteger,     // 42
  vaFloat,       // 2.5, 1E20, NAN, INF, -INF
  vaString,      // 'text'#13#10
  vaIdent,       // a name: an enumeration value, a component, a method
  vaFalse,       // False
  vaTrue,        // True
  vaNil,         // nil: no object, no handler
  vaNull,        // Null: a Null variant
  vaUnassigned,  // Unassigned: an empty variant
  vaList,        // ( … )
  vaSet,         // [ … ]
  vaCollection,  // < item … end >
  vaBinary,      // { … }
};

// The value of a defined property, read by its read procedure, which must read exactly the one
// value the property holds (a list for several). A value of another form raises
// EFormReadError "Line <n>: expected …"; nothing is consumed then.
class WEXRTL_API TValueReader : public TFiler {
  RTL_DECLARE_CLASS(TValueReader, TFiler)

 public:
  ~TValueReader() override;

  virtual TValueType NextValue() const = 0;
  // True at the end of the list being read.
  virtual bool EndOfList() const = 0;
  virtual void ReadListBegin() = 0;
  virtual void ReadListEnd() = 0;
  virtual Int64 ReadInt64() = 0;
  virtual Integer ReadInteger() = 0;
  virtual bool ReadBoolean() = 0;
  // Integers and floats, NAN, INF and -INF.
  virtual double ReadFloat() = 0;
  virtual Currency ReadCurrency() = 0;
  virtual String ReadString() = 0;
  virtual WideString ReadWideString() = 0;
  virtual String ReadIdent() = 0;
  // Any of the values TValueWriter::WriteVariant writes: Unassigned, Null, integers
  // (varInteger, or varInt64 beyond its range), Booleans, floats (varDouble), texts
  // (varString), binary blocks (byte arrays) and lists (arrays of variants).
  virtual Variant ReadVariant() = 0;
  // Passes over the next value, whatever it is.
  virtual void SkipValue() = 0;
  // The line of the next token.
  virtual Integer GetLine() const = 0;

 protected:
  TValueReader() = default;
};

// The value of a defined property, written by its write procedure: exactly one, or a list of
// any number between WriteListBegin and WriteListEnd (lists nest). Outside a write procedure
// they raise EWriteError.
class WEXRTL_API TValueWriter : public TFiler {
  RTL_DECLARE_CLASS(TValueWriter, TFiler)

 public:
  ~TValueWriter() override;

  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
  virtual void WriteInteger(Int64 Value) = 0;
  virtual void WriteBoolean(bool Value) = 0;
  // Written so that it reads back as the same double.
  virtual void WriteFloat(double Value) = 0;
  virtual void WriteCurrency(Currency Value) = 0;
  virtual void WriteString(std::string_view Value) = 0;
  virtual void WriteWideString(std::u16string_view Value) = 0;
  // A name (an identifier, or identifiers joined by dots).
  virtual void WriteIdent(std::string_view Value) = 0;
  // Empty, Null, integers, Booleans, doubles, currency and dates (as doubles), texts, byte
  // arrays and arrays of variants; other kinds raise EWriteError.
  virtual void WriteVariant(const Variant& Value) = 0;

 protected:
  TValueWriter() = default;
};

}  // namespace rtl
