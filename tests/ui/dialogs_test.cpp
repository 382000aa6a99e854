/*
 * Checks that a file dialog hands its settings to the installed UI driver and keeps the file name
 * the driver answers with. No window opens: answers are queued on a script, and Execute takes the
 * next one. The script must be installed through the guard before Execute is called.
 */
#include "rtl/ui/dialogs.h"

#include <gtest/gtest.h>

#include "rtl/ui/scripted_driver.h"

namespace {

using namespace rtl;

TEST(FileDialogs, StartWithTheDefaultOptions) {
  TOpenDialog dialog(nullptr);
  EXPECT_EQ(dialog.GetOptions(), (TOpenOptions{ofHideReadOnly, ofEnableSizing}));
  EXPECT_TRUE(dialog.GetFileName().empty());
}

TEST(FileDialogs, ExecuteHandsTheSettingsToTheDriverAndKeepsTheChoice) {
  TScriptedUIDriver script;
  TUIDriverGuard use(script);
  TOpenDialog open(nullptr);
  open.SetTitle("Load");
  open.SetDefaultExt("txt");
  open.SetFilter("Text files (*.txt)|*.txt");
  open.SetInitialDir("/data/");
  open.SetOptions({ofPathMustExist, ofFileMustExist});
  open.SetFileName("first.txt");
  script.AnswerOpenFile([](const TFileDialogParams& Params) {
    EXPECT_EQ(Params.Title, "Load");
    EXPECT_EQ(Params.DefaultExt, "txt");
    EXPECT_EQ(Params.Filter, "Text files (*.txt)|*.txt");
    EXPECT_EQ(Params.InitialDir, "/data/");
    EXPECT_EQ(Params.FileName, "first.txt");
    EXPECT_EQ(Params.Options, (TOpenOptions{ofPathMustExist, ofFileMustExist}));
    return std::optional<String>("/data/orders.txt");
  });
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.GetFileName(), "/data/orders.txt");

  // A cancelled run answers false and must leave the name chosen by the earlier run in place.
  script.CancelOpenFile();
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.GetFileName(), "/data/orders.txt");

  TSaveDialog save(nullptr);
  script.AnswerSaveFile("/data/copy.txt");
  EXPECT_TRUE(save.Execute());
  EXPECT_EQ(save.GetFileName(), "/data/copy.txt");
  // Three answers were queued and Execute ran three times, so nothing may be left over.
  EXPECT_EQ(script.GetPendingCount(), 0);
}

}  // namespace
