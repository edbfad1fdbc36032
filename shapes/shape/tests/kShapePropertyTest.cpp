/*
 * Covers the state a kShape holds besides its geometry: numbered text properties, edit state,
 * identifier, flag sets and what Exec_CopyFrom carries over. Properties are stored as text under a
 * 16-bit number, and some numbers are answered differently from what is stored. Flags live in
 * numbered sets: set 1 belongs to the base, and a derived class may own one more. The last test
 * goes through the IShape interface to show that callers there get the same answers.
 */
#include "core/seams/model/IShape.h"
#include "core/tables/PropertyTables.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>

namespace {
namespace SFP = ShapeFlag;

TEST(kShapeProperty, NumberZeroStoresNothing)
{
  kShape shape;
  const int wide = 65536;  // keeps only its low 16 bits
  shape.SetProperty(0, "x");
  shape.SetProperty(static_cast<WORD>(wide), "x");
  EXPECT_TRUE(shape.Qry_Properties().empty());
}

TEST(kShapeProperty, EmptyTextRemoves)
{
  kShape shape;
  shape.SetProperty(17, "name");
  // Storing an empty text erases the entry, so absent and empty look the same to a reader.
  shape.SetProperty(17, "");
  EXPECT_TRUE(shape.Qry_Properties().empty());
  EXPECT_EQ(shape.Qry_Property(17), "");
}

TEST(kShapeProperty, IntegerText)
{
  kShape shape;
  shape.SetPropertyInt(20, -42);
  EXPECT_EQ(shape.Qry_Property(20), "-42");
}

// A shape that answers one property its own way.
class AnsweringShape : public kShape {
public:
  // The text starts with digits and goes on with letters, so an integer read of 12 shows both that
  // this override was used and that parsing stops at the first non-digit.
  std::string Qry_Property(WORD number) const override
  {
    return number == 99 ? "12 own" : kShape::Qry_Property(number);
  }
};

TEST(kShapeProperty, PropertyAsInteger)
{
  const struct {
    const char* name;
    const char* text;
    int value;
  } cases[] = {{"absent", nullptr, 0},
               {"empty", "", 0},
               {"letters", "abc", 0},
               {"blank, digits, letter", " 42x", 42},
               {"minus", "-7", -7},
               {"plus", "+5", 5},
               {"beyond the 32-bit range", "99999999999", 2147483647}};
  // Text without leading digits gives 0, leading blanks are skipped, and a number too large for 32
  // bits is held at 2147483647 instead of wrapping.
  for (const auto& c : cases) {
    kShape shape;
    if (c.text != nullptr)
      shape.SetProperty(20, c.text);
    EXPECT_EQ(shape.Qry_PropertyInt(20), c.value) << c.name;
  }
  EXPECT_EQ(AnsweringShape().Qry_PropertyInt(99), 12) << "read through the class's own answer";
}

TEST(kShapeProperty, StateFlagIsTheMaskedEditState)
{
  kShape shape;
  EXPECT_EQ(shape.Qry_EditState(), 0u);
  shape.SetEditState(0xFFFFFFFF);
  // The argument is a mask, so 0 selects no bits even when all of them are set.
  EXPECT_EQ(shape.Qry_StateFlag(0), 0u);
  shape.SetEditState(0x400);
  // 0x400 & 0x440 leaves 0x400, whereas the mask 0x40 below shares no bit with the state.
  EXPECT_EQ(shape.Qry_StateFlag(0x440), 0x400u);
  EXPECT_EQ(shape.Qry_StateFlag(0x40), 0u);
}

TEST(kShapeProperty, SymbolTextAndToolMsgReadTildesAsLineBreaks)
{
  kShape shape;
  // Numbers 10 and 11 are converted when they are read; 17 stands for a property that is returned
  // as stored.
  for (WORD number : {10, 11, 17})
    shape.SetProperty(number, "A~B~C");
  EXPECT_EQ(shape.Qry_Property(10), "A\r\nB\r\nC");
  EXPECT_EQ(shape.Qry_Property(11), "A\r\nB\r\nC");
  EXPECT_EQ(shape.Qry_Property(17), "A~B~C");
  EXPECT_EQ(shape.Qry_Properties().at(10), "A~B~C") << "the stored text keeps its tildes";
}

TEST(kShapeProperty, AbsentShapeTextAnswersTheName)
{
  kShape shape;
  LOGFONT font{};
  // The name is held by the style's text, so that text has to exist before a name can be set.
  shape.Qry_Style().Exec_EnsureText(font, 0, 0)->SetText("the name");
  EXPECT_EQ(shape.Qry_Property(510), "the name");
  shape.SetProperty(510, "own text");
  EXPECT_EQ(shape.Qry_Property(510), "own text");
}

TEST(kShapeProperty, SavedCopyOfTheRowPlacement)
{
  kShape shape;
  // The copy's number is the original plus 34464, cut to 16 bits: 508 gives 34972, and 40000 gives
  // 74464 - 65536 = 8928.
  EXPECT_EQ(kShape::SavedCopyNumber(508), 34972);
  EXPECT_EQ(kShape::SavedCopyNumber(17), 34481);
  EXPECT_EQ(kShape::SavedCopyNumber(40000), 8928) << "16-bit arithmetic wraps";
  shape.SetProperty(508, "row 3");
  shape.Exec_SnapshotProperty();
  EXPECT_EQ(shape.Qry_Property(34972), "row 3");
  EXPECT_EQ(shape.Qry_SavedProperty(508), "row 3");
  // A snapshot taken while the original is empty removes the old copy too, so no outdated
  // placement is left behind.
  shape.SetProperty(508, "");
  shape.Exec_SnapshotProperty();
  EXPECT_EQ(shape.Qry_Properties().count(34972), 0u);
}

TEST(kShapeProperty, IdTextHasAtLeastEightDigits)
{
  kShape shape;
  // Short identifiers are filled with zeros on the left; longer ones are not cut.
  shape.SetId(42);
  EXPECT_EQ(shape.Qry_IdText(), "00000042");
  shape.SetId(123456789);
  EXPECT_EQ(shape.Qry_IdText(), "123456789");
  shape.SetId(0xFFFFFFFF);
  EXPECT_EQ(shape.Qry_IdText(), "4294967295") << "identifiers are unsigned";
}

TEST(kShapeFlag, SetOneAndUnknownSets)
{
  kShape shape;
  shape.SetFlag(1, SFP::kHasFront | SFP::kSizeLocked, true);
  shape.SetFlag(1, SFP::kSizeLocked, false);
  EXPECT_EQ(shape.Qry_Flag(1, 0xFFFFFFFF), SFP::kHasFront);
  // A plain kShape has no set 7, so the call is ignored and reading that set gives 0.
  shape.SetFlag(7, 0x1, true);
  EXPECT_EQ(shape.Qry_Flag(7, 0xFFFFFFFF), 0u);
  EXPECT_EQ(shape.Qry_Flags(), SFP::kHasFront) << "a set the class does not own changes nothing";
}

TEST(kShapeFlag, OwnSetOfTheClass)
{
  // The second argument is the number of the set this class owns. Bits stored there stay apart
  // from the base flags: 0x6 without 0x2 leaves 0x4, and set 1 remains empty.
  FakeBoxShape shape(SRect(), 5);
  shape.SetFlag(5, 0x6, true);
  shape.SetFlag(5, 0x2, false);
  EXPECT_EQ(shape.Qry_Flag(5, 0xFF), 0x4u);
  EXPECT_EQ(shape.Qry_OwnFlags(), 0x4u);
  EXPECT_EQ(shape.Qry_Flags(), 0u);
  EXPECT_EQ(shape.Qry_Flag(4, 0xFF), 0u);
}

TEST(kShapeCopy, CopyFromTakesLookFlagsAndProperties)
{
  FakeBoxShape source(SRect(), 5);
  source.SetId(9);
  source.SetFlag(1, SFP::kHasFront, true);
  source.SetFlag(5, 0x10, true);
  source.SetEditState(0x3);
  source.SetProperty(17, "source");
  source.Qry_Style().SetProfile(8);
  source.Qry_ScriptHandlers()[1] = "SourceHandler";

  FakeBoxShape same(SRect(), 5);
  same.SetId(4);
  // The target's properties are replaced as a whole, so this entry disappears. Its identifier and
  // script handlers are kept.
  same.SetProperty(20, "dropped");
  same.Qry_ScriptHandlers()[2] = "OwnHandler";
  same.Exec_CopyFrom(source);
  EXPECT_EQ(same.Qry_Id(), 4u);
  EXPECT_EQ(same.Qry_Flags(), SFP::kHasFront);
  EXPECT_EQ(same.Qry_OwnFlags(), 0x10u);
  EXPECT_EQ(same.Qry_EditState(), 0x3u);
  EXPECT_EQ(same.Qry_Properties(), source.Qry_Properties());
  EXPECT_EQ(same.Qry_Style().Qry_RawProfile(), 8);
  EXPECT_EQ(same.Qry_ScriptHandlers(), (kShape::ScriptHandlerMap{{2, "OwnHandler"}}));

  // The set numbers differ, 4 against 5, so the same bits would mean something else. Base flags
  // are still copied.
  FakeBoxShape other(SRect(), 4);
  other.Exec_CopyFrom(source);
  EXPECT_EQ(other.Qry_Flags(), SFP::kHasFront);
  EXPECT_EQ(other.Qry_OwnFlags(), 0u) << "a different set is not copied";
}

TEST(kShapeSeam, TheCoreReadsARealShape)
{
  kShape shape;
  IShape& seam = shape;
  seam.SetProperty(10, "A~B");
  EXPECT_EQ(seam.Qry_Property(10), "A\r\nB");
  EXPECT_EQ(ApplyLegacyShapeFlag("symdrag", "1", seam), 1);
  EXPECT_EQ(seam.Qry_Flag(1, SFP::kSymmetricDrag), SFP::kSymmetricDrag);
  // The keyword is recognised and answered with 1 even though the flag lands in a set that a plain
  // kShape lacks, so a 1 does not prove that a bit was stored.
  EXPECT_EQ(ApplyLegacyShapeFlag("TxtNoGrow", "true", seam), 1);
  EXPECT_EQ(seam.Qry_Flag(5, 0xFFFFFFFF), 0u) << "set 5 belongs to closed-figure shapes";
}
}  // namespace
