/*
 * Defines the destructors of EFormReadError and TFiler outside their class bodies.
 */
#include "rtl/classes/filer.h"

namespace rtl {

EFormReadError::~EFormReadError() = default;

RTL_IMPLEMENT_CLASS(TFiler)

TFiler::~TFiler() = default;

}  // namespace rtl
