// Messages of the dataset framework. Each is a named constant: callers and tests rely on the
// exact text, so a wording changes only here. %-directives are Format's. DatabaseError puts the
// component's name and ": " before a message when the component has a name.
#pragma once

namespace rtl {

// --- Datasets, data sources and links
inline constexpr char SDataSetOpen[] = "Cannot perform this operation on an open dataset";
inline constexpr char SDataSetClosed[] = "Cannot perform this operation on a closed dataset";
inline constexpr char SNotEditing[] = "Dataset not in edit or insert mode";
inline constexpr char SFieldReadOnly[] = "Field '%s' cannot be modified";
inline constexpr char SDataSetReadOnly[] = "Cannot modify a read-only dataset";
inline constexpr char SDataSetEmpty[] = "Cannot perform this operation on an empty dataset";
inline constexpr char SRecordNotFound[] = "Record not found";
inline constexpr char SInvalidBookmark[] = "Invalid bookmark";
inline constexpr char SFieldNotFound[] = "Field '%s' not found";
inline constexpr char SFieldRequired[] = "Field '%s' must have a value";
inline constexpr char SFieldTypeMismatch[] =
    "Type mismatch for field '%s', expecting: %s actual: %s";
inline constexpr char SFieldValuesMismatch[] = "%d values given for the %d fields '%s'";
inline constexpr char SCircularDataLink[] = "Circular datalinks are not allowed";
inline constexpr char SNestedDataSetClass[] = "Nested dataset must inherit from %s";
inline constexpr char SNotSupported[] = "This dataset does not support %s";
inline constexpr char SRecordSizeTooLarge[] =
    "Record size of %d bytes exceeds the limit of 65535 bytes";
inline constexpr char SBufferCountInvalid[] = "Buffer count %d is invalid; it must be at least 1";

// --- Fields, field definitions and field lists
inline constexpr char SFieldHasNoDataSet[] = "Field '%s' has no dataset";
inline constexpr char SFieldNameMissing[] = "Field name missing";
inline constexpr char SDuplicateFieldName[] = "A field named '%s' already exists";
inline constexpr char SDuplicateFieldDefName[] = "A field definition named '%s' already exists";
inline constexpr char SUnknownFieldType[] = "Field '%s' is of an unknown type";
inline constexpr char SInvalidBlobType[] = "%s is not a blob type that field '%s' can hold";
inline constexpr char SInvalidFieldSize[] = "Invalid size %d for field '%s'";
inline constexpr char SInvalidFieldPrecision[] = "Invalid precision %d for field '%s'";
inline constexpr char SFieldValueError[] = "'%s' is not a valid value for field '%s'";
inline constexpr char SNulInFieldText[] =
    "Field '%s' cannot hold a text with a NUL character; a memo field can";
inline constexpr char SFieldRangeError[] =
    "%s is not a valid value for field '%s'. The allowed range is %s to %s";
inline constexpr char SFieldValueTooLong[] =
    "A value of %d bytes is too long for field '%s' of %d bytes";
inline constexpr char SNotFieldListClass[] = "%s is not a field list class";

}  // namespace rtl
