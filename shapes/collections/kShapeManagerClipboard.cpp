// The clipboard exchange of a layer's members: copying puts them in the module's private format with
// their diagram scale and a bitmap of them beside it; pasting reads the private format or falls back
// to the bitmap, converts the shapes to the window's scale and places them.
#include "afx/MessageBox.h"
#include "core/display/KeyState.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/Dib.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/blocks/ShapeClipBlock.h"
#include "shapes/collections/DrawingMemberPaint.h"
#include "shapes/collections/kShapeManager.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"

#include <algorithm>
#include <cstdint>

namespace {
constexpr UINT kClipPasteFailedMessage = 5910;
// The copy bitmap has 120 pixels per inch of page at the drawing's scale.
constexpr std::int64_t kClipPixelsPerInch = 120;
constexpr std::int64_t kClipTwipsPerInch = 1440;
constexpr std::int32_t kClipMinBitmapSide = 10;

UINT ClipCmdClipFormat()
{
  // Without globals the format is 0, which Qry_ClipboardShapes takes as no private block, so a
  // paste then falls back to the bitmap.
  const kGlobals* globals = GetCurrentGlobals();
  return globals != nullptr ? globals->GetCmdClipFormat() : 0;
}

// Pixels of a world length at 120 per inch of page, truncated, at least 10.
std::int32_t ClipBitmapSide(const kDgmScale& scale, std::int32_t length)
{
  // Twips of page the length covers, then pixels at 120 per inch.
  const std::int64_t pixels = std::int64_t{scale.LogicalToTwips(length)} * kClipPixelsPerInch / kClipTwipsPerInch;
  // A length covering 2880 twips of page gives 2880 * 120 / 1440 = 240 pixels; one covering 60
  // twips gives 5 and is raised to 10. The upper limit keeps the cast to 32 bits in range.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(pixels, kClipMinBitmapSide, INT32_MAX / 2));
}

void ClipShowPasteMessage(const std::string& text)
{
  if (IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
}  // namespace

SIZE ClipBitmapSize(const kDgmScale& scale, const SRect& bounds, int margin, int xOverride, int yOverride)
{
  // Both overrides must be 1 or more to count; one alone is ignored. They are returned as they
  // stand, with neither the margin nor the side limits applied.
  if (xOverride >= 1 && yOverride >= 1)
    return SIZE{xOverride, yOverride};
  // Twice the margin on each axis, saturated at the bitmap side limit.
  const std::int64_t grow = 2 * std::int64_t{std::max(margin, 0)};
  // With a margin of 3 a side of 240 becomes 246. The sum is formed in 64 bits because a very
  // large margin from the settings would overflow 32; a negative margin counts as 0.
  const auto grown = [grow](std::int32_t side) {
    return static_cast<LONG>(std::min<std::int64_t>(side + grow, INT32_MAX / 2));
  };
  return SIZE{grown(ClipBitmapSide(scale, bounds.Width())), grown(ClipBitmapSide(scale, bounds.Height()))};
}

// One selected image shape or kBM is copied by its own routine. Any other selection goes through
// Exec_CopyShapesToClipboard, as does a single id that is not found, which then leaves the
// clipboard as it was.
void kShapeManager::Exec_CopyToClipboard(SDC& dc, IDrawing* drawing, const std::string& layerName)
{
  std::vector<DWORD> ids;
  if (!Qry_SelectedIds(ids))
    return;
  kShape* single = nullptr;
  if (ids.size() == 1 && Qry_FindById(ids.front(), single)) {
    if (IsImageShape(*single)) {
      CopyImageToClipboard(*single, dc, dc.Qry_Scale());
      return;
    }
    if (auto* bitmap = dynamic_cast<kBM*>(single)) {
      bitmap->Exec_CopyToClipboard(dc.Qry_Scale());
      return;
    }
  }
  Exec_CopyShapesToClipboard(dc, drawing, layerName, ids);
}

void kShapeManager::Exec_CopyShapesToClipboard(SDC& dc, IDrawing* drawing, const std::string& layerName,
                                               const std::vector<DWORD>& ids)
{
  // The two lists differ on purpose: found holds the ids of the members that exist and decides
  // what the bitmap shows, while copied leaves out street parts. A selection of street parts alone
  // therefore puts only a bitmap on the clipboard.
  std::vector<DWORD> found;
  std::vector<const kShape*> copied;
  for (DWORD id : ids) {
    kShape* member = nullptr;
    if (!Qry_FindById(id, member))
      continue;
    found.push_back(id);
    if (!member->Qry_IsStreetPart())
      copied.push_back(member);
  }
  if (found.empty())
    return;
  ClipboardContent content;
  if (!copied.empty()) {
    content.privateFormat = ClipCmdClipFormat();
    // The scale travels with the shapes so that a paste into a window of another scale can work
    // out the conversion factor.
    content.privateBlock = WriteShapeClipBlock(dc.Qry_Scale(), copied);
  }
  content.dib = Qry_ClipBitmap(dc, drawing, layerName, found);
  SetClipboardContent(content);
}

// Fills a 24-bit memory bitmap with the background, paints the members into it through an SDC
// fitted to their bounds, and returns the pixels as a packed DIB. With no drawing only the
// background is there.
GlobalBlock kShapeManager::Qry_ClipBitmap(SDC& dc, IDrawing* drawing, const std::string& layerName,
                                          const std::vector<DWORD>& ids) const
{
  const SRect bounds = Qry_DeviceBoundsOfIds(ids, dc);
  const int margin = IniReadInt("Clipboard", "bitmapMargin", 3);
  const SIZE size = ClipBitmapSize(dc.Qry_Scale(), bounds, margin, IniReadInt("Clipboard", "xBitmapDimOverride", 0),
                                   IniReadInt("Clipboard", "yBitmapDimOverride", 0));
  // A bitmap that cannot be made leaves the private block alone on the clipboard.
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(size.cx, size.cy, 24))
    return {};
  CDC memory = CDC::ForBitmap(bitmap);
  // Only the six stock brushes are brushes; any other index fills white.
  int brush = IniReadInt("Clipboard", "BackgroundBrush", WHITE_BRUSH);
  if (brush < WHITE_BRUSH || brush > NULL_BRUSH)
    brush = WHITE_BRUSH;
  // The background has to be laid down before the members are painted, or it would cover them.
  memory.FillRect(RECT{0, 0, size.cx, size.cy}, CDC::StockBrush(brush));
  {
    // The SDC works on the memory DC, which is still needed for GetDIBits, so it is detached and
    // destroyed within this block before the pixels are read.
    SDC picture(&memory, dc.Qry_Scale(), true);
    picture.Exec_FitRect(RECT{0, 0, size.cx, size.cy}, bounds, margin);
    picture.SetTextScale(dc.Qry_TextScaleX());
    if (drawing != nullptr)
      PaintDrawingMembers(*drawing, picture, layerName, ids);
    picture.Exec_DetachDC();
  }
  const std::vector<std::uint8_t> packed = memory.GetDIBits(24).Packed();
  return packed.empty() ? GlobalBlock() : GlobalBlock(packed.data(), packed.size());
}

// Returns 1 with the pasted shapes in place, or 0 when nothing could be pasted. The shapes are
// read and scaled first and moved last, since the move depends on their final bounds.
int kShapeManager::Qry_ClipboardShapes(std::vector<std::unique_ptr<kShape>>& shapes, kDrawWndContext* context,
                                       const SPoint* target)
{
  shapes.clear();
  SDC* window = Qry_EventDC(context);
  const GlobalBlock dib = GetClipboardBlock(kClipboardDibFormat);
  const UINT format = ClipCmdClipFormat();
  const GlobalBlock block = format != 0 ? GetClipboardBlock(format) : GlobalBlock();
  SRect copiedArea;
  // Ctrl+Alt asks for the bitmap even when a private block is there; without a bitmap on the
  // clipboard the keys change nothing and the private block is read.
  if ((dib && IsCtrlDown() && IsAltDown()) || !block) {
    const ImageShapeServices images = GetImageShapeServices();
    if (dib && images.fromDib) {
      std::string error;
      std::unique_ptr<kShape> image = images.fromDib(dib, context, error);
      if (!error.empty())
        ClipShowPasteMessage(error);
      else if (image)
        shapes.push_back(std::move(image));
    }
  } else {
    kDgmScale scale;
    if (!ReadShapeClipBlock(block, scale, shapes)) {
      ClipShowPasteMessage(LoadResString(kClipPasteFailedMessage));
      return 0;
    }
    // With no window there is no scale to convert to, so the shapes keep the size they were copied
    // at.
    const double factor = window != nullptr ? kDgmScale::Qry_ConversionFactor(scale, window->Qry_Scale()) : 1.0;
    for (const std::unique_ptr<kShape>& shape : shapes) {
      // The id came along from the copied shape, which may still be a member under it.
      shape->SetId(0);
      if (factor != 1.0)
        shape->Exec_Scale(factor);
      if (IsImageShape(*shape))
        PrepareImageForPaste(*shape, target);
      if (window != nullptr) {
        const SRect invalid = shape->Qry_InvalidBounds(*window, 1);
        // The first rectangle is taken over rather than united, so that the empty start value
        // cannot add to the area. The bounds are taken after scaling, because the overlap test
        // below concerns the shapes as they will be shown.
        if (copiedArea.IsNull())
          copiedArea = invalid;
        else
          copiedArea.Union(invalid);
      }
    }
  }
  if (shapes.empty())
    return 0;

  SPoint place;
  if (target != nullptr) {
    place = *target;
  } else if (context != nullptr) {
    const RECT client = context->Qry_ClientRect();
    if (client.left != 0 || client.top != 0 || client.right != 0 || client.bottom != 0) {
      SRect visible(client.left, client.top, client.right, client.bottom);
      if (window != nullptr)
        window->DeviceToWorld(visible);
      // Shapes that already show in the window stay at their copied position; otherwise they are
      // brought to the middle of the visible part. A given target skips this test and moves them
      // regardless.
      if (visible.Overlaps(copiedArea))
        return 1;
      place = visible.Qry_Center();
    }
  }
  SRect all;
  for (const std::unique_ptr<kShape>& shape : shapes) {
    if (all.IsNull())
      all = shape->Qry_Bounds();
    else
      all.Union(shape->Qry_Bounds());
  }
  // The shapes move as one group and keep their relative positions. With the centre of their joint
  // bounds at (100, 100) and a place of (400, 50), each is offset by (300, -50).
  const SPoint centre = all.Qry_Center();
  // The move, each axis in 64 bits and saturated to the coordinate range.
  const SPoint delta(SaturateCoordinate(std::int64_t{place.x} - centre.x),
                     SaturateCoordinate(std::int64_t{place.y} - centre.y));
  for (const std::unique_ptr<kShape>& shape : shapes)
    shape->Exec_Offset(delta);
  return 1;
}
