// File names and the file system. Paths use '/' as the separator.
#pragma once

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

//   ExtractFilePath("dir/sub/name.txt")        -> "dir/sub/"
//   ExtractFileName("dir/sub/name.txt")        -> "name.txt"
//   ExtractFileExt("dir/sub/name.txt")         -> ".txt"
//   ChangeFileExt("dir/sub/name.txt", ".csv")  -> "dir/sub/name.csv"
// The extension starts at the last dot of the name. A dot that begins the name marks a hidden
// file, not an extension (".profile" has none), and "." and ".." have none; ChangeFileExt then
// appends Extension.
WEXRTL_API String ExtractFilePath(std::string_view FileName);
WEXRTL_API String ExtractFileName(std::string_view FileName);
WEXRTL_API String ExtractFileExt(std::string_view FileName);
WEXRTL_API String ChangeFileExt(std::string_view FileName, std::string_view Extension);
// An empty path (the current folder) stays empty, so that it never turns into the root.
WEXRTL_API String IncludeTrailingPathDelimiter(std::string_view Path);

// The functions below answer false for a name that holds a NUL byte: the system would read it
// only up to there and act on another file.

// True for an existing regular file (following links); false for folders and on any error.
WEXRTL_API bool FileExists(std::string_view FileName);
WEXRTL_API bool DirectoryExists(std::string_view Path);
// Answer false when the file could not be deleted or renamed; DeleteFile never removes a
// folder. RenameFile replaces an existing NewName atomically (both on the same file system).
WEXRTL_API bool DeleteFile(std::string_view FileName);
WEXRTL_API bool RenameFile(std::string_view OldName, std::string_view NewName);

}  // namespace rtl
