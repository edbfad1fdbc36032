/*
 * Checks that installing the controls fills two process-wide slots, the name table refreshers and
 * the panel control makers, and that a street panel asking those makers then gets the shell's own
 * colour picker and spinner. The first test follows a refresh from the string table into the line,
 * fill and colour names. The other two call the makers as a panel would, operate the control they
 * return and watch the callback. Since the slots are global, the fixture copies them before each
 * test body runs.
 */
#include "ui/controls/ControlsInstall.h"

#include "core/language/NameTableRefresh.h"
#include "streets/ui/PanelControlMakers.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/NamedColorTable.h"
#include "ui/controls/PatternTables.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kSpinner.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/button.h>
#include <wx/frame.h>

namespace controls_install_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The slots as they were before the test, put back afterwards.
class ControlsInstallTest : public ::testing::Test {
protected:
  ~ControlsInstallTest() override
  {
    SetNameTableRefreshers(m_refreshers);
    SetPanelControlMakers(m_makers);
  }

  // The initialisers run when the fixture is built, before a test body can install anything.
  NameTableRefreshers m_refreshers = GetNameTableRefreshers();
  PanelControlMakers m_makers = GetPanelControlMakers();
};

TEST_F(ControlsInstallTest, TheRefreshesAndMakersJoinTheOtherMakers)
{
  // Both slots are brought to a known state first, so that the check for "not installed" holds
  // whatever ran earlier.
  SetNameTableRefreshers({});
  PanelControlMakers defaults = DefaultPanelControlMakers();
  SetPanelControlMakers(defaults);
  EXPECT_FALSE(AreControlsInstalled());
  InstallControls();
  EXPECT_TRUE(AreControlsInstalled());
  EXPECT_TRUE(GetPanelControlMakers().widthDialog) << "the other makers stay";

  {
    FakeStringTable strings;
    strings.Set(6051, "Strich");
    strings.Set(6004, "Halb");
    strings.Set(5768, "Rot");
    RefreshNameTables();
    EXPECT_EQ(LinePatternTable()[1].name, "Strich");
    EXPECT_EQ(FillPatternTable()[8].name, "Halb");
    EXPECT_EQ(NamedColorTable()[19].name, "Rot");
  }
  // With the fake strings gone, a second refresh loads the real ones, which also leaves the tables
  // in English for later tests.
  RefreshNameTables();
  EXPECT_EQ(LinePatternTable()[1].name, "Dash");
  EXPECT_EQ(NamedColorTable()[19].name, "Red");
}

TEST_F(ControlsInstallTest, TheStreetPanelsMakeTheShellsColourPicker)
{
  InstallControls();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "panel");
  wxWindow* button = new wxButton(frame, 4300, "Colour", wxPoint(10, 10), wxSize(80, 24));
  int picked = 0;
  // The maker takes an existing button, hides it and puts the picker in its place with the same
  // rectangle and label. The callback is told of each pick.
  std::unique_ptr<IColourPickerControl> made = GetPanelControlMakers().colourPicker(*button, [&picked] { ++picked; });
  ASSERT_NE(made, nullptr);
  auto* picker = dynamic_cast<kColorPicker*>(made->Qry_Window());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetRect(), button->GetRect()) << "in the button's place";
  EXPECT_FALSE(button->IsShown());
  EXPECT_EQ(picker->GetLabel(), "Colour");
  made->SetColour(0x00336699);
  EXPECT_EQ(picker->GetColor(), 0x00336699u);

  const ColourDialogRunner previous = SetColourDialogRunner([](wxWindow*, COLORREF, CustomColors&) {
    return ColourDialogResult{true, 0x00112233};
  });
  // An accepted dialog saves the custom colours, so the click needs a profile of its own to write
  // to.
  TempProfile profile;
  picker->OnClicked();
  SetColourDialogRunner(previous);
  EXPECT_EQ(picked, 1);
  EXPECT_EQ(made->Qry_Colour(), 0x00112233);
  frame->Destroy();
  EXPECT_TRUE(StreetPanelColourPickerHolds());
  // The query looks at the maker now in the slot, so putting the default makers back must turn its
  // answer to false.
  SetPanelControlMakers(DefaultPanelControlMakers());
  EXPECT_FALSE(StreetPanelColourPickerHolds()) << "the toolkit's picker is no picker of the shell";
}

TEST_F(ControlsInstallTest, TheStreetPanelsMakeTheShellsSpinner)
{
  InstallControls();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "panel");
  wxWindow* buddy = new wxWindow(frame, wxID_ANY, wxPoint(10, 10), wxSize(60, 20));
  std::vector<bool> steps;
  wxWindow* made = GetPanelControlMakers().spinner(*buddy, 4231, [&steps](bool up) { steps.push_back(up); });
  auto* spinner = dynamic_cast<kSpinner*>(made);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->GetId(), 4231);
  EXPECT_EQ(spinner->GetParent(), frame);
  // One press and release gives exactly one step, with true for up and false for down.
  spinner->PressArrow(true);
  spinner->ReleaseArrow();
  spinner->PressArrow(false);
  spinner->ReleaseArrow();
  EXPECT_EQ(steps, (std::vector<bool>{true, false}));
  frame->Destroy();
  EXPECT_TRUE(StreetPanelSpinnerSteps());
  SetPanelControlMakers(DefaultPanelControlMakers());
  EXPECT_FALSE(StreetPanelSpinnerSteps()) << "the toolkit's spin button is no spinner of the shell";
}

}  // namespace controls_install_test
