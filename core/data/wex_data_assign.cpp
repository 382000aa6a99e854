/*
 * Gives TWexDataAssign its out-of-line definitions; its list behaviour comes from TStringList.
 */
#include "core/data/wex_data_assign.h"

namespace wex {

RTL_IMPLEMENT_CLASS(TWexDataAssign)

TWexDataAssign::TWexDataAssign() = default;

TWexDataAssign::~TWexDataAssign() = default;

}  // namespace wex
