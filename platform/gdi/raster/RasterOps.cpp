#include "gdi/raster/RasterOps.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Bit i of the operation index gives the result for pattern bit (i & 4), source bit (i & 2) and
// destination bit (i & 1); each term below selects the pixel bits in one of those eight states.
std::uint32_t Ternary(unsigned index, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
  std::uint32_t result = 0;
  for (unsigned i = 0; i < 8; ++i)
    if (index & (1u << i))
      result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return result;
}

unsigned Rop3Index(DWORD rop)
{
  return (rop >> 16) & 0xFF;
}

}  // namespace

std::uint32_t ApplyRop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
  switch (rop) {
  case 0x00CC0020:
    return s | kOpaque;  // SRCCOPY
  case 0x00660046:
    return (s ^ d) | kOpaque;  // SRCINVERT
  case 0x008800C6:
    return (s & d) | kOpaque;  // SRCAND
  case 0x00EE0086:
    return (s | d) | kOpaque;  // SRCPAINT
  case 0x00F00021:
    return p | kOpaque;  // PATCOPY
  default:
    return Ternary(Rop3Index(rop), p, s, d) | kOpaque;
  }
}

std::uint32_t ApplyRop2(int rop2, std::uint32_t p, std::uint32_t d)
{
  std::uint32_t r;
  switch (rop2) {
  case 1:
    r = 0;
    break;  // R2_BLACK
  case 2:
    r = ~(p | d);
    break;  // R2_NOTMERGEPEN
  case 3:
    r = ~p & d;
    break;  // R2_MASKNOTPEN
  case 4:
    r = ~p;
    break;  // R2_NOTCOPYPEN
  case 5:
    r = p & ~d;
    break;  // R2_MASKPENNOT
  case 6:
    r = ~d;
    break;  // R2_NOT
  case 7:
    r = p ^ d;
    break;  // R2_XORPEN
  case 8:
    r = ~(p & d);
    break;  // R2_NOTMASKPEN
  case 9:
    r = p & d;
    break;  // R2_MASKPEN
  case 10:
    r = ~(p ^ d);
    break;  // R2_NOTXORPEN
  case 11:
    r = d;
    break;  // R2_NOP
  case 12:
    r = ~p | d;
    break;  // R2_MERGENOTPEN
  case 13:
    r = p;
    break;  // R2_COPYPEN
  case 14:
    r = p | ~d;
    break;  // R2_MERGEPENNOT
  case 15:
    r = p | d;
    break;  // R2_MERGEPEN
  case 16:
    r = ~0u;
    break;  // R2_WHITE
  default:
    r = p;
    break;
  }
  return r | kOpaque;
}

bool Rop3UsesSource(DWORD rop)
{
  const unsigned index = Rop3Index(rop);
  return ((index >> 2) & 0x33) != (index & 0x33);
}

bool Rop3UsesPattern(DWORD rop)
{
  const unsigned index = Rop3Index(rop);
  return ((index >> 4) & 0x0F) != (index & 0x0F);
}

bool Rop3UsesDestination(DWORD rop)
{
  const unsigned index = Rop3Index(rop);
  return ((index >> 1) & 0x55) != (index & 0x55);
}
