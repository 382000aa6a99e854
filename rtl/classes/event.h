// TEvent: the value an event property holds. It is a handler (any callable) and, when the
// reflection facility bound it to a published method by name (a form file's "OnChange =
// ListChanged"), the object and the name of that method, so that the binding can be written
// back to a form file.
//
//   TEvent<void(TObject*)> OnChange = [](TObject* Sender) { Log(Sender); };   // no method name
//   if (OnChange) OnChange(this);                                  // dispatchers check first
//   OnChange = nullptr;                                            // unassigned again
//
// Calling an unassigned event is a programming error and raises EInvalidOperation; a dispatcher
// (DoOn…) tests the event before calling it. Events are values: copying one copies the handler
// and the binding. A handler bound by name calls the method of its object; the event does not
// own that object and must not outlive it, as a lambda capturing a pointer must not.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

class TObject;

namespace detail {
// Raises EInvalidOperation: an unassigned event was called.
[[noreturn]] WEXRTL_API void RaiseEventNotAssigned();
}  // namespace detail

// Only handlers that answer nothing are events: TEvent<void(Args...)>.
template <class Signature>
class TEvent;

template <class... Args>
class TEvent<void(Args...)> {
 public:
  using THandler = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) noexcept {}
  // Any callable taking Args: the event holds it without a method name.
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, TEvent> && std::is_invocable_v<F&, Args...>)
      TEvent(F&& Handler)
      : FHandler(std::forward<F>(Handler)) {}
  // A handler that calls the published method MethodName of Data (the reflection facility makes
  // these when it binds an event by name).
  TEvent(THandler Handler, TObject* Data, String MethodName)
      : FHandler(std::move(Handler)), FData(Data), FMethodName(std::move(MethodName)) {}

  explicit operator bool() const noexcept { return static_cast<bool>(FHandler); }
  friend bool operator==(const TEvent& Event, std::nullptr_t) noexcept { return !Event; }

  // Calls the handler; EInvalidOperation when none is assigned.
  void operator()(Args... Arguments) const {
    if (!FHandler) detail::RaiseEventNotAssigned();
    FHandler(std::forward<Args>(Arguments)...);
  }

  // The object and the published method the handler was bound to by name; nil and empty for a
  // handler assigned any other way.
  TObject* GetData() const noexcept { return FData; }
  const String& GetMethodName() const noexcept { return FMethodName; }

 private:
  THandler FHandler;
  TObject* FData = nullptr;
  String FMethodName;
};

}  // namespace rtl
