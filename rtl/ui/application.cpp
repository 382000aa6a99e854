#include "rtl/ui/application.h"

#include <algorithm>
#include <iostream>

#include "rtl/system/exceptions.h"
#include "rtl/ui/form.h"
#include "rtl/ui/messages.h"
#include "rtl/ui/screen.h"

namespace rtl {

RTL_IMPLEMENT_CLASS(TApplication)

TApplication::TApplication() : TComponent(nullptr) {
  // The screen is made first so that it outlives the application, whose forms leave it when
  // they are destroyed with the application at the end of the program.
  Screen();
  FPreviousHandler = SetApplicationExceptionHandler(
      [this](TObject* Sender, const std::exception& E) { Report(Sender, E); });
}

TApplication::~TApplication() {
  Destroying();
  SetApplicationExceptionHandler(std::move(FPreviousHandler));
  // Here rather than in the TComponent destructor, so that Notification still forgets the
  // released forms that go with the components this application owns.
  ProcessMessages();
  DestroyComponents();
}

void TApplication::HandleException(TObject* Sender) {
  HandleException(Sender, std::current_exception());
}

void TApplication::HandleException(TObject* Sender, std::exception_ptr E) {
  if (!E) return;
  try {
    std::rethrow_exception(E);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    Report(Sender, e);
  } catch (...) {
    Report(Sender, Exception(SUnknownException));
  }
}

void TApplication::Report(TObject* Sender, const std::exception& E) {
  if (!FOnException) {
    ShowException(E);
    return;
  }
  try {
    // A copy, so that a handler that replaces itself while it runs stays alive until it returns.
    TExceptionEvent handler = FOnException;
    handler(Sender, E);
  } catch (const EAbort&) {
  } catch (const std::exception& handlerError) {
    ShowException(handlerError);
  } catch (...) {
    ShowException(Exception(SUnknownException));
  }
}

void TApplication::ShowException(const std::exception& E) { std::cerr << E.what() << '\n'; }

void TApplication::ProcessMessages() {
  while (!FReleased.empty()) {
    TCustomForm* form = FReleased.back();
    FReleased.pop_back();
    form->RemoveFreeNotification(this);
    delete form;
  }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  Inherited::Notification(AComponent, Operation);
  if (Operation == opRemove) {
    FReleased.erase(std::remove(FReleased.begin(), FReleased.end(), AComponent), FReleased.end());
  }
}

void TApplication::ReleaseForm(TCustomForm* Form) {
  if (std::find(FReleased.begin(), FReleased.end(), Form) != FReleased.end()) return;
  FReleased.push_back(Form);
  Form->FreeNotification(this);
}

TApplication* Application() {
  static TApplication application;
  return &application;
}

}  // namespace rtl
