// TNotifyEvent: the plain event of the platform's classes, telling that something happened to
// Sender (a list changed, a component was clicked).
#pragma once

#include "rtl/classes/event.h"

namespace rtl {

using TNotifyEvent = TEvent<void(TObject* Sender)>;

}  // namespace rtl
