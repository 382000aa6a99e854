// A package whose second unit fails to register: what the first registered must not stay.
#include "rtl/design/package.h"
#include "rtl/design/registry.h"
#include "rtl/ui/button.h"

namespace failing {

void RegisterFirst() { rtl::RegisterComponents("Failing", {rtl::TButton::StaticClass()}); }

void RegisterSecond() { throw rtl::EInvalidOperation("The second unit cannot register"); }

}  // namespace failing

RTL_DESIGN_PACKAGE("failing", "A package that fails to register",
                   {"FirstUnit", &failing::RegisterFirst}, {"SecondUnit", &failing::RegisterSecond})
