// File names and the file system. Paths use '/' as the separator.
#pragma once

#include "rtl/system/export.h"
#include "rtl/system/types.h"

namespace rtl {

// "dir/sub/name.txt" -> "dir/sub/", "name.txt", ".txt"; ChangeFileExt(…, ".csv") -> "dir/sub/name.csv".
WEXRTL_API String ExtractFilePath(std::string_view FileName);
WEXRTL_API String ExtractFileName(std::string_view FileName);
WEXRTL_API String ExtractFileExt(std::string_view FileName);
WEXRTL_API String ChangeFileExt(std::string_view FileName, std::string_view Extension);
WEXRTL_API String IncludeTrailingPathDelimiter(std::string_view Path);

// True for an existing regular file (following links); false for folders and on any error.
WEXRTL_API bool FileExists(std::string_view FileName);
WEXRTL_API bool DirectoryExists(std::string_view Path);
// Answer false when the file could not be deleted or renamed. RenameFile replaces an existing
// NewName atomically (both on the same file system).
WEXRTL_API bool DeleteFile(std::string_view FileName);
WEXRTL_API bool RenameFile(std::string_view OldName, std::string_view NewName);

}  // namespace rtl
