// Messages of the units WexList and WexProp. Each is a named constant: callers and tests rely on
// the exact text, so a wording changes only here. %-directives are Format's. DatabaseError puts
// the provider's or dataset's name and ": " before a message when it has a name.
#pragma once

namespace wex {

// --- Providers
inline constexpr char SInvalidClassType[] = "'%s' is not a valid class type - expected '%s'";
inline constexpr char SPropertyNotFound[] = "Property '%s' not found";
inline constexpr char SNilPathObject[] =
    "Property '%s' cannot be written: an object on its path is nil";
inline constexpr char SInvalidCharset[] = "'%s' is not a font charset";
inline constexpr char SItemClassNotCreatable[] =
    "Class %s has no default constructor, so rows of it cannot be inserted";
inline constexpr char SNoItemClass[] = "Rows cannot be inserted without an item class";

// --- The registries
inline constexpr char SNotProviderClass[] = "%s is not a data provider class";

}  // namespace wex
