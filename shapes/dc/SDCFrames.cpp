// Frames of buttons and bitmaps, rectangle fills, bitmaps, blits between contexts and grip handles.

#include "core/display/DibHelpers.h"
#include "gdi/objects/Dib.h"
#include "geometry/SPoint.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr COLORREF kFrameGrey = 0x808080;
constexpr int kButtonFrameGrowth = 3;
// Preset 6: black solid thinnest line, green fill, copying pen.
constexpr int kHandleStylePreset = 6;

// Under a mapping with y up, a converted rectangle can arrive with top below bottom; growing or
// measuring it needs ordered edges.
RECT Normalised(RECT r)
{
  if (r.left > r.right)
    std::swap(r.left, r.right);
  if (r.top > r.bottom)
    std::swap(r.top, r.bottom);
  return r;
}
}  // namespace

// Paints five nested fills, each leaving a one-pixel strip of the one before visible. A device
// rectangle 10, 10, 50, 30 grows to 7, 7, 53, 33; the second fill ends at 52, 32 and leaves black
// on the right and bottom, the third starts at 8, 8 and leaves light grey on the left and top. The
// last fill covers the whole inside, so a button's content must be drawn afterwards.
void SDC::Exec_DrawButtonFrame(const SRect& r)
{
  if (!m_output || !m_attrib)
    return;
  RECT device{r.left, r.top, r.right, r.bottom};
  m_attrib->LPtoDP(device);
  device = Normalised(device);
  device = {device.left - kButtonFrameGrowth, device.top - kButtonFrameGrowth, device.right + kButtonFrameGrowth,
            device.bottom + kButtonFrameGrowth};
  // Each rectangle one pixel further in on the side it names, in device pixels.
  const struct {
    int leftTop;
    int rightBottom;
    int brush;
  } steps[] = {
      {0, 0, BLACK_BRUSH}, {0, 1, LTGRAY_BRUSH}, {1, 1, GRAY_BRUSH}, {1, 2, WHITE_BRUSH}, {2, 2, LTGRAY_BRUSH}};
  for (const auto& step : steps) {
    RECT fill{device.left + step.leftTop, device.top + step.leftTop, device.right - step.rightBottom,
              device.bottom - step.rightBottom};
    // The offsets are exact pixels, but FillRect takes logical coordinates, so each rectangle is
    // converted back.
    m_attrib->DPtoLP(fill);
    m_output->FillRect(fill, CDC::StockBrush(step.brush));
  }
}

void SDC::Exec_DrawBitmapFrame(const SRect& r)
{
  if (!m_output)
    return;
  // An edge moved by a unit or two, held to the coordinate range at the world's far end.
  const auto step = [](std::int32_t edge, int units) { return SaturateCoordinate(std::int64_t{edge} + units); };
  // These pens bypass SelectPenRecord and leave m_currentPen as it was, so the old pen has to be
  // selected again at the end for the two to agree.
  const CPen previous = m_output->GetCurrentPen();
  const CPen white = CDC::StockPen(WHITE_PEN);
  ForEachDC([&white](CDC& dc) { dc.SelectObject(white); });
  MoveTo(r.left, r.top);
  LineTo(r.left, step(r.bottom, 1));
  LineTo(step(r.right, -1), step(r.bottom, 1));
  LineTo(step(r.right, -1), r.top);
  LineTo(r.left, r.top);
  // Width 0 draws a line one pixel wide at any scale.
  const CPen grey(PS_SOLID, 0, kFrameGrey);
  ForEachDC([&grey](CDC& dc) { dc.SelectObject(grey); });
  MoveTo(step(r.left, 1), step(r.bottom, 2));
  LineTo(step(r.left, 1), step(r.top, -1));
  LineTo(step(r.right, -1), step(r.top, -1));
  MoveTo(r.left, r.bottom);
  LineTo(r.right, r.bottom);
  LineTo(r.right, step(r.top, 1));
  ForEachDC([&previous](CDC& dc) { dc.SelectObject(previous); });
}

void SDC::Exec_DrawRaisedFrame(const SRect& r)
{
  if (!m_output)
    return;
  // World rectangles with y up: each step moves the bottom up or the top down by one unit.
  const struct {
    int left;
    int top;
    int right;
    int bottom;
    int brush;
  } steps[] = {{0, 0, 0, 0, WHITE_BRUSH},
               {0, 0, -1, 1, GRAY_BRUSH},
               {1, -1, -1, 1, LTGRAY_BRUSH},
               {1, -1, -2, 2, BLACK_BRUSH},
               {2, -2, -2, 2, LTGRAY_BRUSH}};
  // The strips are one world unit thick, so unlike the button frame they scale with the mapping.
  // For left 0, top 100, right 200, bottom 0 the second fill is 0, 100, 199, 1, leaving white
  // along the right and bottom.
  for (const auto& step : steps) {
    const RECT fill{r.left + step.left, r.top + step.top, r.right + step.right, r.bottom + step.bottom};
    m_output->FillRect(fill, CDC::StockBrush(step.brush));
  }
}

void SDC::InvertRect(const SRect& r)
{
  if (m_output)
    m_output->InvertRect(RECT{r.left, r.top, r.right, r.bottom});
}

void SDC::FillRect(const SRect& r, const CBrush* brush)
{
  if (m_output && brush)
    m_output->FillRect(RECT{r.left, r.top, r.right, r.bottom}, *brush);
}

int SDC::Exec_PutDIB(int x, int y, std::span<const std::uint8_t> packed)
{
  const std::optional<Dib> dib = DibFromPacked(packed);
  if (!m_output || !dib)
    return 0;
  // The bitmap keeps its own pixel size; only its position follows the mapping.
  return m_output->SetDIBitsToDevice(x, y, dib->Width(), dib->Height(), 0, 0, 0, dib->Height(), *dib);
}

int SDC::Exec_StretchDIB(const SRect& r, std::span<const std::uint8_t> packed)
{
  const std::optional<Dib> dib = DibFromPacked(packed);
  if (!m_output || !dib)
    return 0;
  // The extents keep their sign: top 100 and bottom 20 pass a height of -80, so the picture runs
  // from top towards bottom whichever way y points.
  return m_output->StretchDIBits(r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, dib->Width(), dib->Height(),
                                 *dib, SRCCOPY);
}

// Combines the source with the output by exclusive or, so a second identical blit restores the
// pixels. An empty deviceRect receives the rectangle used, and a filled one replaces the computed
// rectangle; handing the same one back makes the second blit hit the same pixels even if the
// mapping has changed since.
void SDC::Exec_BlitFrom(SDC& source, const SRect& r, RECT* deviceRect)
{
  if (!m_output || !m_attrib || !source.m_output)
    return;
  RECT device{r.left, r.top, r.right, r.bottom};
  m_attrib->LPtoDP(device);
  device = Normalised(device);
  if (deviceRect) {
    if (deviceRect->right <= deviceRect->left || deviceRect->bottom <= deviceRect->top)
      *deviceRect = device;
    else
      device = *deviceRect;
  }
  Exec_UpdateMapping();
  Exec_ResetToText();
  m_output->BitBlt(device.left, device.top, device.right - device.left, device.bottom - device.top, source.m_output, 0,
                   0, SRCINVERT);
  Exec_RestoreMapping();
}

void SDC::Exec_CopyRectFrom(SDC& source, const SRect& r)
{
  if (!m_output || !m_attrib || !source.m_output)
    return;
  RECT device{r.left, r.top, r.right, r.bottom};
  m_attrib->LPtoDP(device);
  device = Normalised(device);
  Exec_UpdateMapping();
  source.Exec_UpdateMapping();
  Exec_ResetToText();
  // BitBlt reads the source position in the source's own mapping, so both contexts must be in
  // pixels for the same rectangle to name the same area.
  source.Exec_ResetToText();
  m_output->BitBlt(device.left, device.top, device.right - device.left, device.bottom - device.top, source.m_output,
                   device.left, device.top, SRCCOPY);
  source.Exec_RestoreMapping();
  Exec_RestoreMapping();
}

void SDC::Exec_DrawHandles(const HandleList& handles)
{
  kStyle style;
  style.Exec_ApplyPreset(kHandleStylePreset);
  // One guard spans the loop, so the handles share a single change of style. The list must hold no
  // null entries, as each is dereferenced unchecked.
  kDCStateGuard guard(*this, style);
  for (const auto& handle : handles)
    handle->Draw(*this);
  guard.Restore();
}
