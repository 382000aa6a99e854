// Messages of the unit WexData. Each is a named constant: callers and tests rely on the exact
// text, so a wording changes only here. %-directives are Format's. DatabaseError puts the
// dataset's name and ": " before a message when the dataset has a name.
#pragma once

namespace wex {

// --- Engine: opening, the cursor, field values and editing
inline constexpr char SNoFieldsDefined[] = "No fields defined in this DataSet";
inline constexpr char STooManyFields[] =
    "%d fields are more than the 4095 fields a record can hold";
inline constexpr char SUnsupportedFieldType[] = "Unsupported field type (%s) in field %s";
inline constexpr char SRecNoOutOfRange[] = "Record number %d is outside 1 to %d";
inline constexpr char SParentNotWexData[] =
    "The dataset of dataset field %s is a %s, not a TWexCustomData";

// --- Publishing
inline constexpr char SNotPublishableProperty[] =
    "%s is not a property that a dataset class can publish";

// --- Field definitions and sorting
inline constexpr char SIndexFieldDirection[] =
    "Field '%s' is not sorted '%s': the direction after a field name is ASC or DESC";
inline constexpr char SIndexFieldSeparator[] =
    "Field '%s' not found; the fields of IndexFieldNames are separated by ';'";

// --- Blob stream
inline constexpr char SNotBlobField[] = "Field '%s' is not a blob field";
inline constexpr char SBlobFieldNotWexData[] = "Field '%s' does not belong to a TWexCustomData";
inline constexpr char SBlobStreamNoField[] = "A blob stream needs a field";

// --- Locate and master-detail

// --- Data packet
inline constexpr char SDataSetCannotRead[] =
    "Cannot perform this operation when dataset cannot being readed";
inline constexpr char SDataSetCannotStore[] =
    "Cannot perform this operation when dataset cannot being stored";
inline constexpr char SDataPacketBlockTooLong[] =
    "Data packet block of %d bytes is longer than the %d bytes that follow";
inline constexpr char SDataPacketBlockTooShort[] =
    "Data packet block of %d bytes is shorter than the %d bytes that follow";
inline constexpr char SDataPacketBlockNegative[] = "Data packet block length %d is negative";

// --- Loading and saving
inline constexpr char SNoFieldsToLoad[] = "There are no proper fields to load into this DataSet";
inline constexpr char SErrorLoadingLine[] = "Error loading line %d from DataPacket:\r'%s'";
inline constexpr char SNoFieldsToAssign[] = "There are no proper fields to assign from DataSet '%s'";
inline constexpr char SErrorLoadingRecord[] = "Error loading record #%d from DataSet '%s'";

}  // namespace wex
