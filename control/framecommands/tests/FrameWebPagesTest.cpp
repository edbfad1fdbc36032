// The web pages of the help menu, opened with the user's program, and the maintenance console the
// frame's F9 reaches through the module object.

#include "control/framecommands/FrameWebPages.h"

#include "control/framecommands/FrameCommands.h"
#include "control/navigation/FrameNavigation.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/NavigationFrameFake.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frame_web_pages_test {
namespace {

namespace fc = FrameCommands;

// Puts a recording opener in place of the user's program, so no browser starts. It notes the
// address before it answers, so failed attempts are listed too.
class FrameWebPagesTest : public ControlFixture {
protected:
  FrameWebPagesTest()
      : m_previousOpener(SetUserProgramOpener([this](const std::string& address) {
          opened.push_back(address);
          return opens;
        }))
  {}
  // The lambda holds this, so the earlier opener must be back before the members are destroyed.
  ~FrameWebPagesTest() override { SetUserProgramOpener(m_previousOpener); }

  // The opener's answer, read at each call, so a test can turn it off midway.
  bool opens = true;
  std::vector<std::string> opened;

private:
  UserProgramOpener m_previousOpener;
};

TEST_F(FrameWebPagesTest, TheAddressesAreTheResourceLibrarysAndOpenWithTheUsersProgram)
{
  EXPECT_TRUE(fc::OpenWebPage(Commands::kProductPage));
  EXPECT_TRUE(fc::OpenWebPage(Commands::kCompanyPage));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://www.hembrix.com/moravel/", "https://www.hembrix.com/"}));
  EXPECT_EQ(fc::WebPageAddress(Commands::kHelp), "") << "not a web page";
}

// Two different failures: with opens off the address still reaches the opener and the refusal is
// logged, while kAppAbout has no address and never gets that far, so the list stays at one entry.
TEST_F(FrameWebPagesTest, APageThatDoesNotOpenIsLoggedWithTheError)
{
  LogCapture log;
  opens = false;
  EXPECT_FALSE(fc::OpenWebPage(Commands::kCompanyPage));
  EXPECT_NE(log.Text().find("Failed to open default web browser! Error: -1"), std::string::npos) << log.Text();
  EXPECT_FALSE(fc::OpenWebPage(Commands::kAppAbout));
  EXPECT_EQ(opened.size(), 1U) << "no address for another command";
}

// The replaced prompt notes its text and answers false, so the console asks once and ends.
TEST_F(FrameWebPagesTest, F9RunsTheMaintenanceConsoleOfTheModuleObject)
{
  std::vector<std::string> prompts;
  const CommandPrompt previous = SetCommandPrompt([&prompts](const std::string& prompt, std::string&) {
    prompts.push_back(prompt);
    return false;
  });
  // A module object with its configuration manager, whose settings own the console.
  m_app.reset();
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  // The fixture's module object is reset first because make_unique runs before the assignment
  // drops the old pointer; without the reset both objects would exist for a moment.
  m_app = std::make_unique<PlenwickAppX>(hooks);
  NavigationFrameFake frame{nullptr};
  FrameNavigation navigation{frame};
  EXPECT_TRUE(fc::Execute(Commands::kMaintenance, nullptr, navigation));
  // The hook refers to the local list, so it must be gone before the test returns. A failed EXPECT
  // above does not leave the test, so this line is still reached.
  SetCommandPrompt(previous);
  EXPECT_EQ(prompts, std::vector<std::string>{"Maintenance command:"});
}

}  // namespace
}  // namespace frame_web_pages_test
