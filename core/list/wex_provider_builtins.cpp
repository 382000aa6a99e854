// The built-in entries of the list-provider registry, in the order they are added. Each has no
// owner class, no name and no item class, so it serves every object property of its class.
#include "core/list/wex_provider_builtins_internal.h"

#include "core/list/wex_collection_provider.h"
#include "core/list/wex_provider_list.h"

namespace wex {

void AddBuiltInProviders(TProviderList& List) {
  List.Add(nullptr, "", TCollection::StaticClass(), TWexCollectionProvider::StaticClass(), nullptr);
}

}  // namespace wex
