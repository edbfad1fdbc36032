// Paths and clipping of the device context.

#include "gdi/dc/CDCImpl.h"

#include <algorithm>
#include <cmath>

// Collects drawing between BeginPath and EndPath into a path, then paints it, turns it into a
// region or clips with it; the remaining code reads and changes the clip region. pathOpen marks a
// path being recorded and pathReady a finished one, and painting or converting needs a ready path
// and uses it up. SelectClipRgn works in device pixels, so the rectangle calls convert their
// logical edges before they hand it a region.
bool CDC::BeginPath()
{
  Impl& d = *impl_;
  if (!d.cr || d.finished)
    return false;
  d.path.clear();
  d.pathOpen = true;
  d.pathReady = false;
  d.figureOpen = false;
  return true;
}

bool CDC::EndPath()
{
  Impl& d = *impl_;
  if (!d.pathOpen)
    return false;
  d.pathOpen = false;
  d.pathReady = true;
  return true;
}

bool CDC::AbortPath()
{
  Impl& d = *impl_;
  d.path.clear();
  d.pathOpen = false;
  d.pathReady = false;
  return true;
}

bool CDC::CloseFigure()
{
  Impl& d = *impl_;
  if (!d.pathOpen || !d.figureOpen)
    return false;
  // The current point goes back to the figure's start, and with figureOpen cleared a second
  // CloseFigure fails until a figure is open again.
  d.path.push_back({PathOp::Close, {}});
  d.pathCurrent = d.figureStart;
  d.figureOpen = false;
  return true;
}

// Draws the finished path with the brush and/or pen and discards it.
static bool PaintPath(CDC::Impl& d, bool fill, bool stroke)
{
  if (!d.pathReady)
    return false;
  d.Paint([&d](cairo_t* cr, bool) { d.ReplayPath(cr); }, fill, stroke);
  d.path.clear();
  d.pathReady = false;
  return true;
}

bool CDC::FillPath()
{
  return PaintPath(*impl_, true, false);
}
bool CDC::StrokePath()
{
  return PaintPath(*impl_, false, true);
}
bool CDC::StrokeAndFillPath()
{
  return PaintPath(*impl_, true, true);
}

CRgn CDC::PathToRegion()
{
  Impl& d = *impl_;
  CRgn region;
  if (!d.pathReady)
    return region;
  region.CreateFromPolygons(d.FlattenedPath(), d.state.polyFillMode);
  d.path.clear();
  d.pathReady = false;
  return region;
}

bool CDC::SelectClipPath(int mode)
{
  if (!impl_->pathReady)
    return false;
  const CRgn region = PathToRegion();
  return SelectClipRgn(&region, mode) != RGN_ERROR;
}

int CDC::SelectClipRgn(const CRgn* region, int mode)
{
  Impl& d = *impl_;
  if (!d.cr)
    return RGN_ERROR;
  if (!region) {
    // A null region removes the clip, which only RGN_COPY allows; the other modes need a region to
    // combine.
    if (mode != RGN_COPY)
      return RGN_ERROR;
    d.state.clip = CRgn();
    d.ClipChanged();
    return d.ClipComplexity();
  }
  if (!region->IsValid())
    return RGN_ERROR;
  // Built aside, so a failed combination leaves the current clip as it was.
  CRgn result;
  if (mode == RGN_COPY)
    result = *region;
  else if (result.CombineRgn(d.ClipRegion(), *region, mode) == RGN_ERROR)
    return RGN_ERROR;
  d.SetClip(std::move(result));
  return d.ClipComplexity();
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
  if (MetaRecords* r = impl_->Record())
    r->IntersectClipRect(left, top, right, bottom);
  const RECT r = impl_->ToDeviceRect(left, top, right, bottom);
  CRgn region;
  region.CreateRectRgnIndirect(r);
  return SelectClipRgn(&region, RGN_AND);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
  const RECT r = impl_->ToDeviceRect(left, top, right, bottom);
  CRgn region;
  region.CreateRectRgnIndirect(r);
  return SelectClipRgn(&region, RGN_DIFF);
}

int CDC::OffsetClipRgn(int dx, int dy)
{
  Impl& d = *impl_;
  if (!d.state.clip.IsValid())
    return d.ClipComplexity();
  CRgn moved = d.state.clip;
  // The offset is a distance, so it takes the scale without the origin: dx 10 at a scale of 1.5
  // moves the region 15 pixels.
  moved.OffsetRgn(RoundNearest(dx * d.state.map.ScaleX()), RoundNearest(dy * d.state.map.ScaleY()));
  d.SetClip(std::move(moved));
  return d.ClipComplexity();
}

int CDC::GetClipBox(RECT& box) const
{
  const Impl& d = *impl_;
  const CRgn region = d.ClipRegion();
  const int complexity = region.GetRgnBox(box);
  if (complexity != NULLREGION) {
    DPtoLP(box);
    // A mapping that flips an axis swaps the converted edges, so they are put in order again.
    box = {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
           std::max(box.top, box.bottom)};
  }
  return complexity;
}

bool CDC::PtVisible(int x, int y) const
{
  return impl_->Visible(impl_->ToDeviceInt({x, y}));
}
