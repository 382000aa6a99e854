/*
 * Gives object-based list providers their widest data class, the root class, which descendants can
 * narrow by overriding.
 */
#include "core/list/wex_custom_list_provider.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCustomListProvider)

TWexCustomListProvider::~TWexCustomListProvider() = default;

TClass TWexCustomListProvider::GetDataClass() const { return TObject::StaticClass(); }

}  // namespace wex
