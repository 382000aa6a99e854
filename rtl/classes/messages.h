// Messages of the object model, containers, streams and string lists. Each is a named constant:
// callers and tests rely on the exact text, so a wording changes only here. %-directives are
// Format's.
#pragma once

namespace rtl {

// --- Object model and containers
inline constexpr char SClassNotFound[] = "Class %s not found";
inline constexpr char SDuplicateClass[] = "A class named %s already exists";
inline constexpr char SCannotCreateClass[] = "Cannot create an instance of class %s";
inline constexpr char SNotComponentClass[] = "%s is not a component class";
inline constexpr char SAssignError[] = "Cannot assign a %s to a %s";
inline constexpr char SInvalidComponentName[] = "'%s' is not a valid component name";
inline constexpr char SDuplicateComponentName[] = "A component named %s already exists";
inline constexpr char SCircularOwnership[] = "A component cannot own itself or one of its owners";
inline constexpr char SListIndexError[] = "List index out of bounds (%d)";
inline constexpr char SListCountError[] = "List count out of bounds (%d)";
inline constexpr char SListCapacityError[] = "List capacity out of bounds (%d)";
inline constexpr char SListItemClassError[] = "List item of class %s is not a %s";
inline constexpr char SNotCollectionItemClass[] = "%s is not a collection item class";
inline constexpr char SCollectionItemMismatch[] = "Cannot add a %s to a collection of %s";
inline constexpr char SFactoryMadeNothing[] = "A factory of %s made no object";
inline constexpr char SFactoryReentered[] = "A factory of %s asked for the object it is making";

// --- Streams, string lists and text files
inline constexpr char SReadError[] = "Stream read error";
inline constexpr char SWriteError[] = "Stream write error";
inline constexpr char SInvalidByteCount[] = "Invalid byte count (%d)";
inline constexpr char SInvalidSeekOffset[] = "Invalid stream offset (%d)";
inline constexpr char SInvalidStreamSize[] = "Invalid stream size (%d)";
inline constexpr char SMemoryStreamTooLarge[] =
    "Memory stream size %d exceeds the limit of %d bytes";
inline constexpr char SMemoryStreamError[] = "Out of memory while expanding memory stream";
inline constexpr char SCapacityBelowSize[] = "Capacity %d is less than the stream size %d";
inline constexpr char SInvalidFileMode[] = "Invalid file mode (%d)";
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

}  // namespace rtl
