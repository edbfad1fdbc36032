// Command 40150 of the module object: the maintenance console of the configuration manager's settings.

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace app_maintenance_command_test {
namespace {

// The console's one-line dialog, answering with the text the test typed.
class TypedCommand {
public:
  // SetCommandPrompt hands back the prompt it replaces, which is kept for the destructor. prompts
  // is declared before m_previous and so already exists when the lambda that writes to it is
  // installed.
  explicit TypedCommand(std::string typed)
      : m_previous(SetCommandPrompt([this, typed](const std::string& prompt, std::string& text) {
          prompts.push_back(prompt);
          text = typed;
          return true;
        }))
  {}
  ~TypedCommand() { SetCommandPrompt(m_previous); }
  // The installed lambda holds this object's address, and a copy would restore the previous prompt
  // a second time.
  TypedCommand(const TypedCommand&) = delete;
  TypedCommand& operator=(const TypedCommand&) = delete;

  std::vector<std::string> prompts;

private:
  CommandPrompt m_previous;
};

class AppMaintenanceCommandTest : public ::testing::Test {
protected:
  // The message display query answers 1 during each test; the destructor puts the earlier query
  // back.
  AppMaintenanceCommandTest() : m_previousDisplay(SetMessageDisplayQuery([] { return 1; })) {}
  ~AppMaintenanceCommandTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  MessageBoxRecorder boxes;

private:
  IntSettingQuery m_previousDisplay;
};

// An unknown word is typed on purpose: the message quotes it, which shows that the typed text
// reached the command lookup.
TEST_F(AppMaintenanceCommandTest, TheConsoleOfTheSettingsAsksForACommandWordAndRunsIt)
{
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  CAppCommon app(hooks);
  // Declared after app, so it is destroyed first and the earlier prompt is back before app goes.
  TypedCommand typed("no-such-word");
  app.OnMaintenanceCommand();
  ASSERT_EQ(typed.prompts.size(), 1U) << "the console asked once";
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"\"no-such-word\" is not a valid maintenance command."});
}

// Empty hooks give no configuration manager, and the command must then end without a prompt or a
// message.
TEST_F(AppMaintenanceCommandTest, WithoutAConfigurationManagerNothingIsAsked)
{
  CAppCommon app{ModuleHooks()};
  ASSERT_EQ(app.GetConfigMgr(), nullptr);
  TypedCommand typed("no-such-word");
  app.OnMaintenanceCommand();
  EXPECT_TRUE(typed.prompts.empty());
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace app_maintenance_command_test
