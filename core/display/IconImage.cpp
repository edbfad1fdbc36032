/*
 * Draws a masked icon in two raster steps, first blacking out the opaque shape on the target and
 * then adding the picture over it. Icons loaded from the resource library get no mask and so take
 * the plain copy path.
 */
#include "core/display/IconImage.h"

#include "gdi/dc/CDC.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

namespace {

// Destination AND NOT source: clears the picture's pixels under the mask's white.
constexpr DWORD kDestinationAndNotSource = 0x00220326;

}  // namespace

bool DrawIconImage(CDC& dc, const IconImage& icon, int x, int y, int width, int height)
{
  if (!icon.color.IsValid())
    return false;
  const int w = icon.Width();
  const int h = icon.Height();
  CDC picture = CDC::ForBitmap(icon.color);
  if (!icon.mask.IsValid())
    return dc.StretchBlt(x, y, width, height, &picture, 0, 0, w, h, SRCCOPY);
  if (icon.mask.Width() != w || icon.mask.Height() != h)
    return false;

  // A monochrome mask reads as text colour for 0 and background colour for 1 on a colour device.
  CDC mask = CDC::ForBitmap(icon.mask);
  // The pixels under the mask are blackened on a clone, which leaves the caller's picture
  // unchanged.
  CBitmap opaquePart = icon.color.Clone();
  CDC opaque = CDC::ForBitmap(opaquePart);
  opaque.SetTextColor(RGB(0, 0, 0));
  opaque.SetBkColor(RGB(255, 255, 255));
  opaque.BitBlt(0, 0, w, h, &mask, 0, 0, kDestinationAndNotSource);

  const COLORREF oldText = dc.SetTextColor(RGB(0, 0, 0));
  const COLORREF oldBk = dc.SetBkColor(RGB(255, 255, 255));
  // The order matters: AND keeps the target under white mask pixels and blackens it under black
  // ones, then OR adds the picture there. The picture is black in its transparent parts, so OR
  // leaves the target as it was.
  const bool drawn = dc.StretchBlt(x, y, width, height, &mask, 0, 0, w, h, SRCAND) &&
                     dc.StretchBlt(x, y, width, height, &opaque, 0, 0, w, h, SRCPAINT);
  dc.SetTextColor(oldText);
  dc.SetBkColor(oldBk);
  return drawn;
}

std::optional<IconImage> LoadResourceIcon(UINT number)
{
  const auto library = CurrentResourceLibrary();
  if (!library)
    return std::nullopt;
  const auto png = library->Find(ResourceKind::Icon, number);
  if (!png)
    return std::nullopt;
  IconImage icon{CBitmap::ReadPng(*png), {}};
  if (!icon.color.IsValid())
    return std::nullopt;
  return icon;
}
