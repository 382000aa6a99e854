// A folder of its own for a test that works with files, removed with everything in it when the
// test ends.
//
//   wextest::TTempFolder folder;
//   rtl::String name = folder.Path("data.txt");
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace wextest {

class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wextest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
    FPath = pattern;
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }

  // The full name of Name inside the folder.
  std::string Path(std::string_view Name) const { return (FPath / Name).string(); }

  // The names of the entries in the folder, sorted, joined by blanks.
  std::string Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string result;
    for (const auto& name : names) result += (result.empty() ? "" : " ") + name;
    return result;
  }

 private:
  std::filesystem::path FPath;
};

inline void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
  std::ofstream(FileName, std::ios::binary) << Bytes;
}

// The whole file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary | std::ios::ate);
  std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

}  // namespace wextest
