#include "rtl/classes/exception_handler.h"

#include <iostream>
#include <string_view>
#include <utility>

#include "rtl/classes/component.h"
#include "rtl/system/exceptions.h"

namespace rtl {

namespace {

void WriteToStandardError(TObject* Sender, const std::exception& E) noexcept {
  const std::string_view message = E.what();
  // A database error names its dataset already: "P2: Field 'Nmae' not found".
  auto* component = dynamic_cast<TComponent*>(Sender);
  if (component != nullptr && !component->GetName().empty() &&
      !message.starts_with(component->GetName() + ": ")) {
    std::cerr << component->GetName() << ": ";
  }
  std::cerr << message << '\n';
}

TExceptionHandler& InstalledHandler() {
  static TExceptionHandler handler;
  return handler;
}

}  // namespace

TExceptionHandler SetApplicationExceptionHandler(TExceptionHandler Handler) {
  return std::exchange(InstalledHandler(), std::move(Handler));
}

void ApplicationHandleException(TObject* Sender) {
  std::exception_ptr error = std::current_exception();
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    // A copy, so that a handler that replaces itself while it runs stays alive until it returns.
    TExceptionHandler handler = InstalledHandler();
    if (!handler) {
      WriteToStandardError(Sender, e);
      return;
    }
    try {
      handler(Sender, e);
    } catch (const EAbort&) {
    } catch (const std::exception& handlerError) {
      WriteToStandardError(Sender, handlerError);
    } catch (...) {
    }
  } catch (...) {
  }
}

}  // namespace rtl
