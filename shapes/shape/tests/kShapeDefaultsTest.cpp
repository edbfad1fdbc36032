/*
 * Checks what a plain kShape answers when no class overrides it, and how its shared methods build
 * on the few that a concrete class supplies. The tests work on a bare kShape or on a small fake
 * that adds bounds, a distance or a copy, and compare results with hand-worked numbers. State such
 * as creating, dragging, fill and text sits in the shape's kStyle, so several tests change the
 * style and then ask the shape. Later tests follow an event through Dispatch, a text through
 * SetText and a script event to the document's script manager.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "core/testing/ZerurizFakes.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kParentResources.h"
#include "geometry/kRect.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {
// A text component's stored form, which holds every setting whether made or not.
Bytes StoredText(const ksText& text)
{
  // The cast is needed because Serialize is a non-const member, while callers hold the text
  // through a const pointer.
  return Store([&](CArchive& ar) { const_cast<ksText&>(text).Serialize(ar); });
}

TEST(kShapeDefaults, BaseReportsNothing)
{
  kShape shape;
  // The base has no geometry, so its bounds are the empty rectangle and the copying calls answer
  // null; callers must test for null before using a copy.
  EXPECT_EQ(shape.Qry_Bounds(), SRect());
  EXPECT_EQ(shape.Clone(), nullptr);
  EXPECT_EQ(shape.Exec_Explode(), nullptr);
  EXPECT_EQ(shape.Qry_CloneStyled(kStyle(), SMatrix()), nullptr);
  EXPECT_EQ(shape.Qry_Distance(SPoint()), kShape::kFarAway);
  // Even a tolerance of 1e9 must not reach kFarAway, or a search with a wide tolerance would pick
  // an object that has no geometry.
  EXPECT_FALSE(shape.Qry_IsNear(SPoint(), 1e9)) << "no base object is ever near";
  EXPECT_EQ(shape.Qry_TypeName(), "");
  EXPECT_EQ(shape.GetName(), "");
  // 0x1000000 is one above 0xFFFFFF, so this answer cannot be mistaken for a 24-bit RGB colour.
  EXPECT_EQ(shape.Qry_TextColor(0), 0x1000000u);
  EXPECT_EQ(shape.Qry_MoveCursor(), 0x1015);
  EXPECT_TRUE(shape.Qry_FollowsStructure());
  EXPECT_TRUE(shape.Qry_RotateEnabled());
  kRect fill;
  EXPECT_FALSE(shape.Qry_FillRect(fill));
}

// A shape that counts the overlay draws it is asked for.
class OverlayCountingShape : public kShape {
public:
  // Only this method is overridden, so the count shows whether other drawing calls of the base end
  // up here.
  void Draw_Overlay(SDC&) override { ++overlays; }
  int overlays = 0;
};

TEST(kShapeDefaults, InterfaceDefaults)
{
  kShape shape;
  shape.SetId(7);
  EXPECT_EQ(shape.Qry_Id(), 7u);
  EXPECT_EQ(shape.Qry_Shape(), &shape);
  EXPECT_EQ(shape.Qry_Self(), &shape);
  EXPECT_FALSE(shape.Qry_IsStreetPart());
  EXPECT_EQ(shape.Qry_LinkedShapeId(), 0u);
  EXPECT_FALSE(shape.Qry_IsStructure());
  EXPECT_FALSE(shape.Qry_IsCompound());
  EXPECT_FALSE(shape.Qry_IsLayer());
  EXPECT_FALSE(shape.Qry_CanArrange());
  EXPECT_TRUE(shape.Qry_AsLayer() == nullptr);
  EXPECT_EQ(shape.Qry_AsCfWrap(), nullptr);
  EXPECT_TRUE(shape.Qry_AsLnWrap() == nullptr);
  EXPECT_EQ(shape.Qry_HoverCursor(), 0x1015);
  for (int line = 0; line < 4; ++line)
    EXPECT_EQ(shape.Qry_Text(line), "") << line;
  event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, SPoint(3, 4), nullptr, "SETPROPERTY", {"a", "b", "c", "", ""});
  // A drop finds no target on a plain shape and carrying it out yields nothing, so a class that
  // accepts drops has to override both calls.
  EXPECT_EQ(shape.Qry_DropTarget(drop), nullptr);
  EXPECT_EQ(shape.Exec_Drop(drop), nullptr);

  OverlayCountingShape overlay;
  SDC dc;
  // The print variant goes through the virtual Draw_Overlay once, which lets a class that
  // overrides only Draw_Overlay print its overlay as well.
  overlay.Draw_OverlayPrint(dc);
  EXPECT_EQ(overlay.overlays, 1);
}

TEST(kShapeDefaults, NearnessToleranceFollowsTheLine)
{
  // The caller's tolerance is only a lower bound: the shape's line can raise it, and the distance
  // must be strictly below the result. With profile 7 and tolerance 0.5 the limit becomes 4, so
  // 3.9 is near and 4.0 is not; a tolerance of 10 is already larger and is used as it is. With the
  // no-line flag the same profile 7 no longer counts and the limit is at least 1.
  struct NearCase {
    const char* name;
    WORD profile;
    bool noLine;
    double distance;
    double tolerance;
    bool near;
  };
  const NearCase cases[] = {
      {"profile 7 raises the tolerance to 4", 7, false, 3.9, 0.5, true},
      {"profile 7: not at 4 itself", 7, false, 4.0, 0.5, false},
      {"a larger tolerance stands", 7, false, 9.0, 10.0, true},
      {"no line: at least 1", 7, true, 0.9, 0.0, true},
      {"no line: not at 1", 7, true, 1.0, 0.0, false},
  };
  for (const NearCase& c : cases) {
    FakeBoxShape shape;
    shape.Qry_Style().SetProfile(c.profile);
    if (c.noLine)
      shape.Qry_Style().SetFlagBits(kStyle::kFlagNoLine);
    shape.SetDistance(c.distance);
    EXPECT_EQ(shape.Qry_IsNear(SPoint(), c.tolerance), c.near) << c.name;
  }
}

TEST(kShapeDefaults, ExplodeOfACloningClassCopies)
{
  FakeBoxShape shape(SRect(0, 10, 10, 0));
  shape.SetProperty(17, "box");
  // The base method yields a copy as soon as the class can clone itself; with the bare kShape,
  // whose Clone is null, the same call gave null.
  const std::unique_ptr<kShape> exploded = shape.Exec_Explode();
  ASSERT_NE(exploded, nullptr);
  EXPECT_NE(exploded.get(), &shape);
  EXPECT_EQ(exploded->Qry_Bounds(), shape.Qry_Bounds());
  EXPECT_EQ(exploded->Qry_Property(17), "box");
}

TEST(kShapeDefaults, DuplicateAtAddsAMovedCloneToTheLayer)
{
  FakeBoxShape shape(SRect(0, 10, 10, 0));
  shape.SetProperty(17, "box");
  FakeEditingLayer layer;
  // The point is a displacement and not a target position: left 0 + 100 = 100, top 10 - 20 = -10,
  // right 110, bottom -20.
  shape.Exec_DuplicateAt(&layer, SPoint(100, -20));
  ASSERT_EQ(layer.added.size(), 1u);
  const kShape& copy = *layer.added.front();
  EXPECT_NE(&copy, &shape);
  EXPECT_EQ(copy.Qry_Bounds(), SRect(100, -10, 110, -20));
  EXPECT_EQ(copy.Qry_Property(17), "box");
  EXPECT_FALSE(layer.addedSelected.front()) << "the copy is added, not selected";
  EXPECT_EQ(shape.Qry_Bounds(), SRect(0, 10, 10, 0)) << "the original stays where it was";

  UncloneableShape uncloneable;
  // The same layer is reused, so a count that stays at 1 shows that a null clone is dropped before
  // it reaches the layer.
  uncloneable.Exec_DuplicateAt(&layer, SPoint(1, 1));
  EXPECT_EQ(layer.added.size(), 1u) << "a class without a copy adds nothing";
  // There is nothing to compare here; the call only has to return when it is given no layer.
  shape.Exec_DuplicateAt(nullptr, SPoint(1, 1));
}

TEST(kShapeDefaults, CloneStyledRestylesAndTransforms)
{
  FakeBoxShape shape(SRect(0, 10, 10, 0));
  kStyle style;
  style.SetProfile(5);
  const std::unique_ptr<kShape> copy = shape.Qry_CloneStyled(style, SMatrix());
  auto* box = dynamic_cast<FakeBoxShape*>(copy.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Qry_Style().Qry_RawProfile(), 5);
  // The matrix is applied to the copy exactly once, even when it is a default-constructed one.
  EXPECT_EQ(box->transforms, 1);
}

TEST(kShapeDefaults, FindByIdAnswersItselfAtTheEndOfThePath)
{
  kShape shape;
  const DWORD path[] = {4, 9};
  // When the two numbers are equal nothing of the path is left and the shape is the answer. With 1
  // and 2 one identifier is still to be resolved, and a shape without members has nowhere to look,
  // so the result is null.
  EXPECT_EQ(shape.Qry_FindById(path, 0, 0), &shape);
  EXPECT_EQ(shape.Qry_FindById(path, 2, 2), &shape);
  EXPECT_EQ(shape.Qry_FindById(path, 1, 2), nullptr);
  EXPECT_EQ(shape.Qry_FindByIdDeep(path, 0, 0), &shape);
}

TEST(kShapeDefaults, CollectIdsAppends)
{
  kShape shape;
  shape.SetId(6);
  // The list starts with an entry so that a method which cleared or overwrote it would be noticed;
  // the shape's own identifier goes behind what is there.
  std::vector<DWORD> ids{2};
  EXPECT_TRUE(shape.Qry_CollectIds(ids));
  EXPECT_EQ(ids, (std::vector<DWORD>{2, 6}));
}

TEST(kShapeDefaults, TrackersMarkCreatingAndDragging)
{
  kShape shape;
  EXPECT_FALSE(shape.Qry_IsCreating());
  EXPECT_FALSE(shape.Qry_IsDragging());
  // Neither state is a flag of the shape: a draw tracker in the style means creating, and a drag
  // tracker means dragging. Whoever adds a tracker must also remove it, or the shape stays in that
  // state.
  shape.Qry_Style().Exec_EnsureDrawTracker();
  EXPECT_TRUE(shape.Qry_IsCreating());
  shape.Qry_Style().InsertNext(std::make_unique<ksDragTracker>(1, SRect(), SPoint()));
  EXPECT_TRUE(shape.Qry_IsDragging());
  TempProfile profile;
  SDC dc;
  // The answer follows the tracker directly: false while it is in the style, true again once it is
  // removed.
  EXPECT_FALSE(shape.Qry_NotDragging(dc));
  shape.Qry_Style().Exec_RemoveDragTracker();
  EXPECT_FALSE(shape.Qry_IsDragging());
  EXPECT_TRUE(shape.Qry_NotDragging(dc));
}

TEST(kShapeDefaults, PrintableUnlessSuppressedOrRowHidden)
{
  TempProfile profile;
  SDC dc;
  kShape shape;
  EXPECT_TRUE(shape.Qry_Printable(dc));
  shape.SetProperty(509, "1");
  EXPECT_FALSE(shape.Qry_Printable(dc));
  // Property 509 is emptied first so that the refusal below has the print flag as its one cause.
  shape.SetProperty(509, "");
  shape.SetFlag(1, ShapeFlag::kSuppressPrint, true);
  EXPECT_FALSE(shape.Qry_Printable(dc));
}

// A kind whose name is string 8300.
class NamedKindShape : public kShape {
public:
  // A class names its kind by overriding this number; Qry_TypeName does the lookup in the string
  // table.
  UINT Qry_TypeNameId() const override { return 8300; }
};

TEST(kShapeDefaults, TypeNameIsTheStringOfItsNumber)
{
  FakeStringTable strings;
  strings.Set(8300, "Named Kind");
  EXPECT_EQ(NamedKindShape().Qry_TypeName(), "Named Kind");
  // String 0 is filled on purpose: a base that looked up number 0 would answer this text instead
  // of an empty name.
  strings.Set(0, "never asked");
  EXPECT_EQ(kShape().Qry_TypeName(), "");
}

TEST(kShapeDefaults, InsideAndIntersectsIncludeEdges)
{
  // Inside asks whether the shape lies within the given rectangle, not the reverse, so the larger
  // rectangle around it counts. Edges belong to both tests: a rectangle starting at x = 10 shares
  // the shape's right edge and intersects, while one starting at 11 does not.
  struct RectCase {
    const char* name;
    SRect rect;
    bool inside;
    bool intersects;
  };
  const FakeBoxShape shape(SRect(0, 10, 10, 0));
  const RectCase cases[] = {
      {"the same rectangle", SRect(0, 10, 10, 0), true, true},
      {"touching on the right", SRect(10, 10, 20, 0), false, true},
      {"touching at the top", SRect(0, 20, 10, 10), false, true},
      {"one unit apart", SRect(11, 10, 20, 0), false, false},
      {"around it", SRect(-1, 11, 11, -1), true, true},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(shape.Qry_IsInside(c.rect), c.inside) << c.name;
    EXPECT_EQ(shape.Qry_Intersects(c.rect), c.intersects) << c.name;
  }
}

TEST(kShapeDefaults, CentreAndMovesByTheBounds)
{
  FakeBoxShape shape(SRect(10, 30, 20, 10));
  EXPECT_EQ(shape.Qry_Center(), SPoint(15, 20));
  EXPECT_EQ(shape.Qry_CenterX(), 15);
  EXPECT_EQ(shape.Qry_CenterY(), 20);
  // The centre goes to the given point. From (15, 20) to (0, 0) is a move by (-15, -20), which
  // turns left 10 into -5 and top 30 into 10.
  shape.Exec_MoveTo(SPoint(0, 0));
  EXPECT_EQ(shape.Qry_Bounds(), SRect(-5, 10, 5, -10));
  // Aligning moves the whole shape without resizing it: the top goes from 10 to 100, so the bottom
  // follows from -10 to 80.
  shape.Exec_AlignTop(100);
  EXPECT_EQ(shape.Qry_Bounds(), SRect(-5, 100, 5, 80));
  shape.Exec_AlignLeft(0);
  EXPECT_EQ(shape.Qry_Bounds(), SRect(0, 100, 10, 80));
}

// One fill setting and the rectangle expected for it; rect is compared only where answers is true.
struct FillCase {
  const char* name;
  WORD type;
  double angle;
  bool answers;
  kRect rect;
};

TEST(kShapeDefaults, FillRectangleOfSpecialFills)
{
  const double quarter = std::numbers::pi / 2;
  // The bounds are 100 wide and 50 high around (50, 25). At a quarter turn the sides are measured
  // along turned axes, so the width becomes 50 and the height 100, while the centre stays.
  const FillCase cases[] = {
      {"plain fill", 1, 0.0, false, kRect()},
      {"shaded, no angle: the bounds", 5, 0.0, true, kRect(SPoint(50, 25), 100, 50, 0.0)},
      {"shaded at a quarter turn: the box turned", 6, quarter, true, kRect(SPoint(50, 25), 50, 100, quarter)},
      {"gradient: the inscribed ellipse", 21, 0.0, true, kRect(SPoint(50, 25), 100, 50, 0.0)},
  };
  for (const FillCase& c : cases) {
    FakeBoxShape shape(SRect(0, 50, 100, 0));
    shape.Qry_Style().SetFill(RGB(1, 2, 3), c.type, 0);
    shape.Qry_Style().SetFillAngle(c.angle);
    kRect rect;
    EXPECT_EQ(shape.Qry_FillRect(rect), c.answers) << c.name;
    if (c.answers) {
      EXPECT_EQ(rect.Qry_Center(), c.rect.Qry_Center()) << c.name;
      EXPECT_EQ(rect.Qry_Width(), c.rect.Qry_Width()) << c.name;
      EXPECT_EQ(rect.Qry_Height(), c.rect.Qry_Height()) << c.name;
      EXPECT_NEAR(rect.Qry_Rotation(), c.rect.Qry_Rotation(), 1e-9) << c.name;
    }
  }
}

TEST(kShapeDefaults, GradientLinesOfTheFillRectangle)
{
  FakeBoxShape shape(SRect(0, 50, 100, 0));
  // All three lines start as the same single point, a value that would show any write made before
  // the method gives up.
  kShape::Line middle{SPoint(1, 1), SPoint(1, 1)};
  kShape::Line first = middle;
  kShape::Line second = middle;
  EXPECT_FALSE(shape.Qry_GradientLines(middle, first, second));
  EXPECT_EQ(middle, (kShape::Line{SPoint(1, 1), SPoint(1, 1)})) << "untouched without a fill rectangle";

  shape.Qry_Style().SetFill(RGB(1, 2, 3), 5, 0);
  ASSERT_TRUE(shape.Qry_GradientLines(middle, first, second));
  kRect rect;
  shape.Qry_FillRect(rect);
  const auto& corners = rect.Qry_Corners();
  // Both ends of a line are compared in order, so the direction matters as well: from side 0 to
  // side 2, from corner 0 to 3 and from corner 1 to 2.
  EXPECT_EQ(middle, (kShape::Line{rect.Qry_SideMid(0), rect.Qry_SideMid(2)}));
  EXPECT_EQ(first, (kShape::Line{corners[0], corners[3]}));
  EXPECT_EQ(second, (kShape::Line{corners[1], corners[2]}));
  // Guards against an empty fill rectangle, where the comparisons above would hold with every
  // point in the same place.
  EXPECT_NE(middle.first, middle.second);
}

TEST(kShapeDispatch, IdentifierIsOnThePathWhileHandling)
{
  PathRecordingShape shape;
  shape.SetId(31);
  FakeCmdMachine machine;
  machine.path = {2, 5};
  event_mouse event;
  // The shape's own identifier 31 is appended to the machine's path for the time of the handling
  // and taken off afterwards. If it stayed, the next shape dispatched through this machine would
  // see a wrong path.
  shape.Dispatch(event, machine);
  EXPECT_EQ(machine.path, (std::vector<DWORD>{2, 5}));
  event_shapeAttrib attrib(nullptr, "", "", "", "", 0, 0, 0);
  // With an explicit path the given identifiers are appended in place of the shape's own, so 31 is
  // absent from what the handler sees.
  shape.Dispatch({7, 8, 9}, attrib, machine);
  EXPECT_EQ(machine.path, (std::vector<DWORD>{2, 5}));
  ASSERT_EQ(shape.seen.size(), 2u);
  EXPECT_EQ(shape.seen[0], (std::vector<DWORD>{2, 5, 31}));
  EXPECT_EQ(shape.seen[1], (std::vector<DWORD>{2, 5, 7, 8, 9}));
}

TEST(kShapeText, SetTextCreatesTheComponentWithDefaults)
{
  kShape shape;
  // Without a drawing there is no style to ask, so the new component starts from the default font.
  shape.SetText(nullptr, {}, "first");
  const ksText* text = shape.Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_String(), "first");
  LOGFONT font;
  InitDefaultLogFont(font);
  ksText expected(font, 1, 1);
  expected.SetText("first");
  EXPECT_EQ(StoredText(*text), StoredText(expected)) << "the default font, alignments 1 and 1";

  shape.SetText(nullptr, {}, "second");
  // The same object is kept and only its string changes, so a pointer taken earlier stays usable.
  EXPECT_EQ(shape.Qry_Style().Qry_Text(), text) << "an existing component is reused";
  EXPECT_EQ(text->Qry_String(), "second");
}

// A drawing whose effective text style along every path sets the font height and the vertical
// alignment only.
class TextStyleDrawing : public FakeDrawing {
public:
  TextStyleDrawing() : FakeDrawing("styled") {}
  // Fills in only part of the text it is handed. The horizontal alignment is left alone so the
  // test can tell settings taken from the drawing from those the shape chose itself.
  bool Qry_TextStyle(const std::vector<std::uint32_t>& path, ksText& merged) const override
  {
    askedPath = path;
    LOGFONT font;
    InitDefaultLogFont(font);
    font.lfHeight = -480;
    merged.SetFont(font);
    merged.SetVertAlign(2);
    return true;
  }
  // Mutable because the query that records it is const.
  mutable std::vector<std::uint32_t> askedPath;
};

TEST(kShapeText, SetTextTakesTheEffectiveStyleOfThePath)
{
  kShape shape;
  TextStyleDrawing drawing;
  shape.SetText(&drawing, {3, 4}, "styled");
  EXPECT_EQ(drawing.askedPath, (std::vector<std::uint32_t>{3, 4}));
  const ksText* text = shape.Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = -480;
  // Horizontal 1 is the shape's own default, which survives the merge; vertical 2 and the height
  // -480 come from the drawing.
  ksText expected(font, 1, 2);
  expected.SetText("styled");
  EXPECT_EQ(StoredText(*text), StoredText(expected)) << "its font and vertical alignment, horizontal 1";
}

class RecordingScripts : public FakeScripts {
public:
  std::string Exec_ScriptEvent(int eventNumber, std::shared_ptr<kParentResources> resources, IShape& item,
                               const std::string& handlerName) override
  {
    calls.push_back({eventNumber, resources.get(), &item, handlerName});
    return "reply";
  }
  // The pointers serve identity checks only. The resources belong to the shared pointer of the
  // call and may be gone when the test looks, so they must not be dereferenced.
  struct Call {
    int eventNumber;
    const kParentResources* resources;
    IShape* item;
    std::string handler;
  };
  std::vector<Call> calls;
};

TEST(kShapeScript, HandlerRunsOnlyWhenTheScriptsAreReady)
{
  // A handler for the event number, a document and a script manager in it are all required. The
  // refused calls below lack one of them at a time and must return quietly.
  kShape shape;
  shape.Qry_ScriptHandlers()[9] = "OnRows";
  FakeDocument document;
  kParentResources resources;
  resources.document = &document;

  shape.Exec_ScriptEvent(9, resources);  // no script manager: the scripts are not ready
  auto scripts = std::make_shared<RecordingScripts>();
  document.scripts = scripts;
  shape.Exec_ScriptEvent(5, resources);           // no handler for 5
  shape.Exec_ScriptEvent(9, kParentResources());  // no document
  EXPECT_TRUE(scripts->calls.empty());

  shape.Exec_ScriptEvent(9, resources);
  ASSERT_EQ(scripts->calls.size(), 1u);
  EXPECT_EQ(scripts->calls[0].eventNumber, 9);
  EXPECT_EQ(scripts->calls[0].handler, "OnRows");
  EXPECT_EQ(scripts->calls[0].item, &shape);
  // The caller's resources are a local object that a shared pointer cannot own, so a copy is
  // handed over, which scripts may hold after the call returns.
  EXPECT_NE(scripts->calls[0].resources, &resources) << "the scripts get a shared copy";
}
}  // namespace
