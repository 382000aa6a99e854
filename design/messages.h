// Texts of the design package: captions of its dialogs and verbs, and the product's entry in
// the designer. Each is a named constant: the designer's users and the tests rely on the exact
// text, so a wording changes only here. %-directives are Format's.
#pragma once

namespace wex {

// --- The product in the designer
inline constexpr char SProductCaption[] = "Wexbase Components";
inline constexpr char SProductVersion[] = "3.1";
inline constexpr char SProductBuild[] = "3.27";
inline constexpr char SProductTitle[] = "%s %s";  // caption and version
inline constexpr char SProductDescription[] =
    "Wexbase Components contains a set of data access components for database developers: "
    "datasets over application events, objects and string lists, without a database.";
inline constexpr char SAboutCaption[] = "About Wexbase Components";
inline constexpr char SAboutVersion[] = "Version %s, build %s";
inline constexpr char SOKCaption[] = "OK";

// --- The assign-data dialog
inline constexpr char SAssignFormCaption[] = "DataSet Assign";
inline constexpr char SAssignDataPacketCaption[] = "%s%s%s.DataPacket Assign";
inline constexpr char SAssignDataSetCaption[] = "%s%s%s Assign";
inline constexpr char SAssignDataFrom[] = " Assign Data From ";
inline constexpr char SCancelCaption[] = "Cancel";
inline constexpr char SHelpCaption[] = "Help";
inline constexpr char SAssignHelp[] = "Select an open DataSet to assign data from.";

// --- The dataset editor's verbs and file dialogs
inline constexpr char SVerbSeparator[] = "-";
inline constexpr char SVerbClearDataPacket[] = "Clear &DataPacket";
inline constexpr char SVerbAssignDataPacket[] = "Assign Data&Packet...";
inline constexpr char SVerbAssignDataSet[] = "&Assign DataSet...";
inline constexpr char SVerbLoadFromFile[] = "&Load from File...";
inline constexpr char SVerbSaveToFile[] = "&Save to File...";
inline constexpr char STextFileExt[] = "txt";
inline constexpr char STextFileFilter[] =
    "Text files (*.txt)|*.txt|CSV files (*.csv)|*.csv|All files (*.*)|*.*";

// --- Editors
inline constexpr char SNotOfClass[] = "%s is not a %s";  // component name, class name

}  // namespace wex
