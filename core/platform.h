// The platform's names (String, Variant, TDataSet, TField, …) visible in namespace wex, for the
// headers of core/list and core/pick until they name them rtl::String and so on, as the headers
// of core/data do (STYLE.md).
#pragma once

namespace rtl {}

namespace wex {
using namespace rtl;
}  // namespace wex
