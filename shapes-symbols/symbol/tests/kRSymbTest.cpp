/*
 * Tests the symbol shape, which holds member shapes, a transform and a world copy of the members
 * built from both. The tests build symbols from small rectangles, change them through moves,
 * turns, scales, flips or a new label, and read the result from the members, the world copy or the
 * bounds. A change of label or property reaches the members only through Exec_Recalc, whereas an
 * offset shifts what is already built. Further tests cover copying, snapping, handles, hit
 * distances and the figure kind, the last with a ring dictionary put in place for a while.
 */
#include "shapes-symbols/symbol/kRSymb.h"

#include "core/base/MathUtil.h"
#include "core/display/viColor.h"
#include "core/tables/PropertyTables.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/SymbolRingServices.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace rsymb_test {
using namespace symbol_fixtures;

constexpr double kThirtyDegrees = std::numbers::pi / 6;

// A rectangle member with a text component and the TBox share.
std::unique_ptr<kShape> TextBoxMember(const SPoint& centre, int box)
{
  // The "-" marks a text that spreading has left alone, so a member that was skipped can be told
  // from one that was given an empty string. A box of 0 leaves the property unset.
  auto member = Rectangle(centre, 40, 20);
  LOGFONT font{};
  member->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("-");
  if (box != 0)
    member->SetPropertyInt(symbol_props::kTextBox, box);
  return member;
}

std::string TextOf(const kShape& shape)
{
  const ksText* text = shape.Qry_Style().Qry_Text();
  // A shape without a text component reads differently from one whose text is empty.
  return text != nullptr ? text->Qry_String() : "(none)";
}

void SetLabel(kShape& shape, const std::string& label)
{
  LOGFONT font{};
  shape.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText(label);
}

TEST(kRSymbTest, ConstructionFromShapesTakesThemOverInOrder)
{
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  // Taken before the hand-over, this pointer later proves that the member is the same object and
  // not a copy.
  const kShape* first = shapes[0].get();
  kRSymb symbol(shapes);
  EXPECT_TRUE(shapes.empty());
  // An empty vector could still hold its storage; a capacity of 0 shows that this was given up as
  // well.
  EXPECT_EQ(shapes.capacity(), 0u);
  ASSERT_EQ(symbol.Qry_Members().Qry_Count(), 2u);
  EXPECT_EQ(symbol.Qry_Members().Qry_Members()[0].get(), first);
  EXPECT_EQ(symbol.Qry_Members().Qry_Members()[0]->Qry_Id(), 1u);
  EXPECT_EQ(symbol.Qry_Members().Qry_Members()[1]->Qry_Id(), 2u);
  EXPECT_EQ(symbol.Qry_Bounds(), SRect(-20, 10, 120, -10));
  EXPECT_EQ(symbol.Qry_OrientedRect().Qry_Rotation(), 0.0);

  // Five units either side of the centre (5, 5) give 0 to 10 both ways. SRect takes left, top,
  // right, bottom, and the top is the larger number because y grows upwards.
  const kRSymb single(Rectangle(SPoint(5, 5), 10, 10));
  EXPECT_EQ(single.Qry_Members().Qry_Count(), 1u);
  EXPECT_EQ(single.Qry_Bounds(), SRect(0, 10, 10, 0));
}

TEST(kRSymbTest, ConstructionFromACollectionCopiesNestedSymbolsPlainly)
{
  kShapeColl shapes;
  shapes.AddTail(TwoRectangleSymbol());
  shapes.AddTail(Rectangle(SPoint(0, 100), 40, 20));
  const kRSymb symbol(shapes, 2);
  // The collection keeps its shapes, unlike the vector in the test above, so the symbol must hold
  // copies.
  EXPECT_EQ(shapes.Qry_Count(), 2u);
  EXPECT_EQ(symbol.Qry_TextPosition(), 2);
  const auto* nested = dynamic_cast<const kRSymb*>(symbol.Qry_Members().Qry_Members()[0].get());
  ASSERT_NE(nested, nullptr);
  EXPECT_NE(nested, shapes.Qry_Members()[0].get());
  // A nested symbol carries no world copy of its own; the outer symbol's world copy covers it.
  EXPECT_EQ(nested->Qry_WorldCopyMembers().Qry_Count(), 0u);
  // The upper edge comes from the second shape: centre 100 plus half of its height of 20 is 110.
  EXPECT_EQ(symbol.Qry_Bounds(), SRect(-20, 110, 120, -10));
}

TEST(kRSymbTest, DeeplyNestedSymbolsAreBuiltOncePerLevel)
{
  // Forty levels, each turned a little and moved along: rebuilt once per level, this is immediate.
  std::unique_ptr<kRSymb> symbol = TwoRectangleSymbol();
  // If each level rebuilt the one below it twice, forty levels would need about 2^40 rebuilds,
  // roughly a million million, and the test would not end in any useful time.
  for (int level = 0; level < 40; ++level) {
    symbol->Exec_Rotate(0.01);
    std::vector<std::unique_ptr<kShape>> shapes;
    // The symbol moves into the vector and leaves the variable null until the new outer symbol is
    // assigned at the end of the pass.
    shapes.push_back(std::move(symbol));
    shapes.push_back(Rectangle(SPoint(0, 300 + level), 40, 20));
    symbol = std::make_unique<kRSymb>(shapes);
  }
  EXPECT_EQ(symbol->Qry_WorldCopyMembers().Qry_Count(), 2u);
  // Copying goes through the whole nest too, so it has to stay linear in the depth as well.
  const kRSymb copy(*symbol);
  EXPECT_EQ(copy.Qry_Bounds(), symbol->Qry_Bounds());
}

TEST(kRSymbTest, CopiesTakeTheModelAndReplaceTheMembers)
{
  auto source = TwoRectangleSymbol();
  source->Exec_Offset(SPoint(100, 0));
  source->SetTextPosition(1);
  source->SetProperty(symbol_props::kClass, "Unit");
  const kRSymb copy(*source);
  // The offset of 100 shifts the horizontal extent from -20..120 to 80..220, and the copy has to
  // show the moved place.
  EXPECT_EQ(copy.Qry_Bounds(), SRect(80, 10, 220, -10));
  EXPECT_EQ(copy.Qry_TextPosition(), 1);
  EXPECT_EQ(copy.Qry_Property(symbol_props::kClass), "Unit");
  EXPECT_NE(copy.Qry_Members().Qry_Members()[0].get(), source->Qry_Members().Qry_Members()[0].get());

  kRSymb target(Rectangle(SPoint(0, 0), 4, 4));
  target.CopyFrom(*source);
  // Two members and not three: the target's own rectangle is replaced, not added to.
  EXPECT_EQ(target.Qry_Members().Qry_Count(), 2u);
  EXPECT_EQ(target.Qry_Bounds(), SRect(80, 10, 220, -10));
  EXPECT_TRUE(dynamic_cast<kRSymb*>(source->Clone().get()) != nullptr);
}

// One way of spreading a label. Each entry in boxes is the box number of the member at that
// position, 0 for none, and texts holds what those members should read afterwards. The symbolText
// is the symbol's own label after the recalculation, which differs from the input only where a
// typed backslash and t became a real TAB.
struct SpreadCase {
  const char* name;
  const char* mode;
  const char* label;
  std::vector<int> boxes;
  std::vector<std::string> texts;
  const char* symbolText;
};

TEST(kRSymbTest, TheLabelIsSpreadOverTheMembersByTxtMult)
{
  // In mode 4 the box number picks the character, so box 2 of "HELLO" gets "E", and boxes past the
  // end are emptied. TextList instead goes by member order: with boxes 1, 0, 3, 2 the second line
  // lands in box 3, and members left over keep their old text. The accented letters take two bytes
  // each in UTF-8, so a split by bytes would break them.
  const std::vector<SpreadCase> cases = {
      {"LR splits at the typed TAB", "LR", "a\\tb", {1, 2}, {"a", "b"}, "a\tb"},
      {"LR without a TAB gives all to the left", "LR", "left only", {1, 2}, {"left only", ""}, "left only"},
      {"4 gives one character each", "4", "HELLO", {1, 2, 3, 4, 0}, {"H", "E", "L", "L", "-"}, "HELLO"},
      {"4 with a short label", "4", "AB", {1, 2, 3, 4}, {"A", "B", "", ""}, "AB"},
      {"4 counts characters", "4", "\xC3\xA9t\xC3\xA9", {1, 2, 3}, {"\xC3\xA9", "t", "\xC3\xA9"}, "\xC3\xA9t\xC3\xA9"},
      {"nothing without TxtMult", "", "a\\tb", {1, 2}, {"-", "-"}, "a\\tb"},
      {"TextList gives a line each to the boxed members",
       "TextList",
       "one\r\ntwo\nthree",
       {1, 0, 3, 2},
       {"one", "-", "two", "three"},
       "one\r\ntwo\nthree"},
      {"TextList stops when the lines run out", "TextList", "only", {1, 2}, {"only", "-"}, "only"},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<kShape>> shapes;
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
      shapes.push_back(TextBoxMember(SPoint(static_cast<std::int32_t>(i) * 50, 0), c.boxes[i]));
    kRSymb symbol(shapes);
    symbol.SetProperty(symbol_props::kTextMultiple, c.mode);
    SetLabel(symbol, c.label);
    // Mode and label were set after construction, so the spreading has to be run again before the
    // members are read.
    symbol.Exec_Recalc();
    EXPECT_EQ(TextOf(symbol), c.symbolText);
    // Reads as many members as there are expected texts, by position in the symbol and not by box
    // number.
    for (std::size_t i = 0; i < c.texts.size(); ++i)
      EXPECT_EQ(TextOf(*symbol.Qry_Members().Qry_Members()[i]), c.texts[i]) << "member " << i;
  }
}

TEST(kRSymbTest, OrientedBoundsTurnWithTheTransform)
{
  auto symbol = TwoRectangleSymbol();
  EXPECT_EQ(symbol->Qry_OrientedRect().Qry_Width(), 140);
  EXPECT_EQ(symbol->Qry_OrientedRect().Qry_Height(), 20);
  EXPECT_EQ(symbol->Qry_OrientedRect().Qry_FigureCenter(), SPoint(50, 0));

  symbol->Exec_RotateAround(kThirtyDegrees, SPoint(0, 0));
  const cfRect& turned = symbol->Qry_OrientedRect();
  EXPECT_NEAR(turned.Qry_Width(), 140, 1);
  EXPECT_NEAR(turned.Qry_Height(), 20, 1);
  // Read off whole-unit corners: within a fifth of a degree.
  EXPECT_NEAR(turned.Qry_Rotation(), kThirtyDegrees, 0.004);
  // The centre (50, 0) turned by 30 degrees about the origin.
  EXPECT_NEAR(turned.Qry_FigureCenter().x, 43, 1);
  // 50 * cos 30 is 43.3 and 50 * sin 30 is 25; the positive y shows that a positive angle turns
  // anticlockwise.
  EXPECT_NEAR(turned.Qry_FigureCenter().y, 25, 1);

  // Asking for the oriented bounds must be free of side effects: the transform and the world copy
  // are compared after the call, and the answer has to match the rectangle the symbol already
  // holds.
  const SMatrix before = symbol->Qry_Transform();
  cfRect asked;
  symbol->Qry_OrientedBounds(asked);
  EXPECT_EQ(asked.Qry_Rect(), turned.Qry_Rect());
  EXPECT_EQ(symbol->Qry_Transform().At(0, 0), before.At(0, 0));
  EXPECT_EQ(symbol->Qry_WorldCopyMembers().Qry_Count(), 2u);
}

// A plain member that counts the copies made of it.
class CountedShape : public kShape {
public:
  // Holds a reference to the caller's counter, which therefore has to outlive the shape and its
  // clones.
  explicit CountedShape(int& copies) : m_copies(copies) {}
  std::unique_ptr<kShape> Clone() const override
  {
    ++m_copies;
    // The clone gets the same counter, so a copy of a copy would be counted too.
    return std::make_unique<CountedShape>(m_copies);
  }

private:
  int& m_copies;
};

// An import of many shapes holds them and their world copy: no third copy is made to measure them
// while nothing turns them.
TEST(kRSymbTest, AnUnturnedSymbolCopiesEachPlainMemberOnceForItsWorldCopy)
{
  // Declared before the shapes and the symbol so that it is destroyed after them.
  int copies = 0;
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int i = 0; i < 3; ++i)
    shapes.push_back(std::make_unique<CountedShape>(copies));
  kRSymb symbol(shapes);
  // Construction takes the three members over without copying, so the three counted copies are
  // those of the world copy.
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(symbol.Qry_WorldCopyMembers().Qry_Count(), 3u);
}

TEST(kRSymbTest, AFlipMovesASideLabelWhoseCornerLandsNearerTheOppositeOne)
{
  struct Case {
    const char* name;
    std::int32_t width;
    BYTE before;
    BYTE after;
  };
  // Flipped top to bottom, the corner of a tall symbol's label lands a height away from its own
  // corner and a width from the opposite one; a wide symbol's the other way round.
  const std::vector<Case> cases = {
      {"tall, above", 20, 0, 2},  {"tall, below", 20, 2, 0},   {"tall, centre", 20, 4, 4},
      {"wide, above", 400, 0, 0}, {"wide, centre", 400, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With a height of 140, the flipped corner lies 140 from its own corner and the width from the
    // opposite one. At width 20 the opposite one is nearer and the label changes sides; at 400 its
    // own is nearer and it stays.
    kRSymb symbol(Rectangle(SPoint(0, 0), c.width, 140));
    symbol.SetTextPosition(c.before);
    symbol.Exec_FlipVert();
    EXPECT_EQ(symbol.Qry_TextPosition(), c.after);
    // The rectangle is centred on the origin and so are its expected bounds, which means the flip
    // may not shift the symbol.
    EXPECT_EQ(symbol.Qry_Bounds(), SRect(-c.width / 2, 70, c.width / 2, -70));
  }
}

TEST(kRSymbTest, AnOffsetMovesWhatIsBuiltWithoutRebuildingIt)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(TextBoxMember(SPoint(0, 0), 1));
  kRSymb symbol(shapes);
  symbol.SetProperty(symbol_props::kTextMultiple, "4");
  SetLabel(symbol, "X");
  symbol.Exec_Recalc();
  // A changed label shows only after a recalculation.
  symbol.Qry_Style().Qry_Text()->SetText("Y");
  ksTextLayout layout;
  layout.corners = {SPoint(0, 0), SPoint(10, 0), SPoint(10, 10), SPoint(0, 10)};
  symbol.Qry_Style().Qry_Text()->SetLayout(std::make_unique<ksTextLayout>(layout));

  symbol.Exec_Offset(SPoint(100, 50));
  EXPECT_EQ(symbol.Qry_Bounds(), SRect(80, 60, 120, 40));
  EXPECT_EQ(symbol.Qry_WorldCopyMembers().Qry_Bounds(), SRect(80, 60, 120, 40));
  ASSERT_NE(symbol.Qry_Style().Qry_Text()->Qry_Layout(), nullptr);
  EXPECT_EQ(symbol.Qry_Style().Qry_Text()->Qry_Layout()->corners[2], SPoint(110, 60));
  // The label already says "Y", so a member that still reads "X" proves the offset did not rebuild
  // anything.
  EXPECT_EQ(TextOf(*symbol.Qry_Members().Qry_Members()[0]), "X");
  // The translation sits in the third row of the matrix, so At(2, 0) is the shift in x.
  EXPECT_EQ(symbol.Qry_Transform().At(2, 0), 100.0);

  // Now the new label comes through, and the bounds stay where the offset put them: rebuilding
  // applies the transform once and doesn't add the shift again.
  symbol.Exec_Recalc();
  EXPECT_EQ(TextOf(*symbol.Qry_Members().Qry_Members()[0]), "Y");
  EXPECT_EQ(symbol.Qry_Bounds(), SRect(80, 60, 120, 40));
}

TEST(kRSymbTest, ScalingScalesTheStylesAndThePlacement)
{
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  shapes[0]->Qry_Style().SetProfile(10);
  shapes.push_back(TwoRectangleSymbol());
  // The reference form of dynamic_cast throws if the third member is no symbol, so a wrong setup
  // can't pass unnoticed.
  dynamic_cast<kRSymb&>(*shapes[2]).Qry_Members().Qry_Members()[0]->Qry_Style().SetProfile(6);
  kRSymb symbol(shapes);
  // The line widths sit at three depths, the symbol (4), a member (10) and a member of a nested
  // symbol (6). Scaling by 2 must double each of them exactly once, to 8, 20 and 12.
  symbol.Qry_Style().SetProfile(4);
  symbol.Exec_Scale(2.0);
  EXPECT_EQ(symbol.Qry_Style().Qry_RawProfile(), 8);
  EXPECT_EQ(symbol.Qry_Members().Qry_Members()[0]->Qry_Style().Qry_RawProfile(), 20);
  const auto& nested = dynamic_cast<const kRSymb&>(*symbol.Qry_Members().Qry_Members()[2]);
  EXPECT_EQ(nested.Qry_Members().Qry_Members()[0]->Qry_Style().Qry_RawProfile(), 12);
  EXPECT_EQ(symbol.Qry_Transform().At(0, 0), 2.0);
  EXPECT_EQ(symbol.Qry_Transform().At(1, 1), 2.0);
  // The member without a width of its own is drawn with the symbol's: 76 x 36 and 5 either side.
  EXPECT_EQ(symbol.Qry_WorldCopyMembers().Qry_Members()[1]->Qry_Bounds(), SRect(157, 23, 243, -23));
}

TEST(kRSymbTest, ARadialGradientCentreFollowsTheTransform)
{
  auto symbol = TwoRectangleSymbol();
  symbol->Qry_Style().SetFill(0x00FF00, 21, 0);
  symbol->Qry_Style().Qry_Fill()->SetCentreGradient(0.75, 0.5, 0.0, viColor(0xFF), viColor(0xFF00));
  SPoint before;
  ASSERT_TRUE(symbol->Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(*symbol, before));
  SMatrix move;
  move.SetTranslation(300, 200);
  symbol->Exec_Transform(move);
  SPoint after;
  ASSERT_TRUE(symbol->Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(*symbol, after));
  // Only the difference between the two answers is checked, with 2 units of room for rounding, so
  // the test doesn't depend on where the centre starts.
  EXPECT_NEAR(after.x, before.x + 300, 2);
  EXPECT_NEAR(after.y, before.y + 200, 2);
}

TEST(kRSymbTest, TheNearestMeasurePointComesFromTheWorldCopy)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rectangle(SPoint(0, 0), 40, 20));
  shapes.push_back(std::make_unique<FakeMeasurePoint>(SPoint(100, 0)));
  shapes.push_back(std::make_unique<FakeMeasurePoint>(SPoint(-100, 0)));
  kRSymb symbol(shapes);
  symbol.Exec_Offset(SPoint(10, 10));
  SPoint nearest;
  // After the offset the points lie at (110, 10) and (-90, 10). An answer of (100, 0) would mean
  // that the members were searched instead of their world copy.
  EXPECT_TRUE(symbol.Qry_SnapPoint(SPoint(80, 0), nearest));
  EXPECT_EQ(nearest, SPoint(110, 10));
  EXPECT_TRUE(symbol.Qry_NearestMeasurePoint(SPoint(-50, 0), nearest));
  EXPECT_EQ(nearest, SPoint(-90, 10));

  auto plain = TwoRectangleSymbol();
  // A value no measure point could supply here, which shows that a failed search leaves the
  // caller's point untouched.
  nearest = SPoint(7, 7);
  EXPECT_FALSE(plain->Qry_SnapPoint(SPoint(0, 0), nearest));
  EXPECT_EQ(nearest, SPoint(7, 7));
}

// A dictionary in which every symbol is in a ring.
class RingDictionary {
public:
  // Setting the services returns those in place before, which are kept for the destructor to put
  // back.
  RingDictionary()
      : m_previous(SetSymbolDictionaryServices(SymbolDictionaryServices{
            [](const std::string&) -> std::shared_ptr<ISymbolRingInfo> { return std::make_shared<InRing>(); }, {}}))
  {}
  ~RingDictionary() { SetSymbolDictionaryServices(m_previous); }

private:
  struct InRing : ISymbolRingInfo {
    int Qry_RingOrder() const override { return 1; }
    // Neighbours are null, so this suits a test that asks whether a symbol is in a ring, not one
    // that steps through it.
    std::shared_ptr<ISymbolRingInfo> Qry_NextInRing() const override { return nullptr; }
    std::shared_ptr<ISymbolRingInfo> Qry_PrevInRing() const override { return nullptr; }
    bool Qry_IsUsable() const override { return true; }
    std::string GetSymbolName() const override { return "car"; }
    std::string Qry_SymbolPath() const override { return "car"; }
    std::string Qry_IdText() const override { return "car"; }
  };
  SymbolDictionaryServices m_previous;
};

TEST(kRSymbTest, TheFigureKindFollowsClassRingAndTxtMult)
{
  struct Case {
    const char* name;
    const char* kind;
    const char* multiple;
    bool ring;
    const char* expected;
  };
  // The odd spellings show that the class is compared without regard to case. LR alone doesn't
  // make a two-text symbol: "ERS" with LR and no ring is still a plain one.
  const std::vector<Case> cases = {
      {"a vehicle", "uNIT", "LR", false, "unit"},
      {"an ERS symbol in a ring", "ers", "", true, "ers_ringable"},
      {"an ERS symbol in no ring", "ERS", "LR", false, "rsymb"},
      {"a two-text symbol", "milu", "LR", false, "tlr"},
      {"anything else", "", "4", false, "rsymb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = TwoRectangleSymbol();
    symbol->SetProperty(symbol_props::kClass, c.kind);
    symbol->SetProperty(symbol_props::kTextMultiple, c.multiple);
    if (c.ring) {
      // Has to live while the kind is asked, and ends with this block so that the next case starts
      // without it.
      const RingDictionary dictionary;
      EXPECT_EQ(symbol->Qry_FigureKind(), c.expected);
    } else {
      EXPECT_EQ(symbol->Qry_FigureKind(), c.expected);
    }
  }
}

class kRSymbContextTest : public ::testing::Test {
protected:
  TempProfile m_profile;
  // The order of these members matters: the device context is made for the bitmap and the SDC
  // points to the device context, so each must be built after, and destroyed before, what it uses.
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kRSymbContextTest, ConstantAnswersHandlesAndHits)
{
  auto symbol = TwoRectangleSymbol();
  EXPECT_EQ(symbol->Qry_PropertyDialogId(), 1163u);
  EXPECT_EQ(symbol->Qry_TypeNameId(), 5605u);
  EXPECT_TRUE(symbol->Qry_HasText());
  EXPECT_TRUE(symbol->Qry_HasSymbolText());
  EXPECT_TRUE(symbol->Qry_IsSymbolic());

  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  symbol->Qry_AttribIds("Symbol", properties, flags);
  // Guards the step back of nine from the end below, which would be undefined on a shorter list.
  // Only the tail is compared, so other ids may come before it.
  ASSERT_GE(properties.size(), 9u);
  EXPECT_EQ(std::vector<WORD>(properties.end() - 9, properties.end()),
            (std::vector<WORD>{43, 44, 5, 6, 14, 505, 511, 512, 60}));
  ASSERT_FALSE(flags.empty());
  EXPECT_EQ(flags.back().flagSet, 1);
  EXPECT_EQ(flags.back().bit, 8u);

  std::vector<std::unique_ptr<CHandlePoint>> handles;
  symbol->Qry_HandlePoints(m_dc, handles);
  ASSERT_EQ(handles.size(), 9u);
  const CHandlePoint& rotate = *handles.back();
  EXPECT_EQ(rotate.Qry_Cursor(), kRSymb::kRotateCursor);
  EXPECT_EQ(rotate.Qry_Priority(), 3);
  // The centre (50, 0) moved right by ceil(140 / 2) and 15 pixels.
  const double expected = 50 + 70 + 15 * m_dc.Qry_WorldUnitsPerPixel();
  EXPECT_NEAR(rotate.Qry_Position().x, expected, 1);
  EXPECT_EQ(rotate.Qry_Position().y, 0);

  // (0, 9) is 1 from the upper edge at 10, and (100, -8) is 2 from the lower edge at -10, just on
  // the tolerance. (50, 0) is inside the bounds but in the gap between the rectangles, 30 from
  // either, so it is no hit.
  EXPECT_TRUE(symbol->Qry_IsNear(SPoint(0, 9), 2.0));
  EXPECT_TRUE(symbol->Qry_IsNear(SPoint(100, -8), 2.0));
  EXPECT_FALSE(symbol->Qry_IsNear(SPoint(50, 0), 2.0));
  EXPECT_FALSE(symbol->Qry_IsNear(SPoint(0, 40), 2.0));
  EXPECT_NEAR(symbol->Qry_Distance(SPoint(50, 0)), 30.0, 1.0);
  kRSymb empty;
  // With nothing to measure to, the distance is the largest double, so an empty symbol loses any
  // comparison for the nearest shape.
  EXPECT_EQ(empty.Qry_Distance(SPoint(0, 0)), std::numeric_limits<double>::max());
}
}  // namespace rsymb_test
