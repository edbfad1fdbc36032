/*
 * Checks the button that paints itself: the two free functions that work out its hover colour and
 * the places of caption and icon, then its mouse handling, its push-like state and its looks. The
 * fixture puts one button of 80 by 24 pixels on a hidden frame, feeds it made-up mouse events and
 * records the command events that reach the frame. Looks are checked by rendering into a bitmap of
 * the button's size and reading single pixels, so the frame is never shown.
 */
#include "ui/controls/OwnerDrawnButton.h"

#include "tests/support/WxResourceEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/tglbtn.h>

namespace owner_drawn_button_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using Place = OwnerDrawnButton::IconPlace;

TEST(RaisedHoverColourTest, RaisesEveryChannelByTheSameBoundedAmount)
{
  // The raise is 30, or less if the brightest channel has less room. For (240, 200, 10) the room
  // is 255 - 240 = 15, so every channel rises by 15 to (255, 215, 25). One amount for all channels
  // keeps the differences between them, and with them the tint.
  struct Case {
    const char* name;
    wxColour face;
    wxColour hover;
  } const cases[] = {
      {"dark face, the full raise", wxColour(100, 120, 140), wxColour(130, 150, 170)},
      {"one channel near the top bounds it", wxColour(240, 200, 10), wxColour(255, 215, 25)},
      {"white stays white", wxColour(255, 255, 255), wxColour(255, 255, 255)},
      {"the usual face", wxColour(240, 240, 240), wxColour(255, 255, 255)},
      {"black", wxColour(0, 0, 0), wxColour(30, 30, 30)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RaisedHoverColour(c.face), c.hover) << c.name;
}

TEST(PlaceCaptionAndIconTest, CentresTheGroupAndKeepsTheGap)
{
  // The offset of this rectangle is part of each expected place. With the icon right, the caption
  // starts at 10 + 25 = 35 and the icon at 35 + 30 + 4 = 69. Across the other axis each part is
  // centred by itself: the caption at 20 + (40 - 10) / 2 = 35, the icon at 20 + (40 - 16) / 2 =
  // 32.
  const wxRect content(10, 20, 100, 40);
  struct Case {
    const char* name;
    wxSize caption;
    wxSize icon;
    Place place;
    wxRect captionRect;
    wxRect iconRect;
  } const cases[] = {
      // Group 30 + 4 + 16 = 50 wide, so it starts 25 pixels in.
      {"icon right", {30, 10}, {16, 16}, Place::kRightOfCaption, {35, 35, 30, 10}, {69, 32, 16, 16}},
      {"icon left", {30, 10}, {16, 16}, Place::kLeftOfCaption, {55, 35, 30, 10}, {35, 32, 16, 16}},
      // Group 16 + 4 + 10 = 30 high, so it starts 5 pixels down.
      {"icon above", {30, 10}, {16, 16}, Place::kAboveCaption, {45, 45, 30, 10}, {52, 25, 16, 16}},
      {"no icon, no gap", {30, 10}, {0, 0}, Place::kRightOfCaption, {45, 35, 30, 10}, {75, 40, 0, 0}},
      {"no caption, no gap", {0, 0}, {16, 16}, Place::kRightOfCaption, {52, 40, 0, 0}, {52, 32, 16, 16}},
  };
  // The last argument is the gap. It counts only when both caption and icon have a size: a lone
  // caption starts at 10 + (100 - 30) / 2 = 45.
  for (const Case& c : cases) {
    const CaptionIconPlacement placement = PlaceCaptionAndIcon(content, c.caption, c.icon, c.place, 4);
    EXPECT_EQ(placement.caption, c.captionRect) << c.name;
    EXPECT_EQ(placement.icon, c.iconRect) << c.name;
  }
}

// A frame holding one button; the events it sends are recorded.
class OwnerDrawnButtonTest : public ::testing::Test {
protected:
  OwnerDrawnButtonTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "button"))
  {
    m_button = new OwnerDrawnButton(m_frame, 4711, "&Apply", wxPoint(0, 0), wxSize(80, 24));
    // The handlers sit on the frame because command events travel up from a control to its
    // parents.
    m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { m_events.push_back({"button", e.GetId(), e.GetInt()}); });
    m_frame->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& e) {
      m_events.push_back({"toggle", e.GetId(), e.GetInt()});
    });
  }
  ~OwnerDrawnButtonTest() override { m_frame->Destroy(); }

  // Hands the event straight to the button, which handles it before this returns. The position is
  // in the button's own coordinates, so x = 200 lies outside its 80 pixels.
  void Mouse(wxEventType type, int x, int y)
  {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(m_button);
    m_button->ProcessWindowEvent(event);
  }

  // Paints the button in its present state into a fresh picture. The inner block ends the context,
  // which frees the bitmap before it is converted.
  wxImage Rendered()
  {
    wxBitmap target(80, 24, 24);
    {
      wxMemoryDC dc(target);
      m_button->Render(dc);
    }
    return target.ConvertToImage();
  }

  struct Sent {
    std::string kind;
    int id;
    // The event's integer: the new state for a toggle, and 0 for an ordinary click.
    int checked;
    bool operator==(const Sent&) const = default;
  };

  wxFrame* m_frame;
  OwnerDrawnButton* m_button;
  std::vector<Sent> m_events;
};

TEST_F(OwnerDrawnButtonTest, AReleaseOverTheButtonClicksItOnce)
{
  Mouse(wxEVT_LEFT_DOWN, 5, 5);
  Mouse(wxEVT_LEFT_UP, 6, 6);
  EXPECT_EQ(m_events, (std::vector<Sent>{{"button", 4711, 0}}));
}

TEST_F(OwnerDrawnButtonTest, AReleaseAwayFromTheButtonAbandonsThePress)
{
  Mouse(wxEVT_LEFT_DOWN, 5, 5);
  Mouse(wxEVT_LEFT_UP, 200, 6);
  // The release outside has already ended the press, so a second release over the button must not
  // click.
  Mouse(wxEVT_LEFT_UP, 6, 6);
  EXPECT_TRUE(m_events.empty());
}

TEST_F(OwnerDrawnButtonTest, ADisabledButtonIgnoresTheMouse)
{
  m_button->Disable();
  Mouse(wxEVT_LEFT_DOWN, 5, 5);
  Mouse(wxEVT_LEFT_UP, 6, 6);
  EXPECT_TRUE(m_events.empty());
}

TEST_F(OwnerDrawnButtonTest, APushLikeButtonFlipsAndReportsItsState)
{
  m_button->SetPushLike(true);
  m_button->Click();
  EXPECT_TRUE(m_button->IsChecked());
  m_button->Click();
  EXPECT_FALSE(m_button->IsChecked());
  // A push-like button sends a toggle event with its new state in place of the button event.
  EXPECT_EQ(m_events, (std::vector<Sent>{{"toggle", 4711, 1}, {"toggle", 4711, 0}}));
  m_button->SetPushLike(false);
  m_button->SetChecked(true);
  EXPECT_FALSE(m_button->IsChecked()) << "only a push-like button can be checked";
}

TEST_F(OwnerDrawnButtonTest, TheMouseOverBackgroundShowsBetweenEnterAndLeave)
{
  // Without a caption the pixel in the middle, (40, 12), shows the background alone.
  m_button->SetLabel("");
  m_button->SetHoverColour(wxColour(10, 200, 30));
  Mouse(wxEVT_ENTER_WINDOW, 5, 5);
  EXPECT_TRUE(m_button->IsHot());
  wxImage image = Rendered();
  EXPECT_EQ(wxColour(image.GetRed(40, 12), image.GetGreen(40, 12), image.GetBlue(40, 12)), wxColour(10, 200, 30));
  Mouse(wxEVT_LEAVE_WINDOW, 100, 5);
  EXPECT_FALSE(m_button->IsHot());
  image = Rendered();
  EXPECT_NE(wxColour(image.GetRed(40, 12), image.GetGreen(40, 12), image.GetBlue(40, 12)), wxColour(10, 200, 30));
}

TEST_F(OwnerDrawnButtonTest, ThePlainLookPaintsItsBackgroundColourAndTheCaption)
{
  m_button->SetLook(OwnerDrawnButton::Look::kPlain);
  m_button->SetBackgroundColour(wxColour(0, 0, 255));
  m_button->SetForegroundColour(*wxWHITE);
  m_button->SetLabel("WWWW");
  const wxImage image = Rendered();
  EXPECT_EQ(image.GetBlue(3, 3), 255);
  EXPECT_EQ(image.GetRed(3, 3), 0) << "the face, away from the caption";
  // Counts the bright pixels in the middle of the button. The face is pure blue with red 0, so a
  // high red can only come from the white caption, and the limit of 200 lets softened glyph edges
  // count too.
  int white = 0;
  for (int x = 20; x < 60; ++x)
    for (int y = 4; y < 20; ++y)
      white += image.GetRed(x, y) > 200 && image.GetBlue(x, y) > 200 ? 1 : 0;
  EXPECT_GT(white, 10) << "the caption in the middle";
}

// The colour of one pixel of the picture.
wxColour PixelAt(const wxImage& image, int x, int y)
{
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The darkest pixel of the caption's area: its ink.
wxColour CaptionInk(const wxImage& image)
{
  // Smoothed glyph edges are lighter than the ink itself, so the darkest pixel is the best reading
  // of the text colour. The area leaves out the button's frame, which could otherwise win.
  wxColour darkest(255, 255, 255);
  for (int x = 10; x < 70; ++x)
    for (int y = 4; y < 20; ++y)
      if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) <
          darkest.Red() + darkest.Green() + darkest.Blue())
        darkest = PixelAt(image, x, y);
  return darkest;
}

TEST_F(OwnerDrawnButtonTest, TheFlatLookLightsUnderTheMouseAndGreysItsDisabledCaption)
{
  m_button->SetLook(OwnerDrawnButton::Look::kFlat);
  m_button->SetLabel("&Next Page");
  const struct {
    const char* name;
    bool hot;
    bool enabled;
    wxColour face;
    wxColour frame;
    wxColour ink;
  } cases[] = {
      {"normal", false, true, wxColour(255, 255, 255), wxColour(225, 225, 225), wxColour(0, 0, 0)},
      {"hot", true, true, wxColour(209, 232, 255), wxColour(102, 167, 232), wxColour(0, 0, 0)},
      {"disabled", false, false, wxColour(255, 255, 255), wxColour(225, 225, 225), wxColour(127, 127, 127)},
  };
  for (const auto& c : cases) {
    m_button->Enable(c.enabled);
    // Every case sends its own enter or leave event, so none depends on the hover state left by
    // the one before. The leave is at x = 100, outside the button.
    Mouse(c.hot ? wxEVT_ENTER_WINDOW : wxEVT_LEAVE_WINDOW, c.hot ? 5 : 100, 5);
    EXPECT_EQ(m_button->IsHot(), c.hot) << c.name;
    const wxImage image = Rendered();
    EXPECT_EQ(PixelAt(image, 2, 2), c.face) << c.name;
    EXPECT_EQ(PixelAt(image, 0, 0), c.frame) << c.name;
    EXPECT_EQ(PixelAt(image, 79, 23), c.frame) << c.name;
    EXPECT_EQ(PixelAt(image, 1, 1), c.face) << c.name << ": the frame is one pixel wide";
    EXPECT_EQ(PixelAt(image, 40, 0), c.frame) << c.name;
    EXPECT_EQ(CaptionInk(image), c.ink) << c.name;
  }
}

TEST_F(OwnerDrawnButtonTest, TheFlatLookHidesTheMnemonicAndCentresTheCaptionOnOneLine)
{
  m_button->SetLook(OwnerDrawnButton::Look::kFlat);
  // In a label a single ampersand marks the mnemonic and a doubled one stands for the character
  // itself.
  m_button->SetLabel("&&");
  const wxImage ampersand = Rendered();
  m_button->SetLabel("&W");
  const wxImage mnemonic = Rendered();
  m_button->SetLabel("W");
  const wxImage plain = Rendered();
  EXPECT_TRUE(mnemonic.IsOk() && plain.IsOk());
  // Compares every byte, 80 * 24 pixels of three channels, so even a one-pixel underline would
  // show.
  EXPECT_EQ(std::vector<unsigned char>(mnemonic.GetData(), mnemonic.GetData() + 80 * 24 * 3),
            std::vector<unsigned char>(plain.GetData(), plain.GetData() + 80 * 24 * 3))
      << "no underline under the mnemonic";
  // The ink's extent: centred both ways within a pixel or two.
  int left = 80, right = -1, top = 24, bottom = -1;
  // Skips the outermost pixels, which belong to the frame.
  for (int x = 1; x < 79; ++x)
    for (int y = 1; y < 23; ++y)
      if (plain.GetRed(x, y) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // The right edge stays at -1 when no dark pixel was found, which would make the checks below
  // meaningless.
  ASSERT_GE(right, left);
  // Columns run from 0 to 79, so a perfectly centred extent has left + right = 79, and a
  // difference of 3 means 1.5 pixels off centre. The rows work alike with 23, with more play
  // because a glyph need not fill its line height.
  EXPECT_LE(std::abs((left + right) - 79), 3);
  EXPECT_LE(std::abs((top + bottom) - 23), 5);
  EXPECT_NE(std::vector<unsigned char>(ampersand.GetData(), ampersand.GetData() + 80 * 24 * 3),
            std::vector<unsigned char>(plain.GetData(), plain.GetData() + 80 * 24 * 3))
      << "a doubled ampersand shows one";
}

}  // namespace owner_drawn_button_test
