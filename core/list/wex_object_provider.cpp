/*
 * Presents the provider's instance as a list of at most one row, reading count, value and class
 * from the instance on each call.
 */
#include "core/list/wex_object_provider.h"

#include "core/list/wex_provider_publishing_internal.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexObjectProvider)
RTL_REGISTER_CLASS(TWexObjectProvider);
RTL_PUBLISHED(TWexObjectProvider) { PublishProviderOptions(P); }

TWexObjectProvider::~TWexObjectProvider() = default;

TClass TWexObjectProvider::GetDataClass() const { return TObject::StaticClass(); }

Integer TWexObjectProvider::GetItemCount() const { return GetObject() != nullptr ? 1 : 0; }

TObject* TWexObjectProvider::GetItemValue(Integer) const { return GetObject(); }

// ClassType gives the object's run-time class, so a descendant's own class is detected.
TClass TWexObjectProvider::DetectItemClass() const {
  const TObject* object = GetObject();
  return object ? object->ClassType() : nullptr;
}

}  // namespace wex
