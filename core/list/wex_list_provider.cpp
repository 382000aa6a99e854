/*
 * Maps dataset rows onto the entries of a TList, where the row index is the list index. The
 * methods fetch the list from the instance on each call; without one, reads give an empty result
 * and edits abort. Who frees a row's object depends on GetOwnsObjects, which insertion and
 * deletion both consult.
 */
#include "core/list/wex_list_provider.h"

#include <memory>

#include "core/list/wex_provider_publishing_internal.h"

namespace wex {

using namespace rtl;

RTL_IMPLEMENT_CLASS(TWexListProvider)
RTL_REGISTER_CLASS(TWexListProvider);
RTL_PUBLISHED(TWexListProvider) {
  PublishProviderOptions(P, [](TPublisher<TWexListProvider>& Options) {
    Options
        .Property("OwnsObjects", &TWexListProvider::GetOwnsObjects,
                  &TWexListProvider::SetOwnsObjects)
        .Stored(&TWexListProvider::IsOwnsObjectsStored);
  });
}

TWexListProvider::~TWexListProvider() = default;

TList* TWexListProvider::GetList() const {
  TObject* object = GetInstance().GetObject();
  return Is<TList>(object) ? static_cast<TList*>(object) : nullptr;
}

TClass TWexListProvider::GetDataClass() const { return TList::StaticClass(); }

TClass TWexListProvider::GetItemClass() const { return TObject::StaticClass(); }

Integer TWexListProvider::GetItemCount() const {
  const TList* list = GetList();
  return list ? list->GetCount() : 0;
}

TObject* TWexListProvider::GetItemValue(Integer Index) const {
  const TList* list = GetList();
  return list ? static_cast<TObject*>(list->Get(Index)) : nullptr;
}

void TWexListProvider::InsertItem(Integer Index) {
  TList* list = GetList();
  // Without ownership nobody would be responsible for freeing a newly created object, so none is
  // made.
  if (list == nullptr || !GetOwnsObjects()) Abort();
  std::unique_ptr<TObject> item(CreateItem());
  // The smart pointer keeps the new object until Insert has succeeded; if Insert raises, the
  // object is freed, and release then hands it to the list.
  list->Insert(Index, item.get());
  item.release();
}

void TWexListProvider::DeleteItem(Integer Index) {
  TList* list = GetList();
  if (list == nullptr) Abort();
  // A TObjectList frees what it owns itself.
  if (GetOwnsObjects() && !Is<TObjectList>(list)) {
    // The entry is fetched before Delete removes it from the list, and freed when the block ends.
    std::unique_ptr<TObject> item(static_cast<TObject*>(list->Get(Index)));
    list->Delete(Index);
  } else {
    list->Delete(Index);
  }
}

bool TWexListProvider::GetOwnsObjects() const {
  const TList* list = GetList();
  return Is<TObjectList>(list) ? static_cast<const TObjectList*>(list)->GetOwnsObjects()
                               : TWexCustomListProvider::GetOwnsObjects();
}

// Asks the base option directly, since the override would answer with a TObjectList's own setting.
bool TWexListProvider::IsOwnsObjectsStored() const {
  return !Is<TObjectList>(GetList()) && TWexCustomListProvider::GetOwnsObjects();
}

}  // namespace wex
