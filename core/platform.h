// The product is written in the platform's vocabulary (String, Variant, TDataSet, TField, …):
// the names of namespace rtl are visible in namespace wex.
#pragma once

namespace rtl {}

namespace wex {
using namespace rtl;
}  // namespace wex
