/*
 * Presents the items of a TCollection as rows, leaving creation and destruction of items to the
 * collection itself. GetCollection type-checks the current instance, and the other accessors go
 * through it, so a different kind of instance simply has no rows, while inserting or deleting
 * aborts.
 */
#include "core/list/wex_collection_provider.h"

#include "core/list/wex_provider_publishing_internal.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexCollectionProvider)
RTL_REGISTER_CLASS(TWexCollectionProvider);
// No ownership option is added to the common ones: InsertItem and DeleteItem never consult it.
RTL_PUBLISHED(TWexCollectionProvider) { PublishProviderOptions(P); }

TWexCollectionProvider::~TWexCollectionProvider() = default;

TCollection* TWexCollectionProvider::GetCollection() const {
  TObject* object = GetInstance().GetObject();
  // The class test must precede the cast, which checks nothing by itself.
  return Is<TCollection>(object) ? static_cast<TCollection*>(object) : nullptr;
}

TClass TWexCollectionProvider::GetDataClass() const { return TCollection::StaticClass(); }

Integer TWexCollectionProvider::GetItemCount() const {
  const TCollection* collection = GetCollection();
  return collection ? collection->GetCount() : 0;
}

TObject* TWexCollectionProvider::GetItemValue(Integer Index) const {
  const TCollection* collection = GetCollection();
  return collection ? collection->GetItem(Index) : nullptr;
}

// Made in place, so that a position the collection refuses leaves it unchanged.
void TWexCollectionProvider::InsertItem(Integer Index) {
  TCollection* collection = GetCollection();
  if (collection == nullptr) Abort();
  collection->Insert(Index);
}

void TWexCollectionProvider::DeleteItem(Integer Index) {
  TCollection* collection = GetCollection();
  // Abort leaves by exception, so the call below never sees a nil collection.
  if (collection == nullptr) Abort();
  collection->Delete(Index);
}

// Nil means there is no collection to take a class from.
TClass TWexCollectionProvider::DetectItemClass() const {
  const TCollection* collection = GetCollection();
  return collection ? collection->GetItemClass() : nullptr;
}

}  // namespace wex
