// The built-in entries of the list-provider registry, in the order they are added. Each has no
// owner class, no name and no item class, so it serves every object property of its class; the
// newest is tried first, so a TStringList property finds the string-list provider.
#include "core/list/wex_provider_builtins_internal.h"

#include "core/list/wex_collection_provider.h"
#include "core/list/wex_provider_list.h"
#include "core/list/wex_string_list_provider.h"
#include "core/list/wex_wide_string_list_provider.h"

namespace wex {

using namespace rtl;

void AddBuiltInProviders(TProviderList& List) {
  List.Add(nullptr, "", TWideStrings::StaticClass(), TWexWideStringListProvider::StaticClass(),
           nullptr);
  List.Add(nullptr, "", TCollection::StaticClass(), TWexCollectionProvider::StaticClass(), nullptr);
  List.Add(nullptr, "", TStrings::StaticClass(), TWexStringListProvider::StaticClass(), nullptr);
}

}  // namespace wex
