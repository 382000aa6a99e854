// Messages of the reflection facility. Each is a named constant: callers and tests rely on the
// exact text, so a wording changes only here. %-directives are Format's.
#pragma once

namespace rtl {

// --- Finding properties and methods
inline constexpr char SUnknownProperty[] = "Property '%s' does not exist in class %s";
inline constexpr char SNoPropInfo[] = "No property given";
inline constexpr char SNilInstance[] = "Property '%s' cannot be used on a nil object";
inline constexpr char SPropertyOfOtherClass[] =
    "Property '%s' of class %s cannot be used on an object of class %s";
inline constexpr char SUnknownMethod[] = "Class %s has no published method '%s'";

// --- Reading and writing
inline constexpr char SReadOnlyProperty[] = "Property '%s' of class %s is read-only";
inline constexpr char SPropertyKindMismatch[] = "Property '%s' of class %s is of type %s, not %s";
inline constexpr char SPropertyHasNoVariant[] =
    "Property '%s' of class %s is of type %s, which has no variant form";
inline constexpr char SOrdinalOutOfRange[] = "%d is out of the range of type %s (%d to %d)";
inline constexpr char SUnknownEnumName[] = "'%s' is not a value of type %s";
inline constexpr char SEnumValueOutOfRange[] = "%d is not a value of type %s";
inline constexpr char SInvalidSetText[] = "'%s' is not a valid value of type %s";
inline constexpr char SObjectClassMismatch[] =
    "Property '%s' of class %s holds a %s and cannot take a %s";
inline constexpr char SObjectFromVariant[] =
    "Property '%s' of class %s holds an object, which is written only from an object reference";
inline constexpr char SInterfaceNotSupported[] =
    "Property '%s' of class %s needs an interface that supports %s";

// --- Events
inline constexpr char SBindToNilObject[] = "Event '%s' cannot be bound to method '%s' of nil";
inline constexpr char SMethodSignatureMismatch[] =
    "Method '%s' of class %s is a %s; event '%s' needs a %s";

// --- Enumeration and set types
inline constexpr char SNotEnumerationType[] = "Type %s is not an enumeration";
inline constexpr char SNotSetType[] = "Type %s is not a set type";

// --- Declaring types and publishing classes
inline constexpr char SInvalidPublishedName[] = "'%s' is not a valid name to publish in class %s";
inline constexpr char SDuplicatePublishedName[] = "Class %s publishes '%s' twice";
inline constexpr char SSetTooLarge[] = "Type %s has %d values, more than the 32 a set can hold";

}  // namespace rtl
