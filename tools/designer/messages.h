// Messages of the designer host program. %-directives are Format's.
#pragma once

namespace designer {

inline constexpr char SHostError[] = "Error: %s";
inline constexpr char SHostUsage[] = "Usage: %s";
inline constexpr char SHostUnknownCommand[] = "Unknown command '%s'; 'help' lists the commands";
inline constexpr char SHostPackageLoaded[] = "Loaded package %s (%s)";
inline constexpr char SHostPackageUnloaded[] = "Unloaded package %s";
inline constexpr char SHostNoSuchPackage[] = "No package %s is loaded";
inline constexpr char SHostNoRoot[] = "No form is open: 'open FILE' or 'new CLASS NAME'";
inline constexpr char SHostDesigning[] = "Designing %s: %s";
inline constexpr char SHostSaved[] = "Saved %s";
inline constexpr char SHostNotOnPalette[] = "%s is not on the palette";
inline constexpr char SHostAdded[] = "Added %s: %s";
inline constexpr char SHostNoSuchComponent[] = "No component %s on the form";
inline constexpr char SHostNoSuchVerb[] = "%s has no verb %s";
inline constexpr char SHostSeparator[] = "Verb %d is a separator";
inline constexpr char SHostVerbDisabled[] = "Verb %s is disabled";
inline constexpr char SHostDisabledMark[] = " (disabled)";
inline constexpr char SHostNoSuchProperty[] = "%s has no property %s";
inline constexpr char SHostNotADataSet[] = "%s is not a dataset";
inline constexpr char SHostDataSetClosed[] = "%s is not open";
inline constexpr char SHostStartFailed[] = "wexdesigner: %s";

}  // namespace designer
