/*
 * Drives an icon palette with synthetic mouse, wheel and size calls and checks what reaches its
 * drawing, its notify window and its parent. The fixture builds real windows, then hands the
 * palette a fake drawing that records mouse events and supplies icon rectangles and tips. Tests
 * set up that fake through a raw pointer, fire an event and read the results. World y runs upwards
 * and device y downwards, so world coordinates below the top edge are negative.
 */
#include "control/tests/WindowDrawingFake.h"
#include "control/ui/windows/kWndIcons.h"
#include "core/commands/WindowMessages.h"
#include "core/display/DisplayMetricsSource.h"
#include "geometry/figures/input/event_mouse.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

namespace icon_palette_window_test {

using control_test::WindowDrawingFake;

// A window that records the messages it is sent or posted: code and sender.
class MessageRecorder : public wxWindow {
public:
  MessageRecorder(wxWindow* parent, UINT message) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(1, 1))
  {
    // WParam carries the click code and LParam the sending window's pointer. Other messages are
    // dropped, so the list holds just the message under test.
    Bind(EVT_POSTED_MESSAGE, [this, message](MessageEvent& event) {
      if (event.Message() == message)
        received.emplace_back(static_cast<int>(event.WParam()), event.LParam());
    });
  }
  std::vector<std::pair<int, LPARAM>> received;
};

class IconPaletteWindow : public ::testing::Test {
protected:
  IconPaletteWindow()
  {
    // The palette's pixel scale measures with the screen's resolution.
    m_previousScreen = SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); });
    // Every window here has a parent that deletes it, so the fixture keeps raw pointers and
    // destroys only the frame.
    m_frame = new wxFrame(nullptr, wxID_ANY, "Icons", wxPoint(20, 20), wxSize(240, 340));
    m_parent = new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(220, 320));
    m_parent->Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) { m_posted.push_back(event.Message()); });
    m_notify = new MessageRecorder(m_frame, Messages::kIconClick);
    m_palette = new kWndIcons;
    m_palette->Create(m_parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 300), wxVSCROLL);
    auto drawing = std::make_unique<WindowDrawingFake>();
    // The bounds are 1000 units high against a 300 pixel palette, which leaves room to scroll. The
    // bottom is negative because y runs upwards.
    drawing->bounds = SRect(0, 0, 180, -1000);
    // The pointer must be taken before the move, which leaves the unique_ptr empty.
    m_drawing = drawing.get();
    m_palette->SetDrawing(std::move(drawing), nullptr, 60, m_notify, true);
  }
  ~IconPaletteWindow() override
  {
    // Destroying a frame defers its deletion, so pending events are dispatched before the screen
    // provider is put back.
    m_frame->Destroy();
    DispatchPendingEvents();
    SetDisplayMetricsProvider(m_previousScreen);
  }

  // Takes device pixels within the palette. ProcessEvent runs the handlers before it returns, so
  // tests can check direct effects at once.
  void Mouse(wxEventType type, int x, int y)
  {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(m_palette);
    m_palette->GetEventHandler()->ProcessEvent(event);
  }

  DisplayMetricsProvider m_previousScreen;
  wxFrame* m_frame;
  wxWindow* m_parent;
  std::vector<UINT> m_posted;
  MessageRecorder* m_notify;
  kWndIcons* m_palette;
  WindowDrawingFake* m_drawing;
};

TEST_F(IconPaletteWindow, ClicksReachTheNotifyWindowAndLeavingThePalettesParent)
{
  Mouse(wxEVT_LEFT_DOWN, 30, 40);
  Mouse(wxEVT_LEFT_UP, 30, 40);
  Mouse(wxEVT_LEFT_DCLICK, 30, 40);
  Mouse(wxEVT_RIGHT_DOWN, 30, 40);
  Mouse(wxEVT_RIGHT_UP, 30, 40);
  const auto sender = reinterpret_cast<LPARAM>(m_palette);
  EXPECT_EQ(m_notify->received,
            (std::vector<std::pair<int, LPARAM>>{{0, sender}, {1, sender}, {4, sender}, {2, sender}, {3, sender}}));
  // The checks below index up to 2. Five events went in, but the double click leaves no record, so
  // index 2 is the right press.
  ASSERT_GE(m_drawing->mouse.size(), 3u);
  EXPECT_EQ(m_drawing->mouse[0].kind, event_mouse::kLeftDown);
  EXPECT_EQ(m_drawing->mouse[0].point, SPoint(30, -40)) << "world (0, 0) at the top left, y upwards";
  EXPECT_EQ(m_drawing->mouse[1].kind, event_mouse::kLeftUp);
  EXPECT_EQ(m_drawing->mouse[2].kind, event_mouse::kRightDown) << "no event for the double click";

  // Column 250 lies outside the 200 pixel palette. The parent's message is posted, not sent, so it
  // shows up only after the dispatch.
  Mouse(wxEVT_LEAVE_WINDOW, 250, 40);
  DispatchPendingEvents();
  EXPECT_EQ(m_drawing->mouse.back().kind, event_mouse::kLeave);
  EXPECT_EQ(m_posted, std::vector<UINT>{Messages::kIdleUpdate});
}

TEST_F(IconPaletteWindow, TheCornerButtonSitsBesideItsIconUntilTheDrawingGoes)
{
  m_drawing->icons[5] = SRect(10, -100, 60, -150);
  m_palette->ShowCornerButton(5, 0, nullptr);
  auto* button = dynamic_cast<wxBitmapButton*>(m_palette->FindWindow(kWndIcons::kCornerButtonId));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button, m_palette->Qry_CornerButton());
  EXPECT_TRUE(button->IsShown());
  const int side = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_palette);
  const wxRect rect = button->GetRect();
  // The button is a square as wide as a vertical scroll bar. With a side of 17, its top is 125 - 8
  // = 117.
  EXPECT_EQ(rect.GetWidth(), side);
  EXPECT_EQ(rect.GetHeight(), side);
  EXPECT_EQ(rect.GetTop(), 125 - side / 2) << "centred on the icon's device rows 100 to 150";
  // GetRight names the last column inside the rectangle, so adding 1 gives the edge. A side of 17
  // leaves a gap of 3 pixels.
  EXPECT_EQ(rect.GetRight() + 1, m_palette->GetClientSize().x - side / 5);

  m_palette->ClearDrawing();
  EXPECT_EQ(m_palette->FindWindow(kWndIcons::kCornerButtonId), nullptr);
  EXPECT_EQ(m_palette->Qry_CornerButton(), nullptr);
}

TEST_F(IconPaletteWindow, TheWheelScrollsTheIconsSixtyPixelsANotch)
{
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.SetEventObject(m_palette);
  m_palette->GetEventHandler()->ProcessEvent(wheel);
  // One notch down moves the content up by 60 pixels, so the top-left pixel now shows world y -60.
  EXPECT_EQ(m_palette->Qry_DC().DeviceToWorld(POINT{0, 0}).y, -60);
  EXPECT_GT(m_palette->GetScrollPos(wxVERTICAL), 0);
}

TEST_F(IconPaletteWindow, TheToolTipFollowsTheIconUnderTheMouse)
{
  m_palette->SetToolTipsWanted(true);
  // This rectangle covers device columns 0 to 50 and rows 10 to 60: (20, 30) falls inside it and
  // (120, 200) outside.
  m_drawing->iconTips = {{"Oak", SRect(0, -10, 50, -60), 17}};
  m_palette->Core().Resized();
  Mouse(wxEVT_MOTION, 20, 30);
  EXPECT_EQ(m_palette->Qry_ShownToolTip(), "Oak");
  EXPECT_EQ(m_palette->GetToolTipText(), "Oak");
  Mouse(wxEVT_MOTION, 120, 200);
  EXPECT_EQ(m_palette->Qry_ShownToolTip(), "");
  EXPECT_EQ(m_palette->GetToolTip(), nullptr);
}

}  // namespace icon_palette_window_test
