// TNotifyEvent: the plain event of the platform's classes, telling that something happened to
// Sender (a list changed, a component was clicked).
#pragma once

#include <functional>

namespace rtl {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace rtl
