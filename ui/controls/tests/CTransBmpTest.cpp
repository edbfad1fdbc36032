// The drawable bitmap: its size read from the bitmap while not known, its copy onto a context, and the
// bitmap left untouched by wrapping, drawing and letting go.
#include "ui/controls/CTransBmp.h"

#include "wx/WxRuntime.h"

#include <cstring>
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

namespace trans_bmp_test {
namespace {

// A bitmap of the size, red with a blue pixel at (1, 2).
wxBitmap Marked(int width, int height)
{
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), 200, 0, 0);
  image.SetRGB(1, 2, 0, 0, 255);
  return wxBitmap(image);
}

class CTransBmpTest : public ::testing::Test {
protected:
  CTransBmpTest()
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
  }
};

TEST_F(CTransBmpTest, TheSizeIsReadFromTheBitmapWhileNotKnown)
{
  CTransBmp none;
  EXPECT_EQ(none.Width(), 0);
  EXPECT_EQ(none.Height(), 0);
  const wxBitmap small = Marked(12, 7);
  const wxBitmap large = Marked(30, 20);
  none.Attach(&small);
  EXPECT_EQ(none.Width(), 12) << "a zero cache is read again";
  EXPECT_EQ(none.Height(), 7);
  none.Attach(&large);
  EXPECT_EQ(none.Width(), 30) << "another bitmap, its own size";
  EXPECT_EQ(none.Height(), 20);
}

TEST_F(CTransBmpTest, DrawingCopiesTheWholeBitmapToTheOriginAndLeavesItUntouched)
{
  const wxBitmap picture = Marked(6, 5);
  const wxImage before = picture.ConvertToImage();
  const wxObjectRefData* data = picture.GetRefData();
  wxBitmap target(10, 10);
  {
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CTransBmp wrapped(&picture);
    wrapped.Draw(dc);
    EXPECT_EQ(wrapped.Detach(), &picture);
  }
  const wxImage drawn = target.ConvertToImage();
  EXPECT_EQ(drawn.GetBlue(1, 2), 255) << "the marked pixel at its place";
  EXPECT_EQ(drawn.GetRed(5, 4), 200) << "the last pixel copied";
  EXPECT_EQ(drawn.GetRed(6, 5), 255) << "nothing past the bitmap";
  EXPECT_EQ(drawn.GetGreen(6, 5), 255);
  EXPECT_EQ(picture.GetRefData(), data) << "the same bitmap";
  const wxImage after = picture.ConvertToImage();
  ASSERT_EQ(after.GetSize(), before.GetSize());
  EXPECT_EQ(0, std::memcmp(after.GetData(), before.GetData(), static_cast<std::size_t>(6 * 5 * 3)));
}

}  // namespace
}  // namespace trans_bmp_test
