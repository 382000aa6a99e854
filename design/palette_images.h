// The palette images the package carries: for TWexData, TWexDataSet, TWexCustomData,
// TWexCustomDataList and TWexCustomDataProvider, each as "<CLASS>" (24x24), "<CLASS>16" and
// "<CLASS>32", in 24-bit colour. The other classes have none of their own.
#pragma once

#include "rtl/design/module_images.h"

namespace wex {

// The module that carries the images: the package.
rtl::TModuleHandle PaletteImageModule();

}  // namespace wex
