// Entry points of the designer plug-in. The designer host opens the module with dlopen, checks
// that it speaks the same plug-in interface, and then calls its registration operations.
#include "core/version.h"

extern "C" {

// The plug-in interface version this module implements; the host refuses other versions.
__attribute__((visibility("default"))) int WexDesignInterfaceVersion() { return 1; }

// The product version the module was built with, for the host's about box.
__attribute__((visibility("default"))) const char* WexDesignProductVersion() {
  return wex::ProductVersion();
}
}
