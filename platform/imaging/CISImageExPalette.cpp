// The palette operations: the 256 entries of any image, its logical palette record, and finding,
// adding and setting entries.
#include "afx/MessageBox.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImagePalette.h"
#include "imaging/ImagePixels.h"

#include <algorithm>
#include <cstdint>
#include <new>

// Hands out and edits the palette without touching the pixels. GetPalette256 gives the stored
// table, or for 24 bits one made through a temporary 8-bit copy, and ToPalette builds its record
// from that. The other two change m_palette directly, within the range m_colorCount sets.
int CISImageEx::GetPalette256(std::array<RGBQUAD, 256>& entries) const
{
  if (!HasPixels())
    return 5;
  if (m_depth != 24) {
    entries = m_palette;
    return 0;
  }
  // A 24-bit picture's palette is the one its 8-bit form would take.
  CISImageEx indexed;
  const int result = ConvertTo8BitInto(indexed, nullptr, 0);
  if (result != 0)
    return result;
  // Entries past the copy's colour count stay zero, so all 256 are defined.
  entries = {};
  std::copy_n(indexed.m_palette.begin(), indexed.m_colorCount, entries.begin());
  return 0;
}

int CISImageEx::ToPalette(ImagePalette& palette) const
{
  std::array<RGBQUAD, 256> entries{};
  if (const int result = GetPalette256(entries); result != 0)
    return result;
  try {
    ImagePalette made;
    made.entries.reserve(entries.size());
    for (const RGBQUAD& entry : entries)
      made.entries.push_back(PaletteEntry{entry.rgbRed, entry.rgbGreen, entry.rgbBlue, 0});
    // Moved over only once complete: running out of memory earlier leaves the caller's palette as
    // it was.
    palette = std::move(made);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(GetImageErrorText(1), MB_ICONSTOP);
    return 1;
  }
  return 0;
}

int CISImageEx::FindOrAddPaletteColor(COLORREF colour)
{
  if (!HasPixels() || m_depth != 8)
    return 0;
  const int closest = ImagePixels::NearestIndex(*this, colour);
  const RGBQUAD& entry = m_palette[closest];
  // COLORREF's top byte is masked off because RGB() leaves it zero.
  const bool exact = m_colorCount > 0 && RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue) == (colour & 0xFFFFFF);
  if (exact || m_colorCount > 255)
    return closest;
  // With 255 colours in use, the new one takes index 255 and the count becomes 256; after that,
  // the nearest entry is returned.
  m_palette[m_colorCount] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
  return m_colorCount++;
}

int CISImageEx::SetPaletteColor(int index, COLORREF colour)
{
  // With 16 colours, index 15 is accepted and 16 returns 5.
  if (index < 0 || index >= m_colorCount)
    return 5;
  m_palette[index] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
  return 0;
}
