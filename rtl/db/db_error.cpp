/*
 * Builds an error text with the component's name in front and throws it; the arguments are
 * formatted before the name is added, so a percent sign in a name is never read as a pattern.
 */
#include "rtl/db/db_error.h"

#include "rtl/classes/component.h"

namespace rtl {

EDatabaseError::~EDatabaseError() = default;

String DatabaseErrorMessage(std::string_view Message, const TComponent* Component) {
  if (Component == nullptr || Component->GetName().empty()) return String(Message);
  String text = Component->GetName();
  text += ": ";
  text += Message;
  return text;
}

void DatabaseError(std::string_view Message, const TComponent* Component) {
  throw EDatabaseError(DatabaseErrorMessage(Message, Component));
}

void DatabaseErrorFmt(std::string_view Fmt, TFormatArgs Args, const TComponent* Component) {
  DatabaseError(Format(Fmt, Args), Component);
}

}  // namespace rtl
