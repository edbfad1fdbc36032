#include "shapes-symbols/lines/kLnTp.h"

#include "core/settings/CachedSettingQueries.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "gdi/text/FixedTextMeasurer.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"
#include "shapes/shape/ShapeFlags.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lntp_test {
using namespace line_fixtures;

// The world unit setting for one test.
class UnitTypeSetting {
public:
  explicit UnitTypeSetting(int unitType) : m_previous(SetUnitTypeQuery([unitType] { return unitType; })) {}
  ~UnitTypeSetting() { SetUnitTypeQuery(m_previous); }
  UnitTypeSetting(const UnitTypeSetting&) = delete;
  UnitTypeSetting& operator=(const UnitTypeSetting&) = delete;

private:
  IntSettingQuery m_previous;
};

// The line part of a tape from (0, 0) to (1000, 0), then the tape's own tail, after the schema.
Bytes TapeRecord(BYTE schema, const Bytes& tail)
{
  return Concat({ClassRecord("kLnTp", 1), Bytes{schema, 5, 0}, PlainShapePart(), ClassRecord("olLn", 1),
                 LineFields(0, 0, 1000, 0), Bytes{1, 0, 1, 0}, tail});
}

std::unique_ptr<kLnTp> LoadTape(const Bytes& bytes)
{
  std::unique_ptr<CObject> read;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { read = ReadOwned<kLnTp>(ar); }), 0u);
  return std::unique_ptr<kLnTp>(dynamic_cast<kLnTp*>(read.release()));
}

TEST(kLnTpTest, SchemaThreeStoresTheUnitAndFontHeightAndOlderSchemasCarryThePrintByte)
{
  const TempProfile profile("[MeasuringTape]\r\nFontHeightPts=9\r\n");
  const UnitTypeSetting metric(1);
  kLnTp tape(olLn(SPoint(0, 0), SPoint(1000, 0)));
  // The kShape part of a new tape holds its colour and flag; the record's own tail is the point here.
  const Bytes stored = Store([&](CArchive& ar) { ar.WriteObject(&tape); });
  ASSERT_GE(stored.size(), 3u);
  EXPECT_EQ(Bytes(stored.end() - 3, stored.end()), (Bytes{3, 0, 9})) << "unit 3 (metre) as int16, then 9 points";

  struct Case {
    const char* name;
    Bytes bytes;
    bool printed;
    BYTE font;
  };
  const std::vector<Case> cases = {
      // Schema 3 keeps the flag in the shape part, here a plain one: printed.
      {"schema 3", TapeRecord(3, Bytes{2, 0, 12}), true, 12},
      {"schema 2, print byte 0", TapeRecord(2, Bytes{2, 0, 0, 11}), false, 11},
      {"schema 2, print byte 1", TapeRecord(2, Bytes{2, 0, 1, 11}), true, 11},
      {"schema 1, print byte 0", TapeRecord(1, Bytes{2, 0, 0}), false, 9},
      {"schema 1, print byte 1", TapeRecord(1, Bytes{7, 0, 1}), true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<kLnTp> loaded = LoadTape(c.bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Qry_Printed(), c.printed);
    EXPECT_EQ(loaded->Qry_FontHeightPts(), c.font);
    EXPECT_EQ(loaded->Qry_UnitKind(), kDgmScale::kMetre) << "the stored unit is replaced by the setting";
    EXPECT_TRUE(loaded->Qry_LabelBounds().IsNull());
    EXPECT_EQ(loaded->Qry_Length(), 1000.0);
  }
}

TEST(kLnTpTest, ANewTapeIsNotPrintedFollowsTheUnitSettingAndIsYellowOrWhite)
{
  struct Case {
    const char* name;
    const char* profile;
    int unitType;
    std::int32_t unit;
    COLORREF colour;
  };
  const std::vector<Case> cases = {
      {"feet, yellow", "", 0, kDgmScale::kFoot, 0x00FFFF},
      {"metres", "", 1, kDgmScale::kMetre, 0x00FFFF},
      {"white symbols", "[Visual]\r\nSymbolFillWhite=1\r\n", 2, kDgmScale::kFoot, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    const UnitTypeSetting unitType(c.unitType);
    kLnTp tape(SPoint(0, 0), SPoint(500, 0), false, SPoint(0, 0));
    EXPECT_FALSE(tape.Qry_Printed());
    EXPECT_EQ(tape.Qry_Flag(1, ShapeFlag::kSuppressPrint), ShapeFlag::kSuppressPrint);
    EXPECT_EQ(tape.Qry_UnitKind(), c.unit);
    EXPECT_EQ(tape.Qry_FontHeightPts(), 7);
    viColor colour;
    ASSERT_TRUE(tape.Qry_Style().Qry_LineColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), c.colour);
  }
  const TempProfile profile;
  std::unique_ptr<kShape> copy;
  {
    const UnitTypeSetting feet(0);
    kLnTp tape(SPoint(0, 0), SPoint(500, 0), false, SPoint(0, 0));
    const UnitTypeSetting metric(1);
    copy = tape.Clone();
  }
  EXPECT_EQ(dynamic_cast<kLnTp&>(*copy).Qry_UnitKind(), kDgmScale::kMetre) << "the copy takes the current setting";
}

class kLnTpEditTest : public LineEditFixture {
protected:
  kLnTpEditTest()
  {
    // Ten feet to the inch, 120 logical units a foot: a 7-point label is 117 units high.
    m_dc.SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 120), 1.0);
    m_device.SetTextMeasurer(std::make_shared<FixedTextMeasurer>());
    m_strings.Set(6650, "m");
    m_strings.Set(6652, "ft");
  }

  struct Laid {
    std::vector<std::pair<kLnTp::MarkKind, std::int32_t>> marks;  // kind and x of each main mark
    std::vector<std::int32_t> minorX;
    std::vector<std::string> labels;
    std::vector<kLnTp::TapeLabel> placed;
    std::vector<std::pair<SPoint, SPoint>> segments;
  };
  Laid LayOut(const kLnTp& tape)
  {
    Laid laid;
    kLnTp::TapeVisitor visitor;
    visitor.mark = [&](kLnTp::MarkKind kind, const SPoint& from, const SPoint& to) {
      laid.segments.emplace_back(from, to);
      if (kind == kLnTp::MarkKind::kMinor)
        laid.minorX.push_back(from.x);
      else
        laid.marks.emplace_back(kind, from.x);
    };
    visitor.label = [&](const kLnTp::TapeLabel& label) {
      laid.labels.push_back(label.text);
      laid.placed.push_back(label);
    };
    SRect area;
    tape.Exec_LayOut(m_dc, tape.Qry_LabelHeight(m_dc), visitor, area);
    return laid;
  }
  // Zooms out so that one device pixel spans `units` logical units.
  void UnitsPerPixel(int units)
  {
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {units, units};
    mapping.viewportExt = {1, -1};
    mapping.viewportOrg = SPoint(0, 400);
    m_dc.Exec_SetMapping(mapping);
  }

  FakeStringTable m_strings;
};

TEST_F(kLnTpEditTest, MarksAndLabelsFollowTheUnitSettingOnTheEditingView)
{
  m_dc.SetEditorFlag(true);
  // A foot is 120 logical units at the default scale, a pixel one unit.
  struct Case {
    const char* name;
    int unitType;
    std::int32_t length;
    std::vector<std::string> labels;
    std::int32_t unit;      // logical units between main marks
    std::int32_t minor;     // between minor marks
    std::int32_t mediumAt;  // the first medium mark's x
  };
  const std::vector<Case> cases = {
      {"feet and inches", 0, 2500, {"0 ft", "10", "20"}, 120, 10, 600},
      {"decimal feet", 2, 2500, {"0 ft", "10", "20"}, 120, 12, 600},
      {"metres", 1, 7000, {"0 m", "5", "10", "15"}, 394, 39, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnitTypeSetting unitType(c.unitType);
    const kLnTp tape(SPoint(0, 0), SPoint(c.length, 0), false, SPoint(0, 0));
    const Laid laid = LayOut(tape);
    EXPECT_EQ(laid.labels, c.labels);
    ASSERT_GE(laid.marks.size(), 16u);
    EXPECT_EQ(laid.marks[1].second, c.unit);
    EXPECT_EQ(laid.marks[1].first, kLnTp::MarkKind::kShort);
    EXPECT_EQ(laid.marks[5].first, c.unitType == 1 ? kLnTp::MarkKind::kLabel : kLnTp::MarkKind::kMedium);
    EXPECT_EQ(laid.marks[15].first, c.unitType == 1 ? kLnTp::MarkKind::kLabel : kLnTp::MarkKind::kMedium);
    if (c.mediumAt != 0) {
      EXPECT_EQ(laid.marks[5].second, c.mediumAt);
    }
    ASSERT_GE(laid.minorX.size(), 3u);
    EXPECT_NEAR(laid.minorX[1] - laid.minorX[0], c.minor, 1);
  }
}

TEST_F(kLnTpEditTest, ZoomingOutWidensTheStepAndDropsTheMinorMarks)
{
  m_dc.SetEditorFlag(true);
  const UnitTypeSetting feet(0);
  const kLnTp tape(SPoint(0, 0), SPoint(6000, 0), false, SPoint(0, 0));
  struct Case {
    const char* name;
    int unitsPerPixel;
    std::int32_t step;
    bool minor;
  };
  // A foot of 120 units: 24 per pixel leaves 5 pixels (step 1), 40 leaves 3 (step 5), 100 leaves 1.2.
  const std::vector<Case> cases = {
      {"five pixels a foot", 24, 120, false},
      {"three pixels a foot", 40, 600, false},
      {"under two pixels a foot", 100, 1200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitsPerPixel(c.unitsPerPixel);
    const Laid laid = LayOut(tape);
    ASSERT_GE(laid.marks.size(), 2u);
    EXPECT_EQ(laid.marks[1].second, c.step);
    EXPECT_EQ(!laid.minorX.empty(), c.minor);
    if (c.step == 1200) {
      for (const auto& mark : laid.marks)
        EXPECT_EQ(mark.first, kLnTp::MarkKind::kLabel) << "every tenth foot is labelled";
    }
  }
}

TEST_F(kLnTpEditTest, AMarkAtTheEndIsLeftOut)
{
  m_dc.SetEditorFlag(true);
  const UnitTypeSetting feet(0);
  const Laid exact = LayOut(kLnTp(SPoint(0, 0), SPoint(2400, 0), false, SPoint(0, 0)));
  ASSERT_FALSE(exact.marks.empty());
  EXPECT_EQ(exact.marks.back().second, 2280) << "none at 20 ft, the end";
}

TEST_F(kLnTpEditTest, TheMarksStartOnTheSmallerYSideOfTheBand)
{
  m_dc.SetEditorFlag(true);
  const UnitTypeSetting feet(0);
  struct Case {
    const char* name;
    SPoint end;
  };
  for (const Case& c : std::vector<Case>{{"horizontal", SPoint(2400, 0)}, {"vertical", SPoint(0, 2400)}}) {
    SCOPED_TRACE(c.name);
    const kLnTp tape(SPoint(0, 0), c.end, false, SPoint(0, 0));
    const std::int32_t h = tape.Qry_LabelHeight(m_dc);
    ASSERT_GT(h, 0);
    const Laid laid = LayOut(tape);
    ASSERT_FALSE(laid.segments.empty());
    const SPoint plus = tape.Qry_Figure().Qry_PerpendicularPoint(SPoint(0, 0), h / 2.0);
    const SPoint minus = tape.Qry_Figure().Qry_PerpendicularPoint(SPoint(0, 0), -h / 2.0);
    const SPoint base = laid.segments.front().first;
    if (c.end.y == 0) {
      // The band's edges differ in y: the base is on the smaller-y edge, the mark runs up.
      EXPECT_EQ(base.y, std::min(plus.y, minus.y));
      EXPECT_GT(laid.segments.front().second.y, base.y);
    } else {
      EXPECT_EQ(base, plus) << "equal y: the +h/2 side";
    }
  }
}

TEST_F(kLnTpEditTest, AZeroTextFactorOnTheEditingViewIsReported)
{
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  MessageBoxRecorder boxes;
  m_dc.SetEditorFlag(true);
  m_dc.SetTextScale(0.0);
  const kLnTp tape(SPoint(0, 0), SPoint(2400, 0), false, SPoint(0, 0));
  tape.Qry_LabelHeight(m_dc);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Divisor is 0 at Linear 3393"});
  SetMessageDisplayQuery(previous);
}

TEST_F(kLnTpEditTest, TheTapePaintsInTheEditorOnlyUntilItsPrintFlagIsSet)
{
  const UnitTypeSetting feet(0);
  kLnTp tape(SPoint(20, 200), SPoint(380, 200), false, SPoint(0, 0));
  const auto painted = [&](bool editor) {
    m_device.FillSolidRect(0, 0, 400, 400, 0xFFFFFF);
    m_dc.SetEditorFlag(editor);
    tape.Draw(m_dc);
    return m_device.GetPixel(200, 200) != 0xFFFFFF;
  };
  EXPECT_TRUE(painted(true));
  EXPECT_FALSE(tape.Qry_LabelBounds().IsNull()) << "the paint caches the label area";
  EXPECT_FALSE(painted(false)) << "not in a print";

  Keyword(tape, "PrintFlag", "", 1);
  EXPECT_TRUE(tape.Qry_Printed());
  EXPECT_TRUE(painted(false));
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 5530"});
  EXPECT_TRUE(static_cast<bool>(m_machine.commands.front().snapshot));

  // Other keywords skip the line's handler: the text position stays.
  Keyword(tape, "NEXTTEXTPOSITION");
  EXPECT_EQ(tape.Qry_TextPosition(), kLnWrap::kTextAtMiddle);
}

TEST_F(kLnTpEditTest, InvalidBoundsAnswerTheCachedAreaUntilTheGeometryChanges)
{
  m_dc.SetEditorFlag(true);
  const UnitTypeSetting feet(0);
  kLnTp tape(SPoint(20, 200), SPoint(380, 200), false, SPoint(0, 0));
  EXPECT_TRUE(tape.Qry_LabelBounds().IsNull());
  const SRect laid = tape.Qry_InvalidBounds(m_dc, 0);
  EXPECT_TRUE(tape.Qry_LabelBounds().IsNull()) << "a layout without painting caches nothing";
  tape.Draw(m_dc);
  EXPECT_EQ(tape.Qry_LabelBounds(), laid);
  // A cached area is answered as it stands, even where it no longer fits.
  UnitsPerPixel(100);
  EXPECT_EQ(tape.Qry_InvalidBounds(m_dc, 0), laid);
  EXPECT_NE(tape.Qry_InvalidBounds(m_dc, 1), laid) << "forced: laid out again";
  tape.Exec_Offset(SPoint(5, 5));
  EXPECT_TRUE(tape.Qry_LabelBounds().IsNull());
  tape.Draw(m_dc);
  tape.Exec_ResetHandles();
  EXPECT_TRUE(tape.Qry_LabelBounds().IsNull());
}
TEST_F(kLnTpEditTest, LabelsThatWouldMeetTheLastPlacedOneAreLeftOutAndNotCounted)
{
  m_dc.SetEditorFlag(true);
  const UnitTypeSetting feet(0);
  // Labels every ten feet (1200 units) but each digit 750 wide: from "10" on every other label
  // would meet the one before ("0 ft" has one wide digit only).
  auto measurer = std::make_shared<FixedTextMeasurer>();
  m_device.SetTextMeasurer(measurer);
  measurer->SetAdvance(U'1', 1.0);
  const double em = m_dc.Qry_TextExtent("1").cx;
  ASSERT_GT(em, 0.0);
  for (char32_t digit : {U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9'})
    measurer->SetAdvance(digit, 750 / em);
  const kLnTp tape(SPoint(0, 0), SPoint(24000, 0), false, SPoint(0, 0));
  Laid laid;
  kLnTp::TapeVisitor visitor;
  visitor.mark = [&](kLnTp::MarkKind kind, const SPoint& from, const SPoint& to) {
    laid.segments.emplace_back(from, to);
    if (kind == kLnTp::MarkKind::kLabel)
      laid.marks.emplace_back(kind, from.x);
  };
  visitor.label = [&](const kLnTp::TapeLabel& label) { laid.placed.push_back(label); };
  SRect area;
  tape.Exec_LayOut(m_dc, tape.Qry_LabelHeight(m_dc), visitor, area);

  ASSERT_GE(laid.placed.size(), 4u);
  ASSERT_LT(laid.placed.size(), laid.marks.size()) << "some labels are left out";
  const std::vector<std::string> first = {laid.placed[0].text, laid.placed[1].text, laid.placed[2].text,
                                          laid.placed[3].text};
  EXPECT_EQ(first, (std::vector<std::string>{"0 ft", "10", "30", "50"}));
  EXPECT_EQ(laid.placed.front().text, "0 ft") << "the first is always placed";
  for (std::size_t i = 1; i < laid.placed.size(); ++i) {
    const SRect& before = laid.placed[i - 1].rect;
    const SRect& rect = laid.placed[i].rect;
    // A horizontal tape: a placed label starts strictly right of the last one (touching meets).
    EXPECT_GT(std::min(rect.left, rect.right), std::max(before.left, before.right)) << laid.placed[i].text;
  }
  // The area is the marks and the placed labels alone: a left-out label widens nothing.
  SRect expected;
  for (const auto& [from, to] : laid.segments) {
    expected.IncludePoint(from);
    expected.IncludePoint(to);
  }
  for (const kLnTp::TapeLabel& label : laid.placed) {
    expected.IncludePoint(SPoint(label.rect.left, label.rect.top));
    expected.IncludePoint(SPoint(label.rect.right, label.rect.bottom));
  }
  EXPECT_EQ(area, expected);
}

TEST_F(kLnTpEditTest, ALabelTouchingTheLastPlacedOneIsLeftOut)
{
  m_dc.SetEditorFlag(true);
  const UnitTypeSetting feet(0);
  const kLnTp tape(SPoint(0, 0), SPoint(3600, 0), false, SPoint(0, 0));
  // The labels 10 and 20 stand 1200 units apart (ten feet); their rectangles are cx + 1 rounded
  // down to even wide. Widths of 1198 leave them 2 apart, 1199 and 1200 make them touch.
  auto measurer = std::make_shared<FixedTextMeasurer>();
  m_device.SetTextMeasurer(measurer);
  const auto width = [&](const std::string& text) { return m_dc.Qry_TextExtent(text).cx; };
  struct Case {
    const char* name;
    std::int32_t cx;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {"apart", 1198, {"0 ft", "10", "20"}},
      {"touching", 1199, {"0 ft", "10"}},
      {"touching exactly", 1200, {"0 ft", "10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each digit half the wanted width: the em scaled to the measured width of one digit.
    measurer->SetAdvance(U'1', 1.0);
    const double em = width("1");
    ASSERT_GT(em, 0.0);
    for (char32_t digit : {U'0', U'1', U'2', U'3'})
      measurer->SetAdvance(digit, c.cx / 2.0 / em);
    measurer->SetAdvance(U' ', 0.0);
    measurer->SetAdvance(U'f', 0.0);
    measurer->SetAdvance(U't', 0.0);
    ASSERT_EQ(width("10"), c.cx);
    ASSERT_EQ(width("20"), c.cx);
    EXPECT_EQ(LayOut(tape).labels, c.labels);
  }
}

// A real drawing's command machine: the print flag is one action that undo takes back and redo
// repeats.
TEST_F(kLnTpEditTest, UndoTakesThePrintFlagBackAndRedoSetsItAgain)
{
  RegisterShapeCmdKinds();
  m_context.SetDocument(nullptr, nullptr, &m_drawing);
  auto owned = std::make_unique<kLnTp>(SPoint(20, 200), SPoint(380, 200), false, SPoint(0, 0));
  kLnTp& tape = *owned;
  const DWORD id = m_layer->Exec_AddShape(std::move(owned), false);
  ASSERT_FALSE(tape.Qry_Printed());

  kCmdMachine machine(&m_drawing);
  machine.PushId(m_layer->Qry_Id());
  machine.PushId(id);
  event_shapeAttrib check(&m_context, "PRINTFLAG", "", "", "", 1, 0, 0);
  tape.Ntfy_event(check, machine);
  EXPECT_TRUE(tape.Qry_Printed()) << "the check box acts at once";
  ASSERT_EQ(machine.Qry_CmdCount(), 1u);
  ASSERT_EQ(machine.Exec_Do(m_context), 1);
  EXPECT_TRUE(tape.Qry_Printed());

  machine.Exec_Undo(m_context);
  EXPECT_FALSE(tape.Qry_Printed()) << "undo: not printed again";
  m_device.FillSolidRect(0, 0, 400, 400, 0xFFFFFF);
  tape.Draw(m_dc);
  EXPECT_EQ(m_device.GetPixel(200, 200), 0xFFFFFFu) << "and left out of a print";

  machine.Exec_Do(m_context);
  EXPECT_TRUE(tape.Qry_Printed()) << "redo";
}

// The same tape painted at two zoom levels: the marks follow the zoom, the band keeps its height
// on screen.
TEST_F(kLnTpEditTest, OneTapePaintsItsFootMarksAtEachZoomAndKeepsItsBandHeightOnScreen)
{
  const UnitTypeSetting feet(2);
  m_dc.SetEditorFlag(true);
  const kDgmScale scale = m_dc.Qry_Scale();
  struct Case {
    const char* name;
    int unitsPerPixel;
    double zoom;
    int footPixels;  // a foot (120 units) on screen
  };
  const std::vector<Case> cases = {{"full size", 1, 1.0, 120}, {"a tenth", 10, 0.1, 12}};
  std::vector<int> bandHeights;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {c.unitsPerPixel, c.unitsPerPixel};
    mapping.viewportExt = {1, -1};
    mapping.viewportOrg = SPoint(0, 200);
    m_dc.Exec_SetMapping(mapping);
    m_dc.SetScale(scale, c.zoom);
    // A tape along device row 200 from device column 0.
    kLnTp tape(SPoint(0, 0), SPoint(400 * c.unitsPerPixel, 0), false, SPoint(0, 0));
    tape.Qry_Style().SetLineColor(kLnTp::kYellow, 0);
    m_device.FillSolidRect(0, 0, 400, 400, 0xFFFFFF);
    tape.Draw(m_dc);
    // The pixels of the colour in the device column at world x (the picture reads world points).
    const auto count = [&](int x, COLORREF colour) {
      int pixels = 0;
      for (int row = 0; row < 400; ++row)
        pixels += (m_device.GetPixel(x, (200 - row) * c.unitsPerPixel) & 0xFFFFFF) == colour ? 1 : 0;
      return pixels;
    };
    // The band's height in a column halfway between the first two marks, clear of minor marks.
    const int height = count((c.footPixels / 2 + 1) * c.unitsPerPixel, kLnTp::kYellow);
    EXPECT_GT(height, 20);
    bandHeights.push_back(height);
    // A main mark at every foot crosses the whole band in black.
    for (int foot = 1; foot * c.footPixels < 390; ++foot) {
      const int x = foot * 120;
      const int u = c.unitsPerPixel;
      const int black = std::max({count(x - u, 0), count(x, 0), count(x + u, 0)});
      EXPECT_GE(black, height - 2) << "the mark at foot " << foot;
    }
  }
  ASSERT_EQ(bandHeights.size(), 2u);
  EXPECT_NEAR(bandHeights[0], bandHeights[1], 2) << "the band is as high on screen at either zoom";
}
}  // namespace lntp_test
