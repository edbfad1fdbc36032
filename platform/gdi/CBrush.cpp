/*
 * Sets a brush up as one of several kinds. Each successful creation first resets the object to a
 * default brush, so no colour, hatch or pattern of an earlier kind remains. Arguments are checked
 * before the reset, so a refused call leaves the brush as it was.
 */
#include "gdi/CBrush.h"

#include "gdi/Dib.h"
#include "gdi/GdiConstants.h"

bool CBrush::CreateSolidBrush(COLORREF color)
{
  *this = CBrush();
  valid_ = true;
  style_ = BS_SOLID;
  color_ = color & 0x00FFFFFF;
  return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
    return false;
  *this = CBrush();
  valid_ = true;
  style_ = BS_HATCHED;
  color_ = color & 0x00FFFFFF;
  hatch_ = hatch;
  return true;
}

bool CBrush::CreatePatternBrush(const CBitmap& pattern)
{
  if (!pattern.IsValid())
    return false;
  *this = CBrush();
  valid_ = true;
  style_ = BS_PATTERN;
  // The brush keeps the pattern as it was when made, as a copy of its own.
  pattern_ = pattern.Clone();
  return true;
}

bool CBrush::CreateDIBPatternBrush(const Dib& pattern)
{
  return CreatePatternBrush(pattern.ToBitmap());
}

bool CBrush::CreateHollowBrush()
{
  *this = CBrush();
  valid_ = true;
  style_ = BS_NULL;
  return true;
}
