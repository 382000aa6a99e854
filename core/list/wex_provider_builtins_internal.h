// The list-provider registry's built-in entries, which its constructor adds before any other.
#pragma once

namespace wex {

class TProviderList;

void AddBuiltInProviders(TProviderList& List);

}  // namespace wex
