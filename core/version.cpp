/*
 * Returns the fixed product name and the WEX_VERSION text.
 */
#include "core/version.h"

namespace wex {

const char* ProductName() { return "Wexbase"; }
const char* ProductVersion() { return WEX_VERSION; }

}  // namespace wex
