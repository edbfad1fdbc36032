#include "ui/controls/ControlsInstall.h"

#include "core/language/NameTableRefresh.h"
#include "streets/ui/PanelControlMakers.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/PatternTables.h"
#include "ui/controls/kSpinner.h"

#include <gtest/gtest.h>
#include <vector>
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

  NameTableRefreshers m_refreshers = GetNameTableRefreshers();
  PanelControlMakers m_makers = GetPanelControlMakers();
};

TEST_F(ControlsInstallTest, TheRefreshesJoinTheColourRefreshAndTheSpinnerTheOtherMakers)
{
  int colourRefreshes = 0;
  SetNameTableRefreshers({[&colourRefreshes] { ++colourRefreshes; }, {}, {}});
  PanelControlMakers defaults = DefaultPanelControlMakers();
  SetPanelControlMakers(defaults);
  InstallControls();
  EXPECT_TRUE(AreControlsInstalled());
  EXPECT_TRUE(GetPanelControlMakers().colourPicker) << "the other makers stay";
  EXPECT_TRUE(GetPanelControlMakers().widthDialog);

  {
    FakeStringTable strings;
    strings.Set(6051, "Strich");
    strings.Set(6004, "Halb");
    RefreshNameTables();
    EXPECT_EQ(colourRefreshes, 1);
    EXPECT_EQ(LinePatternTable()[1].name, "Strich");
    EXPECT_EQ(FillPatternTable()[8].name, "Halb");
  }
  RefreshNameTables();
  EXPECT_EQ(LinePatternTable()[1].name, "Dash");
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
