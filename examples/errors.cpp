// Errors: a call that fails raises an exception of the rtl::Exception family to its caller. An
// error that no caller can receive, such as one raised by a handler while rows are fetched for
// a control, goes to the application's exception handler instead.
#include <wexbase/rtl/classes/exception_handler.h>

#include <cstdio>
#include <stdexcept>

#include "people.h"

using namespace rtl;

int main() {
  std::vector<TPerson> people = {{"Ann", 34, ""}, {"Bob", 51, ""}};
  wex::TWexData data(nullptr);
  data.SetName("People");
  AttachPeople(data, people);
  data.Open();

  // A mistake of the caller: the exception names what is wrong.
  try {
    data.FieldByName("Salary");
  } catch (const EDatabaseError& E) {
    std::printf("FieldByName: %s\n", E.Message().c_str());
  }

  // The application refuses a value: the post fails, the row stays in edit with the new value,
  // and the vector keeps the old one.
  data.SetBeforePost([](TDataSet* DataSet) {
    if (DataSet->FieldByName("Age")->GetAsInteger() > 150) throw EDatabaseError("Age too high");
  });
  data.Edit();
  data.FieldByName("Age")->SetAsInteger(200);
  try {
    data.Post();
  } catch (const Exception& E) {
    std::printf("Post: %s; still editing: %d; Ann is %d\n", E.Message().c_str(),
                data.GetState() == dsEdit, *people[0].Age);
  }
  data.Cancel();

  // An error raised while rows are fetched goes to the installed handler. Install it once, on
  // the thread that uses the components; the previous one is handed back.
  TExceptionHandler previous =
      SetApplicationExceptionHandler([](TObject* Sender, const std::exception& E) {
        const auto* component = dynamic_cast<TComponent*>(Sender);
        std::printf("handler: %s: %s\n", component ? component->GetName().c_str() : "?", E.what());
      });
  data.SetOnFilterRecord([](TDataSet*, bool&) { throw std::runtime_error("filter failed"); });
  data.SetFiltered(true);
  std::printf("a row whose filter fails is hidden: empty %d\n", data.IsEmpty());
  SetApplicationExceptionHandler(previous);
}
