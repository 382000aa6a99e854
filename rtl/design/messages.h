// Messages of the designer platform: registration, editors, packages and the designer's own
// dialogs. Each is a named constant: callers and tests rely on the exact text, so a wording
// changes only here. %-directives are Format's.
#pragma once

namespace rtl {

// --- Property editors
inline constexpr char SNoComponentsToEdit[] = "No components to edit property %s of";
inline constexpr char SPropertyValuePrompt[] = "Value";
inline constexpr char SNoTextValue[] = "Property %s holds an object and takes no text";
inline constexpr char SNoSuchComponentName[] = "The designer offers no component named '%s'";

// --- Registration and module images
inline constexpr char SResourceNotFound[] = "Resource %s not found";

// --- The dataset editor and its designers
inline constexpr char SFieldsEditorVerb[] = "Fields &Editor...";
inline constexpr char SFieldsEditorCaption[] = "%s.%s Fields";
inline constexpr char SAddAllFieldsCaption[] = "Add &all fields";
inline constexpr char SDeleteFieldCaption[] = "&Delete";
inline constexpr char SCloseCaption[] = "Close";
inline constexpr char SNotADataSet[] = "Component %s is not a dataset";
inline constexpr char SFieldLinkCaption[] = "Field Link Designer";
inline constexpr char SAddJoinCaption[] = "&Add";
inline constexpr char SClearJoinsCaption[] = "&Clear";

// --- Packages
inline constexpr char SPackageOpenFailed[] = "Cannot load package %s: %s";
inline constexpr char SPackageNoEntryPoint[] = "%s is no design package: it has no entry point %s";
inline constexpr char SPackageVersion[] =
    "Package %s speaks design interface version %d; this host speaks version %d";
inline constexpr char SPackageRegisterFailed[] = "Package %s failed to register (unit %s): %s";
inline constexpr char SPackageLoadedTwice[] = "Package %s is loaded already";
inline constexpr char SPackageInUse[] =
    "Package %s is still in use: component %s is of its class %s";
inline constexpr char SPackageStillReferenced[] =
    "Package %s is still in use: class %s is registered from it";

}  // namespace rtl
