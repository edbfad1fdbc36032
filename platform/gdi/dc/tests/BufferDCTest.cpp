#include "gdi/dc/CBufferDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/tests/GdiTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kInk = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kPaper = RGB(0xE0, 0xE0, 0xE0);

TEST(BufferDC, TargetChangesOnlyAtFlushInOneCopy)
{
  CBitmap bitmap = FilledBitmap(40, 40, kWhite);
  CDC target = CDC::ForBitmap(bitmap);
  const RECT rect{10, 10, 30, 20};
  {
    CBufferDC buffer(target, &rect);
    buffer.Dc().FillSolidRect(12, 12, 4, 4, kInk);
    EXPECT_EQ(bitmap.GetPixel(13, 13), kWhite);
    buffer.Flush();
    EXPECT_EQ(bitmap.GetPixel(13, 13), kInk);
    // Unpainted parts of the rectangle are copied as the buffer held them; outside stays.
    EXPECT_EQ(bitmap.GetPixel(5, 5), kWhite);
    // A second flush, and the destruction after it, copy nothing again.
    bitmap.SetPixel(13, 13, kPaper);
    buffer.Flush();
    EXPECT_EQ(bitmap.GetPixel(13, 13), kPaper);
  }
  EXPECT_EQ(bitmap.GetPixel(13, 13), kPaper);
}

// Paints an ink rectangle through a buffer over `rect` with the paper background; the buffer ends
// before this returns.
void PaintThroughBuffer(CDC& target, const RECT& rect, const RECT& ink)
{
  CBufferDC buffer(target, &rect, kPaper);
  buffer.Dc().FillSolidRect(ink, kInk);
}

TEST(BufferDC, DestructionFlushesAndTheWindowBackgroundFillsTheRectangle)
{
  CBitmap bitmap = FilledBitmap(40, 40, kWhite);
  CDC target = CDC::ForBitmap(bitmap);
  PaintThroughBuffer(target, {10, 10, 30, 20}, {12, 12, 16, 16});
  EXPECT_EQ(bitmap.GetPixel(13, 13), kInk);
  EXPECT_EQ(bitmap.GetPixel(25, 18), kPaper);
  EXPECT_EQ(bitmap.GetPixel(25, 22), kWhite);
}

TEST(BufferDC, RectangleDefaultsToTheClipBox)
{
  CBitmap bitmap = FilledBitmap(40, 30, kWhite);
  CDC target = CDC::ForBitmap(bitmap);
  {
    CBufferDC buffer(target, nullptr, kPaper);
  }
  EXPECT_EQ(bitmap.GetPixel(0, 0), kPaper);
  EXPECT_EQ(bitmap.GetPixel(39, 29), kPaper);
}

TEST(BufferDC, CopiesUnderTheTargetsMapping)
{
  CBitmap bitmap = FilledBitmap(40, 40, kWhite);
  CDC target = CDC::ForBitmap(bitmap);
  // Two logical units a pixel, the origin moved by 4 pixels.
  target.SetMapMode(MM_ANISOTROPIC);
  target.SetWindowExt(2, 2);
  target.SetViewportExt(1, 1);
  target.SetViewportOrg(4, 4);
  PaintThroughBuffer(target, {20, 20, 60, 60}, {40, 40, 60, 60});
  // Logical 40..60 is pixel 4 + 20..30.
  EXPECT_EQ(bitmap.GetPixel(25, 25), kInk);
  EXPECT_EQ(bitmap.GetPixel(33, 33), kInk);
  // The rest of the rectangle, pixels 14..34, holds the background; beyond it nothing changed.
  EXPECT_EQ(bitmap.GetPixel(23, 23), kPaper);
  EXPECT_EQ(bitmap.GetPixel(14, 14), kPaper);
  EXPECT_EQ(bitmap.GetPixel(12, 12), kWhite);
  EXPECT_EQ(bitmap.GetPixel(35, 35), kWhite);
}

TEST(BufferDC, PrinterTargetIsPaintedDirectly)
{
  TempFolder folder;
  CDC printer = CDC::ForDocument(DeviceKind::Pdf, (folder.Path() / "page.pdf").string(), 8.5, 11, 72);
  ASSERT_TRUE(printer.IsValid());
  const RECT rect{0, 0, 100, 100};
  CBufferDC buffer(printer, &rect);
  EXPECT_EQ(&buffer.Dc(), &printer);
  buffer.Flush();
}

}  // namespace
