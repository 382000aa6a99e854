/*
 * Presents an application's object array as dataset rows and edits that same array in place. Every
 * read and edit fetches the array again through GetArray: without one, reads report no rows or a
 * nil item, and edits abort. The OwnsObjects option decides whether a row's object is created and
 * freed along with its element.
 */
#include "core/list/wex_array_provider.h"

#include <memory>

#include "core/list/wex_provider_publishing_internal.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexArrayProvider)
RTL_REGISTER_CLASS(TWexArrayProvider);
RTL_PUBLISHED(TWexArrayProvider) {
  PublishProviderOptions(P, [](TPublisher<TWexArrayProvider>& Options) {
    Options
        .Property("OwnsObjects", &TWexArrayProvider::GetOwnsObjects,
                  &TWexArrayProvider::SetOwnsObjects)
        .Default(false);
  });
}

TWexArrayProvider::~TWexArrayProvider() = default;

TClass TWexArrayProvider::GetItemClass() const { return TObject::StaticClass(); }

Integer TWexArrayProvider::GetItemCount() const {
  const TObjectArray* array = GetArray();
  return array ? array->GetCount() : 0;
}

TObject* TWexArrayProvider::GetItemValue(Integer Index) const {
  const TObjectArray* array = GetArray();
  return array ? array->GetItem(Index) : nullptr;
}

String TWexArrayProvider::GetMinDataClass() const { return "<Array>"; }

void TWexArrayProvider::InsertItem(Integer Index) {
  TObjectArray* array = GetArray();
  if (array == nullptr || !GetOwnsObjects()) Abort();
  // Holds the new object until the array has it. If Insert raises, the object is freed here;
  // release must come after Insert, or a failure would leak it.
  std::unique_ptr<TObject> item(CreateItem());
  Insert(*array, Index, item.get());
  item.release();
}

void TWexArrayProvider::DeleteItem(Integer Index) {
  TObjectArray* array = GetArray();
  if (array == nullptr) Abort();
  // Taken before the delete, because afterwards Index names the next element. The object is freed
  // on leaving the method, once the array no longer points to it. Without ownership the pointer is
  // null and nothing is freed.
  std::unique_ptr<TObject> item(GetOwnsObjects() ? array->GetItem(Index) : nullptr);
  Delete(*array, Index);
}

}  // namespace wex
