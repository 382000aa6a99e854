// Installs an application-wide exception handler that records each error it receives into an
// event recorder, as "HandleException(<sender>, <message>)", for as long as it lives; the handler
// it replaced comes back afterwards. Errors that no caller can receive (a filter handler that
// raised while rows were fetched, for one) then show up in order among the other events.
//
//   wextest::TEventRecorder events;
//   wextest::TRecordingExceptionHandler handler(events);
//   dataSet->Locate("Nope", 1, {});
//   EXPECT_EVENTS(events, {"HandleException(Fruit, Fruit: Field 'Nope' not found)"});
#pragma once

#include "rtl/classes/component.h"
#include "rtl/classes/exception_handler.h"
#include "testing/event_recorder.h"

namespace wextest {

class TRecordingExceptionHandler {
 public:
  explicit TRecordingExceptionHandler(TEventRecorder& Recorder)
      : FSaved(rtl::SetApplicationExceptionHandler(
            [&Recorder](rtl::TObject* Sender, const std::exception& E) {
              Recorder.Record("HandleException", dynamic_cast<const rtl::TComponent*>(Sender),
                              E.what());
            })) {}
  ~TRecordingExceptionHandler() { rtl::SetApplicationExceptionHandler(FSaved); }
  TRecordingExceptionHandler(const TRecordingExceptionHandler&) = delete;
  TRecordingExceptionHandler& operator=(const TRecordingExceptionHandler&) = delete;

 private:
  rtl::TExceptionHandler FSaved;
};

}  // namespace wextest
