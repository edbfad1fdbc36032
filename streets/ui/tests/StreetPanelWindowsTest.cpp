// The street attribute panels as windows: built by the side bar's makers from the layouts of the
// resource library, with their controls, icons and the controls taken from the shell's makers;
// Enter and Escape leave them open; the private messages reach the panels' logic.

#include "core/commands/WindowMessages.h"
#include "core/testing/ZerurizFakes.h"
#include "core/ui/AttributePanels.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "streets/panels/CurbReturnPanel.h"
#include "streets/panels/IntersectionAreaPanel.h"
#include "streets/panels/ParkingLinePanel.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/ui/PanelControlMakers.h"
#include "streets/ui/StreetsUiStartup.h"
#include "streets/ui/kSALnParking.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace street_panel_windows_test {

// Registered during static initialisation, before the tests run. The variable exists only to make
// that call happen; googletest owns the environment.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// Runs the event loop until the condition holds or five seconds have passed; whether it holds.
bool YieldUntil(const std::function<bool()>& condition)
{
  // The steady clock keeps the limit at five seconds even if the system time is changed.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The condition is tested before the first wait, so one that already holds returns at once, and
  // again after the last yield, before the time limit is looked at.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    wxMilliSleep(10);
    // No main loop runs during a test, so posted messages are delivered only while yielding here.
    wxYield();
  }
  return true;
}

// A picker that notes its colour.
class FakePicker : public IColourPickerControl {
public:
  wxWindow* Qry_Window() override { return nullptr; }
  int Qry_Colour() const override { return colour; }
  void SetColour(int value) override { colour = value; }
  // Starts as "none set", so that a written 0 can be told from a picker nobody touched.
  int colour = 0x1000000;
};

// The side bar with the streets' panels installed and control makers that note what they were
// asked; a casebook whose drawing "Scene" holds a parking line.
class StreetPanelWindowsTest : public ::testing::Test {
protected:
  StreetPanelWindowsTest()
  {
    InstallStreets();
    // Empties the slot and keeps the former makers for the destructor to put back.
    m_savedMakers = SetPanelControlMakers({});
    PanelControlMakers makers;
    makers.colourPicker = [this](wxWindow& button,
                                 std::function<void()> picked) -> std::unique_ptr<IColourPickerControl> {
      pickerButtons.push_back(button.GetId());
      m_picked = std::move(picked);
      auto picker = std::make_unique<FakePicker>();
      // Only observed: the panel owns the picker, so this pointer must not be used once that panel
      // is gone. Each new picker replaces it.
      m_picker = picker.get();
      return picker;
    };
    makers.spinner = [this](wxWindow& buddy, int id, std::function<void(bool)> step) -> wxWindow* {
      spinners.push_back({buddy.GetId(), id});
      m_step = std::move(step);
      // No control is made; the curb return's panel ignores the returned window.
      return nullptr;
    };
    // Must come before InstallStreetsUi, which keeps makers it finds. The width dialog is left
    // empty here and so receives the default.
    SetPanelControlMakers(makers);
    InstallStreetsUi();
    m_frame = new wxFrame(nullptr, wxID_ANY, "Side bar");
    auto drawing = std::make_unique<kDrawing>("Scene", kDgmScale());
    kLayer* layer = drawing->Exec_AddLayer("Lines");
    // The 900 is the stall width, which a later test reads back from the edit as formatted text.
    auto parking = std::make_unique<kLnParking>(SPoint(0, 0), SPoint(3000, 0), 900, 1800, SPoint(0, 0));
    // The layer's id comes first, then the shape's; this path selects the parking line for the
    // panels.
    m_parkingPath = {layer->Qry_Id(), layer->Exec_AddShape(std::move(parking), false)};
    m_document.workbook.AddDrawing(std::move(drawing));
  }
  ~StreetPanelWindowsTest() override
  {
    // Destroying a top-level window is deferred, so the yield gives the event loop the chance to
    // delete the frame and its panels while the fixture's members still exist.
    m_frame->Destroy();
    wxYield();
    // The installed makers capture this fixture and must not stay in the slot after it is gone.
    SetPanelControlMakers(m_savedMakers);
  }

  // Takes the same way as the side bar, through the registered maker; null when the dialog number
  // has none. The panel becomes a child of the frame.
  IAttributePanel* Make(UINT dialog, const std::vector<DWORD>& path)
  {
    const AttributePanelMaker maker = Qry_AttributePanelMaker(dialog);
    if (!maker)
      return nullptr;
    return maker({&m_document, "Scene", path, &m_context, m_frame});
  }

  TempProfile m_profile;
  PanelControlMakers m_savedMakers;
  FakeDocument m_document;
  kDrawWndContext m_context;
  std::vector<DWORD> m_parkingPath;
  wxFrame* m_frame = nullptr;
  std::vector<int> pickerButtons;
  std::vector<std::pair<int, int>> spinners;  // buddy, id
  std::function<void()> m_picked;
  std::function<void(bool)> m_step;
  FakePicker* m_picker = nullptr;
};

TEST_F(StreetPanelWindowsTest, EachPanelIsBuiltFromItsLayoutWithItsControls)
{
  struct Case {
    UINT dialog;
    std::vector<int> controls;
  };
  const Case cases[] = {
      {1153, {IntersectionAreaPanel::kHideStripesBox}},
      {1156, {CurbReturnPanel::kSetbackText, CurbReturnPanel::kRadiusText, CurbReturnPanel::kColourPicker}},
      {1159,
       {ParkingLinePanel::kMoreButton, ParkingLinePanel::kLineWidthText, ParkingLinePanel::kLineWidthButton,
        ParkingLinePanel::kStallWidthEdit, ParkingLinePanel::kStallWidthSpin, 4466, ParkingLinePanel::kStallLengthEdit,
        ParkingLinePanel::kStallLengthSpin, ParkingLinePanel::kStyleButton, ParkingLinePanel::kDescriptionText,
        ParkingLinePanel::kColourPicker}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // The parking line's path serves all three dialogs, because this test looks at the controls
    // and not at the shape's values.
    IAttributePanel* panel = Make(c.dialog, m_parkingPath);
    ASSERT_NE(panel, nullptr);
    wxWindow* window = panel->Qry_Window();
    EXPECT_EQ(window->GetParent(), m_frame);
    for (const int id : c.controls)
      EXPECT_NE(window->FindWindow(id), nullptr) << id;
    window->Destroy();
  }
  // Dialog 1153 asks for no picker, so two entries remain, in the order of the cases.
  EXPECT_EQ(pickerButtons, (std::vector<int>{CurbReturnPanel::kColourPicker, ParkingLinePanel::kColourPicker}));
  // The parking panel's spin buttons come from its layout; only the curb return asks the maker for
  // one.
  EXPECT_EQ(spinners, (std::vector<std::pair<int, int>>{{CurbReturnPanel::kSetbackText, CurbReturnPanel::kSpinner}}));
}

TEST_F(StreetPanelWindowsTest, TheParkingPanelsButtonsShowTheIconAndItsFieldsTheStalls)
{
  IAttributePanel* panel = Make(1159, m_parkingPath);
  ASSERT_NE(panel, nullptr);
  wxWindow* window = panel->Qry_Window();
  for (const int id :
       {ParkingLinePanel::kLineWidthButton, ParkingLinePanel::kStyleButton, ParkingLinePanel::kMoreButton}) {
    const auto* button = dynamic_cast<wxAnyButton*>(window->FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(button->GetBitmap().IsOk()) << id;
  }
  // A default scale, like the one the drawing was built with, so both format 900 to the same text.
  const kDgmScale scale;
  // A cross-cast: the two interfaces are unrelated, but the dialog behind the pointer implements
  // both.
  EXPECT_EQ(dynamic_cast<IPanelControls*>(panel)->Qry_Text(ParkingLinePanel::kStallWidthEdit), scale.FormatLength(900));
  EXPECT_EQ(m_picker->colour, 0) << "the refresh ran once: a line without colour shows 0";
  window->Destroy();
}

TEST_F(StreetPanelWindowsTest, EnterAndEscapeLeaveAPanelOpen)
{
  for (const UINT dialog : {1153u, 1156u, 1159u}) {
    SCOPED_TRACE(dialog);
    IAttributePanel* panel = Make(dialog, m_parkingPath);
    ASSERT_NE(panel, nullptr);
    wxWindow* window = panel->Qry_Window();
    // Shown first, since a dialog that was never shown would fail the IsShown check below whatever
    // the keys did.
    window->Show();
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
      // wxDialog handles Enter and Escape in its char hook, so the event is built by hand and sent
      // straight to the window's handler.
      wxKeyEvent press(wxEVT_CHAR_HOOK);
      press.m_keyCode = key;
      press.SetEventObject(window);
      window->GetEventHandler()->ProcessEvent(press);
      // Lets anything the key has queued take effect before the checks.
      wxYield();
    }
    // Two checks, because a dialog can be closed by hiding it or by marking it for deletion.
    EXPECT_TRUE(window->IsShown());
    EXPECT_FALSE(window->IsBeingDeleted());
    window->Destroy();
  }
}

TEST_F(StreetPanelWindowsTest, PostedMessagesReachThePanelsLogic)
{
  IAttributePanel* panel = Make(1159, m_parkingPath);
  ASSERT_NE(panel, nullptr);
  auto* controls = dynamic_cast<IPanelControls*>(panel);
  // Cleared first, so that the text found later must have been written after this point.
  controls->SetText(ParkingLinePanel::kDescriptionText, "");
  // Posting returns before the message is handled, hence the waiting below.
  ASSERT_TRUE(PostMessage(panel->Qry_MessageTargetId(), Messages::kIdleUpdate, 0, 0));
  EXPECT_TRUE(YieldUntil([&] { return !controls->Qry_Text(ParkingLinePanel::kDescriptionText).empty(); }))
      << "the idle update wrote the description";
  // A colour the line does not have: the picker returns to 0 only if the refresh writes it again.
  m_picker->colour = 5;
  ASSERT_TRUE(PostMessage(panel->Qry_MessageTargetId(), Messages::kDrawingChanged, 0, 0));
  EXPECT_TRUE(YieldUntil([&] { return m_picker->colour == 0; })) << "the refresh reloaded the colour";
  panel->Qry_Window()->Destroy();
}

TEST_F(StreetPanelWindowsTest, MoreOpensTheShapesMenuForTheMainWindow)
{
  // The menu is detached from its holder and belongs to the caller, so it is deleted here. No
  // panel is needed to make it.
  const std::unique_ptr<wxMenu> menu(kSALnParking::MakeMoreMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu->FindItem(33350), nullptr) << "Properties...";
  // Set explicitly, so that the owner does not depend on which other top-level windows exist.
  wxTheApp->SetTopWindow(m_frame);
  IAttributePanel* panel = Make(1159, m_parkingPath);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(dynamic_cast<kSALnParking*>(panel)->Qry_MenuOwner(), m_frame);
  panel->Qry_Window()->Destroy();
  // Reset before the fixture destroys the frame, so that the application keeps no pointer to it.
  wxTheApp->SetTopWindow(nullptr);
}
}  // namespace street_panel_windows_test
