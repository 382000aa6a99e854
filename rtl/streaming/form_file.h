// A root component's form file as a whole, in a stream or a file (the format is
// docs/form-files.md; reader.h and writer.h say what is read and written).
//
//   SaveComponentToFile("Data.wfm", Data);             // Data and the components it owns
//   TComponent* copy = LoadComponentFromFile("Data.wfm");   // a new one; the caller owns it
//   LoadComponentFromFile("Data.wfm", Data);           // or read into an existing root
//
// Errors are those of the reader (EFormReadError "Line <n>: …") and the writer (EWriteError),
// and the streams' own: EFOpenError for a file that cannot be opened, EFCreateError and
// EWriteError for one that cannot be written.
#pragma once

#include "rtl/classes/component.h"
#include "rtl/classes/stream.h"
#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

// Writes Root's form file at Stream's position; against AncestorRoot, as an inherited form of
// it. Nothing reaches the stream when an error is raised.
WEXRTL_API void WriteComponent(TStream& Stream, TComponent* Root,
                               TComponent* AncestorRoot = nullptr);
// Reads a form file from Stream's position to its end into Root, or into a new root of the
// class the file names when Root is nil, and answers the root.
WEXRTL_API TComponent* ReadComponent(TStream& Stream, TComponent* Root = nullptr);

// The same with a file. Saving replaces the file safely: the form file is written beside it and
// renamed over it once complete, so that after an error the old file is untouched.
WEXRTL_API void SaveComponentToFile(const String& FileName, TComponent* Root,
                                    TComponent* AncestorRoot = nullptr);
WEXRTL_API TComponent* LoadComponentFromFile(const String& FileName, TComponent* Root = nullptr);

}  // namespace rtl
