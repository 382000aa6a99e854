// The product's name and version, as the designer's about box and the demonstration show them.
#pragma once

#include "core/export.h"

namespace wex {

WEXCORE_API const char* ProductName();
WEXCORE_API const char* ProductVersion();

}  // namespace wex
