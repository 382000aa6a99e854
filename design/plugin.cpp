// Entry points of the designer plug-in. The designer host opens the module with dlopen, checks
// that it speaks the host's design interface version (rtl/design/package.h), and then calls
// the Register operations of the units listed here, once each.
#include "design/registration.h"
#include "rtl/design/package.h"

RTL_DESIGN_PACKAGE("wexdesign", "Wexbase design package", {"WexDataReg", &wex::data_reg::Register},
                   {"WexListReg", &wex::list_reg::Register},
                   {"WexPickReg", &wex::pick_reg::Register},
                   {"WexDemoReg", &wex::demo_reg::Register})
