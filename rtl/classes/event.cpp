/*
 * Holds the throw behind TEvent's call operator, so event.h needs no exception headers.
 */
#include "rtl/classes/event.h"

#include "rtl/classes/messages.h"
#include "rtl/system/exceptions.h"

namespace rtl::detail {

void RaiseEventNotAssigned() { throw EInvalidOperation(SEventNotAssigned); }

}  // namespace rtl::detail
