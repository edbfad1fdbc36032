/*
 * Checks the ternary and binary raster operations against the same formulas written with C++ bit
 * operators, on three fixed operands. Further tests cover the opaque top byte, operations that
 * undo themselves, and the predicates telling which operands an operation reads. Colours are
 * compared on their low 24 bits, with the top byte tested separately.
 */
#include "gdi/raster/RasterOps.h"

#include "gdi/dc/GdiConstants.h"

#include <gtest/gtest.h>

namespace {

// In each colour byte, F0, CC and AA line up so that the eight bit positions hold all eight
// combinations of pattern, source and destination bits. One call therefore tests a whole truth
// table: SRCAND gives CC & AA = 88.
constexpr std::uint32_t P = 0x00F0F0F0;
constexpr std::uint32_t S = 0x00CCCCCC;
constexpr std::uint32_t D = 0x00AAAAAA;
constexpr std::uint32_t kColorBits = 0x00FFFFFF;

TEST(RasterOps, TernaryOperationsOnBitPatterns)
{
  const struct {
    DWORD rop;
    std::uint32_t expected;
  } cases[] = {
      {SRCCOPY, S},         {SRCPAINT, S | D}, {SRCAND, S & D},         {SRCINVERT, S ^ D},
      {SRCERASE, S & ~D},   {NOTSRCCOPY, ~S},  {NOTSRCERASE, ~(S | D)}, {MERGECOPY, P & S},
      {MERGEPAINT, ~S | D}, {PATCOPY, P},      {PATPAINT, P | ~S | D},  {PATINVERT, P ^ D},
      {DSTINVERT, ~D},      {BLACKNESS, 0},    {WHITENESS, kColorBits},
  };
  // The mask is needed on both sides: ~S sets the top byte of the expected value, S leaves it
  // clear.
  for (const auto& c : cases)
    EXPECT_EQ(ApplyRop3(c.rop, P, S, D) & kColorBits, c.expected & kColorBits) << std::hex << c.rop;
}

TEST(RasterOps, ResultsAreOpaque)
{
  EXPECT_EQ(ApplyRop3(BLACKNESS, P, S, D) >> 24, 0xFFu);
  EXPECT_EQ(ApplyRop2(R2_BLACK, P, D) >> 24, 0xFFu);
}

TEST(RasterOps, DrawingModesOnBitPatterns)
{
  const struct {
    int rop2;
    std::uint32_t expected;
  } cases[] = {
      {R2_BLACK, 0},
      {R2_NOTMERGEPEN, ~(P | D)},
      {R2_MASKNOTPEN, ~P & D},
      {R2_NOTCOPYPEN, ~P},
      {R2_MASKPENNOT, P & ~D},
      {R2_NOT, ~D},
      {R2_XORPEN, P ^ D},
      {R2_NOTMASKPEN, ~(P & D)},
      {R2_MASKPEN, P & D},
      {R2_NOTXORPEN, ~(P ^ D)},
      {R2_NOP, D},
      {R2_MERGENOTPEN, ~P | D},
      {R2_COPYPEN, P},
      {R2_MERGEPENNOT, P | ~D},
      {R2_MERGEPEN, P | D},
      {R2_WHITE, kColorBits},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplyRop2(c.rop2, P, D) & kColorBits, c.expected & kColorBits) << c.rop2;
}

TEST(RasterOps, ExclusiveOrTwiceRestores)
{
  // The inner result becomes the destination of the outer call: CC ^ AA = 66, then CC ^ 66 = AA
  // again.
  EXPECT_EQ(ApplyRop3(SRCINVERT, 0, S, ApplyRop3(SRCINVERT, 0, S, D)) & kColorBits, D);
  EXPECT_EQ(ApplyRop2(R2_XORPEN, P, ApplyRop2(R2_XORPEN, P, D)) & kColorBits, D);
  EXPECT_EQ(ApplyRop2(R2_NOT, P, ApplyRop2(R2_NOT, P, D)) & kColorBits, D);
}

TEST(RasterOps, WhichOperandsAnOperationReads)
{
  const struct {
    DWORD rop;
    bool source, pattern, destination;
  } cases[] = {
      {SRCCOPY, true, false, false},   {SRCINVERT, true, false, true},   {PATCOPY, false, true, false},
      {DSTINVERT, false, false, true}, {BLACKNESS, false, false, false}, {MERGECOPY, true, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Rop3UsesSource(c.rop), c.source) << std::hex << c.rop;
    EXPECT_EQ(Rop3UsesPattern(c.rop), c.pattern) << std::hex << c.rop;
    EXPECT_EQ(Rop3UsesDestination(c.rop), c.destination) << std::hex << c.rop;
  }
}

}  // namespace
