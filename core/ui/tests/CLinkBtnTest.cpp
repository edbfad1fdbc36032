// The link static: clicks reported once its first paint gave it the notify bit, the underline that
// follows the mouse (or stays, when asked), the link colour, the hand cursor, and the default drawing of
// a picture static.
#include "core/ui/CLinkBtn.h"

#include "core/commands/WindowMessages.h"
#include "tests/support/DispatchUntil.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

constexpr int kLinkId = 4248;

class LinkFixture : public ::testing::Test {
protected:
  LinkFixture()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    frame = new wxFrame(nullptr, wxID_ANY, "links", wxDefaultPosition, wxSize(300, 200));
    panel = new wxPanel(frame);
    // The panel is the link's parent and receives its posted messages; other messages are ignored,
    // and the WPARAM kept for a click is the control id.
    panel->Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kLinkClicked)
        clicks.push_back(event.WParam());
    });
    // Stands in for the static that a dialog layout would make; a test replaces it through
    // SubclassDlgItem with the same id.
    new wxStaticText(panel, kLinkId, "Choose a template", wxPoint(10, 20), wxSize(160, 20));
  }
  ~LinkFixture() override
  {
    frame->Destroy();
    DispatchPendingEvents();
  }

  // Hands a button release straight to the link's handlers. The link answers with a posted
  // message, so the events must be dispatched before clicks can be checked.
  void Click(CLinkBtn& link)
  {
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(3, 3));
    up.SetEventObject(&link);
    link.GetEventHandler()->ProcessEvent(up);
    DispatchPendingEvents();
  }
  // Nothing is dispatched here: the tests read the hover state and the drawing right after the
  // handler returns.
  void Mouse(CLinkBtn& link, wxEventType type)
  {
    wxMouseEvent event(type);
    event.SetEventObject(&link);
    link.GetEventHandler()->ProcessEvent(event);
  }
  // The link painted on a white picture of its size.
  wxImage Paint(CLinkBtn& link)
  {
    wxBitmap bitmap(link.GetClientSize());
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    link.Render(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  // Counts exact matches only, so glyph edges blended with the background do not count; callers
  // ask for more than zero, for none, or for a fully covered area.
  static int CountColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b)
  {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        count += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
    return count;
  }

  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  // One entry for each link click in order of arrival, so a test also sees a click that was
  // reported twice.
  std::vector<WPARAM> clicks;
};

TEST_F(LinkFixture, AStaticWithoutTheNotifyStyleReportsClicksAfterItsFirstPaint)
{
  auto* link = new CLinkBtn;
  ASSERT_TRUE(link->SubclassDlgItem(kLinkId, panel));
  EXPECT_EQ(panel->FindWindow(kLinkId), link) << "the layout's static made way for the link";
  EXPECT_EQ(link->GetRect(), wxRect(10, 20, 160, 20));
  EXPECT_EQ(link->GetLabel(), "Choose a template");
  EXPECT_EQ(link->GetStaticStyle() & static_style::kNotify, 0u);

  // The order matters: this click must come before the first Paint, because Render is what sets
  // the notify bit.
  Click(*link);
  EXPECT_TRUE(clicks.empty()) << "before its first paint the static reports no click";
  Paint(*link);
  EXPECT_NE(link->GetStaticStyle() & static_style::kNotify, 0u);
  Click(*link);
  // The braces make a list with the single element 4248, not a vector of that length. The single
  // entry also shows that the click made before the paint was not kept and sent later.
  EXPECT_EQ(clicks, std::vector<WPARAM>{kLinkId}) << "1749 posted with the control id";
}

TEST_F(LinkFixture, TheUnderlineFollowsTheMouseOrStaysWhenAskedAndTheTextIsBlueInBothStates)
{
  struct Case {
    const char* name;
    bool mouseOver;
    int always;
    bool underlined;
  };
  const Case cases[] = {
      {"mouse away", false, 0, false},
      {"mouse over", true, 0, true},
      {"always underlined, mouse away", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* link = new CLinkBtn;
    ASSERT_TRUE(link->Create(panel, wxID_ANY, "Link", wxPoint(0, 0), wxSize(80, 20)));
    link->SetAlwaysUnderlined(c.always);
    if (c.mouseOver)
      Mouse(*link, wxEVT_MOTION);
    wxBitmap bitmap(80, 20);
    wxMemoryDC dc(bitmap);
    const std::optional<wxBrush> brush = link->OnCtlColor(dc);
    // OnCtlColor puts the font and the text colour into the DC and returns the background brush;
    // an empty result would mean that the default drawing applies.
    ASSERT_TRUE(brush.has_value());
    EXPECT_EQ(brush->GetStyle(), wxBRUSHSTYLE_TRANSPARENT) << "the hollow brush without one of the owner's";
    EXPECT_EQ(dc.GetFont().GetUnderlined(), c.underlined);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(0, 0, 255));
    dc.SelectObject(wxNullBitmap);
    EXPECT_GT(CountColour(Paint(*link), 0, 0, 255), 0) << "the text is drawn blue";
    // Each case makes its own link, so no hover or underline setting is carried over to the next
    // one.
    link->Destroy();
  }
}

TEST_F(LinkFixture, LeavingRemovesTheUnderlineAndTheHandCursorShowsOverTheLink)
{
  auto* link = new CLinkBtn;
  ASSERT_TRUE(link->Create(panel, wxID_ANY, "Link", wxPoint(0, 0), wxSize(80, 20)));
  // IsSameAs compares the shared data behind the two cursors, so a different cursor with the same
  // look would fail.
  EXPECT_TRUE(link->GetCursor().IsSameAs(CLinkBtn::HandCursor()));
  Mouse(*link, wxEVT_ENTER_WINDOW);
  EXPECT_TRUE(link->IsHover());
  Mouse(*link, wxEVT_LEAVE_WINDOW);
  EXPECT_FALSE(link->IsHover());
  wxBitmap bitmap(80, 20);
  wxMemoryDC dc(bitmap);
  ASSERT_TRUE(link->OnCtlColor(dc).has_value());
  EXPECT_FALSE(dc.GetFont().GetUnderlined());
  EXPECT_EQ(dc.GetTextForeground(), wxColour(0, 0, 255));
}

TEST_F(LinkFixture, AnOwnersBrushIsTheBackgroundTheTextIsDrawnOver)
{
  auto* link = new CLinkBtn;
  ASSERT_TRUE(link->Create(panel, wxID_ANY, "", wxPoint(0, 0), wxSize(40, 16)));
  link->SetBackgroundBrush(wxBrush(wxColour(0, 200, 0)));
  const wxImage painted = Paint(*link);
  // With an empty label no text covers the brush, so all 40 * 16 = 640 pixels must have its
  // colour.
  EXPECT_EQ(CountColour(painted, 0, 200, 0), 40 * 16);
}

TEST_F(LinkFixture, APictureStaticKeepsTheDefaultDrawingWithoutUnderline)
{
  const int pictureId = 4250;
  wxBitmap picture(8, 8);
  new wxStaticBitmap(panel, pictureId, picture, wxPoint(0, 50), wxSize(60, 20));
  auto* link = new CLinkBtn;
  ASSERT_TRUE(link->SubclassDlgItem(pictureId, panel));
  // The link takes over the kind of the static it replaces; the mask leaves just the type bits of
  // the style for the comparison.
  EXPECT_EQ(link->GetStaticStyle() & static_style::kTypeMask, static_style::kBitmap);
  link->SetLabel("Picture");
  // The mouse is put over the link first, so the missing underline below comes from the picture
  // type and not from a missing hover.
  Mouse(*link, wxEVT_MOTION);
  wxBitmap bitmap(60, 20);
  wxMemoryDC dc(bitmap);
  // The DC starts with the link's own font, so the underline check below shows whether OnCtlColor
  // changed it.
  dc.SetFont(link->GetFont());
  EXPECT_FALSE(link->OnCtlColor(dc).has_value()) << "no brush: the default colours";
  EXPECT_FALSE(dc.GetFont().GetUnderlined());
  dc.SelectObject(wxNullBitmap);
  EXPECT_EQ(CountColour(Paint(*link), 0, 0, 255), 0) << "nothing is drawn in the link colour";
  Paint(*link);
  // The paints above have given the picture static its notify bit, without which this click would
  // go unreported.
  Click(*link);
  EXPECT_EQ(clicks, std::vector<WPARAM>{static_cast<WPARAM>(pictureId)}) << "a picture static still reports clicks";
}

}  // namespace
