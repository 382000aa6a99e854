// TFiler: what the form-file reader (TReader) and writer (TWriter) share, as a persistent's
// DefineProperties sees it. Besides its published properties, an object may store extra
// properties of its own in a form file: it declares each to the filer it is given, with a read
// procedure, a write procedure and whether it has anything to write.
//
//   void TPalette::DefineProperties(TFiler* Filer) {
//     Filer->DefineProperty(
//         "Colors", [this](TReader& Reader) { ReadColors(Reader); },
//         [this](TWriter& Writer) { WriteColors(Writer); }, !FColors.empty());
//     Filer->DefineBinaryProperty(
//         "Pixels", [this](TStream& Stream) { ReadPixels(Stream); },
//         [this](TStream& Stream) { WritePixels(Stream); }, FPixels.size() > 0);
//   }
//
// In the form file a defined property stands among the owner's properties under its name
// (dotted below a published sub-object: "DataPacket.Strings"). The list form writes exactly one
// value with the TWriter (a list, WriteListBegin … WriteListEnd, for several) and reads it back
// with the TReader; the byte-block form writes bytes to a stream and reads them back from a
// stream that holds exactly the stored block. The writer writes a property only when HasData is
// true; the reader reads it whenever the file holds it.
//
// Filers belong to the thread that uses the components, as every component does.
#pragma once

#include <functional>

#include "rtl/classes/component.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

class TReader;
class TWriter;
class TStream;

// A form file that cannot be read: malformed text, an unknown class or property, a value that
// does not fit. The message names the line: "Line 12: expected 'end'".
WEXRTL_DECLARE_EXCEPTION(EFormReadError, EFilerError);

using TReaderProc = std::function<void(TReader& Reader)>;
using TWriterProc = std::function<void(TWriter& Writer)>;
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

}  // namespace rtl
