/*
 * Pins down how a stripe pattern gets its lengths, is stored, scaled and stepped through its
 * kinds, and how a list of patterns is sorted, thinned, merged and copied. Tests that build
 * patterns from the street defaults hold a TempProfile meanwhile, because the lengths are read
 * from those settings. Storage is checked both ways: written bytes are compared with records
 * spelled out through ArchiveBytes, and such records are loaded back. The list tests build their
 * input with PatternList and mostly compare kinds and starts as text, so lengths play no part
 * there.
 */
#include "streets/stripes/kStrpPtrn.h"

#include "geometry/figures/tests/ArchiveBytes.h"
#include "streets/stripes/kSPArray.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
// The fields stand in the order of the pattern constructor's arguments after the kind, so a row
// such as {50, 800, 400, 800, 0} reads the same in both places.
struct Lengths {
  std::int16_t width;
  double dash;
  double gap;
  // The phase at the pattern's start: what remains of a first dash, or, when that is 0, of a first
  // gap.
  double dashLeft;
  double gapLeft;
};

void ExpectLengths(const kStrpPtrn& p, const Lengths& expected, const std::string& name)
{
  EXPECT_EQ(p.Qry_Width(), expected.width) << name;
  EXPECT_EQ(p.Qry_Dash(), expected.dash) << name;
  EXPECT_EQ(p.Qry_Gap(), expected.gap) << name;
  EXPECT_EQ(p.Qry_DashLeft(), expected.dashLeft) << name;
  EXPECT_EQ(p.Qry_GapLeft(), expected.gapLeft) << name;
}

TEST(kStrpPtrn, InitTakesEachKindsLengthsFromTheStreetDefaults)
{
  // The defaults on the feet scale: "6 in" 50, "8 ft" 800, "4 ft" 400, "4 in" 33.
  const TempProfile profile;
  // A foot is 100 units here, so 4 in is 33.3 and comes out as 33. Kinds drawn without dashes or
  // gaps get zero lengths but still take the width.
  const struct {
    const char* name;
    WORD kind;
    Lengths expected;
  } cases[] = {
      {"INVISIBLE", kStrpPtrn::INVISIBLE, {50, 0, 0, 0, 0}},
      {"SINGLESOLID", kStrpPtrn::SINGLESOLID, {50, 0, 0, 0, 0}},
      {"DASH", kStrpPtrn::DASH, {50, 800, 400, 800, 0}},
      {"DOUBLESOLID", kStrpPtrn::DOUBLESOLID, {50, 0, 0, 0, 0}},
      {"DASHSOLID", kStrpPtrn::DASHSOLID, {50, 800, 400, 800, 0}},
      {"SOLIDDASH", kStrpPtrn::SOLIDDASH, {50, 800, 400, 800, 0}},
      {"CIRCLE", kStrpPtrn::CIRCLE, {50, 800, 400, 800, 0}},
      {"IRREGULAR takes IrregularGap", kStrpPtrn::IRREGULAR, {50, 800, 33, 800, 0}},
      {"DOUBLEDASH", kStrpPtrn::DOUBLEDASH, {50, 800, 400, 800, 0}},
      {"kind 9 is initialised as INVISIBLE", 9, {50, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Start and mergeable survive Init; the phase is reset to a full dash.
    kStrpPtrn pattern(0.25, kStrpPtrn::DASH, 7, 1.0, 2.0, 0.5, 1.5, 0);
    // The old width 7, dash 1 and phase 0.5 and 1.5 occur in no expected row, so a length that
    // Init left alone would show.
    pattern.Init(c.kind, kFeet);
    // Kind 9 is kept as given, although its lengths are those of INVISIBLE.
    EXPECT_EQ(pattern.Qry_Kind(), c.kind) << c.name;
    EXPECT_EQ(pattern.Qry_Start(), 0.25) << c.name;
    EXPECT_EQ(pattern.Qry_Mergeable(), 0) << c.name;
    ExpectLengths(pattern, c.expected, c.name);
  }
  const kStrpPtrn made(0.5, kStrpPtrn::DASH, kFeet);
  EXPECT_EQ(made.Qry_Mergeable(), 1);
  EXPECT_EQ(made.Qry_Start(), 0.5);
}

TEST(kStrpPtrn, SettingsThatDoNotParseGiveTheFallbacks)
{
  // An empty value counts as unparsable too. The fallbacks are plain units that the scale does not
  // touch: the width is 6, where a parsed "6 in" gives 50.
  const TempProfile profile(
      "[StreetDefaults]\r\nInnerStripeGap=abc\r\nDashLength=x\r\nGapLength=\r\nIrregularGap=?\r\n");
  ExpectLengths(kStrpPtrn(0.0, kStrpPtrn::DASH, kFeet), {6, 100, 50, 100, 0}, "DASH");
  ExpectLengths(kStrpPtrn(0.0, kStrpPtrn::IRREGULAR, kFeet), {6, 100, 50, 100, 0}, "IRREGULAR");
}

TEST(kStrpPtrn, TheDefaultPatternIsNotReadFromTheSettings)
{
  const TempProfile profile("[StreetDefaults]\r\nDashLength=1 ft\r\n");
  // Init would give a SINGLESOLID pattern zero lengths and a width from the settings. The default
  // pattern has width 0 and keeps a dash and a gap.
  const kStrpPtrn pattern;
  EXPECT_EQ(pattern.Qry_Kind(), kStrpPtrn::SINGLESOLID);
  EXPECT_EQ(pattern.Qry_Start(), 0.0);
  EXPECT_EQ(pattern.Qry_Mergeable(), 1);
  ExpectLengths(pattern, {0, 100, 50, 100, 0}, "default");
}

TEST(kStrpPtrn, StoresLengthsOnlyForKindsThatUseThem)
{
  const kStrpPtrn dash(0.5, kStrpPtrn::DASH, 12, 100.0, 50.0, 80.0, 0.0, 1);
  ArchiveBytes expected;
  // The record holds version, start, kind and width, then dash, gap and the two phase lengths. The
  // mergeable flag is not stored; a loaded pattern has it set to 1.
  expected.NewClass(1, "kStrpPtrn").Byte(2).Double(0.5).Word(2).Short(12).Double(100).Double(50).Double(80).Double(0);
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar.WriteObject(&dash); }), expected.Data());
  // For these kinds the record ends after the width, so the 100 and 50 given here are lost on
  // storing. The negative width is stored unchanged.
  for (const WORD kind : {kStrpPtrn::INVISIBLE, kStrpPtrn::SINGLESOLID, kStrpPtrn::DOUBLESOLID}) {
    const kStrpPtrn plain(0.25, kind, -3, 100.0, 50.0, 100.0, 0.0, 1);
    ArchiveBytes bare;
    bare.NewClass(1, "kStrpPtrn").Byte(2).Double(0.25).Word(kind).Short(-3);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar.WriteObject(&plain); }), bare.Data()) << kind;
  }
  // Kinds 9 and up keep their lengths.
  const kStrpPtrn unknown(0.0, 9, 0, 1.0, 2.0, 3.0, 4.0, 1);
  // After the class header come 1 byte of version, 8 of start, 2 of kind, 2 of width and four
  // doubles, 32 in all.
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar.WriteObject(&unknown); }).size(),
            ArchiveBytes().NewClass(1, "kStrpPtrn").Data().size() + 1 + 8 + 2 + 2 + 32);
}

TEST(kStrpPtrn, ReadsBothRecordVersions)
{
  // Version 1 has no width field, and such a pattern loads with width 20. A DOUBLESOLID record has
  // no lengths in either version, and they load as 0.
  const struct {
    const char* name;
    BYTE version;
    WORD kind;
    std::int16_t width;
    Lengths expected;
  } cases[] = {
      {"version 1 DASH", 1, kStrpPtrn::DASH, 0, {20, 100, 50, 80, 10}},
      {"version 2 DASH", 2, kStrpPtrn::DASH, 30, {30, 100, 50, 80, 10}},
      {"version 1 DOUBLESOLID", 1, kStrpPtrn::DOUBLESOLID, 0, {20, 0, 0, 0, 0}},
      {"version 2 DOUBLESOLID", 2, kStrpPtrn::DOUBLESOLID, 30, {30, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ArchiveBytes bytes;
    bytes.NewClass(1, "kStrpPtrn").Byte(c.version).Double(0.5).Word(c.kind);
    // A version 1 record must not contain these two bytes: the reader would take them for the
    // start of the dash length.
    if (c.version >= 2)
      bytes.Short(c.width);
    if (c.kind == kStrpPtrn::DASH)
      bytes.Double(100).Double(50).Double(80).Double(10);
    std::unique_ptr<kStrpPtrn> read;
    LoadBytes(bytes.Data(), [&](CArchive& ar) { read = ReadOwned<kStrpPtrn>(ar); });
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(read->Qry_Start(), 0.5) << c.name;
    EXPECT_EQ(read->Qry_Kind(), c.kind) << c.name;
    EXPECT_EQ(read->Qry_Mergeable(), 1) << c.name;
    ExpectLengths(*read, c.expected, c.name);
  }
}

TEST(kStrpPtrn, ScalingRoundsTheWidthAndKeepsTheStart)
{
  kStrpPtrn pattern(0.3, kStrpPtrn::DOUBLEDASH, 5, 100.0, 50.0, 80.0, 10.0, 1);
  pattern.Scale(2.5);
  ExpectLengths(pattern, {12, 250, 125, 200, 25}, "scaled");  // 12.5 rounds toward zero
  EXPECT_EQ(pattern.Qry_Start(), 0.3);
  kStrpPtrn wide(0.0, kStrpPtrn::DOUBLESOLID, 30000, 0, 0, 0, 0, 1);
  // 30000 * 10 does not fit 16 bits, so the width stops at the largest value instead of wrapping
  // round.
  wide.Scale(10.0);
  EXPECT_EQ(wide.Qry_Width(), 32767);
}

TEST(kStrpPtrn, DashAndGapSettersKeepThePhasesKind)
{
  kStrpPtrn dashFirst(0.0, kStrpPtrn::DASH, 0, 100.0, 50.0, 80.0, 0.0, 1);
  dashFirst.SetDashLength(60.0);
  dashFirst.SetGapLength(30.0);
  // A new dash length restarts the phase with a full dash: the 80 left of 100 becomes 60, not a
  // proportional 48. The gap phase stays 0, so the pattern still begins with a dash.
  ExpectLengths(dashFirst, {0, 60, 30, 60, 0}, "begins with a dash");
  kStrpPtrn gapFirst(0.0, kStrpPtrn::DASH, 0, 100.0, 50.0, 0.0, 20.0, 1);
  gapFirst.SetDashLength(60.0);
  gapFirst.SetGapLength(30.0);
  // Here the gap phase follows the new gap, from 20 to 30, while the dash phase stays 0. Filling
  // it would turn the beginning into a dash.
  ExpectLengths(gapFirst, {0, 60, 30, 0, 30}, "begins with a gap");
}

TEST(kStrpPtrn, NextKindCyclesAndLeavesIrregularTowardSingleSolid)
{
  const TempProfile profile;
  kStrpPtrn pattern(0.4, kStrpPtrn::SINGLESOLID, kFeet);
  std::vector<WORD> seen;
  for (int i = 0; i < 8; ++i) {
    pattern = *pattern.Qry_NextPattern(kFeet);
    seen.push_back(pattern.Qry_Kind());
  }
  // Eight steps return to the first kind. IRREGULAR is not among them, so once left it cannot be
  // reached again by stepping.
  EXPECT_EQ(seen, (std::vector<WORD>{3, 2, 4, 5, 8, 6, 0, 1}));
  kStrpPtrn irregular(0.4, kStrpPtrn::IRREGULAR, 0, 1.0, 2.0, 3.0, 4.0, 0);
  const std::unique_ptr<kStrpPtrn> next = irregular.Qry_NextPattern(kFeet);
  EXPECT_EQ(next->Qry_Kind(), kStrpPtrn::SINGLESOLID);
  EXPECT_EQ(next->Qry_Start(), 0.4);
  // The flag was 0 before the step: only the start is carried over, while flag and lengths are
  // made new.
  EXPECT_EQ(next->Qry_Mergeable(), 1);
  ExpectLengths(*next, {50, 0, 0, 0, 0}, "fresh lengths");
  EXPECT_EQ(kStrpPtrn::NextKind(42), kStrpPtrn::SINGLESOLID);
}

TEST(kStrpPtrn, KeywordsNameKindsExactly)
{
  EXPECT_EQ(kStrpPtrn::KindFromKeyword("DASH"), kStrpPtrn::DASH);
  EXPECT_EQ(kStrpPtrn::KindFromKeyword("DOUBLEDASH"), kStrpPtrn::DOUBLEDASH);
  EXPECT_EQ(kStrpPtrn::KindFromKeyword("IRREGULAR"), kStrpPtrn::IRREGULAR);
  EXPECT_EQ(kStrpPtrn::KindFromKeyword("INVISIBLE"), kStrpPtrn::INVISIBLE);
  EXPECT_FALSE(kStrpPtrn::KindFromKeyword("dash"));
  // CIRCLE is a kind without a keyword. A miss gives an empty result rather than a kind, so it
  // cannot be mistaken for INVISIBLE.
  EXPECT_FALSE(kStrpPtrn::KindFromKeyword("CIRCLE"));
  EXPECT_FALSE(kStrpPtrn::KindFromKeyword(""));
}

TEST(kSPArray, SortByStartKeepsTheLaterOfEqualStarts)
{
  // Sorting also removes duplicates. DASH and CIRCLE both start at 0.5, and CIRCLE stays because
  // it stands later in the list, so the order before sorting matters.
  kSPArray list = PatternList({{kStrpPtrn::DASH, 0.5}, {kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::CIRCLE, 0.5}});
  list.SortByStart();
  EXPECT_EQ(KindsAndStarts(list), "1@0 6@0.5");
}

TEST(kSPArray, DropTinySegmentsLetsTheLaterPatternWin)
{
  // A pattern too short to keep gives its start to the next one: with starts 0, 0.004 and 0.008
  // the third pattern ends up at 0. A last pattern beyond 0.99 has no successor and goes itself,
  // unless it is the only one, so the list does not become empty.
  const struct {
    const char* name;
    kSPArray list;
    const char* expected;
  } cases[] = {
      {"sliver after the first", PatternList({{1, 0.0}, {2, 0.005}, {3, 0.5}}), "2@0 3@0.5"},
      {"slivers in a row", PatternList({{1, 0.0}, {2, 0.004}, {3, 0.008}, {4, 0.5}}), "3@0 4@0.5"},
      {"last start beyond 0.99", PatternList({{1, 0.0}, {2, 0.995}}), "1@0"},
      {"only pattern beyond 0.99", PatternList({{2, 0.995}}), "2@0.995"},
      {"nothing tiny", PatternList({{1, 0.0}, {2, 0.5}}), "1@0 2@0.5"},
  };
  for (auto& c : cases) {
    kSPArray list = c.list;
    list.DropTinySegments();
    EXPECT_EQ(KindsAndStarts(list), c.expected) << c.name;
  }
}

TEST(kSPArray, MergeComparesKindAndBothMergeableFlagsOnly)
{
  kSPArray list = PatternList({{1, 0.0}, {1, 0.3}, {2, 0.5}, {2, 0.7}});
  // The flag on one side is enough to keep the two dashes at 0.5 and 0.7 apart. The solids at 0
  // and 0.3 merge although their widths differ.
  list.GetAt(3).SetMergeable(0);
  list.GetAt(1).SetWidth(99);
  list.MergeEqualNeighbours();
  EXPECT_EQ(KindsAndStarts(list), "1@0 2@0.5 2@0.7");
}

TEST(kSPArray, StoresCountThenPatternsAndCopiesDeeply)
{
  const kSPArray list = PatternList({{1, 0.0}, {3, 0.5}});
  const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { const_cast<kSPArray&>(list).Serialize(ar); });
  ArchiveBytes expected;
  // The count is a 16-bit word. The class name is written with the first pattern only; the second
  // refers back to it.
  expected.Word(2)
      .NewClass(1, "kStrpPtrn")
      .Byte(2)
      .Double(0.0)
      .Word(1)
      .Short(0)
      .KnownClass(1)
      .Byte(2)
      .Double(0.5)
      .Word(3)
      .Short(0);
  EXPECT_EQ(bytes, expected.Data());
  // The list is not empty before loading, which shows that loading replaces the contents instead
  // of appending.
  kSPArray read = PatternList({{7, 0.1}});
  LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(KindsAndStarts(read), "1@0 3@0.5");
  kSPArray copy(list);
  copy.GetAt(0).SetKind(5);
  EXPECT_EQ(list.GetAt(0).Qry_Kind(), 1);
  // Index 2 is one past the last of two patterns, and GetAt throws instead of returning something.
  EXPECT_THROW(copy.GetAt(2), std::invalid_argument);
}
}  // namespace
