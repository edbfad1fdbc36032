// The map acquisition panel in a test frame, serving a fake drawing window: its layout in both frame
// states, its buttons and messages, and the visibility slider.

#include "images/ui/map/kDlgMapAcquire.h"

#include "control/tests/WindowDrawingFake.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/ProfileAccess.h"
#include "core/transfers/MapLayerSettings.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/ui/map/IMapPanelWindow.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"
#include "tests/support/BuiltEnglishStrings.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "web/CefListValue.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace map_acquire_panel_test {

// Drives the panel with hand-made wx events and checks control positions, visibility and the
// messages, commands and attributes its fakes record. Open() comes before the other panel helpers,
// which go through the m_panel it sets; flags and settings meant for the first layout are set
// before it, and later changes need an event before they are checked. A visibility change runs
// from the slider to the drawing fake, which records it and stores it in its map image, where the
// installed image services find it. The last test builds its own panel over a real drawing window
// and leaves Open() out.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using control_test::RecordedAttrib;
using control_test::WindowDrawingFake;

// The map image of the drawing's active layer; the installed image services read its visibility.
class MapImageFake : public kShape {
public:
  // The visibility in force: written by MapDrawingFake when a change is applied, set directly by
  // the idle update check, and handed out through the fixture's image services.
  ImageEffectValues values;
};

// A drawing whose applied visibility reaches its map image, as the image shape's command would.
class MapDrawingFake : public WindowDrawingFake {
public:
  MapDrawingFake()
  {
    // Applied() expects this same path on every recorded change, so the two must be altered
    // together.
    firstShapePath = {7, 1};
    // Points into this object itself, so a copy of the fake would still refer to the original's
    // image.
    activeImages = {&image};
  }
  int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) override
  {
    // The base call keeps the record that Applied() reads; without it the image would change but
    // the tests would see no attributes.
    WindowDrawingFake::Exec_ShapeAttrib(event, path);
    image.values.visibility = static_cast<WORD>(event.integer1);
    return 1;
  }

  MapImageFake image;
};

// The drawing window and its frame, recording what the panel sends.
class PanelWindowFake : public IMapPanelWindow {
public:
  IWindowDrawing* Drawing() override { return hasDrawing ? &drawing : nullptr; }
  kDrawWndContext& Context() override { return context; }
  CCasebookDoc* Document() override { return nullptr; }
  LRESULT SendToFrame(UINT message, WPARAM, LPARAM) override
  {
    // The parameters are dropped, so the tests can check which messages went out and in what
    // order, but not what they carried.
    frameMessages.push_back(message);
    return 1;
  }
  bool IsDiagramEditorActive() override { return editorActive; }
  int MapPageLoading() override { return loading; }
  bool MapLayerHasShapes() override { return mapShapes; }
  void OpenMapOptions() override { ++optionsOpened; }
  void PostCommand(UINT command) override { posted.push_back(command); }

  MapDrawingFake drawing;
  kDrawWndContext context;
  bool hasDrawing = true;
  // The defaults give the editor state: its controls shown, Acquire enabled and no visibility
  // group. A test that wants another first layout changes them before Open().
  bool editorActive = true;
  int loading = 0;
  bool mapShapes = false;
  int optionsOpened = 0;
  std::vector<UINT> frameMessages;
  std::vector<UINT> posted;
};

class MapAcquirePanel : public ::testing::Test {
protected:
  // The image services are process-wide, so the fake ones go in before any panel exists and the
  // earlier ones are kept for the destructor.
  MapAcquirePanel()
  {
    ImageShapeServices images;
    images.effects = [](const kShape& shape, ImageEffectValues& values) {
      const auto* image = dynamic_cast<const MapImageFake*>(&shape);
      // A shape of any other type reports false and leaves the values untouched.
      if (image != nullptr)
        values = image->values;
      return image != nullptr;
    };
    m_previousImages = SetImageShapeServices(images);
    m_frame = new wxFrame(nullptr, wxID_ANY, "drawing", wxDefaultPosition, wxSize(400, 700));
  }
  // This body runs before the members are destroyed, so m_window still exists while the frame and
  // the panel in it are taken down. The services go back last, so events dispatched here still
  // find the fake ones.
  ~MapAcquirePanel() override
  {
    m_frame->Destroy();
    DispatchPending();
    SetImageShapeServices(m_previousImages);
  }

  // The panel becomes a child of the frame, which owns it, so tests never delete it. The fixed 200
  // by 600 size is set before showing, so that the positions checked come from a known area.
  kDlgMapAcquire& Open()
  {
    m_panel = new kDlgMapAcquire(m_frame, m_window);
    EXPECT_TRUE(m_panel->IsMade());
    m_panel->SetSize(0, 0, 200, 600);
    m_frame->Show();
    DispatchPending();
    return *m_panel;
  }
  static void DispatchPending()
  {
    // Loops because handling one event may queue others.
    while (wxTheApp->HasPendingEvents())
      wxTheApp->ProcessPendingEvents();
  }
  wxWindow* At(UINT control) { return m_panel->Control(control); }
  wxRect Rect(UINT control) { return At(control)->GetRect(); }
  bool Shown(UINT control) { return At(control)->IsShown(); }
  // Sends the event straight to the control, from where a command event climbs to its parents.
  // Whether the button is shown or enabled plays no part, so tests check those states separately.
  void Click(UINT control)
  {
    wxCommandEvent event(wxEVT_BUTTON, LayoutControlId(control));
    event.SetEventObject(At(control));
    At(control)->GetEventHandler()->ProcessEvent(event);
  }
  void ChooseMode(UINT radio)
  {
    // SetValue sends no event, so the button is set first and the event follows by hand; a handler
    // then finds the new choice in place.
    dynamic_cast<wxRadioButton*>(At(radio))->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, LayoutControlId(radio));
    event.SetEventObject(At(radio));
    At(radio)->GetEventHandler()->ProcessEvent(event);
  }
  // ChangeValue, unlike SetValue, raises no text event, so typing alone triggers nothing in the
  // panel.
  void Type(UINT control, const char* text) { dynamic_cast<wxTextCtrl*>(At(control))->ChangeValue(text); }
  // The message is handled before this returns, so pointers to a test's locals may travel in
  // wParam.
  void Send(UINT message, WPARAM wParam)
  {
    MessageEvent event(message, wParam, 0);
    m_panel->GetEventHandler()->ProcessEvent(event);
  }
  void Slide(wxEventType type, int position)
  {
    // The position travels in the event alone and the slider is not moved here. A different slider
    // value afterwards is therefore the panel's doing.
    wxScrollEvent event(type, At(kDlgMapAcquire::kVisibilitySliderId)->GetId(), position);
    event.SetEventObject(At(kDlgMapAcquire::kVisibilitySliderId));
    At(kDlgMapAcquire::kVisibilitySliderId)->GetEventHandler()->ProcessEvent(event);
  }
  void Spin(bool up)
  {
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, At(kDlgMapAcquire::kVisibilitySpinId)->GetId());
    event.SetEventObject(At(kDlgMapAcquire::kVisibilitySpinId));
    At(kDlgMapAcquire::kVisibilitySpinId)->GetEventHandler()->ProcessEvent(event);
  }
  int SliderValue() { return dynamic_cast<wxSlider*>(At(kDlgMapAcquire::kVisibilitySliderId))->GetValue(); }
  std::string ValueLabel()
  {
    return dynamic_cast<wxStaticText*>(At(kDlgMapAcquire::kVisibilityLabelId))->GetLabel().utf8_string();
  }
  // Reduces each recorded change to its value and mode, checking the keyword and path on the way.
  // A wrong target thus fails even where the pairs match.
  std::vector<std::pair<int, int>> Applied() const
  {
    std::vector<std::pair<int, int>> applied;
    for (const RecordedAttrib& attrib : m_window.drawing.attribs) {
      EXPECT_EQ(attrib.keyword, "IE_VI");
      EXPECT_EQ(attrib.path, (std::vector<DWORD>{7, 1}));
      applied.emplace_back(attrib.value, attrib.mode);
    }
    return applied;
  }

  TempProfile m_profile;
  BuiltEnglishStrings m_strings;
  MessageBoxRecorder m_boxes{IDNO};
  PanelWindowFake m_window;
  ImageShapeServices m_previousImages;
  wxFrame* m_frame = nullptr;
  kDlgMapAcquire* m_panel = nullptr;
};

TEST_F(MapAcquirePanel, LaysOutTheEditorControlsByModeServiceAndMapLayer)
{
  Open();
  // TMS by default: no map size; the address mode.
  EXPECT_EQ(Rect(kDlgMapAcquire::kModeFrameBox).y, 8);
  EXPECT_EQ(Rect(kDlgMapAcquire::kModeFrameBox).x, 8);
  EXPECT_EQ(Rect(kDlgMapAcquire::kModeFrameBox).width, m_panel->GetClientSize().x - 16);
  EXPECT_EQ(Rect(kDlgMapAcquire::kAddressModeButton).GetTopLeft(), wxPoint(16, 20));
  EXPECT_EQ(Rect(kDlgMapAcquire::kCoordinatesModeButton).GetTopLeft(), wxPoint(16, 44));
  EXPECT_FALSE(Shown(kDlgMapAcquire::kMapSizeLabelId));
  EXPECT_FALSE(Shown(MapAcquisition::kMapSizeEditId));
  EXPECT_TRUE(Shown(MapAcquisition::kAddressEditId));
  EXPECT_FALSE(Shown(map_acquire::kLatitudeEditId));
  // GetBottom() is the last row inside a rectangle, so adding 1 gives the first row below it. A
  // box at y 8 and 60 high has its bottom at 67, and a gap of 16 puts the label at 84.
  EXPECT_EQ(Rect(kDlgMapAcquire::kAddressLabelId).y, Rect(kDlgMapAcquire::kModeFrameBox).GetBottom() + 1 + 16);
  EXPECT_EQ(Rect(MapAcquisition::kAddressEditId).y, Rect(kDlgMapAcquire::kAddressLabelId).GetBottom() + 1 + 8);
  EXPECT_EQ(Rect(kDlgMapAcquire::kAcquireButton).y, Rect(MapAcquisition::kAddressEditId).GetBottom() + 1 + 24);
  EXPECT_EQ(Rect(kDlgMapAcquire::kConfigureButton).y, Rect(kDlgMapAcquire::kAcquireButton).GetBottom() + 1 + 8);
  EXPECT_FALSE(Shown(kDlgMapAcquire::kSaveButton));
  EXPECT_FALSE(Shown(kDlgMapAcquire::kVisibilityBox));
  EXPECT_FALSE(Shown(kDlgMapAcquire::kHiddenLabelId));
  // The scrolled height ends at the lowest control shown; the hidden visibility group adds nothing
  // to it.
  EXPECT_EQ(m_panel->Scroller().GetDisplaySize().y, Rect(kDlgMapAcquire::kConfigureButton).GetBottom() + 1);
  // A new width stretches the frame and the edits with it.
  m_panel->SetSize(0, 0, 260, 600);
  EXPECT_EQ(Rect(kDlgMapAcquire::kModeFrameBox).width, m_panel->GetClientSize().x - 16);
  EXPECT_EQ(Rect(MapAcquisition::kAddressEditId).width, m_panel->GetClientSize().x - 16);

  // Coordinates, WMS and a map in the drawing.
  IniWriteString(map_settings::kGlobalSection, map_settings::kMapServiceType, "WMS");
  m_window.mapShapes = true;
  // The setting and the flag are changed first, as this event is what makes the panel lay itself
  // out again.
  ChooseMode(kDlgMapAcquire::kCoordinatesModeButton);
  EXPECT_TRUE(Shown(MapAcquisition::kMapSizeEditId));
  EXPECT_EQ(Rect(kDlgMapAcquire::kMapSizeLabelId).y, Rect(kDlgMapAcquire::kModeFrameBox).GetBottom() + 1 + 16);
  EXPECT_FALSE(Shown(MapAcquisition::kAddressEditId));
  EXPECT_TRUE(Shown(map_acquire::kLatitudeEditId));
  EXPECT_EQ(Rect(kDlgMapAcquire::kLatitudeLabelId).y, Rect(MapAcquisition::kMapSizeEditId).GetBottom() + 1 + 16);
  EXPECT_EQ(Rect(kDlgMapAcquire::kLongitudeLabelId).y, Rect(map_acquire::kLatitudeEditId).GetBottom() + 1 + 16);
  const wxRect group = Rect(kDlgMapAcquire::kVisibilityBox);
  EXPECT_TRUE(Shown(kDlgMapAcquire::kVisibilityBox));
  EXPECT_EQ(group.y, Rect(kDlgMapAcquire::kConfigureButton).GetBottom() + 1 + 32);
  // The row is placed from the right. In a group from x 8 to 192 the label ends at 184; if it is
  // 24 wide it starts at 160, and the spin ends at 152. The slider takes what remains, with 4 at
  // either side.
  EXPECT_EQ(Rect(kDlgMapAcquire::kVisibilityLabelId).GetRight() + 1, group.GetRight() + 1 - 8);
  EXPECT_EQ(Rect(kDlgMapAcquire::kVisibilityLabelId).y, group.y + 16);
  EXPECT_EQ(Rect(kDlgMapAcquire::kVisibilitySpinId).GetRight() + 1, Rect(kDlgMapAcquire::kVisibilityLabelId).x - 8);
  EXPECT_EQ(Rect(kDlgMapAcquire::kVisibilitySliderId).x, group.x + 4);
  EXPECT_EQ(Rect(kDlgMapAcquire::kVisibilitySliderId).GetRight() + 1, Rect(kDlgMapAcquire::kVisibilitySpinId).x - 4);
  EXPECT_EQ(m_panel->Scroller().GetDisplaySize().y, group.GetBottom() + 1);
}

TEST_F(MapAcquirePanel, TheMapViewShowsOnlySaveAndCancel)
{
  m_window.editorActive = false;
  Open();
  for (const UINT control : {kDlgMapAcquire::kModeFrameBox, kDlgMapAcquire::kAcquireButton,
                             kDlgMapAcquire::kConfigureButton, MapAcquisition::kAddressEditId})
    EXPECT_FALSE(Shown(control)) << control;
  EXPECT_EQ(Rect(kDlgMapAcquire::kSaveButton).GetTopLeft(), wxPoint(8, 24));
  EXPECT_EQ(Rect(kDlgMapAcquire::kCancelButton).y, Rect(kDlgMapAcquire::kSaveButton).GetBottom() + 1 + 8);

  Click(kDlgMapAcquire::kSaveButton);
  Click(kDlgMapAcquire::kCancelButton);
  EXPECT_EQ(m_window.frameMessages, (std::vector<UINT>{Messages::kMapSaveImage, Messages::kMapDone}));
  // The frame's refresh goes back to the editor.
  m_window.editorActive = true;
  // Changing the flag alone does not reach the panel; this message makes it read the frame state
  // again.
  Send(Messages::kCloseSymbolPopups, 0);
  EXPECT_EQ(m_window.frameMessages.back(), Messages::kMapDone);
  EXPECT_TRUE(Shown(kDlgMapAcquire::kAcquireButton));
  EXPECT_FALSE(Shown(kDlgMapAcquire::kSaveButton));
}

TEST_F(MapAcquirePanel, AcquiringChecksThePositionAndSendsTheOptionsToTheFrame)
{
  IniWriteString(map_settings::kGlobalSection, map_settings::kMapServiceType, "other");
  Open();
  EXPECT_EQ(At(kDlgMapAcquire::kConfigureButton)->GetToolTipText(),
            "Click on this button to enable and configure the map acquisition feature.");
  ChooseMode(kDlgMapAcquire::kCoordinatesModeButton);
  Type(map_acquire::kLatitudeEditId, "45.5");
  // The latitude is valid, so the complaint must come from the longitude: a decimal comma is
  // refused with the range message, although 116.2 would be within range.
  Type(map_acquire::kLongitudeEditId, "-116,2");
  Click(kDlgMapAcquire::kAcquireButton);
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Longitude field must contain a value between -180 and 180"});
  EXPECT_TRUE(m_window.frameMessages.empty());

  Type(map_acquire::kLongitudeEditId, "-116.2");
  Click(kDlgMapAcquire::kAcquireButton);
  // Exactly one message: the refused attempt before it left nothing behind.
  EXPECT_EQ(m_window.frameMessages, std::vector<UINT>{Messages::kMapShow});

  Click(kDlgMapAcquire::kConfigureButton);
  EXPECT_EQ(m_window.optionsOpened, 1);
}

TEST_F(MapAcquirePanel, TheLoadingStateAndTheMapImageMessages)
{
  m_window.loading = 1;
  Open();
  auto* acquire = dynamic_cast<wxButton*>(At(kDlgMapAcquire::kAcquireButton));
  EXPECT_FALSE(acquire->IsEnabled());
  EXPECT_EQ(acquire->GetLabel(), "Loading...");
  // Here 1 enables the button and 0 disables it, the reverse of the window's loading value. That
  // value stays 1 throughout, so the message alone decides.
  Send(Messages::kMapPageLoading, 1);
  EXPECT_TRUE(acquire->IsEnabled());
  EXPECT_EQ(acquire->GetLabel(), "Acquire Map");
  Send(Messages::kMapPageLoading, 0);
  EXPECT_FALSE(acquire->IsEnabled());

  IniWriteString(map_settings::kGlobalSection, map_settings::kMapServiceType, "esri");
  CefListValue image;
  image.SetString(0, "-106,38,-104,40");
  image.SetString(1, "iVBORw0KGgo=");
  // The list is passed by address and lives on this test's stack, which holds because Send()
  // returns after the handling.
  Send(Messages::kMapImage, reinterpret_cast<WPARAM>(&image));
  ASSERT_EQ(m_window.drawing.commands.size(), 1u);
  EXPECT_EQ(m_window.drawing.commands[0].command, 40100u);
  EXPECT_EQ(m_window.drawing.commands[0].texts[0], "-106,38,-104,40");
  EXPECT_EQ(m_window.drawing.commands[0].texts[3], "iVBORw0KGgo=");
  EXPECT_EQ(m_window.posted, std::vector<UINT>{Commands::kZoomToFit});

  // A damaged extent issues nothing.
  image.SetString(0, "-106,38,x,40");
  Send(Messages::kMapImage, reinterpret_cast<WPARAM>(&image));
  // Still the one command from the valid extent: a single unreadable field among the four rejects
  // the whole image.
  EXPECT_EQ(m_window.drawing.commands.size(), 1u);
}

TEST_F(MapAcquirePanel, TheVisibilitySliderSnapsDragsAndGroupsItsChanges)
{
  m_window.mapShapes = true;
  Open();
  EXPECT_EQ(SliderValue(), 100);
  EXPECT_EQ(ValueLabel(), "100");

  // Dragging snaps down to a multiple of 5. 37 becomes 35, and so does 38 below, where rounding to
  // the nearest would give 40.
  Slide(wxEVT_SCROLL_THUMBTRACK, 37);
  EXPECT_EQ(SliderValue(), 35);
  EXPECT_EQ(ValueLabel(), "35");
  // The same step again changes nothing; the release ends the step.
  Slide(wxEVT_SCROLL_THUMBTRACK, 38);
  Slide(wxEVT_SCROLL_THUMBRELEASE, 38);
  // The second drag adds no entry, while the release applies 35 once more with mode 2.
  EXPECT_EQ(Applied(), (std::vector<std::pair<int, int>>{{35, 1}, {35, 2}}));

  // The spin steps from the slider; past 100 it is ignored.
  m_window.drawing.attribs.clear();
  // The spin moves by 1 and does not snap: 35 goes to 34, then 33.
  Spin(false);
  Spin(false);
  EXPECT_EQ(SliderValue(), 33);
  EXPECT_EQ(ValueLabel(), "33");
  Slide(wxEVT_SCROLL_PAGEUP, 100);
  Spin(true);
  // Three entries for four events, as the spin up at 100 records nothing. After the release these
  // changes carry mode 3, not 1.
  EXPECT_EQ(Applied(), (std::vector<std::pair<int, int>>{{34, 3}, {33, 3}, {100, 3}}));
  EXPECT_EQ(SliderValue(), 100);

  // Hidden, the panel starts a new step.
  m_panel->Hide();
  m_panel->Show();
  // Cleared after the hiding and showing, so the list holds just the spin's change. Its mode is 1
  // again, as for the first drag.
  m_window.drawing.attribs.clear();
  Spin(false);
  EXPECT_EQ(Applied(), (std::vector<std::pair<int, int>>{{99, 1}}));

  // The idle update follows the map image.
  m_window.drawing.image.values.visibility = 60;
  Send(Messages::kIdleUpdate, 0);
  EXPECT_EQ(SliderValue(), 60);
  EXPECT_EQ(ValueLabel(), "60");
}

TEST_F(MapAcquirePanel, ServesARealDrawingWindowOutsideAnEditorFrame)
{
  // Open() would use the fake window, so the panel is made here; m_panel stays null and the
  // helpers that rely on it cannot be used.
  auto* drawingWindow = new kDrawingEditWnd;
  ASSERT_TRUE(drawingWindow->Create(m_frame, kDrawingEditWnd::kControlId, wxPoint(0, 0), wxSize(300, 300)));
  auto* panel = new kDlgMapAcquire(m_frame, *drawingWindow);
  ASSERT_TRUE(panel->IsMade());
  panel->SetSize(300, 0, 200, 600);
  DispatchPending();
  // No map view to show instead, no map page loading, no drawing and so no "Map" layer.
  EXPECT_TRUE(panel->Control(kDlgMapAcquire::kAcquireButton)->IsShown());
  EXPECT_TRUE(panel->Control(kDlgMapAcquire::kAcquireButton)->IsEnabled());
  EXPECT_FALSE(panel->Control(kDlgMapAcquire::kSaveButton)->IsShown());
  EXPECT_FALSE(panel->Control(kDlgMapAcquire::kVisibilityBox)->IsShown());
  // Without a drawing there is nothing to acquire for: nothing is asked or sent.
  wxCommandEvent click(wxEVT_BUTTON, LayoutControlId(kDlgMapAcquire::kAcquireButton));
  panel->GetEventHandler()->ProcessEvent(click);
  EXPECT_TRUE(m_boxes.shown.empty());
  // The panel was built over the drawing window, so it is destroyed before it.
  panel->Destroy();
  drawingWindow->Destroy();
  DispatchPending();
}

}  // namespace map_acquire_panel_test
