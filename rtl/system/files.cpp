#include "rtl/system/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

namespace rtl {

namespace {

constexpr char kPathDelimiter = '/';

// Offset where the name part of FileName begins.
std::size_t NameStart(std::string_view FileName) {
  const std::size_t delimiter = FileName.rfind(kPathDelimiter);
  return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

// Offset of the extension's dot, or FileName.size() when there is none. A dot that begins the
// name marks a hidden file, not an extension (".profile"); "." and ".." have none either.
std::size_t ExtensionStart(std::string_view FileName) {
  const std::size_t nameStart = NameStart(FileName);
  const std::size_t dot = FileName.rfind('.');
  if (dot == std::string_view::npos || dot <= nameStart) return FileName.size();
  if (FileName.substr(nameStart) == "..") return FileName.size();
  return dot;
}

// The name as the system reads it, or nothing when it holds a NUL byte: the system would stop
// reading there and act on another file.
std::optional<String> SystemName(std::string_view FileName) {
  if (FileName.find('\0') != std::string_view::npos) return std::nullopt;
  return String(FileName);
}

bool HasFileMode(std::string_view FileName, mode_t Type) {
  const std::optional<String> name = SystemName(FileName);
  struct stat status {};
  return name && ::stat(name->c_str(), &status) == 0 && (status.st_mode & S_IFMT) == Type;
}

}  // namespace

String ExtractFilePath(std::string_view FileName) {
  return String(FileName.substr(0, NameStart(FileName)));
}

String ExtractFileName(std::string_view FileName) {
  return String(FileName.substr(NameStart(FileName)));
}

String ExtractFileExt(std::string_view FileName) {
  return String(FileName.substr(ExtensionStart(FileName)));
}

String ChangeFileExt(std::string_view FileName, std::string_view Extension) {
  String result(FileName.substr(0, ExtensionStart(FileName)));
  result.append(Extension);
  return result;
}

String IncludeTrailingPathDelimiter(std::string_view Path) {
  String result(Path);
  if (!result.empty() && result.back() != kPathDelimiter) result.push_back(kPathDelimiter);
  return result;
}

bool FileExists(std::string_view FileName) { return HasFileMode(FileName, S_IFREG); }

bool DirectoryExists(std::string_view Path) { return HasFileMode(Path, S_IFDIR); }

bool DeleteFile(std::string_view FileName) {
  const std::optional<String> name = SystemName(FileName);
  return name && ::unlink(name->c_str()) == 0;
}

bool RenameFile(std::string_view OldName, std::string_view NewName) {
  const std::optional<String> oldName = SystemName(OldName);
  const std::optional<String> newName = SystemName(NewName);
  return oldName && newName && std::rename(oldName->c_str(), newName->c_str()) == 0;
}

}  // namespace rtl
