/*
 * Checks the file helpers at two levels: string functions that split and rebuild names without
 * needing the file to exist, and calls that act on real files. The disk tests write their own
 * files through a shared fixture, call the helper, then confirm the outcome with a second look,
 * such as FileExists or reading the bytes back. Refused calls are expected to return false and
 * leave the files as they were.
 */
#include "rtl/system/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace rtl {
namespace {

TEST(Files, NamePartsSplitAtTheLastDelimiterAndDot) {
  const struct {
    std::string_view FileName, Path, Name, Ext, AsCsv;
  } cases[] = {
      {"dir/sub/name.txt", "dir/sub/", "name.txt", ".txt", "dir/sub/name.csv"},
      {"name", "", "name", "", "name.csv"},
      {"/abs/", "/abs/", "", "", "/abs/.csv"},
      {"/", "/", "", "", "/.csv"},
      {"", "", "", "", ".csv"},
      {"a.b/c", "a.b/", "c", "", "a.b/c.csv"},
      {"archive.tar.gz", "", "archive.tar.gz", ".gz", "archive.tar.csv"},
      {"name.", "", "name.", ".", "name.csv"},
      // A leading dot marks a hidden file, not an extension.
      {"dir/.profile", "dir/", ".profile", "", "dir/.profile.csv"},
      {"dir/.list.txt", "dir/", ".list.txt", ".txt", "dir/.list.csv"},
      {"dir/..", "dir/", "..", "", "dir/...csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.FileName);
    EXPECT_EQ(ExtractFilePath(c.FileName), c.Path);
    EXPECT_EQ(ExtractFileName(c.FileName), c.Name);
    EXPECT_EQ(ExtractFileExt(c.FileName), c.Ext);
    // The old extension is cut before the new one is added: "name." loses its dot and gives
    // "name.csv", while "dir/.." has none to lose and gives "dir/...csv".
    EXPECT_EQ(ChangeFileExt(c.FileName, ".csv"), c.AsCsv);
    // Path and name must join back to the input with nothing lost, so the delimiter belongs to the
    // path alone.
    EXPECT_EQ(ExtractFilePath(c.FileName) + ExtractFileName(c.FileName), c.FileName);
  }
  // An empty new extension strips the old one together with its dot.
  EXPECT_EQ(ChangeFileExt("dir/name.txt", ""), "dir/name");
}

TEST(Files, IncludeTrailingPathDelimiterAddsOneDelimiter) {
  EXPECT_EQ(IncludeTrailingPathDelimiter("dir"), "dir/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("dir/"), "dir/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/"), "/");
  // An empty path is the current folder; a delimiter would make it the root.
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
}

// Each test works in a folder of its own, removed afterwards.
class FilesInFolder : public testing::Test {
 protected:
  String Write(std::string_view Name, std::string_view Content) const {
    const String path = FFolder.Path(Name);
    wextest::WriteFileBytes(path, Content);
    return path;
  }
  String PathOf(std::string_view Name) const { return FFolder.Path(Name); }

  wextest::TTempFolder FFolder;
};

TEST_F(FilesInFolder, FileExistsOnlyForRegularFiles) {
  const String file = Write("a.txt", "x");
  std::filesystem::create_directory(PathOf("sub"));
  // Links are followed, so this one counts as a file through its target, while the dangling one
  // has no target to find.
  std::filesystem::create_symlink(file, PathOf("link"));
  std::filesystem::create_symlink(PathOf("gone"), PathOf("dangling"));

  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(PathOf("link")));
  EXPECT_FALSE(FileExists(PathOf("dangling")));
  EXPECT_FALSE(FileExists(PathOf("sub")));
  EXPECT_FALSE(FileExists(PathOf("missing")));
  EXPECT_FALSE(FileExists(""));

  EXPECT_TRUE(DirectoryExists(PathOf("sub")));
  EXPECT_TRUE(DirectoryExists(PathOf("")));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DirectoryExists(PathOf("missing")));
}

// A NUL byte would end the name early and make the call act on another file.
TEST_F(FilesInFolder, NamesWithANulByteNameNoFile) {
  const String file = Write("a.txt", "keep");
  // The NUL is built as a String of length one because a "\0" literal would be appended as an
  // empty C string.
  const String withNul = file + String(1, '\0') + ".bak";

  EXPECT_FALSE(FileExists(withNul));
  EXPECT_FALSE(DirectoryExists(PathOf("") + String(1, '\0')));
  EXPECT_FALSE(DeleteFile(withNul));
  EXPECT_FALSE(RenameFile(withNul, PathOf("b.txt")));
  // The source is valid here, so only the target name can cause the refusal. Cut at the NUL, it
  // would name a.txt and replace "keep" with "new".
  EXPECT_FALSE(RenameFile(Write("c.txt", "new"), withNul));
  EXPECT_EQ(wextest::ReadFileBytes(file), "keep");
  EXPECT_TRUE(FileExists(PathOf("c.txt")));
}

TEST_F(FilesInFolder, DeleteFileRemovesFilesOnly) {
  const String file = Write("a.txt", "x");
  std::filesystem::create_directory(PathOf("sub"));

  EXPECT_TRUE(DeleteFile(file));
  EXPECT_FALSE(FileExists(file));
  EXPECT_FALSE(DeleteFile(file));
  // Even an empty folder is refused, and it must still be there afterwards.
  EXPECT_FALSE(DeleteFile(PathOf("sub")));
  EXPECT_TRUE(DirectoryExists(PathOf("sub")));
}

TEST_F(FilesInFolder, RenameFileMovesAndReplaces) {
  const String oldName = Write("old.txt", "new content");
  const String newName = Write("new.txt", "old content");

  EXPECT_TRUE(RenameFile(oldName, newName));
  EXPECT_FALSE(FileExists(oldName));
  EXPECT_EQ(wextest::ReadFileBytes(newName), "new content");

  // A failed rename must not have removed or emptied the existing target first.
  EXPECT_FALSE(RenameFile(PathOf("missing"), newName));
  EXPECT_EQ(wextest::ReadFileBytes(newName), "new content");
}

}  // namespace
}  // namespace rtl
