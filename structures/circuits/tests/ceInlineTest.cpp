/*
 * Tests the element that draws a line symbol on its stretch of wire. The element owns the symbol
 * and lays it on its segment, so the tests change position, length, line or flag and then read
 * where the symbol's ends and strokes lie. From the same layout come the hit area, the bounds, the
 * selection box and the painting. The archive tests check that the symbol follows the plain
 * element's form and that a wrong or already owned symbol is refused. An element without a symbol
 * is tried in most of these areas, since a null symbol is a valid state.
 */
#include "structures/circuits/ceInline.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/circuits/tests/CircuitFixtures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace ceinline_test {
using namespace circuit_fixtures;
constexpr COLORREF kRed = 0x0000FF;

// A line symbol of two parallel strokes (band edges) `up` above and `down` below its line.
std::unique_ptr<kLnSymb> Strokes(std::int32_t up, std::int32_t down)
{
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> members;
  for (const std::int32_t offset : {up, down}) {
    auto stroke = std::make_unique<kLnShadow>(axis, offset);
    stroke->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
    members.push_back(std::move(stroke));
  }
  // The symbol is made on a line of 1000 that matches no segment used in the tests, so finding it
  // on a segment shows that the element laid it there.
  return std::make_unique<kLnSymb>(std::move(members), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
}

// An element of length 90 in the middle of the horizontal wire (0, 0)-(300, 0): its segment runs
// from (105, 0) to (195, 0). Width 10.
ceInline Resistor(std::int32_t up = 30, std::int32_t down = -10)
{
  // Strokes hands over a new symbol at each call, so no two elements made here share one.
  ceInline element(7, olLn(SPoint(0, 0), SPoint(300, 0)), 0.5, 90.0, Strokes(up, down));
  element.Qry_Style().SetProfile(10);
  element.Qry_Style().SetLineColor(kBlack, 0);
  return element;
}

SPoint SymbolStart(const ceInline& element)
{
  return element.Qry_Symbol()->Qry_FigurePoint();
}

SPoint SymbolEnd(const ceInline& element)
{
  return element.Qry_Symbol()->Qry_End();
}

// Offsets are listed in member order, with their sign relative to the symbol's direction. The cast
// to a reference throws if a member is no kLnShadow, so a wrong member fails the test rather than
// being skipped.
std::vector<std::int32_t> StrokeOffsets(const ceInline& element)
{
  std::vector<std::int32_t> offsets;
  for (const auto& member : element.Qry_Symbol()->Qry_Members().Qry_Members())
    offsets.push_back(dynamic_cast<const kLnShadow&>(*member).Qry_Offset());
  return offsets;
}

// The element's menu command, sent without a window.
void Command(ceInline& element, UINT command)
{
  // The machine lives only for this call, so commands recorded by the element are dropped; tests
  // that look at them make their own machine.
  FakeCmdMachine machine;
  event_cmd event(command, nullptr);
  element.Ntfy_event(event, machine);
}

std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  // The archive buffers what is written, so it must be closed before the file's block is detached,
  // or the last bytes could be absent.
  write(ar);
  ar.Close();
  return BlockBytes(file.Detach());
}

TEST(ceInlineFit, TheSymbolLiesOnTheSegmentAfterEveryChangeOfPlace)
{
  ceInline element = Resistor();
  EXPECT_EQ(SymbolStart(element), SPoint(105, 0)) << "the constructor lays the symbol";
  EXPECT_EQ(SymbolEnd(element), SPoint(195, 0));

  struct Case {
    const char* name;
    std::function<void(ceInline&)> change;
    SPoint start;
    SPoint end;
  };
  // On the wire of 300, position 0.25 puts the middle at 75 and the ends at 30 and 120; length 60
  // gives 150 less and plus 30. On the lines of 600 the middle is 300, less and plus 45. The wire
  // running from 600 to 0 gives 345 first, because the segment starts at the end nearer the wire's
  // start.
  const std::vector<Case> cases = {
      {"SetPosition", [](ceInline& e) { e.SetPosition(0.25); }, SPoint(30, 0), SPoint(120, 0)},
      {"SetLength", [](ceInline& e) { e.SetLength(60.0); }, SPoint(120, 0), SPoint(180, 0)},
      {"SetLine", [](ceInline& e) { e.SetLine(olLn(SPoint(0, 0), SPoint(0, 600))); }, SPoint(0, 255), SPoint(0, 345)},
      {"SetWireLine", [](ceInline& e) { e.SetWireLine(ceWire(SPoint(600, 0), SPoint(0, 0))); }, SPoint(345, 0),
       SPoint(255, 0)},
      {"SetLine while flipped front to back",
       [](ceInline& e) {
         e.SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
         // This is the line the element already has; setting it lays the symbol again, now with
         // the ends exchanged by the flag.
         e.SetLine(olLn(SPoint(0, 0), SPoint(300, 0)));
       },
       SPoint(195, 0), SPoint(105, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ceInline changed = Resistor();
    c.change(changed);
    EXPECT_EQ(SymbolStart(changed), c.start);
    EXPECT_EQ(SymbolEnd(changed), c.end);
    // Laid out again: the strokes follow the new line.
    const auto& stroke = dynamic_cast<const kLnShadow&>(*changed.Qry_Symbol()->Qry_Members().Qry_Members().at(0));
    // Stroke 0 has offset 30, so its start lies square to the line at 30 from the symbol's start,
    // whichever way the line runs.
    EXPECT_EQ(SPoint::Distance(stroke.Qry_FigurePoint(), c.start), 30.0);
  }
}

TEST(ceInlineFlip, FrontToBackTurnsTheSymbolEndForEndAndBackAgain)
{
  ceInline element = Resistor();
  Command(element, Commands::kFrontToBack);
  EXPECT_NE(element.Qry_Flag(ceElement::kFlagSet, ceElement::kFlipped), 0U);
  EXPECT_EQ(SymbolStart(element), SPoint(195, 0));
  EXPECT_EQ(SymbolEnd(element), SPoint(105, 0));
  // Turned end for end, the wide stroke keeps its side of the wire.
  std::int32_t up = 0;
  std::int32_t down = 0;
  element.Qry_Symbol()->Qry_SideExtents(up, down);
  // Reversing the line exchanges its sides. The stroke 30 above the wire therefore counts as -30
  // and the one 10 below it as 10, while neither has moved across the wire.
  EXPECT_EQ(std::make_pair(up, down), std::make_pair(10, -30)) << "the sides as the reversed line sees them";
  const auto& wide = dynamic_cast<const kLnShadow&>(*element.Qry_Symbol()->Qry_Members().Qry_Members().at(0));
  EXPECT_EQ(wide.Qry_FigurePoint().y, 30);

  // The command is its own inverse: a second turn must bring back the flag, the ends and the signs
  // of the offsets.
  Command(element, Commands::kFrontToBack);
  EXPECT_EQ(element.Qry_Flag(ceElement::kFlagSet, ceElement::kFlipped), 0U);
  EXPECT_EQ(SymbolStart(element), SPoint(105, 0));
  EXPECT_EQ(SymbolEnd(element), SPoint(195, 0));
  EXPECT_EQ(StrokeOffsets(element), (std::vector<std::int32_t>{30, -10}));
}

TEST(ceInlineFlip, FlipMirrorsTheSymbolAcrossTheWireWithoutTheFlag)
{
  // Unlike the turn end for end, this changes the sign of the offsets and keeps the ends, so the
  // strokes really change sides of the wire.
  ceInline element = Resistor();
  Command(element, Commands::kTopToBottom);
  EXPECT_EQ(element.Qry_Flag(ceElement::kFlagSet, ceElement::kFlipped), 0U);
  EXPECT_EQ(SymbolStart(element), SPoint(105, 0));
  EXPECT_EQ(StrokeOffsets(element), (std::vector<std::int32_t>{-30, 10}));
  // The hit area follows the mirrored symbol: the wide side is below the wire now.
  EXPECT_TRUE(element.Qry_IsNear(SPoint(150, -33), 0.0));
  // Mirrored, the reach is 10 above and 30 below. With half the width of 5 the outline runs from y
  // = 15 to y = -35, so -33 hits and 25, inside the outline before the flip, misses.
  EXPECT_FALSE(element.Qry_IsNear(SPoint(150, 25), 0.0));
}

TEST(ceInlineFlip, OtherCommandsAndAnElementWithoutSymbol)
{
  ceInline element = Resistor();
  FakeCmdMachine machine;
  // Comparing the stored bytes covers the flags, the place and the symbol at once, so a command
  // the element does not handle cannot change any of them unseen.
  const std::vector<BYTE> before = Stored(element);
  event_cmd other(Commands::kTopToBottom + 1, nullptr);
  element.Ntfy_event(other, machine);
  EXPECT_EQ(Stored(element), before);
  EXPECT_TRUE(machine.commands.empty());

  ceInline bare(7, olLn(SPoint(0, 0), SPoint(300, 0)), 0.5, 90.0, nullptr);
  Command(bare, Commands::kFrontToBack);
  EXPECT_NE(bare.Qry_Flag(ceElement::kFlagSet, ceElement::kFlipped), 0U) << "the flag turns without a symbol too";
}

TEST(ceInlineAttrib, ALineColourInAnyCaseGivesTheFillTheSameColour)
{
  struct Case {
    const char* keyword;
    bool filled;
  };
  for (const Case& c :
       {Case{"LINECOLOR", true}, Case{"linecolor", true}, Case{"LineColor", true}, Case{"LINEWIDTH", false}})
  {
    SCOPED_TRACE(c.keyword);
    ceInline element = Resistor();
    // Red is both in the style and in the event's value, so the test holds whichever of the two
    // the element copies into the fill.
    element.Qry_Style().SetLineColor(kRed, 0);
    FakeCmdMachine machine;
    event_shapeAttrib event(nullptr, c.keyword, "", "", "", static_cast<std::int32_t>(kRed), 0, 0);
    element.Ntfy_event(event, machine);
    viColor fill;
    // For LINEWIDTH the whole condition must be false, which is so when no fill colour is set and
    // also when it is a colour other than red.
    EXPECT_EQ(element.Qry_Style().Qry_FillColor(fill) && fill.Qry_RGB() == kRed, c.filled);
  }
}

TEST(ceInlineHitArea, TheOutlineSpansTheSymbolsReachGrownByHalfTheWidth)
{
  // Reach 30 above and 10 below, half width 5: the outline runs from y = 35 to y = -15 over the
  // segment 105..195.
  ceInline element = Resistor();
  struct Case {
    const char* name;
    SPoint point;
    double tolerance;
    bool hit;
  };
  // At y = 40 the point is 5 above the outline and misses with tolerance 0. With tolerance 20 it
  // hits, as the stroke at y = 30 is only 10 away.
  const Case cases[] = {
      {"inside above the wire", SPoint(150, 34), 0.0, true},
      {"inside below the wire", SPoint(150, -14), 0.0, true},
      {"above the outline", SPoint(150, 40), 0.0, false},
      {"beyond the segment's end", SPoint(200, 0), 0.0, false},
      {"the symbol's own test with a tolerance", SPoint(150, 40), 20.0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(element.Qry_IsNear(c.point, c.tolerance), c.hit) << c.name;

  // Moved along the wire, the outline follows the segment.
  element.SetPosition(0.2);
  // At 0.2 the middle is 60 and the segment runs from 15 to 105, so x = 150 now lies outside it
  // and x = 60 inside.
  EXPECT_FALSE(element.Qry_IsNear(SPoint(150, 34), 0.0));
  EXPECT_TRUE(element.Qry_IsNear(SPoint(60, 34), 0.0));

  ceInline bare(7, olLn(SPoint(0, 0), SPoint(300, 0)), 0.5, 90.0, nullptr);
  EXPECT_FALSE(bare.Qry_IsNear(SPoint(150, 0), 10.0)) << "nothing hits without a symbol";
}

TEST(ceInlineAnswers, BoundsDistanceMeasurementsAndMoves)
{
  ceInline element = Resistor();
  const SRect bounds = element.Qry_Bounds();
  EXPECT_EQ(bounds, element.Qry_Symbol()->Qry_Bounds());
  // The strokes at 30 and -10 are 40 apart. The absolute value is taken because the top is the
  // larger y here, which can make the height negative.
  EXPECT_GE(std::abs(bounds.Height()), 40);

  ceInline bare(7, olLn(SPoint(0, 0), SPoint(300, 0)), 0.5, 90.0, nullptr);
  bare.Qry_Style().SetProfile(10);
  EXPECT_EQ(bare.Qry_Bounds(), SRect(105, 5, 195, -5)) << "the band's bounds without a symbol";
  EXPECT_EQ(element.Qry_Distance(SPoint(150, 2)), 0.0);
  // The distance is measured to the band of the element's width and not to the symbol: 25 less
  // half the width of 5 is 20, although the stroke at 30 is nearer.
  EXPECT_DOUBLE_EQ(element.Qry_Distance(SPoint(150, 25)), 20.0);

  std::ostringstream mine;
  std::ostringstream segment;
  const kDgmScale scale;
  element.Exec_WriteMeasurements(mine, scale);
  element.Qry_Segment().Exec_WriteMeasurements(segment, scale);
  EXPECT_EQ(mine.str(), segment.str());
  EXPECT_FALSE(mine.str().empty());

  element.Exec_Offset(SPoint(10, 20));
  EXPECT_EQ(element.Qry_Line().Qry_Start(), SPoint(10, 20));
  EXPECT_EQ(SymbolStart(element), SPoint(115, 20)) << "the symbol moves with the line";

  // A turn moves the line only; the symbol follows at the next fit.
  element.Exec_RotateAround(kPi / 2, SPoint(10, 20));
  EXPECT_TRUE(Near(element.Qry_Line().Qry_End(), SPoint(10, 320)));
  EXPECT_EQ(SymbolStart(element), SPoint(115, 20));
  element.Exec_FitSymbol();
  EXPECT_TRUE(Near(SymbolStart(element), SPoint(10, 125)));

  element.Exec_Scale(2.0);
  WORD profile = 0;
  ASSERT_TRUE(element.Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, 20) << "the style scales";
  EXPECT_DOUBLE_EQ(element.Qry_Length(), 180.0);
}

TEST(ceInlineCopy, TheCloneSitsOnNoWireAndOwnsACopyOfTheSymbol)
{
  ceInline element = Resistor();
  element.SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  element.SetProperty(1, "R1");
  const std::unique_ptr<kShape> clone = element.Clone();
  const auto* copy = dynamic_cast<const ceInline*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The id is the one value here that must differ from the original's 7, as the copy belongs to no
  // wire yet; its line, position and length stay.
  EXPECT_EQ(copy->Qry_WireId(), 0U);
  EXPECT_EQ(copy->Qry_Position(), element.Qry_Position());
  EXPECT_EQ(copy->Qry_Length(), element.Qry_Length());
  EXPECT_EQ(copy->Qry_Line().Qry_End(), element.Qry_Line().Qry_End());
  EXPECT_EQ(copy->Qry_Property(1), "R1");
  ASSERT_NE(copy->Qry_Symbol(), nullptr);
  // Each element frees its own symbol, so a shared pointer value would mean a double free.
  EXPECT_NE(copy->Qry_Symbol(), element.Qry_Symbol());
  EXPECT_EQ(copy->Qry_Symbol()->Qry_Members().Qry_Count(), 2);
  EXPECT_EQ(SymbolStart(*copy), SymbolStart(element));
}

TEST(ceInlineArchive, TheElementFormThenTheSymbolAsAnObjectRecord)
{
  ceInline element = Resistor();
  const std::vector<BYTE> bytes = Stored(element);
  // Schema byte 1, then the element's own form (schema 2 first), then the new-class record of
  // the line symbol.
  ceElement plain(7, element.Qry_Line(), 0.5, 90.0);
  // The style is part of the element's form, so the plain element needs the same width and colour
  // as Resistor for the bytes to match.
  plain.Qry_Style().SetProfile(10);
  plain.Qry_Style().SetLineColor(kBlack, 0);
  const std::vector<BYTE> elementForm = Stored(plain);
  // 13 is the size of the class record compared below, so this check keeps both slices inside the
  // stored bytes.
  ASSERT_GT(bytes.size(), 1 + elementForm.size() + 13);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 1, bytes.begin() + 1 + elementForm.size()), elementForm);
  const std::size_t at = 1 + elementForm.size();
  const std::vector<BYTE> classRecord = {0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, 'k', 'L', 'n', 'S', 'y', 'm', 'b'};
  EXPECT_EQ(std::vector<BYTE>(bytes.begin() + at, bytes.begin() + at + classRecord.size()), classRecord);

  ceInline loaded;
  Load(loaded, bytes);
  EXPECT_EQ(Stored(loaded), bytes) << "a round trip gives the same element and symbol";
  ASSERT_NE(loaded.Qry_Symbol(), nullptr);
  EXPECT_EQ(loaded.Qry_Symbol()->Qry_Members().Qry_Count(), 2);
  EXPECT_EQ(loaded.Qry_WireId(), 7U);

  ceInline bare(7, element.Qry_Line(), 0.5, 90.0, nullptr);
  bare.Qry_Style().SetProfile(10);
  bare.Qry_Style().SetLineColor(kBlack, 0);
  const std::vector<BYTE> empty = Stored(bare);
  ASSERT_EQ(empty.size(), 1 + elementForm.size() + 2);
  EXPECT_EQ(empty[empty.size() - 2], 0x00);
  EXPECT_EQ(empty[empty.size() - 1], 0x00) << "the null tag";
  // Starts with a symbol, so that the null afterwards shows that loading an empty record drops the
  // one held before.
  ceInline loadedBare = Resistor();
  Load(loadedBare, empty);
  EXPECT_EQ(loadedBare.Qry_Symbol(), nullptr);
}

TEST(ceInlineArchive, TwoElementsShareAClassRecordAndContentsHoldTheElementsItems)
{
  ceInline first = Resistor();
  ceInline second = Resistor(20, -20);
  // Both elements go through one archive, because the archive remembers the classes it has written
  // only for its own lifetime.
  const std::vector<BYTE> both = Archived([&](CArchive& ar) {
    first.Serialize(ar);
    second.Serialize(ar);
  });
  // The class record names the line symbol once; the second symbol refers to it.
  const std::string name = "kLnSymb";
  const auto named = [&](std::vector<BYTE>::const_iterator from) {
    return std::search(from, both.cend(), name.begin(), name.end());
  };
  const auto once = named(both.cbegin());
  ASSERT_NE(once, both.cend());
  EXPECT_EQ(named(once + 1), both.cend());
  ceInline firstBack;
  ceInline secondBack;
  CMemFile source(both.data(), both.size());
  CArchive in(&source, CArchive::load);
  // Loading must also use one archive and the order of writing: the second symbol's reference is
  // resolved from what the first load recorded.
  firstBack.Serialize(in);
  secondBack.Serialize(in);
  EXPECT_EQ(StrokeOffsets(secondBack), (std::vector<std::int32_t>{20, -20}));

  // The contents: the wire id, the line, the position and the length, as the plain element's.
  const std::vector<BYTE> contents = Archived([&](CArchive& ar) { first.SerializeContents(ar); });
  ceElement plain(7, first.Qry_Line(), 0.5, 90.0);
  EXPECT_EQ(contents, Archived([&](CArchive& ar) { plain.SerializeContents(ar); }));
  ceInline moved = Resistor();
  // At 0.2 the symbol starts at 15. The loaded contents bring back position 0.5, so 105 can only
  // come from a new fit after loading.
  moved.SetPosition(0.2);
  CMemFile file(contents.data(), contents.size());
  CArchive ar(&file, CArchive::load);
  moved.SerializeContents(ar);
  EXPECT_EQ(SymbolStart(moved), SPoint(105, 0)) << "loaded contents lay the symbol again";
}

TEST(ceInlineArchive, ASymbolRecordOfAnotherClassIsRefused)
{
  ceInline bare(7, olLn(SPoint(0, 0), SPoint(300, 0)), 0.5, 90.0, nullptr);
  kLnShadow notASymbol;
  // Builds the record by hand: the schema byte, then the element's form through the qualified
  // call, which bypasses the override in ceInline, and last an object of another class where the
  // symbol belongs.
  const std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
    ar << BYTE{1};
    bare.ceElement::Serialize(ar);
    ar.WriteObject(&notASymbol);
  });
  ceInline loaded;
  try {
    Load(loaded, bytes);
    FAIL() << "a line that is no line symbol loaded";
  } catch (const CArchiveException& error) {
    EXPECT_EQ(error.m_cause, CArchiveException::badClass);
  }
  // A refused record must leave the element without a symbol, not with a half accepted one.
  EXPECT_EQ(loaded.Qry_Symbol(), nullptr);
}

TEST(ceInlineArchive, ASecondElementNamingTheFirstsSymbolIsRefused)
{
  ceInline first = Resistor();
  ceInline second(7, olLn(SPoint(0, 0), SPoint(300, 0)), 0.3, 60.0, nullptr);
  const std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
    first.Serialize(ar);
    ar << BYTE{1};
    second.ceElement::Serialize(ar);
    // The archive already knows this pointer from the first element, so it writes a reference to
    // the same object and not a second copy. Loading that reference would give one symbol two
    // owners.
    ar.WriteObject(first.Qry_Symbol());
  });
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  // Held by pointers so that the test can destroy the two elements one after the other below.
  auto one = std::make_unique<ceInline>();
  auto two = std::make_unique<ceInline>();
  one->Serialize(ar);
  ASSERT_NE(one->Qry_Symbol(), nullptr);
  try {
    two->Serialize(ar);
    FAIL() << "two elements own one symbol";
  } catch (const CArchiveException& error) {
    EXPECT_EQ(error.m_cause, CArchiveException::badIndex);
  }
  EXPECT_EQ(two->Qry_Symbol(), nullptr);
  // Each frees only its own (the sanitized build checks).
  one.reset();
  two.reset();
}

class ceInlinePaintTest : public CircuitPicture {};

TEST_F(ceInlinePaintTest, ATwoWireCircuitWithAResistor)
{
  // An L: the bar from (20, 60) to (180, 60), the leg down to (180, 180); an element of two black
  // strokes 8 either side of the bar, 60 long about x = 100, filled red between them by the
  // element's style. QUENDA_PICTURE_DIR keeps the picture.
  std::unique_ptr<kCircuit> circuit =
      CircuitOf({{SPoint(20, 60), SPoint(180, 60)}, {SPoint(180, 60), SPoint(180, 180)}}, 2);
  // The bar is 160 long with its middle at x = 100, so an element of 60 covers x = 70 to 130. That
  // is why x = 40 shows the bare bar and (60, 52) stays white.
  const ceWire& bar = *WiresOf(*circuit)[0];
  auto element = std::make_unique<ceInline>(bar.Qry_Id(), bar.Qry_WorldLine(), 0.5, 60.0, Strokes(8, -8));
  element->Qry_Style().SetProfile(2);
  // The element's line colour is red as well, so the black pixels at 52 and 68 show that the
  // strokes do not take it over.
  element->Qry_Style().SetLineColor(kRed, 0);
  element->Qry_Style().SetFill(viColor(kRed), 1);
  circuit->Qry_Members().AddTail(std::move(element));
  // Recalculating comes before drawing, since the added element changes where the wire under it
  // has its gap.
  circuit->Exec_Recalc();
  circuit->Draw(m_dc);
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(m_bitmap.WritePng((std::filesystem::path(folder) / "circuit-inline.png").string()));
  }
  EXPECT_EQ(Pixel(40, 60), kBlack) << "the bar before the element";
  EXPECT_EQ(Pixel(100, 60), kRed) << "the band in the element's fill, the wire's gap under it";
  EXPECT_EQ(Pixel(100, 52), kBlack) << "a stroke";
  EXPECT_EQ(Pixel(100, 68), kBlack);
  EXPECT_EQ(Pixel(60, 52), kWhite) << "nothing beyond the element's stretch";
  EXPECT_EQ(Pixel(180, 120), kBlack) << "the leg";
}

TEST_F(ceInlinePaintTest, TheSelectionBoxPadsTheSymbolsReach)
{
  // Reach 30 and 10, half width 5, pixel 1: pad 3 + 5; the box runs from y = 38 to y = -18.
  ceInline element(7, olLn(SPoint(0, 100), SPoint(200, 100)), 0.5, 90.0, Strokes(30, -10));
  // The pad of 8 is added across the wire only: 100 + 30 + 8 is 138 and 100 - 10 - 8 is 82, while
  // the side stays at the segment's start, 100 - 45 = 55.
  element.Qry_Style().SetProfile(10);
  kStyle pen;
  pen.SetLineColor(kBlack, 0);
  // The guard lasts to the end of the test, so the element without a symbol is also drawn with the
  // black pen, which would show on white.
  kDCStateGuard guard(m_dc, pen);
  element.Draw_Handles(m_dc);
  EXPECT_EQ(Pixel(100, 138), kBlack) << "the edge above";
  EXPECT_EQ(Pixel(100, 82), kBlack) << "the edge below";
  EXPECT_EQ(Pixel(55, 120), kBlack) << "the side at the start";
  EXPECT_EQ(Pixel(100, 141), kWhite);
  EXPECT_EQ(Pixel(100, 79), kWhite);

  ceInline bare(7, olLn(SPoint(0, 100), SPoint(200, 100)), 0.5, 90.0, nullptr);
  // Wiped first, so that nothing left from the first element's box can be taken for the second's
  // drawing.
  m_device.FillSolidRect(0, 0, 200, 200, kWhite);
  bare.Draw_Handles(m_dc);
  bare.Draw(m_dc);
  EXPECT_EQ(Pixel(100, 100), kWhite) << "nothing without a symbol";
}
}  // namespace ceinline_test
