// The tool messages window: its patterned background, where the hint and the picture go, a picture of
// it compared with a reference, and a repaint only when the text changes.

#include "core/language/ResourceBitmap.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "imaging/CISImageEx.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/ToolMessagePainting.h"
#include "ui/sidebars/kToolMsgsWnd.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace tool_messages_window_test {

// Registered during static initialisation, so gtest sets up the wx resources before the first test
// runs. gtest owns the object and deletes it; the pointer is kept only because a namespace-level
// call needs a variable to initialise.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// A COLORREF holds red in its lowest byte, then green, then blue: 0x0000FF is red, 0xFF0000 is
// blue, and 0x00FFFF, red with green, is yellow.
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
const wxSize kStrip(300, 40);

// An 8 by 8 one-bit pattern whose only 0 bit is the top left pixel of each tile.
CBitmap CornerPattern()
{
  // Rows of 8 bits padded to 16, a set bit white.
  std::array<unsigned char, 16> bits{};
  bits.fill(0xFF);
  // The highest bit of a byte is its leftmost pixel, so 0x7F (0111 1111) clears only x = 0 of the
  // first row. Each row takes two bytes, which makes 16 for the eight rows.
  bits[0] = 0x7F;
  CBitmap pattern;
  pattern.CreateMonochrome(8, 8, bits.data(), bits.size());
  return pattern;
}

// The smallest rectangle around the pixels that differ from the background; empty when none do.
struct Ink {
  // The bounds start inside out, so the first differing pixel sets all four. `right` stays -1 if
  // there is none, and that is what Empty() tests.
  int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};
// Both ends are inclusive: a single differing pixel at (5, 3) gives left = right = 5 and top =
// bottom = 3. Colours are compared exactly, so the faint edge pixels of smoothed text count as ink
// too.
Ink InkOf(const CBitmap& picture, COLORREF background)
{
  Ink ink;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.GetPixel(x, y) != background) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// A picture of the size, red but for its rightmost column, which is blue.
void MakePicture(CISImageEx& picture, int width, int height)
{
  // ASSERT_EQ can only be used in a function returning void, so the picture is handed back through
  // the parameter.
  ASSERT_EQ(picture.Create(width, height, 24), 0);
  BYTE* rows = picture.GetPixels();
  const int stride = picture.GetRowStride();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Rows are stepped by the stride rather than by 3 * width, because a row may be longer than
      // its pixels.
      BYTE* pixel = rows + static_cast<std::ptrdiff_t>(y) * stride + 3 * x;
      // The blue column marks the right edge, so a few pixel reads tell where a picture was placed
      // and which side was cut off.
      const COLORREF colour = x == width - 1 ? kBlue : kRed;
      // Red, green, blue in each pixel.
      pixel[0] = static_cast<BYTE>(colour & 0xFF);
      pixel[1] = static_cast<BYTE>((colour >> 8) & 0xFF);
      pixel[2] = static_cast<BYTE>((colour >> 16) & 0xFF);
    }
}

class ToolMessagesWindowTest : public ::testing::Test {
protected:
  ToolMessagesWindowTest()
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(0, 0), wxSize(400, 120));
    m_window = new kToolMsgsWnd(0);
    // gtest's ASSERT macros cannot be used in a constructor, hence EXPECT.
    EXPECT_TRUE(m_window->Create(m_frame, wxRect(wxPoint(0, 0), kStrip), "59405"));
  }
  ~ToolMessagesWindowTest() override
  {
    // Destroy() on a top-level window only queues it for deletion, so the pending events are
    // dispatched before the next test starts. The tool window is the frame's child and goes with
    // it.
    m_frame->Destroy();
    DispatchPendingEvents();
  }
  // The content over plain light grey, so that everything else is ink.
  CBitmap Plain() const { return m_window->Render(kStrip, CBitmap()); }

  wxFrame* m_frame = nullptr;
  kToolMsgsWnd* m_window = nullptr;
};

TEST_F(ToolMessagesWindowTest, ThePatternPaintsItsZeroBitsYellowAndItsOneBitsWhite)
{
  const CBitmap picture = m_window->Render(kStrip, CornerPattern());
  EXPECT_EQ(picture.GetPixel(0, 0), kYellow);
  // (8, 8) is the top left pixel of the tile one across and one down, so yellow here shows that
  // the pattern repeats both ways.
  EXPECT_EQ(picture.GetPixel(8, 8), kYellow) << "tiled";
  EXPECT_EQ(picture.GetPixel(1, 0), kWhite);
  EXPECT_EQ(picture.GetPixel(5, 3), kWhite);
  EXPECT_TRUE(InkOf(picture, kWhite).left == 0) << "only the pattern: no text without one";
}

TEST_F(ToolMessagesWindowTest, WithoutThePatternBitmapTheBackgroundIsPlainLightGrey)
{
  // No text has been set, so any ink found would come from the background itself.
  const CBitmap picture = Plain();
  EXPECT_TRUE(InkOf(picture, kLightGrey).Empty());
}

TEST_F(ToolMessagesWindowTest, TheResourceLibraryHoldsTheTenPercentPattern)
{
  // The other tests draw their own pattern or none; this one checks that the real resource loads
  // and has the same 8 by 8 size.
  const CBitmap pattern = LoadResourceBitmap(tool_messages::kPatternBitmap);
  ASSERT_TRUE(pattern.IsValid());
  EXPECT_EQ(pattern.Width(), 8);
  EXPECT_EQ(pattern.Height(), 8);
}

TEST_F(ToolMessagesWindowTest, AOneLineTextThatFitsIsCentredDownTwoPixelsIn)
{
  m_window->SetText("Click the start");
  const Ink ink = InkOf(Plain(), kLightGrey);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, tool_messages::kInset);
  // A glyph may start a little to the right of its drawing position, which the three pixels allow
  // for.
  EXPECT_LE(ink.left, tool_messages::kInset + 3);
  // The line's middle near the window's.
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, kStrip.y / 2.0, 4.0);
}

TEST_F(ToolMessagesWindowTest, ALineFeedOrATooWideTextIsWrappedFromTheTop)
{
  m_window->SetText("Click the start");
  // The one-line text is the yardstick: wrapped text has to start higher and reach over more rows
  // than this.
  const Ink single = InkOf(Plain(), kLightGrey);
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases{
      {"line feed", "Click the start\nthen the end"},
      {"too wide", "Click the start of the line, then every corner, then double-click its end point"},
  };
  for (const Case& c : cases) {
    m_window->SetText(c.text);
    const Ink ink = InkOf(Plain(), kLightGrey);
    ASSERT_FALSE(ink.Empty()) << c.name;
    EXPECT_LT(ink.top, single.top) << c.name << ": from the top";
    EXPECT_LE(ink.top, tool_messages::kInset + 4) << c.name;
    // The margin of 4 keeps taller letters in the other text from passing as a second line.
    EXPECT_GT(ink.bottom - ink.top, single.bottom - single.top + 4) << c.name << ": a second line";
    EXPECT_LT(ink.right, kStrip.x - tool_messages::kInset) << c.name << ": wrapped inside the inset";
  }
}

TEST_F(ToolMessagesWindowTest, ThePictureSitsInTheTopRightCornerAndAWiderOneIsClippedOnTheLeft)
{
  m_window->SetText("Hint");
  CISImageEx picture;
  MakePicture(picture, 20, 10);
  // The free painting functions are called directly here, so the test can hand them a picture
  // without encoding one for SetImage.
  CBitmap strip(kStrip.x, kStrip.y, 24);
  {
    CDC dc = CDC::ForBitmap(strip);
    tool_messages::PaintBackground(dc, RECT{0, 0, kStrip.x, kStrip.y}, CBitmap());
    tool_messages::PaintContent(dc, RECT{0, 0, kStrip.x, kStrip.y}, "Hint", CFont(), &picture);
  }
  // The last column inside the inset. The 20 columns of the picture run from right - 19 to right
  // and its 10 rows from kInset to kInset + 9, so the pixels just beyond must still be grey.
  const int right = kStrip.x - tool_messages::kInset - 1;
  EXPECT_EQ(strip.GetPixel(right, tool_messages::kInset), kBlue) << "its right column at the inset's edge";
  EXPECT_EQ(strip.GetPixel(right - 19, tool_messages::kInset), kRed) << "its left column";
  EXPECT_EQ(strip.GetPixel(right - 20, tool_messages::kInset), kLightGrey);
  EXPECT_EQ(strip.GetPixel(right, tool_messages::kInset + 10), kLightGrey) << "ten rows high";
  EXPECT_EQ(strip.GetPixel(right + 1, tool_messages::kInset), kLightGrey);

  CISImageEx wide;
  // At 350 pixels the picture is wider than the 300 of the strip. Aligned to the right inset, it
  // starts more than 50 pixels left of the strip, so column 0 shows red from its middle and the
  // blue column stays visible.
  MakePicture(wide, kStrip.x + 50, 10);
  CBitmap clipped(kStrip.x, kStrip.y, 24);
  {
    CDC dc = CDC::ForBitmap(clipped);
    tool_messages::PaintBackground(dc, RECT{0, 0, kStrip.x, kStrip.y}, CBitmap());
    tool_messages::PaintContent(dc, RECT{0, 0, kStrip.x, kStrip.y}, "Hint", CFont(), &wide);
  }
  EXPECT_EQ(clipped.GetPixel(right, tool_messages::kInset), kBlue) << "drawn from the right edge";
  EXPECT_EQ(clipped.GetPixel(0, tool_messages::kInset), kRed) << "its left part cut off";

  // The same picture is passed with an empty text: without a hint the picture is not drawn either.
  CBitmap empty(kStrip.x, kStrip.y, 24);
  {
    CDC dc = CDC::ForBitmap(empty);
    tool_messages::PaintBackground(dc, RECT{0, 0, kStrip.x, kStrip.y}, CBitmap());
    tool_messages::PaintContent(dc, RECT{0, 0, kStrip.x, kStrip.y}, "", CFont(), &picture);
  }
  EXPECT_TRUE(InkOf(empty, kLightGrey).Empty()) << "no text: only the background";
}

TEST_F(ToolMessagesWindowTest, BytesThatAreNoPictureLeaveTheImageEmpty)
{
  // Seven bytes are too few to decode as a picture, and a null pointer with length 0 has to end
  // the same way, with no image held.
  const std::vector<BYTE> bytes{'B', 'M', 0x10, 0x00, 0xFF, 0x13, 0x00};
  m_window->SetImage(bytes.data(), bytes.size());
  EXPECT_FALSE(m_window->HasImage());
  m_window->SetImage(nullptr, 0);
  EXPECT_FALSE(m_window->HasImage());
}

TEST_F(ToolMessagesWindowTest, SettingTheSameTextTwiceRepaintsOnce)
{
  m_frame->Show();
  m_window->Show();
  // The first paint, caused by showing the window, must be over before counting; otherwise it
  // could pass for the repaint of the new text.
  ASSERT_TRUE(DispatchUntil([this] { return m_window->Qry_PaintCount() > 0; }));
  const int before = m_window->Qry_PaintCount();
  m_window->SetText("Click the start");
  ASSERT_TRUE(DispatchUntil([&] { return m_window->Qry_PaintCount() > before; }));
  const int once = m_window->Qry_PaintCount();
  m_window->SetText("Click the start");
  // The condition never holds, so events are dispatched for the full 200 ms and a second repaint
  // would have time to arrive. The false result is expected and therefore ignored.
  DispatchUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(m_window->Qry_PaintCount(), once);
}

TEST_F(ToolMessagesWindowTest, ThePictureMatchesTheReference)
{
  m_window->SetText("Click where the line starts");
  CISImageEx icon;
  MakePicture(icon, 24, 12);
  const CBitmap pattern = CornerPattern();
  CBitmap picture(kStrip.x, kStrip.y, 24);
  {
    CDC dc = CDC::ForBitmap(picture);
    tool_messages::PaintBackground(dc, RECT{0, 0, kStrip.x, kStrip.y}, pattern);
    tool_messages::PaintContent(dc, RECT{0, 0, kStrip.x, kStrip.y}, "Click where the line starts",
                                tool_messages::MakeFont(0, 96), &icon);
  }
  // Written before the comparison, so the picture is there to look at even when the test then
  // fails.
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(picture.WritePng((std::filesystem::path(folder) / "toolmessages.png").string()));
  }
  // Without the variable the reference is looked up relative to the working directory, two levels
  // up.
  const char* root = std::getenv("QUENDA_SOURCE_DIR");
  const std::filesystem::path reference =
      std::filesystem::path(root != nullptr ? root : "../..") / "tests/data/sidebars/toolmessages.png";
  const CBitmap expected = CBitmap::ReadPng(reference.string());
  // The sizes are settled first, so the loop below reads both pictures only inside their bounds.
  ASSERT_EQ(expected.Width(), kStrip.x) << reference;
  ASSERT_EQ(expected.Height(), kStrip.y);
  // Text may differ by a few pixels of anti-aliasing between font versions.
  int differing = 0;
  for (int y = 0; y < kStrip.y; ++y)
    for (int x = 0; x < kStrip.x; ++x)
      differing += picture.GetPixel(x, y) != expected.GetPixel(x, y) ? 1 : 0;
  // One percent of the 300 by 40 strip: up to 120 of its 12000 pixels may differ.
  EXPECT_LE(differing, kStrip.x * kStrip.y / 100);
}

}  // namespace
}  // namespace tool_messages_window_test
