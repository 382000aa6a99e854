/*
 * Holds the out-of-line class definitions and destructors of the two attributes that item classes
 * attach to properties.
 */
#include "core/list/wex_field_attributes.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(FieldSizeAttribute)
FieldSizeAttribute::~FieldSizeAttribute() = default;

RTL_IMPLEMENT_CLASS(FieldInvisibleAttribute)
FieldInvisibleAttribute::~FieldInvisibleAttribute() = default;

}  // namespace wex
