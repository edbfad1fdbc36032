// The colour static: its defaults, the picture behind showing through without a background colour,
// the button-face erase and the background box with one, the indent of a quarter of the height and the
// vertically centred line, and the self-delete flag.
#include "core/ui/CColorStatic.h"

#include "tests/support/DispatchUntil.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/weakref.h>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 40;

class ColorStaticFixture : public ::testing::Test {
protected:
  // ASSERT_TRUE returns from its function and so cannot stand in a constructor; a failed start is
  // recorded here and the construction goes on.
  ColorStaticFixture()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    frame = new wxFrame(nullptr, wxID_ANY, "colours", wxDefaultPosition, wxSize(300, 200));
    label = new CColorStatic;
    EXPECT_TRUE(label->Create(frame, 4248, "", wxPoint(0, 0), wxSize(kWidth, kHeight)));
  }
  ~ColorStaticFixture() override
  {
    // Destroying a frame only queues its deletion, so the events are dispatched here to let it
    // happen before the next test starts.
    frame->Destroy();
    DispatchPendingEvents();
  }

  // A picture of green and black stripes, then the static's erase and paint over it.
  wxImage PaintOverStripes()
  {
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int x = 0; x < kWidth; x += 2) {
      // Stripes are two pixels wide: x = 0 gives 0 % 4 == 0 and green, x = 2 gives black, x = 4
      // green again.
      dc.SetBrush(wxBrush(x % 4 == 0 ? wxColour(0, 128, 0) : *wxBLACK));
      dc.DrawRectangle(x, 0, 2, kHeight);
    }
    // The erase comes before the paint, as for a window on screen; its answer is kept in the
    // fixture so that a test can check it beside the picture.
    erased = label->EraseInto(dc);
    label->Render(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  }
  static wxString ColourAt(const wxImage& image, int x, int y)
  {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)).GetAsString();
  }
  static bool IsRed(const wxImage& image, int x, int y)
  {
    // The bounds are loose so that blended glyph edges count too: on white, a pixel of (255, 90,
    // 90) is red and one of (255, 120, 120) is not.
    return image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
  }

  wxFrame* frame = nullptr;
  CColorStatic* label = nullptr;
  bool erased = false;
};

TEST_F(ColorStaticFixture, ANewStaticDrawsBlackTextOnNoBackgroundSingleLineCentredWithoutPrefix)
{
  EXPECT_EQ(label->GetTextColor(), 0u);
  // The value for no background differs from white, 0x00FFFFFF, so white stays usable as a
  // background.
  EXPECT_EQ(label->GetBackColor(), 0xFFFFFFFFu);
  // 2084 is 2048 + 32 + 4, the Win32 flags DT_NOPREFIX, DT_SINGLELINE and DT_VCENTER.
  EXPECT_EQ(label->GetFormat(), 2084u);
  EXPECT_FALSE(label->IsSelfDelete());
}

TEST_F(ColorStaticFixture, WithoutABackgroundThePictureShowsThroughAndWithOneABoxIsPainted)
{
  struct Case {
    const char* name;
    COLORREF background;
    bool erased;
    wxColour corner;
  };
  // A COLORREF is laid out as 0x00BBGGRR, so 0x00FF0000 is blue, while wxColour takes red first.
  const Case cases[] = {
      {"no background: the stripes stay", CColorStatic::kNoBackground, false, wxColour(0, 128, 0)},
      {"white background: a white box", 0x00FFFFFF, true, *wxWHITE},
      {"blue background, as COLORREF", 0x00FF0000, true, wxColour(0, 0, 255)},
  };
  label->SetText("Problem");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label->SetBackColor(c.background);
    const wxImage image = PaintOverStripes();
    EXPECT_EQ(erased, c.erased);
    // The corners lie outside the text.
    EXPECT_EQ(ColourAt(image, 0, 0), c.corner.GetAsString());
    // The column is chosen to hit a green stripe: 120 - 4 = 116 and 116 % 4 == 0. The last column,
    // 119, lies in a black one.
    EXPECT_EQ(ColourAt(image, kWidth - 4, kHeight - 1), c.corner.GetAsString());
  }
}

TEST_F(ColorStaticFixture, TheEraseFillsTheButtonFaceBeforeTheBackgroundIsPainted)
{
  label->SetBackColor(0x00FFFFFF);
  wxBitmap bitmap(kWidth, kHeight);
  wxMemoryDC dc(bitmap);
  // Render is left out on purpose: the white set above must not show after the erase alone.
  ASSERT_TRUE(label->EraseInto(dc));
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  EXPECT_EQ(ColourAt(image, 5, 5), face.GetAsString());
}

TEST_F(ColorStaticFixture, TheTextIsIndentedByAQuarterOfTheHeightAndCentredVertically)
{
  label->SetText("IIII");
  label->SetTextColor(0x000000FF);
  label->SetBackColor(0x00FFFFFF);
  const wxImage image = PaintOverStripes();
  // The bounds start inside out, so the first red pixel sets all three. A bottom still at -1 means
  // that no red pixel was found.
  int left = kWidth;
  int top = kHeight;
  int bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (IsRed(image, x, y)) {
        left = std::min(left, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(bottom, 0) << "the text is drawn in the text colour";
  EXPECT_GE(left, kHeight / 4);
  // A quarter of 40 is 10, so the first red column may be 10 to 13; the slack covers the blank
  // space at the left of a glyph.
  EXPECT_LE(left, kHeight / 4 + 3);
  EXPECT_LE(std::abs((top + bottom) / 2 - kHeight / 2), 4) << "vertically centred";
}

TEST_F(ColorStaticFixture, AnAmpersandIsDrawnWithoutPrefixProcessing)
{
  label->SetTextColor(0x000000FF);
  label->SetBackColor(0x00FFFFFF);
  label->SetText("&&&&");
  const wxImage withPrefix = [&] {
    // 0x24 is the default format without the 0x800 of DT_NOPREFIX, so each pair of ampersands is
    // drawn as one.
    label->SetFormat(0x24);
    return PaintOverStripes();
  }();
  label->SetFormat(CColorStatic::kDefaultFormat);
  const wxImage noPrefix = PaintOverStripes();
  int wide = 0;
  int narrow = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // IsRed adds 0 or 1, so both sums count the red pixels, and more glyphs give a larger sum.
      narrow += IsRed(withPrefix, x, y);
      wide += IsRed(noPrefix, x, y);
    }
  EXPECT_GT(wide, narrow) << "four ampersands drawn, not two";
}

TEST_F(ColorStaticFixture, ASelfDeletingStaticGoesWithItsWindow)
{
  auto* owned = new CColorStatic;
  ASSERT_TRUE(owned->Create(frame, wxID_ANY, "x", wxPoint(0, 50), wxSize(20, 20)));
  owned->SetSelfDelete(true);
  // The weak reference turns null when the object dies, so the test can ask about it without
  // touching a deleted pointer.
  const wxWeakRef<CColorStatic> watch(owned);
  owned->Destroy();
  DispatchPendingEvents();
  EXPECT_FALSE(watch) << "the object is gone with its window";
}

}  // namespace
