// EDatabaseError and the two functions that raise it. The dataset framework and every dataset
// built on it report their errors this way, naming the component at fault:
//
//   DatabaseError(SDataSetClosed, Orders);                  // "Orders: Cannot perform this
//                                                           //  operation on a closed dataset"
//   DatabaseErrorFmt(SFieldNotFound, {"Price"}, Orders);    // "Orders: Field 'Price' not found"
//   DatabaseError(SRecordNotFound);                         // "Record not found"
//
// A component with a name puts its name, a colon and a blank before the message; a nil
// component or one without a name adds nothing.
#pragma once

#include "rtl/system/exceptions.h"
#include "rtl/system/export.h"

namespace rtl {

class TComponent;

WEXRTL_DECLARE_EXCEPTION(EDatabaseError, Exception);

// The message as DatabaseError raises it: "<name>: <message>", or the message alone.
WEXRTL_API String DatabaseErrorMessage(std::string_view Message, const TComponent* Component);

[[noreturn]] WEXRTL_API void DatabaseError(std::string_view Message,
                                           const TComponent* Component = nullptr);
// Formats Fmt with Args (Format's rules; a bad format raises Format's EConvertError instead).
[[noreturn]] WEXRTL_API void DatabaseErrorFmt(std::string_view Fmt, TFormatArgs Args,
                                              const TComponent* Component = nullptr);

}  // namespace rtl
