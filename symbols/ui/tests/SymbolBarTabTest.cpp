/*
 * Checks the tab strip by its pixels and rectangles: tests add buttons, lay the strip out at a
 * chosen width, paint it into a bitmap and read single colours or search areas for dark text. The
 * layout must be renewed after adding buttons and before painting, and the colour checks see only
 * the last paint. The click test instead sends a mouse event and looks at the active button, the
 * pages and the new layout.
 */
#include "symbols/ui/CSymbolBarTab.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace symbol_bar_tab_test {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr int kTabHeight = 24;

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// Stands in the namespace of Rgb so that GoogleTest finds it and a failed comparison prints the
// colour.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
  return out << "RGB(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kWhite{255, 255, 255};
const Rgb kActiveFill{133, 178, 239};
const Rgb kActiveFrame{44, 128, 243};
const Rgb kHotFill{213, 225, 242};
const Rgb kHotFrame{102, 167, 232};
const Rgb kRed{255, 0, 0};

// A strip of kWidth x kHeight on a frame that is never shown, a 16 x 16 red picture as image 0, and
// its paint caught in a bitmap.
class SymbolBarTabTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // Windows can't be made without a running wx, so this comes before the first fixture is
    // constructed.
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  SymbolBarTabTest()
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "tabs");
    m_tabs = new CSymbolBarTab(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(kWidth, kHeight));
    m_tabs->SetTabHeight(kTabHeight);
    wxImage red(16, 16);
    red.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 0);
    m_images.Add(wxBitmap(red));
    m_tabs->SetImageList(&m_images, wxSize(16, 16));
  }
  ~SymbolBarTabTest() override
  {
    // Destroy only schedules the deletion of a top-level window; the events dispatched next carry
    // it out. This happens before m_images goes, to which the strip was given a pointer.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  void Resize(int width)
  {
    m_tabs->SetSize(width, kHeight);
    // Called directly, so that the rectangles don't depend on a size event reaching a frame that
    // is never shown.
    m_tabs->RecalcLayout();
  }
  void Paint()
  {
    const wxSize size = m_tabs->GetClientSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
      wxMemoryDC dc(bitmap);
      // Black makes unpainted places show: they fail the colour checks and count as text in
      // HasText.
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      m_tabs->PaintStrip(dc);
    }
    m_painted = bitmap.ConvertToImage();
  }
  Rgb At(int x, int y) const { return {m_painted.GetRed(x, y), m_painted.GetGreen(x, y), m_painted.GetBlue(x, y)}; }
  // Whether a dark (text) pixel lies in the columns [left, right) of the rows [top, bottom).
  bool HasText(int left, int right, int top, int bottom) const
  {
    // All three channels must be below 100, which leaves out the fills, frames and red picture:
    // the active frame (44, 128, 243) fails on green and blue.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (const Rgb c = At(x, y); c.r < 100 && c.g < 100 && c.b < 100)
          return true;
    return false;
  }

  wxFrame* m_frame = nullptr;
  CSymbolBarTab* m_tabs = nullptr;
  wxImageList m_images{16, 16};
  wxImage m_painted;
};

TEST_F(SymbolBarTabTest, ActiveHotAndOtherButtonsTakeTheirColours)
{
  m_tabs->AddTab(nullptr, "Streets", 0);
  m_tabs->AddTab(nullptr, "Symbols", -1);
  m_tabs->AddTab(nullptr, "Labels", -1);
  Resize(kWidth);
  m_tabs->SetHotTab(1);
  Paint();
  // The active first button at the top, the other two stacked at the bottom.
  ASSERT_EQ(m_tabs->GetTabRect(0), wxRect(0, 0, kWidth, kTabHeight));
  // The bottom stack fills upwards from the lower edge: 100 - 2 * 24 = 52 for the second button
  // and 100 - 24 = 76 for the third.
  ASSERT_EQ(m_tabs->GetTabRect(1), wxRect(0, kHeight - 2 * kTabHeight, kWidth, kTabHeight));
  ASSERT_EQ(m_tabs->GetTabRect(2), wxRect(0, kHeight - kTabHeight, kWidth, kTabHeight));
  struct Case {
    const char* name;
    int tab;
    Rgb fill;
    Rgb frame;
  };
  const Case cases[] = {
      {"active", 0, kActiveFill, kActiveFrame},
      {"hot", 1, kHotFill, kHotFrame},
      {"other", 2, kWhite, kWhite},
  };
  for (const Case& c : cases) {
    const wxRect rect = m_tabs->GetTabRect(c.tab);
    // Three pixels in from the top right corner, at x = 196 in a 200 wide button, the point is
    // inside the frame and far from the left-aligned label.
    EXPECT_EQ(At(rect.GetRight() - 3, rect.GetTop() + 3), c.fill) << c.name;
    EXPECT_EQ(At(rect.GetLeft(), rect.GetTop()), c.frame) << c.name << " frame, top left";
    EXPECT_EQ(At(rect.GetRight(), rect.GetBottom()), c.frame) << c.name << " frame, bottom right";
  }
  // Row 50 lies between the top button, which ends at row 23, and the stack that starts at row 52.
  EXPECT_EQ(At(kWidth / 2, kHeight / 2), kWhite) << "the client between the buttons";
}

TEST_F(SymbolBarTabTest, PictureSitsAtTheLeftCentredAndTheLabelFollowsIt)
{
  m_tabs->AddTab(nullptr, "Streets and more", 0);
  m_tabs->AddTab(nullptr, "Symbols", -1);
  Resize(kWidth);
  Paint();
  // The picture: 16 x 16 from x = 4, from y = (24 - 16) / 2 = 4.
  EXPECT_EQ(At(4, 4), kRed);
  // The last picture pixel is 4 + 16 - 1 = 19 both ways; the next two checks probe just left of
  // the picture and just below it.
  EXPECT_EQ(At(19, 19), kRed);
  EXPECT_NE(At(3, 12), kRed);
  EXPECT_NE(At(12, 20), kRed);
  // The label: from x = 16 + 6 on, on the button's row only.
  EXPECT_FALSE(HasText(1, 22, 1, kTabHeight - 1)) << "nothing dark left of the label";
  EXPECT_TRUE(HasText(22, 120, 1, kTabHeight - 1));
  // The second button has no picture: its label starts at 6.
  const wxRect second = m_tabs->GetTabRect(1);
  EXPECT_TRUE(HasText(6, 40, second.GetTop() + 1, second.GetBottom()));
  EXPECT_FALSE(HasText(1, 6, second.GetTop() + 1, second.GetBottom()));
}

TEST_F(SymbolBarTabTest, NarrowButtonLeavesThePictureOut)
{
  m_tabs->AddTab(nullptr, "Streets", 0);
  m_tabs->AddTab(nullptr, "Symbols", -1);
  // A 16 pixel picture starting at x = 4 needs 20 columns, one more than there are here.
  Resize(19);
  Paint();
  for (int y = 0; y < kTabHeight; ++y)
    for (int x = 0; x < 19; ++x)
      ASSERT_NE(At(x, y), kRed) << x << "," << y;
}

TEST_F(SymbolBarTabTest, LabelFollowsTheTextAlignment)
{
  m_tabs->AddTab(nullptr, "Ab", -1);
  m_tabs->AddTab(nullptr, "Cd", -1);
  Resize(kWidth);
  struct Case {
    const char* name;
    CSymbolBarTab::TextAlign align;
    bool left;
    bool middle;
    bool right;
  };
  const Case cases[] = {
      {"left", CSymbolBarTab::TextAlign::kLeft, true, false, false},
      {"centre", CSymbolBarTab::TextAlign::kCenter, false, true, false},
      {"right", CSymbolBarTab::TextAlign::kRight, false, false, true},
  };
  // The three search areas don't overlap, and each case looks in all of them, so a label in the
  // wrong place fails twice: missing where it belongs and found elsewhere.
  for (const Case& c : cases) {
    m_tabs->SetTextAlign(c.align);
    Paint();
    EXPECT_EQ(HasText(6, 60, 1, kTabHeight - 1), c.left) << c.name;
    EXPECT_EQ(HasText(90, 120, 1, kTabHeight - 1), c.middle) << c.name;
    EXPECT_EQ(HasText(150, kWidth - 1, 1, kTabHeight - 1), c.right) << c.name;
  }
}

TEST_F(SymbolBarTabTest, LongLabelStaysOnOneLineInsideItsButton)
{
  m_tabs->AddTab(nullptr, std::string(80, 'W') + " and a second line\nnever shown", -1);
  m_tabs->AddTab(nullptr, "Symbols", -1);
  Resize(kWidth);
  Paint();
  EXPECT_TRUE(HasText(6, kWidth - 1, 1, kTabHeight - 1));
  // Rows 24 to 51 are where a wrapped or second line would show.
  EXPECT_FALSE(HasText(0, kWidth, kTabHeight, kHeight - 2 * kTabHeight)) << "nothing below the button";
}

TEST_F(SymbolBarTabTest, SingleButtonHiddenPaintsAWhiteStripOnly)
{
  m_tabs->AddTab(nullptr, "Streets", 0);
  Resize(kWidth);
  Paint();
  // ASSERT stops at the first wrong pixel instead of reporting up to 20000 of them.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
  // No new Resize before the next paint: the setting alone must bring the button back.
  m_tabs->SetHideSingleTab(false);
  Paint();
  EXPECT_EQ(At(kWidth - 3, 3), kActiveFill) << "shown when single buttons are not hidden";
}

TEST_F(SymbolBarTabTest, ClickActivatesAButtonAndShowsItsPage)
{
  auto* first = new wxWindow(m_tabs, wxID_ANY);
  auto* second = new wxWindow(m_tabs, wxID_ANY);
  m_tabs->AddTab(first, "Streets", 0);
  m_tabs->AddTab(second, "Symbols", -1);
  Resize(kWidth);
  // Starts at -1 so that a missing event can't pass for the choice of button 0.
  int chosen = -1;
  m_tabs->Bind(wxEVT_CHOICE, [&chosen](wxCommandEvent& event) { chosen = event.GetInt(); });
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  // Row 95 falls in the second button, which covers rows 76 to 99 while the first is active.
  click.SetPosition(wxPoint(50, kHeight - 5));
  m_tabs->ProcessWindowEvent(click);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(m_tabs->GetActiveTab(), 1);
  EXPECT_FALSE(first->IsShown());
  EXPECT_TRUE(second->IsShown());
  EXPECT_EQ(m_tabs->GetTabRect(1), wxRect(0, kTabHeight, kWidth, kTabHeight)) << "now stacked at the top";
  // The page takes what the two stacked buttons leave: from row 48 on, 100 - 48 = 52 high.
  EXPECT_EQ(second->GetRect(), wxRect(0, 2 * kTabHeight, kWidth, kHeight - 2 * kTabHeight));
}

}  // namespace
}  // namespace symbol_bar_tab_test
