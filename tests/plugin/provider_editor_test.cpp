// The provider editor: its one verb and a double-click both show the about box.
#include "design/provider_editor.h"

#include <gtest/gtest.h>

#include "core/list/wex_list_provider.h"
#include "plugin_fixture.h"

namespace {

using namespace rtl;
using ProviderEditorTest = plugintest::PluginTest;

TEST_F(ProviderEditorTest, ItsVerbAndADoubleClickShowTheAboutBox) {
  // The provider is handed to Form as its owner, so the test does not delete it, while the editor
  // lives on the stack and goes first.
  auto* provider = new wex::TWexListProvider(Form);
  wex::TWexDataProviderEditor editor(provider, Designer.Get());
  EXPECT_EQ(editor.GetVerbCount(), 1);
  EXPECT_EQ(editor.GetVerb(0), "Wexbase Components");
  std::vector<String> captions;
  auto about = [&](TCustomForm& Dialog) {
    captions.push_back(Dialog.GetCaption());
    return mrOk;
  };
  // One answer is queued for each dialog the test expects, the first for ExecuteVerb and the
  // second for Edit. Each records the caption before closing with mrOk, so the captions also count
  // the dialogs.
  Script.AnswerShowModal(about);
  Script.AnswerShowModal(about);
  editor.ExecuteVerb(0);
  editor.Edit();
  Application()->ProcessMessages();
  EXPECT_EQ(captions,
            (std::vector<String>{"About Wexbase Components", "About Wexbase Components"}));
}

}  // namespace
