// Messages of the form-file reader and writer. Each is a named constant: callers and tests rely
// on the exact text, so a wording changes only here. %-directives are Format's.
#pragma once

namespace rtl {

// --- Form files. Reading errors are SFormLine with the line and one of the texts after it.
inline constexpr char SFormLine[] = "Line %d: %s";
// The text completes a phrase, so callers pass words that read on from it: input left after the
// root entry gives "expected the end of the file".
inline constexpr char SFormExpected[] = "expected %s";
inline constexpr char SFormUnexpectedChar[] = "unexpected character %s";
inline constexpr char SFormInvalidNumber[] = "invalid number '%s'";
inline constexpr char SFormNumberRange[] = "number %s is out of range";
inline constexpr char SFormUnterminatedText[] = "text not closed with a quote";
inline constexpr char SFormInvalidCharCode[] = "invalid character code #%s";
inline constexpr char SFormInvalidUtf8[] = "text is not valid UTF-8";
inline constexpr char SFormInvalidHexDigit[] = "invalid hexadecimal digit %s";
inline constexpr char SFormOddHexDigits[] = "odd number of hexadecimal digits";
inline constexpr char SFormUnterminatedBinary[] = "binary block not closed with '}'";
inline constexpr char SFormBinaryTooLarge[] = "binary block larger than %d bytes";
inline constexpr char SFormUnknownClass[] = "unknown class %s";
// The class named in the file comes first, then the class of the root passed in.
inline constexpr char SFormRootClass[] = "the file holds a %s, not a %s";
// The order is the reverse of SFormRootClass: after the name comes the class the existing
// component has, then the one the file asks for.
inline constexpr char SFormComponentClass[] = "component %s is a %s, not a %s";
inline constexpr char SFormInheritedMissing[] = "inherited component %s not found";
// For a dotted name only the part that failed is given, with the class of the object it was looked
// up in, so Font.Foo reports 'Foo' and the class of the object in Font.
inline constexpr char SFormUnknownProperty[] = "property '%s' not found in %s";
// Covers a part before the last dot that is not of a class type, holds nil, or holds a component
// that is not inline in its holder.
inline constexpr char SFormNoSubObject[] = "property '%s' of %s holds no object to set";
inline constexpr char SFormNotCollection[] = "property '%s' of %s is not a collection";
// Raised after a defined property's read procedure returns with the position anywhere but just
// past the value.
inline constexpr char SFormValueNotRead[] = "property '%s' was not read to the end of its value";
// References are resolved after the last token, so the line comes from the stored fixup.
inline constexpr char SFormComponentNotFound[] = "component '%s' not found";
inline constexpr char SFormNotReference[] = "property '%s' of %s holds no component reference";
// Serves both a published type the reader has no case for and a defined property without a read
// procedure.
inline constexpr char SFormNotReadable[] = "property '%s' of %s cannot be read from a form file";
inline constexpr char SFormTooDeep[] = "nesting deeper than %d levels";

// --- Form files: writing. %s is the property, as "Form1.Table1.DataFormat.DateFormat".
inline constexpr char SFormInvalidText[] = "Cannot store %s: its text is not valid Unicode";
inline constexpr char SFormUnnamedReference[] =
    "Cannot store %s: it refers to a component that has no name";
inline constexpr char SFormVariantType[] =
    "Cannot store %s: a variant of type (%s) has no form-file value";
inline constexpr char SFormCircular[] = "Cannot store %s: its object is already being stored";
inline constexpr char SFormValueCount[] =
    "Cannot store %s: a defined property writes one value (a list for several), not %d";
inline constexpr char SFormListNesting[] = "Cannot store %s: its lists do not close in order";
inline constexpr char SFormInvalidName[] = "Cannot store %s: '%s' is not a name";
inline constexpr char SFormNoRoot[] = "A form file is written from a root component, not from nil";
inline constexpr char SFormValueOutside[] =
    "A form-file value is written only by the write procedure of a defined property";

}  // namespace rtl
