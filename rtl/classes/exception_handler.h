// The application-wide exception handler: where an error goes that no caller can receive, such
// as one raised by a filter handler while rows are fetched, by a blob stream that writes its
// content back as it is destroyed, or by a component of a form that is being loaded. The
// platform's user interface installs its own handler (which shows the message to the user);
// until one is installed, the default handler writes "<sender name>: <message>" to standard
// error (only "<message>" when it already begins with the name, as a database error does), so
// that no error is lost silently.
//
//   try {
//     Accept = FilterRow();
//   } catch (...) {
//     ApplicationHandleException(this);    // hands over the exception being handled
//   }
//
// The silent EAbort never reaches a handler. Process-wide and single-threaded, like every
// component: install handlers on the thread that uses the components.
#pragma once

#include <exception>
#include <functional>

#include "rtl/system/export.h"

namespace rtl {

class TObject;

// Receives the error and the object in whose work it arose (may be nil).
using TExceptionHandler = std::function<void(TObject* Sender, const std::exception& E)>;

// Installs Handler and answers the one it replaces; an empty Handler restores the default.
WEXRTL_API TExceptionHandler SetApplicationExceptionHandler(TExceptionHandler Handler);

// Hands the exception being handled to the installed handler. Call it only inside a catch
// block; outside one, and for EAbort or an exception that is no std::exception, it does nothing.
// It never throws: an error raised by the handler itself goes to the default handler.
WEXRTL_API void ApplicationHandleException(TObject* Sender);

}  // namespace rtl
