/*
 * Drives a BackstageListBox in a real frame with hand-made mouse events and by drawing single
 * entries into bitmaps. The fixture fills the list with three entries of known height, so a y
 * position in an event decides which entry is hit. The tests then read back the selection, the hot
 * mark, the notification count or the pixels. Events are processed synchronously, so results can
 * be checked right after each one.
 */
#include "ui/backstage/BackstageListBox.h"

#include "tests/support/WxResourceEnvironment.h"
#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/tests/BackstageTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

namespace backstage_test {
namespace {

// The variable exists only so that its initializer registers the environment before main runs the
// tests. Googletest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A list of a large entry, a separator and a small entry (55 + 13 + 26 = 94 pixels) in a frame.
class BackstageListBoxTest : public ::testing::Test {
protected:
  BackstageListBoxTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "backstage", wxDefaultPosition, wxSize(400, 400)))
  {
    m_list = new BackstageListBox(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
    // Each -1 appends, so the entries cover the rows 0 to 54, 55 to 67 and 68 to 93. The y values
    // in the mouse tests rely on this order.
    m_list->AddItem(BackstageListBoxItemLarge(145, "large", nullptr, 0), -1);
    m_list->AddItem(BackstageListBoxItemSeparator(), -1);
    m_list->AddItem(BackstageListBoxItemSmall(145, "small", nullptr, 0), -1);
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ++m_notifications; });
  }
  ~BackstageListBoxTest() override
  {
    // Destroy only queues a top-level window for deletion. Idle processing carries it out, so no
    // frame is left over for the next test.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }

  void Mouse(wxEventType type, int y)
  {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(20, y));
    event.SetEventObject(m_list);
    m_list->ProcessWindowEvent(event);
  }
  // Gives the first hot entry, or -1 when none is marked.
  int HotEntry() const
  {
    for (int i = 0; i < m_list->Count(); ++i)
      if (m_list->GetItem(i)->IsHot())
        return i;
    return -1;
  }

  wxFrame* m_frame;
  BackstageListBox* m_list;
  int m_notifications = 0;
};

TEST_F(BackstageListBoxTest, EntriesAreAsHighAsTheirItems)
{
  EXPECT_EQ(m_list->GetItemCount(), 3u);
  EXPECT_EQ(m_list->GetItemRect(0).height, 55);
  EXPECT_EQ(m_list->GetItemRect(1).height, 13);
  EXPECT_EQ(m_list->GetItemRect(2).height, 26);
}

TEST_F(BackstageListBoxTest, AClickOnAnEntrySelectsItAndBelowTheLastChangesNothing)
{
  // 80 lies in the small entry's rows 68 to 93, so entry 2 is hit. 150 further down is past the 94
  // pixels in use, though still inside the 300-pixel list.
  Mouse(wxEVT_LEFT_DOWN, 80);
  EXPECT_EQ(m_list->GetSelection(), 2);
  EXPECT_EQ(m_list->GetSelectedItem(), m_list->GetItem(2));
  EXPECT_EQ(m_notifications, 1);
  Mouse(wxEVT_LEFT_DOWN, 150);
  EXPECT_EQ(m_list->GetSelection(), 2) << "no entry there";
  EXPECT_EQ(m_notifications, 1) << "and no notification";
}

TEST_F(BackstageListBoxTest, TheMouseMarksTheEntryUnderItButNeverASeparator)
{
  Mouse(wxEVT_MOTION, 10);
  EXPECT_EQ(HotEntry(), 0);
  // 60 falls in the separator's rows 55 to 67. The mark stays on entry 0 instead of being cleared.
  Mouse(wxEVT_MOTION, 60);
  EXPECT_EQ(HotEntry(), 0) << "over the separator nothing changes";
  Mouse(wxEVT_MOTION, 80);
  EXPECT_EQ(HotEntry(), 2);
  Mouse(wxEVT_LEAVE_WINDOW, 500);
  EXPECT_EQ(HotEntry(), -1) << "leaving the list clears the mark";
}

TEST_F(BackstageListBoxTest, ASelectedSeparatorIsDrawnWhite)
{
  m_list->SetSelection(1);
  CBitmap picture(300, 13, 32);
  CDC dc = CDC::ForBitmap(picture);
  m_list->DrawEntry(dc, RECT{0, 0, 300, 13}, 1);
  // Row 2 shows the background and row 6, the middle of the 13 rows, shows the separator's line.
  EXPECT_EQ(picture.GetPixel(5, 2), kBackstageWhite);
  EXPECT_EQ(picture.GetPixel(5, 6), 0xE1E1E1u);
  m_list->SetSelection(0);
  CBitmap large(300, 55, 32);
  CDC largeDc = CDC::ForBitmap(large);
  m_list->DrawEntry(largeDc, RECT{0, 0, 300, 55}, 0);
  EXPECT_EQ(large.GetPixel(2, 2), 0xF2D5C2u) << "a selected entry is drawn selected";
}

TEST_F(BackstageListBoxTest, DeletingAllEmptiesTheListAndFreesTheTargets)
{
  // The counter is static and shared between tests, so it has to start from zero here.
  CountingTarget::s_alive = 0;
  m_list->AddItem(BackstageListBoxItemSmall(145, "t", new CountingTarget, 0), 0);
  m_list->AddItem(BackstageListBoxItemSmall(145, "t", new CountingTarget, 0), -1);
  EXPECT_EQ(CountingTarget::s_alive, 2);
  EXPECT_EQ(m_list->DeleteAllItems(), 0);
  EXPECT_EQ(m_list->Count(), 0);
  EXPECT_EQ(m_list->GetItemCount(), 0u);
  EXPECT_EQ(CountingTarget::s_alive, 0);
}

TEST_F(BackstageListBoxTest, AnEmptyListShowsItsHintGreyCentredAndWrapped)
{
  // The fixture has filled the list, and the hint needs both an empty list and a hint text.
  m_list->DeleteAllItems();
  EXPECT_FALSE(m_list->ShowsEmptyHint()) << "no hint text: plain painting";
  m_list->SetEmptyText("There is nothing to export from the document that is open now.");
  m_list->SetTextMeasurer(FixedMetrics());
  EXPECT_TRUE(m_list->ShowsEmptyHint());

  constexpr int kWidthPx = 120;
  constexpr int kHeightPx = 200;
  CBitmap picture(kWidthPx, kHeightPx, 32);
  CDC dc = CDC::ForBitmap(picture);
  dc.SetTextMeasurer(FixedMetrics());
  // Black underneath proves that the white corners come from DrawEmptyHint itself.
  dc.FillSolidRect(RECT{0, 0, kWidthPx, kHeightPx}, 0x000000);
  m_list->DrawEmptyHint(dc, RECT{0, 0, kWidthPx, kHeightPx});
  EXPECT_EQ(picture.GetPixel(0, 0), kBackstageWhite) << "on white";
  EXPECT_EQ(picture.GetPixel(kWidthPx - 1, kHeightPx - 1), kBackstageWhite);
  // The text is wider than the list, so it wraps onto several lines: ink on more rows than one line
  // of the 14-pixel font takes.
  int first = kHeightPx;
  // With no ink at all the difference below would be -1 - 200 = -201, so a blank picture fails
  // too.
  int last = -1;
  for (int y = 0; y < kHeightPx; ++y)
    if (HasInk(picture, RECT{0, y, kWidthPx, y + 1}, kBackstageWhite)) {
      first = std::min(first, y);
      last = y;
    }
  EXPECT_GT(last - first, 20);
  // The drawing leaves its text colour and font in the device context, which is where they are
  // read.
  EXPECT_EQ(dc.GetTextColor(), 0x7F7F7Fu);
  EXPECT_EQ(dc.GetCurrentFont().GetLogFont().lfHeight, 14);
}

}  // namespace
}  // namespace backstage_test
