// Messages of the object model, containers, streams and string lists. Each is a named constant:
// callers and tests rely on the exact text, so a wording changes only here. %-directives are
// Format's.
#pragma once

namespace rtl {

// --- Object model and containers
inline constexpr char SClassNotFound[] = "Class %s not found";
// Raised by RegisterClass when the name, compared in upper case, already belongs to a different
// metaclass. The argument is the new class's name as declared, not the upper-case key.
inline constexpr char SDuplicateClass[] = "A class named %s already exists";
// Raised by both forms of TMetaClass::Create when the metaclass has no factory.
inline constexpr char SCannotCreateClass[] = "Cannot create an instance of class %s";
// TMetaClass::Create with an owner tests this first, so a class that is neither a component class
// nor creatable reports this text rather than SCannotCreateClass.
inline constexpr char SNotComponentClass[] = "%s is not a component class";
// The source's class comes first, then the target's.
inline constexpr char SAssignError[] = "Cannot assign a %s to a %s";
inline constexpr char SInvalidComponentName[] = "'%s' is not a valid component name";
inline constexpr char SDuplicateComponentName[] = "A component named %s already exists";
inline constexpr char SCircularOwnership[] = "A component cannot own itself or one of its owners";
inline constexpr char SListIndexError[] = "List index out of bounds (%d)";
inline constexpr char SListCountError[] = "List count out of bounds (%d)";
inline constexpr char SListCapacityError[] = "List capacity out of bounds (%d)";
// The class the item really has comes first, then the class that was expected: "List item of class
// TOrder is not a TCustomer".
inline constexpr char SListItemClassError[] = "List item of class %s is not a %s";
inline constexpr char SNotCollectionItemClass[] = "%s is not a collection item class";
// The class of the rejected item comes first, then the item class of the collection.
inline constexpr char SCollectionItemMismatch[] = "Cannot add a %s to a collection of %s";

// --- Streams, string lists and text files
inline constexpr char SReadError[] = "Stream read error";
inline constexpr char SWriteError[] = "Stream write error";
inline constexpr char SInvalidByteCount[] = "Invalid byte count (%d)";
// Seek passes the offset it was given, not the position it computed: an offset of -5 from position
// 3 reports -5, not -2.
inline constexpr char SInvalidSeekOffset[] = "Invalid stream offset (%d)";
inline constexpr char SInvalidStreamSize[] = "Invalid stream size (%d)";
// The requested size comes first, then the limit: "Memory stream size 3000000000 exceeds the limit
// of 2147483647 bytes".
inline constexpr char SMemoryStreamTooLarge[] = "Memory stream size %d exceeds the limit of %d bytes";
inline constexpr char SMemoryStreamError[] = "Out of memory while expanding memory stream";
// The refused capacity comes first, then the current size. A negative capacity gets this text too,
// since the size is at least 0.
inline constexpr char SCapacityBelowSize[] = "Capacity %d is less than the stream size %d";
inline constexpr char SInvalidFileMode[] = "Invalid file mode (%d)";
// In this and the next four texts the file name comes first, inside the quotes, and the reason
// second. The full stop after the name makes the reason a sentence of its own.
inline constexpr char SFOpenError[] = "Cannot open file \"%s\". %s";
inline constexpr char SFCreateError[] = "Cannot create file \"%s\". %s";
inline constexpr char SFileReadError[] = "Cannot read file \"%s\". %s";
inline constexpr char SFileWriteError[] = "Cannot write file \"%s\". %s";
inline constexpr char SFileSeekError[] = "Cannot seek in file \"%s\". %s";
inline constexpr char SSortedListError[] = "Operation not allowed on sorted list";
inline constexpr char SListNotSorted[] = "Operation requires a sorted list";
inline constexpr char SDuplicateString[] = "String list does not allow duplicates";
inline constexpr char SOwnedObjectsAssign[] =
    "Cannot assign the objects of a string list that owns them to another that owns its objects";

// --- Events
inline constexpr char SEventNotAssigned[] = "An event without a handler was called";

// --- Form files. Reading errors are SFormLine with the line and one of the texts after it.
inline constexpr char SFormLine[] = "Line %d: %s";
inline constexpr char SFormExpected[] = "expected %s";
// No quotes surround the directive, unlike in SFormInvalidNumber, so the argument appears exactly
// as passed; SFormInvalidHexDigit works the same way.
inline constexpr char SFormUnexpectedChar[] = "unexpected character %s";
inline constexpr char SFormInvalidNumber[] = "invalid number '%s'";
inline constexpr char SFormNumberRange[] = "number %s is out of range";
inline constexpr char SFormUnterminatedText[] = "text not closed with a quote";
// The # belongs to the text, so the argument is only what follows it.
inline constexpr char SFormInvalidCharCode[] = "invalid character code #%s";
inline constexpr char SFormInvalidUtf8[] = "text is not valid UTF-8";
inline constexpr char SFormInvalidHexDigit[] = "invalid hexadecimal digit %s";
inline constexpr char SFormOddHexDigits[] = "odd number of hexadecimal digits";
inline constexpr char SFormUnterminatedBinary[] = "binary block not closed with '}'";
inline constexpr char SFormBinaryTooLarge[] = "binary block larger than %d bytes";
inline constexpr char SFormUnknownClass[] = "unknown class %s";
// The class found in the file comes first, then the class wanted.
inline constexpr char SFormRootClass[] = "the file holds a %s, not a %s";
// Takes three arguments in this order: the component's name, the class it has, the class wanted.
inline constexpr char SFormComponentClass[] = "component %s is a %s, not a %s";
inline constexpr char SFormInheritedMissing[] = "inherited component %s not found";
// The property comes first, then what was searched for it; the other texts with "of %s" keep the
// same order.
inline constexpr char SFormUnknownProperty[] = "property '%s' not found in %s";
inline constexpr char SFormNoSubObject[] = "property '%s' of %s holds no object to set";
inline constexpr char SFormNotCollection[] = "property '%s' of %s is not a collection";
inline constexpr char SFormValueNotRead[] = "property '%s' was not read to the end of its value";
inline constexpr char SFormComponentNotFound[] = "component '%s' not found";
inline constexpr char SFormNotReference[] = "property '%s' of %s holds no component reference";
inline constexpr char SFormNotReadable[] = "property '%s' of %s cannot be read from a form file";
inline constexpr char SFormTooDeep[] = "nesting deeper than %d levels";

// --- Form files: writing. %s is the property, as "Form1.Table1.DataFormat.DateFormat".
inline constexpr char SFormInvalidText[] = "Cannot store %s: its text is not valid Unicode";
inline constexpr char SFormUnnamedReference[] =
    "Cannot store %s: it refers to a component that has no name";
// The property comes first; the variant's type is then set in the parentheses that the text
// supplies.
inline constexpr char SFormVariantType[] =
    "Cannot store %s: a variant of type (%s) has no form-file value";
inline constexpr char SFormCircular[] = "Cannot store %s: its object is already being stored";
// The first argument is the property, the second the number of values: "Cannot store
// Form1.Table1.Data: ... not 3".
inline constexpr char SFormValueCount[] =
    "Cannot store %s: a defined property writes one value (a list for several), not %d";
inline constexpr char SFormListNesting[] = "Cannot store %s: its lists do not close in order";
// The property comes first, then the rejected name, which the text puts in quotes.
inline constexpr char SFormInvalidName[] = "Cannot store %s: '%s' is not a name";
inline constexpr char SFormNoRoot[] = "A form file is written from a root component, not from nil";
inline constexpr char SFormValueOutside[] =
    "A form-file value is written only by the write procedure of a defined property";

}  // namespace rtl
