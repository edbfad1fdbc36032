/*
 * Checks which help widgets are offered, where they are placed and which commands they send. The
 * first tests call AvailableHelpWidgets and LayOutHelpWidgets directly, and the later ones build a
 * BackstagePageHelp with the same made-up file names. A set of installed names stands in for the
 * file system, so no help file is needed on disk. The page tests record the commands at the frame.
 */
#include "ui/backstage/BackstagePageHelp.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "ui/backstage/BackstageLabel.h"
#include "ui/backstage/HelpWidgets.h"
#include "ui/backstage/tests/BackstageTestSupport.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

namespace backstage_test {
namespace {

// Help files whose paths are their names: the help file, then the four documents.
HelpFiles NamedHelpFiles()
{
  HelpFiles files;
  files.helpFile = "help";
  const char* const names[] = {"guide", "quick", "tips", "notes"};
  // The loop indexes names by document number, so the array needs an entry for each of the
  // kHelpDocumentCount documents.
  for (int i = 0; i < kHelpDocumentCount; ++i)
    files.documents[static_cast<std::size_t>(i)].document = names[i];
  return files;
}

std::vector<UINT> CommandsOf(const std::vector<HelpWidgetSpec>& widgets)
{
  std::vector<UINT> commands;
  for (const HelpWidgetSpec& widget : widgets)
    commands.push_back(widget.command);
  return commands;
}

TEST(HelpWidgetsTest, TheFileBoundWidgetsNeedTheirFiles)
{
  namespace C = Commands;
  struct Case {
    const char* name;
    std::set<std::string> installed;
    // The commands are compared in order, so a widget that appears must also stand in its fixed
    // place. The last three need no file and are present in each case.
    std::vector<UINT> commands;
  } const cases[] = {
      {"nothing installed", {}, {C::kProductPage, C::kCompanyPage, C::kAppAbout}},
      {"everything",
       {"help", "guide", "quick", "tips", "notes"},
       {C::kHelpTopics, C::kUsersGuide, C::kQuickStart, C::kTipSheet, C::kReleaseNotes, C::kProductPage,
        C::kCompanyPage, C::kAppAbout}},
      {"the guide and the notes",
       {"guide", "notes"},
       {C::kUsersGuide, C::kReleaseNotes, C::kProductPage, C::kCompanyPage, C::kAppAbout}},
  };
  for (const Case& c : cases) {
    // The reference to c is enough here, since the lambda is used only within this round of the
    // loop.
    const auto exists = [&c](const std::string& path) { return c.installed.count(path) != 0; };
    EXPECT_EQ(CommandsOf(AvailableHelpWidgets(NamedHelpFiles(), exists)), c.commands) << c.name;
  }
  std::vector<int> positions;
  for (const HelpWidgetSpec& widget : AvailableHelpWidgets(NamedHelpFiles(), [](const std::string&) { return true; }))
    positions.push_back(widget.imagePosition);
  // The image positions are not consecutive: the five file-bound widgets use 0 to 4 and the
  // remaining three 8 to 10. An index into the widget list therefore cannot replace imagePosition.
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 8, 9, 10}));
}

TEST(HelpWidgetsTest, WidgetsFillColumnsOf120PixelRows)
{
  struct Case {
    const char* name;
    std::size_t count;
    int height;
    // Rows start at 72 and are 120 apart, columns start at 33 and are 240 apart. In a height of
    // 500 three rows fit, at 72, 192 and 312. A fourth would start at 432 and an 80-pixel widget
    // would end at 512, so the next one goes to (273, 72). With a height of 150 not even the first
    // row fits, and the single widget lands in the second column.
    std::vector<std::pair<int, int>> corners;
  } const cases[] = {
      {"three", 3, 500, {{33, 72}, {33, 192}, {33, 312}}},
      {"eight in 500 pixels",
       8,
       500,
       {{33, 72}, {33, 192}, {33, 312}, {273, 72}, {273, 192}, {273, 312}, {513, 72}, {513, 192}}},
      {"too low for one", 1, 150, {{273, 72}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> corners;
    for (const POINT& corner : LayOutHelpWidgets(c.count, c.height))
      corners.emplace_back(corner.x, corner.y);
    EXPECT_EQ(corners, c.corners) << c.name;
  }
}

// Creates help pages in a frame that notes the id of each menu command, so a click can be checked
// without running the command.
class HelpPageTest : public ::testing::Test {
protected:
  HelpPageTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "help", wxDefaultPosition, wxSize(1100, 700)))
  {
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { m_commands.push_back(event.GetId()); });
  }
  ~HelpPageTest() override
  {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  BackstagePageHelp* Page(std::set<std::string> installed)
  {
    auto* page = new BackstagePageHelp;
    page->SetLabelTextMeasurer(FixedMetrics());
    // The set is captured by value because the page keeps the lambda after this function's
    // parameter is gone. The sources are set before CreatePage so that the widgets are chosen from
    // them.
    page->SetHelpFileSources(NamedHelpFiles,
                             [installed](const std::string& path) { return installed.count(path) != 0; });
    // An EXPECT, since ASSERT needs a function that returns void.
    EXPECT_TRUE(page->CreatePage(m_frame));
    return page;
  }

  wxFrame* m_frame;
  std::vector<int> m_commands;
};

TEST_F(HelpPageTest, WithNothingInstalledTheWebAndAboutWidgetsStartUnderTheTitle)
{
  BackstagePageHelp* page = Page({});
  // The layout depends on the page's height, so the size is set first and LayOut is then called
  // explicitly.
  page->SetSize(0, 0, 1000, 500);
  page->LayOut();
  ASSERT_NE(page->GetTitleLabel(), nullptr);
  EXPECT_EQ(page->GetTitleLabel()->GetPosition(), wxPoint(33, 16));
  EXPECT_EQ(page->GetTitleLabel()->GetLabel(), "Help");
  ASSERT_EQ(page->GetWidgets().size(), 3u);
  EXPECT_EQ(page->GetWidgets()[0]->GetPosition(), wxPoint(33, 72));
  EXPECT_EQ(page->GetWidgets()[0]->GetTitle(), "Product web page");
  EXPECT_EQ(page->GetWidgets()[2]->GetTitle(), "About");
  EXPECT_EQ(page->GetWidgets()[2]->GetDescription(), "Product version and copyright information.");
  EXPECT_EQ(page->GetWidgets()[0]->GetSize(), wxSize(220, 80));
  for (const BackstageHelpButton* widget : page->GetWidgets()) {
    // The bitmap must be valid before its size is asked for, hence the ASSERT.
    ASSERT_TRUE(widget->GetWidgetIcon().IsOk()) << widget->GetTitle();
    EXPECT_EQ(widget->GetWidgetIcon().GetSize(), wxSize(64, 64));
  }
}

TEST_F(HelpPageTest, AllEightWidgetsFormColumnsAndSendTheirCommands)
{
  BackstagePageHelp* page = Page({"help", "guide", "quick", "tips", "notes"});
  page->SetSize(0, 0, 1000, 500);
  page->LayOut();
  ASSERT_EQ(page->GetWidgets().size(), 8u);
  // The positions below hold only for a client height of 500, so a different height stops the test
  // here instead of giving misleading failures.
  ASSERT_EQ(page->GetClientSize().y, 500);
  // Widget 2 closes the first column at 72 + 2 * 120 = 312, and widget 3 opens the second at 33 +
  // 240 = 273.
  EXPECT_EQ(page->GetWidgets()[2]->GetPosition(), wxPoint(33, 312));
  EXPECT_EQ(page->GetWidgets()[3]->GetPosition(), wxPoint(273, 72));
  for (BackstageHelpButton* widget : page->GetWidgets())
    widget->Click();
  namespace C = Commands;
  EXPECT_EQ(m_commands, (std::vector<int>{static_cast<int>(C::kHelpTopics), static_cast<int>(C::kUsersGuide),
                                          static_cast<int>(C::kQuickStart), static_cast<int>(C::kTipSheet),
                                          static_cast<int>(C::kReleaseNotes), static_cast<int>(C::kProductPage),
                                          static_cast<int>(C::kCompanyPage), static_cast<int>(C::kAppAbout)}));
}

}  // namespace
}  // namespace backstage_test
