// Entry points of the designer plug-in. The designer host opens the module with dlopen, checks
// that it speaks the host's design interface version (rtl/design/package.h), and then calls
// the Register operations of the units listed here, once each.
#include "core/version.h"
#include "rtl/design/package.h"

// The product version the module was built with, for the host's about box.
extern "C" __attribute__((visibility("default"))) const char* WexDesignProductVersion() {
  return wex::ProductVersion();
}

RTL_DESIGN_PACKAGE("wexdesign", "Wexbase design package")
