// TApplication: the application object, Application(). It owns the forms and data modules
// created with it as owner, frees released forms, and is the application-wide exception handler.
//
//   Application()->SetOnException([](TObject* Sender, const std::exception& E) { Log(E.what()); });
//   try {
//     Accept = FilterRow();
//   } catch (...) {
//     ApplicationHandleException(this);         // rtl/classes/exception_handler.h
//   }
//
// The exception handler. HandleException reports the exception being handled (inside a catch
// block) or the one an exception pointer holds: to OnException when it is assigned, otherwise
// through ShowException, which writes the message and a line end to standard error. The silent
// EAbort is never reported. An exception that is no std::exception is reported as an Exception
// "Unknown exception". HandleException never raises: an error raised by OnException itself is
// shown through ShowException, unless it is EAbort, which stays silent there too.
//
// From its creation, that is from the first call of Application(), the application is the
// handler that ApplicationHandleException of rtl/classes calls; it hands that role back when it
// is destroyed at the end of the program.
#pragma once

#include <exception>
#include <vector>

#include "rtl/classes/component.h"
#include "rtl/classes/event.h"
#include "rtl/classes/exception_handler.h"

namespace rtl {

class TCustomForm;
class TApplication;

// The application object; never nil. It lives until the program ends and then destroys what
// it owns.
WEXRTL_API TApplication* Application();

// Receives an exception to report and the object in whose work it arose (may be nil).
using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;

class WEXRTL_API TApplication : public TComponent {
  RTL_DECLARE_CLASS(TApplication, TComponent)

 public:
  ~TApplication() override;

  // Reports the exception being handled; outside a catch block it does nothing.
  void HandleException(TObject* Sender);
  // Reports the exception E holds; a null E does nothing.
  void HandleException(TObject* Sender, std::exception_ptr E);

  // Shows E to the person: writes its message and a line end to standard error.
  virtual void ShowException(const std::exception& E);

  // Replaces the default report (ShowException) for every exception but EAbort. Tests and
  // applications set it and put the previous one back.
  const TExceptionEvent& GetOnException() const { return FOnException; }
  void SetOnException(TExceptionEvent Value) { FOnException = std::move(Value); }

  // Does the work that waits for the application to be idle: destroys the released forms.
  void ProcessMessages();

 protected:
  // Forgets a released form that is destroyed before ProcessMessages comes to it.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  friend TApplication* Application();
  friend class TCustomForm;

  TApplication();

  // Reports E, which is not EAbort: OnException, else ShowException.
  void Report(TObject* Sender, const std::exception& E);
  // Queues Form for ProcessMessages; queuing it twice queues it once.
  void ReleaseForm(TCustomForm* Form);

  TExceptionEvent FOnException;
  // Not owned until ProcessMessages destroys them; each is watched by free notification.
  std::vector<TCustomForm*> FReleased;
  // The handler ApplicationHandleException called before this application took over.
  TExceptionHandler FPreviousHandler;
};

}  // namespace rtl
