/*
 * Covers the closed-figure shape apart from its painting and handles: construction and copying,
 * the stored form, attributes and commands, transforms, creation with the mouse and the start-up
 * makers. A recurring theme is ownership, as the shape either adopts a figure or clones it.
 * Transforms must carry the gradient along with the figure and may turn a circle into an ellipse.
 * Storage is tested down to single bytes, so a change of the layout shows here first. Tests that
 * replace global makers or XML services keep the old set and reinstall it.
 */
#include "shapes/kinds/kCfWrap.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/commands/DrawingCommands.h"
#include "core/tables/PropertyTables.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kcfwrap_test {
constexpr double kPi = std::numbers::pi;

// A layer as Exec_CopyFrom sees one: it keeps the closed-figure defaults in property 96.
class FakeLayerShape : public kShape {
public:
  // This answer is what makes Exec_CopyFrom treat the source as a layer; the property alone is not
  // enough, as the test on property 96 shows.
  bool Qry_IsLayer() const override { return true; }
};

class kCfWrapTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterClosedFigureKinds(); }
};

// Calls Serialize directly, so the bytes begin with the shape's own schema byte and not with an
// object tag. The tests on the byte layout depend on that.
Bytes Stored(kCfWrap& shape)
{
  return Store([&](CArchive& ar) { shape.Serialize(ar); });
}

TEST_F(kCfWrapTest, ConstructorsMakeTheFigureTheyName)
{
  // A shape without a figure is a valid state, and callers must expect a null figure from it.
  const kCfWrap empty;
  EXPECT_EQ(empty.Qry_Figure(), nullptr);
  EXPECT_EQ(empty.Qry_ClosedFlags(), 0u);

  const kCfWrap sized(SPoint(100, 50), 40, 20);
  const auto* rect = dynamic_cast<const cfRect*>(sized.Qry_Figure());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->Qry_FigureCenter(), SPoint(100, 50));
  EXPECT_EQ(rect->Qry_Width(), 40);
  EXPECT_EQ(rect->Qry_Height(), 20);
  EXPECT_EQ(rect->Qry_Rotation(), 0.0);

  const cfRect source(SPoint(0, 0), 10, 30, 0.5);
  const kCfWrap copied(source);
  ASSERT_NE(copied.Qry_Figure(), &source);
  EXPECT_DOUBLE_EQ(copied.Qry_Figure()->Qry_Rotation(), 0.5);

  auto circle = std::make_unique<cfCirc>(SPoint(5, 5), 10);
  // The address is noted before the move, to be compared with the figure the shape holds
  // afterwards.
  const closedFigure* adopted = circle.get();
  const kCfWrap wrapping(std::move(circle));
  EXPECT_EQ(wrapping.Qry_Figure(), adopted) << "adopted, not copied";
}

TEST_F(kCfWrapTest, TheCopyHasItsOwnFigureAndTheOthersLookFlagsAndProperties)
{
  kCfWrap source(SPoint(0, 0), 40, 20);
  source.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain, true);
  source.SetProperty(18, "label");
  source.Qry_Style().SetProfile(30);
  source.SetId(9);

  // The copy comes back as a kShape, so the cast also checks that cloning keeps the concrete
  // class.
  const std::unique_ptr<kShape> clone = source.Clone();
  auto* copy = dynamic_cast<kCfWrap*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->Qry_Figure(), nullptr);
  EXPECT_NE(copy->Qry_Figure(), source.Qry_Figure());
  EXPECT_EQ(copy->Qry_Figure()->Qry_Width(), 40);
  EXPECT_EQ(copy->Qry_ClosedFlags(), kCfWrap::kTextFitToRect | kCfWrap::kTextConstrain);
  EXPECT_EQ(copy->Qry_Property(18), "label");
  EXPECT_EQ(copy->Qry_Style().Qry_RawProfile(), 30);
  // Everything else above is carried over; the identifier starts again at 0, so two shapes don't
  // share one.
  EXPECT_EQ(copy->Qry_Id(), 0u) << "the identifier is not copied";
}

TEST_F(kCfWrapTest, ALayerPassesItsProperty96AsTheClosedFigureFlags)
{
  struct Case {
    const char* name;
    const char* property;
    DWORD flags;
  };
  const Case cases[] = {
      {"a number", "17", 17},
      {"empty", "", 0},
      {"not a number", "snap", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeLayerShape layer;
    layer.SetProperty(kCfWrap::kLayerClosedFlagsProperty, c.property);
    kCfWrap shape(SPoint(0, 0), 10, 10);
    // A flag is set beforehand so that the expected 0 proves a replacement of the whole word. An
    // empty or unreadable property clears the flags and doesn't leave the old ones.
    shape.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextFitVertical, true);
    shape.Exec_CopyFrom(layer);
    EXPECT_EQ(shape.Qry_ClosedFlags(), c.flags);
  }
  kCfWrap other(SPoint(0, 0), 10, 10);
  other.SetProperty(kCfWrap::kLayerClosedFlagsProperty, "17");
  kCfWrap shape(SPoint(0, 0), 10, 10);
  // The source is an ordinary closed-figure shape with the same property, so the text "17" must be
  // passed over and its own flag word, 0, taken.
  shape.Exec_CopyFrom(other);
  EXPECT_EQ(shape.Qry_ClosedFlags(), 0u) << "only a layer passes property 96";
}

TEST_F(kCfWrapTest, FlagSet5IsTheClosedFigureFlagWord)
{
  kCfWrap shape(SPoint(0, 0), 10, 10);
  shape.SetFlag(5, kCfWrap::kSnapToStreetBdr, true);
  EXPECT_EQ(shape.Qry_Flag(5, 0xFF), kCfWrap::kSnapToStreetBdr);
  EXPECT_EQ(shape.Qry_Flags(), 0u) << "flag set 1 untouched";
}

TEST_F(kCfWrapTest, FigureReplacementTakesCopiesOrOwnershipAndResetsTheHandles)
{
  kCfWrap shape(SPoint(0, 0), 10, 10);
  shape.Exec_SetFigure(cfRect(SPoint(50, 50), 80, 40, 0.0));
  EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), 80);

  // Null is ignored and doesn't clear the figure, so a shape that has a figure can't lose it by
  // this route.
  shape.Exec_AdoptFigure(nullptr);
  ASSERT_NE(shape.Qry_Figure(), nullptr) << "a null figure changes nothing";
  EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), 80);

  auto circle = std::make_unique<cfCirc>(SPoint(0, 0), 25);
  const closedFigure* adopted = circle.get();
  shape.Exec_AdoptFigure(std::move(circle));
  EXPECT_EQ(shape.Qry_Figure(), adopted);

  kCfWrap other(SPoint(7, 7), 14, 6);
  other.SetProperty(18, "other");
  shape.Exec_AssignFrom(other);
  // Assignment clones the figure. Were the two shapes to share it, both would own it and each
  // would delete it.
  EXPECT_NE(shape.Qry_Figure(), other.Qry_Figure());
  EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), 14);
  EXPECT_EQ(shape.Qry_Property(18), "other");
}

TEST_F(kCfWrapTest, FlagsZeroStoreThePresenceByteZeroAndNoFlags)
{
  kCfWrap bare(SPoint(0, 0), 10, 10);
  const Bytes withoutFlags = Stored(bare);
  ASSERT_GE(withoutFlags.size(), 3u);
  EXPECT_EQ(withoutFlags[0], kCfWrap::kSchema);
  // With all flags zero a single 0 byte stands for them and the four bytes of the flag word are
  // left out.
  EXPECT_EQ(withoutFlags[1], 0);
  EXPECT_EQ(withoutFlags[2], kShape::kSchema) << "the kShape part follows at once";

  kCfWrap flagged(SPoint(0, 0), 10, 10);
  flagged.SetFlag(5, 0x0102, true);
  const Bytes withFlags = Stored(flagged);
  ASSERT_GE(withFlags.size(), 7u);
  // In order: schema 3, presence byte 1, the flag word 0x0102 with its low byte first, and then
  // the schema byte of the kShape part.
  EXPECT_EQ(Bytes(withFlags.begin(), withFlags.begin() + 7), (Bytes{3, 1, 0x02, 0x01, 0, 0, kShape::kSchema}));
}

TEST_F(kCfWrapTest, TheArchiveFormRoundTripsFlagsAndFigure)
{
  kCfWrap source(std::make_unique<cfRndRect>(SPoint(10, 20), 300, 200, 40, 0.25));
  source.SetFlag(5, kCfWrap::kTextFitToRect, true);
  source.SetProperty(18, "room");
  const Bytes bytes = Stored(source);

  // Starts with another figure, which loading has to replace, class and all.
  kCfWrap loaded(SPoint(0, 0), 1, 1);
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  const auto* rounded = dynamic_cast<const cfRndRect*>(loaded.Qry_Figure());
  ASSERT_NE(rounded, nullptr);
  EXPECT_EQ(rounded->Qry_CornerRadius(), 40);
  EXPECT_EQ(rounded->Qry_Width(), 300);
  EXPECT_EQ(loaded.Qry_ClosedFlags(), kCfWrap::kTextFitToRect);
  EXPECT_EQ(loaded.Qry_Property(18), "room");
  // Storing the loaded shape again and comparing the bytes catches a lost detail that the checks
  // above don't name.
  EXPECT_EQ(Stored(loaded), bytes);
}

TEST_F(kCfWrapTest, Schema1HasNoFlagsItemAndLeavesTheFlagsZero)
{
  kCfWrap source(SPoint(0, 0), 10, 10);
  Bytes bytes = Stored(source);
  // Schema 1: no presence byte; the kShape part follows the schema byte.
  bytes.erase(bytes.begin() + 1);
  // With the presence byte at index 1 gone, schema 1 tells the reader not to look for it. Leaving
  // the old schema would make it take the first kShape byte for the presence byte.
  bytes[0] = 1;
  kCfWrap loaded(SPoint(0, 0), 1, 1);
  // Flags set beforehand show that loading the old form resets them to 0 instead of leaving them
  // alone.
  loaded.SetFlag(5, 0x1F, true);
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_ClosedFlags(), 0u);
  ASSERT_NE(loaded.Qry_Figure(), nullptr);
  EXPECT_EQ(loaded.Qry_Figure()->Qry_Width(), 10);
}

TEST_F(kCfWrapTest, AFigureRecordOfAnotherClassIsRefused)
{
  kCfWrap source(SPoint(0, 0), 10, 10);
  Bytes bytes = Stored(source);
  FakeBoxShape box;
  const Bytes boxRecord = Store([&](CArchive& ar) { ar.WriteObject(&box); });
  kCfWrap withoutFigure;
  // A shape without a figure ends in the two-byte null tag, so everything before those two bytes
  // is a well-formed head to which a foreign object can be attached.
  const Bytes head = Stored(withoutFigure);
  // The null tag of the missing figure replaced by another class's object record.
  Bytes wrong(head.begin(), head.end() - 2);
  wrong.insert(wrong.end(), boxRecord.begin(), boxRecord.end());
  kCfWrap loaded;
  // The box is a readable object of the wrong class, so the refusal has to come from the class
  // check with the cause badClass.
  EXPECT_EQ(CauseOf([&] { Load(wrong, [&](CArchive& ar) { loaded.Serialize(ar); }); }), CArchiveException::badClass);
}

TEST_F(kCfWrapTest, TheContentsFormCarriesTheFigure)
{
  kCfWrap shape(SPoint(0, 0), 100, 50);
  const GlobalBlock snapshot = shape.SaveToGlobalMem();
  // A quite different figure is put in after the snapshot, so the old size and centre can come
  // only from the saved contents.
  shape.Exec_SetFigure(cfRect(SPoint(500, 500), 10, 10, 0.0));
  shape.LoadFromGlobalMem(snapshot);
  ASSERT_NE(shape.Qry_Figure(), nullptr);
  EXPECT_EQ(shape.Qry_Figure()->Qry_FigureCenter(), SPoint(0, 0));
  EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), 100);
}

TEST_F(kCfWrapTest, TheContentsFormCarriesTheFillsXmlText)
{
  std::vector<std::string> read;
  FillXmlServices fake;
  fake.toXml = [](const ksFill& fill) { return "<Fill Type=\"" + std::to_string(fill.Qry_Type()) + "\"/>"; };
  fake.fromXml = [&read](ksFill& fill, const std::string& xml) {
    // Each text handed over is noted first, even one that is then refused. The vector is captured
    // by reference and must live until the old services are back.
    read.push_back(xml);
    if (xml.find("<Fill") == std::string::npos)
      return false;
    // Sets type 5 although the stored text says 1, so finding 5 after the load proves that this
    // reader ran and that its result was kept.
    fill.SetFill(viColor(0xABCDEF), 5);
    return true;
  };
  const FillXmlServices old = SetFillXmlServices(fake);
  kCfWrap shape(SPoint(0, 0), 100, 50);
  shape.Qry_Style().SetFill(0xFF, 1, 0);
  const GlobalBlock snapshot = shape.SaveToGlobalMem();
  // The type stays 1 here and the colour changes; the load must then go through the stored text
  // and not through this fill.
  shape.Qry_Style().SetFill(0xFF00, 1, 0);
  shape.LoadFromGlobalMem(snapshot);
  EXPECT_EQ(read, std::vector<std::string>{"<Fill Type=\"1\"/>"});
  WORD type = 0;
  ASSERT_TRUE(shape.Qry_Style().Qry_FillType(type));
  EXPECT_EQ(type, 5) << "the fill read its settings from the stored text";

  // A text that holds no fill leaves the fill as it was.
  const Bytes garbled = Store([](CArchive& ar) {
    kCfWrap other(SPoint(0, 0), 10, 10);
    // Mirrors the order of the contents form: the figure as an object first, then the text of the
    // fill.
    ar.WriteObject(other.Qry_Figure());
    ar << std::string("not xml");
  });
  Load(garbled, [&](CArchive& ar) { shape.SerializeContents(ar); });
  SetFillXmlServices(old);
  ASSERT_TRUE(shape.Qry_Style().Qry_FillType(type));
  // Still the 5 set by the first load, since a refused text changes nothing. The width checked
  // next shows that the figure from the same block was taken all the same.
  EXPECT_EQ(type, 5);
  EXPECT_EQ(shape.Qry_Figure()->Qry_Width(), 10);
}

TEST_F(kCfWrapTest, BoundsAreWidenedByHalfTheLineProfileAndOne)
{
  kCfWrap shape(SPoint(0, 0), 100, 40);
  shape.Qry_Style().SetProfile(9);
  // 9 / 2 + 1 = 5 on every side.
  EXPECT_EQ(shape.Qry_Bounds(), SRect(-55, 25, 55, -25));
  // Without a figure the bounds are the empty rectangle, with no line margin added.
  EXPECT_EQ(kCfWrap().Qry_Bounds(), SRect());
}

TEST_F(kCfWrapTest, MeasurementsAddTheLineProfileToTheLengths)
{
  kCfWrap shape(SPoint(0, 0), 100, 40);
  shape.Qry_Style().SetProfile(6);
  // Height 40 + 6 = 46 and width 100 + 6 = 106; the area is taken from the widened sides, 46 * 106
  // = 4876.
  EXPECT_EQ(shape.Qry_Measurements(""), "_height_=46;_width_=106;_rotation_=0.000000;_rcorner_=0;_area_=4876.0");
  kCfWrap circle(std::make_unique<cfCirc>(SPoint(0, 0), 50));
  circle.Qry_Style().SetProfile(6);
  // A circle reports just its radius, with the full profile added: 50 + 6 = 56.
  EXPECT_EQ(circle.Qry_Measurements(""), "_radius_=56");
}

TEST_F(kCfWrapTest, InteriorHitNeedsAFillOrNothingButAnInvisibleOutline)
{
  kCfWrap filled(SPoint(0, 0), 10, 10);
  // A newly built shape counts as filled without any call to set a fill.
  EXPECT_TRUE(filled.Qry_InteriorHit());

  kCfWrap hollow(SPoint(0, 0), 10, 10);
  hollow.Qry_Style().SetFlagBits(kStyle::kFlagNoFill);
  hollow.Qry_Style().SetLineColor(0, 0);
  EXPECT_FALSE(hollow.Qry_InteriorHit()) << "a visible outline alone is hit near the outline only";
  hollow.Qry_Style().SetLineColor(viColor::kTransparent, 0);
  EXPECT_TRUE(hollow.Qry_InteriorHit());
  LOGFONT font{};
  // The text is left empty; as with the hit tests by point, having a text object is enough.
  hollow.Qry_Style().Exec_EnsureText(font, 1, 1);
  EXPECT_FALSE(hollow.Qry_InteriorHit()) << "a text keeps it from being hit inside";
}

TEST_F(kCfWrapTest, FigureAnswersTheRotationQueries)
{
  const kCfWrap rect(SPoint(0, 0), 10, 10);
  EXPECT_TRUE(rect.Qry_HasRotateHandle());
  EXPECT_TRUE(rect.Qry_RotateEnabled());
  EXPECT_TRUE(rect.Qry_IsSymbolic());
  const kCfWrap circle(std::make_unique<cfCirc>(SPoint(0, 0), 5));
  EXPECT_FALSE(circle.Qry_HasRotateHandle());
  EXPECT_FALSE(circle.Qry_RotateEnabled());
  EXPECT_FALSE(circle.Qry_IsSymbolic());
  // The rotation question must also be answered when there is no figure to ask.
  EXPECT_FALSE(kCfWrap().Qry_HasRotateHandle());
}

TEST_F(kCfWrapTest, TextPropertiesAndFixedAnswers)
{
  kCfWrap shape(SPoint(0, 0), 10, 10);
  std::vector<WORD> ids;
  shape.Qry_TextPropertyIds(ids);
  EXPECT_TRUE(ids.empty()) << "no name, no text property";
  LOGFONT font{};
  shape.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Kitchen");
  shape.Qry_TextPropertyIds(ids);
  // Property 510 is offered once the shape has a text; before that the list is empty.
  EXPECT_EQ(ids, std::vector<WORD>{510});
  EXPECT_EQ(shape.Qry_PropertyDialogId(), 1163u);
  EXPECT_EQ(shape.Qry_AsCfWrap(), &shape);
  EXPECT_EQ(shape.Qry_ContextMenuId(), kCfWrap::kMenu);
}

// Puts the flag set before the name, as in "5 TextFitToRect", so a name listed under the wrong
// flag word makes the comparison fail.
std::vector<std::string> FlagNames(const std::vector<ShapeFlagRow>& rows)
{
  std::vector<std::string> names;
  for (const ShapeFlagRow& row : rows)
    names.emplace_back(std::to_string(row.flagSet) + " " + std::string(row.name));
  return names;
}

TEST_F(kCfWrapTest, AttributeIdentifiersFollowTheFigureAndTheLayer)
{
  kCfWrap rect(SPoint(0, 0), 10, 10);
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  rect.Qry_AttribIds("Layer 1", properties, flags);
  // The base's answer comes first.
  EXPECT_EQ(properties, (std::vector<WORD>{17, 18, 9, 21, 22, 20, 32, 4}));
  EXPECT_EQ(FlagNames(flags),
            (std::vector<std::string>{"1 PositionLocked", "1 SizeLocked", "1 SuppressPrint", "5 TextConstrain",
                                      "5 TextFitToRect", "5 TextFitVertical", "1 SymmetricDrag"}));

  kCfWrap circle(std::make_unique<cfCirc>(SPoint(0, 0), 5));
  circle.SetProperty(17, "DynRowContent");
  // Both lists are emptied, so the second answer stands alone in them.
  properties.clear();
  flags.clear();
  circle.Qry_AttribIds("Symbol", properties, flags);
  EXPECT_EQ(properties, (std::vector<WORD>{17, 18, 9, 28, 16, 12, 49, 50, 51, 507, 11005, 11003, 11004}));
  // The exact list is compared, order and repeats included: SymmetricDrag appears twice here, once
  // among the symbol flags and once after the text flags.
  EXPECT_EQ(FlagNames(flags),
            (std::vector<std::string>{"1 InheritPFC", "1 SymmetricDrag", "1 LnSymbReflTerm", "1 LnSymbStopTerm",
                                      "1 ArticProjComp", "1 ArticBBoxExclud", "1 ArticPaintTop", "1 TextNoRotate",
                                      "1 TextInvertOK", "5 TextConstrain", "5 TextFitToRect", "5 TextFitVertical",
                                      "1 SymmetricDrag", "5 TextBlastRadius"}));
  // The blast radius row comes last and is missing from the rectangle's list above, because it
  // belongs to circles.
  EXPECT_EQ(flags.back().bit, kCfWrap::kTextBlastRadius);
  EXPECT_EQ(flags.back().caption, 8226u);
}

TEST_F(kCfWrapTest, CommandAvailability)
{
  std::string text;
  kCfWrap rect(SPoint(0, 0), 10, 10);
  EXPECT_TRUE(rect.Qry_CommandEnabled(Commands::kToPolygon, text)) << "a rectangle becomes a polygon";
  kCfWrap ellipse(std::make_unique<cfEllip>(SPoint(0, 0), 10, 20));
  EXPECT_FALSE(ellipse.Qry_CommandEnabled(Commands::kToPolygon, text));
  // These commands are offered even for an ellipse, which has no segments, so being enabled
  // doesn't depend on the kind of figure.
  for (UINT command : {Commands::kPolygonMergeSegments, Commands::kPolygonSplitSegment, Commands::kUngroup})
    EXPECT_TRUE(ellipse.Qry_CommandEnabled(command, text)) << command;
  EXPECT_FALSE(ellipse.Qry_CommandEnabled(12345, text)) << "the base answers the rest";
}

// A rectangle that records what its after-command hook was given.
class HookRecordingRect : public cfRect {
public:
  using cfRect::cfRect;
  // Stores the bare pointers without owning them; they are compared by address and not followed.
  void Ntfy_CommandDone(CObject* command, CObject* layer, CObject* shape) override
  {
    seen.push_back({command, layer, shape});
  }
  std::vector<std::array<CObject*, 3>> seen;
};

TEST_F(kCfWrapTest, AFinishedCommandReachesTheFiguresHookWithTheShape)
{
  auto figure = std::make_unique<HookRecordingRect>(SPoint(0, 0), 10, 10, 0.0);
  // The shape owns the figure after the move, so this pointer may be used only while the shape
  // lives.
  HookRecordingRect* hook = figure.get();
  kCfWrap shape(std::move(figure));
  kShape command;
  kShape layer;
  shape.Ntfy_figureChanged(&command, &layer);
  ASSERT_EQ(hook->seen.size(), 1u);
  EXPECT_EQ(hook->seen[0], (std::array<CObject*, 3>{&command, &layer, &shape})) << "objects stand in for both";
}

// --- Circles and ellipses ---

TEST_F(kCfWrapTest, ACircleStaysACircleThroughMovesRotationsFlipsAndScaling)
{
  // The same shape goes through all five changes, so one that swapped the figure would be noticed
  // at the end. None of them uses a matrix, which is the case the next test treats.
  kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 50));
  shape.Exec_Offset(SPoint(10, 0));
  shape.Exec_RotateAround(0.5, SPoint(0, 0));
  shape.Exec_FlipHorzAbout(100);
  shape.Exec_FlipVertAbout(-100);
  shape.Exec_Scale(2.0);
  EXPECT_NE(dynamic_cast<const cfCirc*>(shape.Qry_Figure()), nullptr);
}

TEST_F(kCfWrapTest, TheFirstMatrixTransformOrStyledCloneMakesACircleAnEllipse)
{
  struct Case {
    const char* name;
    const char* className;
    DWORD flags;
    bool ellipse;
  };
  const Case cases[] = {
      {"plain circle", "", 0, true},
      {"a tag", "TAG", 0, false},
      {"blast radius", "", kCfWrap::kTextBlastRadius, false},
  };
  SMatrix matrix;
  // A shift leaves a circle round, so the change to an ellipse comes from going through a matrix
  // at all and not from any distortion.
  matrix.SetTranslation(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 50));
    // Either a non-empty property 21 or the blast radius flag is enough to keep the circle a
    // circle.
    shape.SetProperty(21, c.className);
    shape.SetFlag(5, c.flags, true);
    // Cloned before the shape itself is transformed, so both paths start from a circle and each is
    // tested by itself.
    const std::unique_ptr<kShape> styled = shape.Qry_CloneStyled(kStyle(), matrix);
    const auto* clone = dynamic_cast<const kCfWrap*>(styled.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<const cfEllip*>(clone->Qry_Figure()) != nullptr, c.ellipse);
    EXPECT_EQ(clone->Qry_Figure()->Qry_FigureCenter(), SPoint(5, 5));
    shape.Exec_Transform(matrix);
    EXPECT_EQ(dynamic_cast<const cfEllip*>(shape.Qry_Figure()) != nullptr, c.ellipse);
    EXPECT_EQ(shape.Qry_Figure()->Qry_FigureCenter(), SPoint(5, 5));
  }
}

TEST_F(kCfWrapTest, AStyledCloneTakesTheLookThenTheGivenStyle)
{
  kCfWrap shape(SPoint(0, 0), 10, 10);
  shape.SetProperty(18, "kept");
  shape.SetFlag(5, kCfWrap::kTextConstrain, true);
  kStyle style;
  style.SetProfile(44);
  SMatrix matrix;
  // Doubling about the origin makes the width 10 * 2 = 20, which shows that the clone's figure
  // went through the matrix.
  matrix.SetScaling(2.0, 2.0, SPoint(0, 0));
  const std::unique_ptr<kShape> styled = shape.Qry_CloneStyled(style, matrix);
  const auto* clone = dynamic_cast<const kCfWrap*>(styled.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Qry_Figure()->Qry_Width(), 20);
  EXPECT_EQ(clone->Qry_Property(18), "kept");
  EXPECT_EQ(clone->Qry_ClosedFlags(), kCfWrap::kTextConstrain);
  // The given style is applied last, so its profile wins over the one copied from the shape, while
  // the property and flags stay.
  EXPECT_EQ(clone->Qry_Style().Qry_RawProfile(), 44);
  // Without a figure there is nothing to clone, and the caller gets null.
  EXPECT_EQ(kCfWrap().Qry_CloneStyled(style, matrix), nullptr);
}

// --- Gradients carried by the transforms ---

// The angle from `from` to `to` about `centre`, counter-clockwise, in (-pi, pi].
double TurnAbout(const SPoint& centre, const SPoint& from, const SPoint& to)
{
  const double a = std::atan2(from.y - centre.y, from.x - centre.x);
  const double b = std::atan2(to.y - centre.y, to.x - centre.x);
  // The remainder brings the difference back into half a turn either way: from 170 to -170 degrees
  // the plain difference is -340, and the result is 20.
  return std::remainder(b - a, 2 * kPi);
}

TEST_F(kCfWrapTest, AShadedGradientKeepsItsDirectionThroughAShear)
{
  kCfWrap shape(SPoint(0, 0), 400, 200);
  shape.Qry_Style().SetFill(0xFF, 5, 0);
  shape.Qry_Style().SetFillAngle(0.5);
  kShape::Line before;
  kShape::Line unused;
  // The first line is the gradient axis. The other two are not needed, so both are written to the
  // same variable.
  ASSERT_TRUE(shape.Qry_GradientLines(before, unused, unused));
  SMatrix shear;
  // y' = y + 0.8 x on the row vector (x, y, 1).
  shear.SetIdentity();
  shear.At(0, 1) = 0.8;
  // Changes the shape in place; the axis in before was taken earlier and still shows the gradient
  // as it was.
  shape.Exec_Transform(shear);

  // The old gradient axis carried by the shear, against the figure's new axis.
  SPoint carried = before.first;
  // Carries the old start of the axis through the same matrix, which gives the expected direction
  // without asking the code under test.
  carried.Transform(shear);
  const std::unique_ptr<closedFigure> rect = shape.Qry_Figure()->ToRect();
  const auto* box = dynamic_cast<const cfRect*>(rect.get());
  ASSERT_NE(box, nullptr);
  const SPoint start = box->Qry_Rect().Qry_SideMid(0);
  // The midpoints of two opposite sides give the figure's own axis and, halfway between them, the
  // point about which the angle is measured.
  const SPoint middle = MidPoint(start, box->Qry_Rect().Qry_SideMid(2));
  const double expected = TurnAbout(middle, start, carried);
  // If the shear left the angle at 0.5, code that ignored the gradient would pass as well; this
  // makes sure that it has to be worked out anew.
  ASSERT_GT(std::abs(expected - 0.5), 0.05) << "the shear changes the angle between gradient and figure";
  EXPECT_NEAR(shape.Qry_Style().Qry_FillAngle(), expected, 0.001);
}

TEST_F(kCfWrapTest, ACircleTurnsItsShadedGradientWithTheRotation)
{
  kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 100));
  shape.Qry_Style().SetFill(0xFF, 6, 0);
  shape.Qry_Style().SetFillAngle(kPi / 6);
  shape.Exec_RotateAround(kPi / 3, SPoint(500, 0));
  // A circle has no rotation of its own to show, so the turn goes into the fill: pi / 6 + pi / 3 =
  // pi / 2. The distant centre of rotation has no effect on the angle.
  EXPECT_NEAR(shape.Qry_Style().Qry_FillAngle(), kPi / 2, 0.001);
  // Leaves pi / 2 - pi / 2 + 0.005 = 0.005 radians, about 0.29 degrees, which is close enough to
  // be set to exactly 0.
  shape.Exec_RotateAround(-kPi / 2 + 0.005, SPoint(0, 0));
  EXPECT_EQ(shape.Qry_Style().Qry_FillAngle(), 0.0) << "within half a degree of 0 it becomes 0";
}

TEST_F(kCfWrapTest, ACentreGradientsCentreMovesWithTheFigure)
{
  struct Case {
    const char* name;
    bool circle;
    void (*change)(kCfWrap&);
    SPoint (*expected)(const SPoint&);
  };
  // Each row pairs a change with the same mapping written out for a point: a quarter turn takes
  // (x, y) to (-y, x), and a mirror at x = 50 takes x to 100 - x.
  const Case cases[] = {
      {"translated", false,
       [](kCfWrap& s) {
         SMatrix m;
         m.SetTranslation(300, -100);
         s.Exec_Transform(m);
       },
       [](const SPoint& p) { return SPoint(p.x + 300, p.y - 100); }},
      {"circle rotated", true, [](kCfWrap& s) { s.Exec_RotateAround(kPi / 2, SPoint(0, 0)); },
       [](const SPoint& p) { return SPoint(-p.y, p.x); }},
      {"mirrored across x = 50", false, [](kCfWrap& s) { s.Exec_FlipHorzAbout(50); },
       [](const SPoint& p) { return SPoint(100 - p.x, p.y); }},
      {"mirrored across y = 0", false, [](kCfWrap& s) { s.Exec_FlipVertAbout(0); },
       [](const SPoint& p) { return SPoint(p.x, -p.y); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape = c.circle ? kCfWrap(std::make_unique<cfCirc>(SPoint(0, 0), 200)) : kCfWrap(SPoint(0, 0), 400, 400);
    shape.Qry_Style().SetFill(0xFF, 21, 0);
    ksFill* fill = shape.Qry_Style().Qry_Fill();
    ASSERT_NE(fill, nullptr);
    fill->SetCentreGradient(0.75, 0.5, 0.0, viColor(0xFF), viColor(0xFF00));
    SPoint before;
    ASSERT_TRUE(fill->Qry_GradientCentrePoint(shape, before));
    // A centre at the origin would stay put under the rotation and the flip about y = 0, and a
    // gradient left behind could not be told from one that moved.
    ASSERT_NE(before, SPoint(0, 0));
    c.change(shape);
    SPoint after;
    // The fill is fetched from the shape again, so the check doesn't depend on the earlier pointer
    // surviving the change.
    ASSERT_TRUE(shape.Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(shape, after));
    const SPoint expected = c.expected(before);
    // Two units of slack allow for rounding to whole units on the way there and back.
    EXPECT_NEAR(after.x, expected.x, 2);
    EXPECT_NEAR(after.y, expected.y, 2);
  }
}

// --- Creation with the mouse ---

TEST_F(kCfWrapTest, ACircleDrawnWithTheMouseIsStoredAsAnEllipseWithEqualAxes)
{
  kCfWrap shape(std::make_unique<cfCirc>(SPoint(0, 0), 50));
  FakeCmdMachine machine;
  // The event carries no window context, and the creation still has to end in a command.
  event_mouse event(nullptr, event_mouse::kLeftUp, 0, SPoint(50, 50), SPoint(0, 0));
  EXPECT_TRUE(shape.Exec_FinishCreate(event, machine, 1));
  const auto* ellipse = dynamic_cast<const cfEllip*>(shape.Qry_Figure());
  ASSERT_NE(ellipse, nullptr);
  // Both axes are twice the radius, 2 * 50 = 100, so the ellipse has the circle's size.
  EXPECT_EQ(ellipse->Qry_Box().Qry_Width(), 100);
  EXPECT_EQ(ellipse->Qry_Box().Qry_Height(), 100);
  ASSERT_EQ(machine.commands.size(), 1u);
  EXPECT_EQ(machine.commands[0].kind, "kCmdAddShape");
  EXPECT_EQ(machine.commands[0].title, 5559u);
  // The command gets the very shape that was drawn, not a copy.
  EXPECT_EQ(machine.commands[0].shape, &shape);
}

TEST_F(kCfWrapTest, AShapeDraggedOutSmallerThanTenPixelsIsNotAdded)
{
  SDC dc;
  kDrawWndContext context(nullptr, &dc);
  // The size is worked out from the context's own scale, so the shape stays four pixels wide
  // whatever that scale is.
  const double perPixel = dc.Qry_WorldUnitsPerPixel();
  // Four device pixels across, with the line margin.
  kCfWrap shape(SPoint(0, 0), static_cast<std::int32_t>(4 * perPixel), static_cast<std::int32_t>(4 * perPixel));
  FakeCmdMachine machine;
  event_mouse event(&context, event_mouse::kLeftUp, 0, SPoint(0, 0), SPoint(0, 0));
  // The refusal shows in two ways: the call answers false and no command reaches the machine.
  EXPECT_FALSE(shape.Exec_FinishCreate(event, machine, 1));
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(kCfWrapTest, CreationStepsOfferTheCursorAtPriorityFive)
{
  struct Case {
    const char* name;
    DWORD editState;
    int priorityBefore;
    int cursor;
    unsigned keys = 0;
  };
  // Has the same size as the shape under test and supplies its expected cursors, so their numbers
  // are not repeated here.
  kCfWrap probe(SPoint(0, 0), 1, 1);
  const Case cases[] = {
      {"first edit state", 0x1, 0, 0x1064},
      {"second edit state", 0x200, 4, 0x117D},
      {"the figure's cursor before the drag", 0, 0, probe.Qry_MoveCursor()},
      {"the hover cursor while dragging", 0, 0, probe.Qry_HoverCursor(), event_mouse::kLeftButton},
      {"a higher priority keeps its cursor", 0x1, 5, kDrawWndContext::kArrowCursor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDC dc;
    kDrawWndContext context(nullptr, &dc);
    // Makes an earlier offer that the creation step has to beat with its priority of 5. Against 0
    // or 4 it wins; against 5 the tie leaves the earlier cursor in place.
    context.OfferCursor(kDrawWndContext::kArrowCursor, c.priorityBefore);
    kCfWrap shape(SPoint(0, 0), 1, 1);
    shape.SetEditState(c.editState);
    FakeCmdMachine machine;
    event_mouse move(&context, event_mouse::kMove, c.keys, SPoint(10, 10), SPoint(0, 0));
    // False means that the creation has not ended, and the draw tracker checked below must then
    // still be there.
    EXPECT_FALSE(shape.Exec_CreateStep(move, machine));
    EXPECT_EQ(context.Qry_Cursor(), c.cursor);
    EXPECT_EQ(context.Qry_CursorPriority(), std::max(c.priorityBefore, 5));
    EXPECT_NE(shape.Qry_Style().Qry_DrawTracker(), nullptr) << "the creation goes on";
  }
}

TEST_F(kCfWrapTest, ACreationThatEndsRemovesTheTracker)
{
  SDC dc;
  kDrawWndContext context(nullptr, &dc);
  kCfWrap shape(SPoint(0, 0), 1, 1);
  FakeCmdMachine machine;
  event_mouse cancel(&context, event_mouse::kRightUp, 0, SPoint(10, 10), SPoint(0, 0));
  // Releasing the right button ends the creation: the step answers true and the tracker is gone,
  // the reverse of the mouse moves above.
  EXPECT_TRUE(shape.Exec_CreateStep(cancel, machine));
  EXPECT_EQ(shape.Qry_Style().Qry_DrawTracker(), nullptr);
}
// --- Start-up makers ---

TEST_F(kCfWrapTest, ClosedFiguresMakeClosedFigureShapesAroundAClone)
{
  // Only reads the current makers, because RegisterClosedFigureShape replaces them without handing
  // them back.
  const ClosedShapeMakers old = GetClosedShapeMakers();
  RegisterClosedFigureShape();
  const cfEllip ellipse(SPoint(10, 10), 40, 20);
  const std::unique_ptr<CObject> made = ellipse.CreateShape();
  InstallClosedShapeMakers(old);
  const auto* shape = dynamic_cast<const kCfWrap*>(made.get());
  ASSERT_NE(shape, nullptr);
  // The figure is a local constant here, so the new shape must hold a clone; owning the original
  // would end in deleting a stack object.
  ASSERT_NE(shape->Qry_Figure(), &ellipse);
  EXPECT_EQ(shape->Qry_Figure()->Qry_Width(), 40);
}

TEST_F(kCfWrapTest, APointMarkerIsACyanCircleFifteenPixelsAroundThePoint)
{
  const ClosedShapeMakers old = GetClosedShapeMakers();
  RegisterClosedFigureShape();
  CBitmap bitmap(100, 100, 32);
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, kDgmScale(), false);
  // 1.5 world units a pixel: fifteen pixels are 22.5 units, rounded up to 23.
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  // Three window units on two viewport pixels give 3 / 2 = 1.5 units a pixel, a ratio that forces
  // the rounding. The negative viewport height makes y point up.
  mapping.windowExt = {3, 3};
  mapping.viewportExt = {2, -2};
  dc.Exec_SetMapping(mapping);
  kDrawWndContext context(nullptr, &dc);
  context.Exec_MarkPoint(SPoint(100, 200));
  context.Exec_MarkPoint(SPoint(-5, -5));
  InstallClosedShapeMakers(old);

  // Taking the marker passes its ownership to the caller and leaves the context empty, which the
  // last check confirms.
  const std::unique_ptr<CObject> marker = context.TakeMarker();
  const auto* shape = dynamic_cast<const kCfWrap*>(marker.get());
  ASSERT_NE(shape, nullptr);
  const auto* circle = dynamic_cast<const cfCirc*>(shape->Qry_Figure());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Qry_FigureCenter(), SPoint(100, 200)) << "the second marker of the event is dropped";
  // Twice the rounded radius, 2 * 23 = 46; rounding 22.5 down would give 44.
  EXPECT_EQ(circle->Qry_Width(), 46);
  EXPECT_EQ(shape->Qry_Style().Qry_RawProfile(), 0);
  viColor line;
  ASSERT_TRUE(shape->Qry_Style().Qry_LineColor(line));
  // Green and blue at full strength without red, which in a COLORREF is 0xFFFF00.
  EXPECT_EQ(line.Qry_RGB(), 0xFFFF00u);
  EXPECT_EQ(context.TakeMarker(), nullptr) << "the window took it";
}

TEST_F(kCfWrapTest, NoMarkerWithoutAMakerOrADrawingContext)
{
  // First the makers are missing while the context has a drawing context; then they are registered
  // and the drawing context is missing. Each half so tests one condition by itself.
  const ClosedShapeMakers old = InstallClosedShapeMakers({});
  SDC dc;
  kDrawWndContext context(nullptr, &dc);
  context.Exec_MarkPoint(SPoint(0, 0));
  EXPECT_EQ(context.TakeMarker(), nullptr);
  RegisterClosedFigureShape();
  kDrawWndContext withoutDC;
  withoutDC.Exec_MarkPoint(SPoint(0, 0));
  // Puts back the makers saved at the top, which undoes both the empty set and the registration.
  InstallClosedShapeMakers(old);
  EXPECT_EQ(withoutDC.TakeMarker(), nullptr);
}
}  // namespace kcfwrap_test
