/*
 * Covers the layer as a container of shapes: its stored record and the repairs that old settings
 * get, the order and identifiers of its members, copying, selection, path lookup, broadcasts and
 * arranging in rows. Members run back to front, so the first in the list lies furthest back, and
 * new identifiers continue from the last one known to the shape manager. Many tests give
 * FakeMember shapes a CallLog, clear it once the layer is set up, and compare the calls that
 * follow. Selection, the pending shape and the rubber band are working state: assignment does not
 * carry them over, and deactivation drops them.
 */
#include "drawing/layers/kLayer.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/display/viColor.h"
#include "core/tables/SerialClassTable.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/ShapeFlags.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace layer_test {
namespace {
// The empty style head and an empty shape manager as stored.
const Bytes kEmptyStyle = {0x02, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes kEmptyManager = {0x01, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// The kShape record of identifier 0 with no flags and no properties.
const Bytes kPlainShape = Concat({{0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, kEmptyStyle});

Bytes Stored(kLayer& layer)
{
  return Store([&](CArchive& ar) { layer.Serialize(ar); });
}

void Loaded(kLayer& layer, const Bytes& bytes)
{
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { layer.Serialize(ar); }), 0u);
}

// A member of these bounds, owned by the caller until a layer takes it.
std::unique_ptr<FakeMember> Box(std::int32_t left = 0, std::int32_t top = 10, CallLog* log = nullptr)
{
  // A square of side 10. Rectangles are left, top, right, bottom with y growing upwards, so the
  // bottom is top - 10; the defaults give (0, 10, 10, 0).
  return std::make_unique<FakeMember>(SRect(left, top, left + 10, top - 10), log);
}

TEST(kLayerArchive, FlagsZeroWriteOnlyThePresenceByte)
{
  kLayer layer("ab");
  EXPECT_EQ(Stored(layer), Concat({{0x03, 0x00}, kPlainShape, kEmptyManager, {0x02, 'a', 'b'}}));
}

TEST(kLayerArchive, FlagsFollowTheirPresenceByte)
{
  kLayer layer("ab");
  // Any flag set makes the presence byte 1 and adds the four bytes of the flag word, low byte
  // first; with no flags the word is left out altogether.
  layer.SetFlag(kLayer::kFlagSet, 0x4, true);
  EXPECT_EQ(Stored(layer),
            Concat({{0x03, 0x01, 0x04, 0x00, 0x00, 0x00}, kPlainShape, kEmptyManager, {0x02, 'a', 'b'}}));
}

TEST(kLayerArchive, OlderSchemasReadFlagsFromSchemaTwoOn)
{
  // Each record is put together by hand, since a layer writes only the newest schema, 3. The
  // schema 1 record goes straight from its number to the shape record, without a presence byte.
  const struct {
    const char* name;
    Bytes record;
    DWORD flags;
  } cases[] = {
      {"schema 1 has no flag byte", Concat({{0x01}, kPlainShape, kEmptyManager, {0x01, 'x'}}), 0},
      {"schema 2 reads them", Concat({{0x02, 0x01, 0x08, 0x00, 0x00, 0x00}, kPlainShape, kEmptyManager, {0x01, 'x'}}),
       8},
      {"schema 3 reads them", Concat({{0x03, 0x01, 0x08, 0x00, 0x00, 0x00}, kPlainShape, kEmptyManager, {0x01, 'x'}}),
       8},
      {"an absent word clears old flags", Concat({{0x03, 0x00}, kPlainShape, kEmptyManager, {0x01, 'x'}}), 0},
  };
  for (const auto& c : cases) {
    kLayer layer;
    // Set beforehand so that the load has something to replace: where the record holds no flag
    // word the result must be 0, not the old 2.
    layer.SetFlag(kLayer::kFlagSet, 0x2, true);
    Loaded(layer, c.record);
    EXPECT_EQ(layer.Qry_LayerFlags(), c.flags) << c.name;
    EXPECT_EQ(layer.GetLayerName(), "x") << c.name;
  }
}

TEST(kLayerArchive, MembersRoundTripWithTheirIdentifiersAndNoSelection)
{
  kLayer layer("Symbols");
  layer.Exec_AddShape(Box(0), false);
  // Selected on purpose: the loaded layer must come back without a selection.
  const DWORD second = layer.Exec_AddShape(Box(20), true);
  kLayer loaded;
  Loaded(loaded, Stored(layer));
  EXPECT_EQ(MemberIds(loaded), (std::vector<DWORD>{1, second}));
  std::vector<DWORD> selected;
  EXPECT_FALSE(loaded.Qry_Shapes().Qry_SelectedIds(selected));
  // The first layer still has its second member selected and the loaded one does not, so equal
  // bytes show that selection is not part of the record.
  EXPECT_EQ(Stored(loaded), Stored(layer));
}

TEST(kLayerArchive, ContentsAreTheManagerRecordOnly)
{
  kLayer layer("name");
  // The flag and the name are there to be left out; either would lengthen the record if
  // SerializeContents wrote it.
  layer.SetFlag(kLayer::kFlagSet, 0x4, true);
  EXPECT_EQ(Store([&](CArchive& ar) { layer.SerializeContents(ar); }), kEmptyManager);
}

TEST(kLayerArchive, TheClassRegistersWithItsTableSchema)
{
  // The schema registered for the class is a separate number from the one that opens the layer's
  // own record, which is 3.
  EXPECT_EQ(kLayer::GetThisClass()->Schema(), 1u);
  EXPECT_EQ(CRuntimeClass::FromName("kLayer"), kLayer::GetThisClass());
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
}

TEST(kLayerArchive, OldSettingsAreRepairedByName)
{
  // `prepare` changes the layer before it is stored and `check` sees only the one loaded from
  // those bytes, so a repair has to show after the round trip.
  struct Case {
    const char* name;
    std::string layerName;
    std::function<void(kLayer&)> prepare;
    std::function<void(const kLayer&)> check;
  };
  // Returns 0xDEAD when no line colour is set, since 0 would look the same as the black that the
  // repair is expected to give.
  const auto lineColour = [](const kLayer& layer) {
    viColor colour;
    return layer.Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : COLORREF{0xDEAD};
  };
  // Names are matched whole but without regard to case, which is why "form ROWS" and "symbol"
  // appear here. The colour repair needs the exact value: 0xFF0000 turns black, while 0xFF0001,
  // one step away, stays.
  const Case cases[] = {
      {"form rows in any case hide in the form editor and print", "form ROWS", [](kLayer&) {},
       [](const kLayer& l) { EXPECT_EQ(l.Qry_Flags(), ShapeFlag::kHideInFrmEditor | ShapeFlag::kSuppressPrint); }},
      {"the form entry layer loses its fill", "Form Entry",
       [](kLayer& l) { l.Qry_Style().SetFill(COLORREF{0xFF}, WORD{1}, std::int16_t{0}); },
       [](const kLayer& l) {
         // Passes either when no fill is stored or when the stored fill is not a colour.
         viColor fill;
         EXPECT_FALSE(l.Qry_Style().Qry_FillColor(fill) && fill.Qry_IsColour());
       }},
      {"red field measurements turn black", "field measurements",
       [](kLayer& l) { l.Qry_Style().SetLineColor(COLORREF{0xFF0000}, std::int16_t{0}); },
       [&](const kLayer& l) { EXPECT_EQ(lineColour(l), 0u); }},
      {"other field measurement colours stay", "Field Measurements",
       [](kLayer& l) { l.Qry_Style().SetLineColor(COLORREF{0xFF0001}, std::int16_t{0}); },
       [&](const kLayer& l) { EXPECT_EQ(lineColour(l), 0xFF0001u); }},
      {"symbol handles below 5 and limits above 15", "Symbol",
       [](kLayer& l) {
         // Each value is one step outside the range. The replacements differ: 4 in property 116
         // becomes 15, and 16 in property 117 becomes 10.
         l.SetProperty(116, "4");
         l.SetProperty(117, "16");
       },
       [](const kLayer& l) {
         EXPECT_EQ(l.Qry_Property(116), "15");
         EXPECT_EQ(l.Qry_Property(117), "10");
       }},
      {"symbol values within 5 to 15 stay", "symbol",
       [](kLayer& l) {
         // Both ends of the range belong to it, so 5 and 15 are left alone.
         l.SetProperty(116, "5");
         l.SetProperty(117, "15");
       },
       [](const kLayer& l) {
         EXPECT_EQ(l.Qry_Property(116), "5");
         EXPECT_EQ(l.Qry_Property(117), "15");
       }},
      {"any other name keeps its settings", "Symbols",
       [](kLayer& l) {
         // These are values that "Symbol" and "Field Measurements" would have repaired; the extra
         // letter in the layer's name is enough to keep them.
         l.SetProperty(116, "4");
         l.Qry_Style().SetLineColor(COLORREF{0xFF0000}, std::int16_t{0});
       },
       [&](const kLayer& l) {
         EXPECT_EQ(l.Qry_Property(116), "4");
         EXPECT_EQ(lineColour(l), 0xFF0000u);
         EXPECT_EQ(l.Qry_Flags(), 0u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kLayer stored(c.layerName);
    c.prepare(stored);
    kLayer loaded;
    Loaded(loaded, Stored(stored));
    c.check(loaded);
  }
}

TEST(kLayerList, AddingAtTheBackIssuesTheNextIdentifierAtTheHead)
{
  kLayer layer;
  auto seventh = Box();
  seventh->SetId(7);
  // Inserting keeps the identifier the shape already has, and later ones count on from it: the
  // next two additions get 8 and 9.
  layer.Exec_InsertShape(std::move(seventh), 0);
  EXPECT_EQ(layer.Exec_AddShapeAtBack(Box(), false), 8u);
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{8, 7}));
  EXPECT_EQ(layer.Exec_AddShape(Box(), true), 9u);
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{8, 7, 9}));
  // The second argument of the add calls decides this: 9 was added with true, 8 with false.
  EXPECT_TRUE(layer.Qry_Shapes().Qry_IsSelected(9));
  EXPECT_FALSE(layer.Qry_Shapes().Qry_IsSelected(8));
}

TEST(kLayerList, ADuplicateOfAMemberGoesInFrontWithTheNextIdentifierUnselected)
{
  kLayer layer;
  layer.Exec_AddShape(Box(), true);
  kShape& original = *layer.Qry_Shapes().Qry_Members().front();
  original.Exec_DuplicateAt(&layer, SPoint(0, -25));
  ASSERT_EQ(MemberIds(layer), (std::vector<DWORD>{1, 2}));
  const kShape& copy = *layer.Qry_Shapes().Qry_Members().back();
  // The copy lies 25 lower: the top goes from 10 to -15 and the bottom from 0 to -25.
  EXPECT_EQ(copy.Qry_Bounds(), SRect(0, -15, 10, -25));
  EXPECT_EQ(original.Qry_Bounds(), SRect(0, 10, 10, 0));
  EXPECT_FALSE(layer.Qry_Shapes().Qry_IsSelected(2));
  EXPECT_TRUE(layer.Qry_Shapes().Qry_IsSelected(1)) << "the selection stays as it was";
}

TEST(kLayerList, ARemovedShapeGoesBackWhereItWasWithItsIdentifier)
{
  kLayer layer;
  for (int i = 0; i < 4; ++i)
    layer.Exec_AddShape(Box(), false);
  // Index 2 holds identifier 3, the member removed below, so its selection and focus have to go
  // with it.
  layer.Qry_Shapes().Exec_Select(*layer.Qry_Shapes().Qry_Members()[2]);
  DWORD position = 99;
  // `position` receives an identifier, not an index: that of the next member towards the front.
  // Handing it back to Exec_InsertShape puts the shape just before that member.
  std::unique_ptr<kShape> third = layer.Exec_RemoveShapeKeepOrder(3, position);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(position, 4u) << "the member that followed";
  EXPECT_FALSE(layer.Qry_Shapes().Qry_IsSelected(3));
  DWORD focus = 0;
  EXPECT_FALSE(layer.Qry_Shapes().Qry_Focus(focus));
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{1, 2, 4}));
  layer.Exec_InsertShape(std::move(third), position);
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{1, 2, 3, 4}));
  // A failed removal also resets `position`, so the 4 from the earlier call cannot be taken for a
  // result.
  EXPECT_EQ(layer.Exec_RemoveShapeKeepOrder(42, position), nullptr);
  EXPECT_EQ(position, 0u);
}

TEST(kLayerList, ShapesAddedAtTheBackEndInReverseOrder)
{
  kLayer layer;
  layer.Exec_AddShape(Box(), false);
  std::vector<std::unique_ptr<kShape>> shapes;
  for (int i = 0; i < 3; ++i)
    shapes.push_back(Box(100 * (i + 1)));
  layer.Exec_AddShapesAtBack(std::move(shapes));
  // A (2), B (3), C (4) each prepended.
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{4, 3, 2, 1}));
  std::vector<std::unique_ptr<kShape>> front;
  front.push_back(Box());
  front.push_back(Box());
  // Unlike the back variant, this one appends in the order given, so 5 and 6 keep their sequence.
  layer.Exec_AddShapes(std::move(front));
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{4, 3, 2, 1, 5, 6}));
  std::vector<DWORD> selected;
  EXPECT_FALSE(layer.Qry_Shapes().Qry_SelectedIds(selected));
}

TEST(kLayerList, TakingShapesMovesThePlainOnesInTheirOrder)
{
  kLayer entry("Form Entry");
  entry.Exec_AddShape(Box(0), false);                                          // 1 line
  entry.Exec_AddShape(std::make_unique<formItem>(SRect(0, 5, 5, 0)), false);   // 2 item
  entry.Exec_AddShape(Box(20), false);                                         // 3 line
  entry.Exec_AddShape(std::make_unique<fiFormRow>(SRect(0, 5, 5, 0)), false);  // 4 row
  entry.Exec_AddShape(Box(40), false);                                         // 5 line
  kLayer lines("Form Lines");
  // Shapes 1, 3 and 5 change owner; the row and the item stay behind with their identifiers 2 and
  // 4.
  lines.Exec_TakeShapesFrom(entry);
  EXPECT_EQ(MemberIds(entry), (std::vector<DWORD>{2, 4}));
  // The left edges 0, 20 and 40 tell which boxes arrived and in what order, whatever identifiers
  // they have in the new layer.
  std::vector<std::int32_t> lefts;
  for (const auto& member : lines.Qry_Shapes().Qry_Members())
    lefts.push_back(member->Qry_Bounds().left);
  EXPECT_EQ(lefts, (std::vector<std::int32_t>{0, 20, 40}));
}

TEST(kLayerList, FormRowsAndItemsAreToldApart)
{
  kLayer layer;
  layer.Exec_AddShape(std::make_unique<fiFormRow>(SRect()), false);
  layer.Exec_AddShape(Box(), false);
  layer.Exec_AddShape(std::make_unique<formItem>(SRect()), false);
  layer.Exec_AddShape(std::make_unique<fiFormRow>(SRect()), false);
  // The null entry is there to be cleared; if the call only appended, the size below would be 3.
  std::vector<kShape*> rows{nullptr};
  layer.Qry_FormRows(rows);
  ASSERT_EQ(rows.size(), 2u) << "emptied first";
  EXPECT_EQ(rows[1]->Qry_Id(), 4u);
  std::vector<kShape*> rowsAgain;
  std::vector<kShape*> items;
  layer.Qry_FormRowsAndItems(rowsAgain, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->Qry_Id(), 3u);
  std::vector<kShape*> ofClasses;
  // One list for two classes: two rows and one item make 3, and the plain box is passed over.
  layer.Qry_ShapesOfClasses({formItem::GetThisClass(), fiFormRow::GetThisClass()}, ofClasses);
  EXPECT_EQ(ofClasses.size(), 3u) << "each shape once";
}

TEST(kLayerList, APendingShapeReplacesTheOneBefore)
{
  kLayer layer;
  layer.Exec_SetPendingShape(Box(), 33801);
  // Shape and tool number are replaced together, so neither value of the first call may remain.
  layer.Exec_SetPendingShape(Box(5), 33802);
  EXPECT_EQ(layer.Qry_PendingTool(), 33802);
  EXPECT_EQ(layer.Qry_PendingShape()->Qry_Bounds().left, 5);
  layer.Exec_ClearPendingShape();
  EXPECT_EQ(layer.Qry_PendingShape(), nullptr);
  EXPECT_EQ(layer.Qry_PendingTool(), 0);
}

TEST(kLayerCopy, AssignmentKeepsIdentifiersAndDropsSelectionAndPendingObjects)
{
  kLayer source("Source");
  source.Exec_AddShape(Box(0), false);
  source.Exec_AddShape(Box(20), true);
  source.SetFlag(kLayer::kFlagSet, 0x8, true);
  source.SetProperty(17, "name");
  kLayer target("Target");
  // The target starts with a member, a pending shape and a rubber band of its own, all of which
  // the assignment must remove and not merge with the source's.
  target.Exec_AddShape(Box(), false);
  target.Exec_SetPendingShape(Box(), 33801);
  target.SetRubberBand(Box());
  target = source;
  EXPECT_EQ(target.GetLayerName(), "Source");
  EXPECT_EQ(MemberIds(target), (std::vector<DWORD>{1, 2}));
  std::vector<DWORD> selected;
  EXPECT_FALSE(target.Qry_Shapes().Qry_SelectedIds(selected));
  EXPECT_EQ(target.Qry_LayerFlags(), 8u);
  EXPECT_EQ(target.Qry_Property(17), "name");
  EXPECT_EQ(target.Qry_PendingShape(), nullptr);
  EXPECT_EQ(target.Qry_RubberBand(), nullptr);
  EXPECT_EQ(target.Qry_PendingTool(), 0);
  // Different pointers show a deep copy: each layer owns its members, though their identifiers are
  // equal.
  EXPECT_NE(target.Qry_Shapes().Qry_Members()[0].get(), source.Qry_Shapes().Qry_Members()[0].get());
}

TEST(kLayerCopy, SelfAssignmentChangesNothing)
{
  kLayer layer("Self");
  layer.Exec_AddShape(Box(), true);
  layer.Exec_SetPendingShape(Box(), 33801);
  kLayer& same = layer;
  // Assignment drops selection and pending objects, as the test above shows, so without a check
  // for the same object this line would lose both.
  layer = same;
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{1}));
  EXPECT_TRUE(layer.Qry_Shapes().Qry_IsSelected(1));
  EXPECT_NE(layer.Qry_PendingShape(), nullptr);
  // Clone returns the base type; Qry_AsLayer leads back to the layer without a cast and would be
  // null for another kind of shape.
  std::unique_ptr<kShape> clone = layer.Clone();
  ASSERT_NE(clone->Qry_AsLayer(), nullptr);
  EXPECT_EQ(MemberIds(*clone->Qry_AsLayer()), (std::vector<DWORD>{1}));
}

TEST(kLayerSelection, ActivationTellsEveryMemberBackToFront)
{
  CallLog log;
  kLayer layer;
  layer.SetId(5);
  kShape parent;
  parent.SetId(2);
  kDrawWndContext context;
  // The return value tells whether there was a member to notify: 0 here, 1 once two have been
  // added.
  EXPECT_EQ(layer.Ntfy_activate(&parent, context), 0) << "an empty layer";
  layer.Exec_AddShape(Box(0, 10, &log), false);
  layer.Exec_AddShape(Box(0, 10, &log), false);
  log.clear();
  EXPECT_EQ(layer.Ntfy_activate(&parent, context), 1);
  // The path in each entry is parent 2, layer 5, then the member, which is why the identifiers are
  // set by hand above.
  EXPECT_EQ(log, (CallLog{"inserted 2/5/1 1", "inserted 2/5/2 2"}));
}

TEST(kLayerSelection, DeactivationEmptiesSelectionAndPendingObjects)
{
  CallLog log;
  kLayer layer;
  layer.Exec_AddShape(Box(0, 10, &log), true);
  layer.Exec_SetPendingShape(Box(), 33801);
  layer.SetRubberBand(Box());
  log.clear();
  kDrawWndContext context;
  // The member hears of its removal from the selection, and the pending shape and rubber band are
  // released in the same call.
  layer.Ntfy_deactivate(context);
  EXPECT_FALSE(layer.Qry_Shapes().Qry_IsSelected(1));
  EXPECT_EQ(log, (CallLog{"removed 1"}));
  EXPECT_EQ(layer.Qry_PendingShape(), nullptr);
  EXPECT_EQ(layer.Qry_RubberBand(), nullptr);
}

// Exec_SelectPath looks one entry below the depth it is given: with path {4, 2} and depth 0, entry
// 0 is the layer and entry 1 selects member 2. The other cases give a depth or a path for which no
// such member can be found, and nothing may be selected.
TEST(kLayerSelection, APathSelectsTheMemberAtTheLayersDepth)
{
  kLayer layer;
  layer.SetId(4);
  layer.Exec_AddShape(Box(), false);
  layer.Exec_AddShape(Box(), false);
  kDrawWndContext context;
  const struct {
    const char* name;
    std::vector<DWORD> path;
    int depth;
    int last;
    bool selectsTwo;
  } cases[] = {
      {"the member at depth 1", {4, 2}, 0, 1, true},
      {"a depth past the last does nothing", {4, 2}, 1, 1, false},
      {"a missing member is skipped", {4, 9}, 0, 1, false},
      {"a path shorter than the depth asked for", {4}, 0, 1, false},
      {"a negative depth below the path", {4, 2}, -3, 1, false},
  };
  for (const auto& c : cases) {
    // Clears the selection left by the case before, or a case expecting none would see member 2
    // still selected.
    layer.Ntfy_deactivate(context);
    layer.Exec_SelectPath(c.path, c.depth, c.last, context);
    EXPECT_EQ(layer.Qry_Shapes().Qry_IsSelected(2), c.selectsTwo) << c.name;
  }
}

TEST(kLayerSelection, SelectingTheNextWrapsToTheFirst)
{
  CallLog log;
  kLayer layer;
  for (int i = 0; i < 3; ++i)
    layer.Exec_AddShape(Box(0, 10, &log), i == 2);
  kDrawWndContext context;
  // The third member is last and selected at first; the step wraps to 1 and takes the selection
  // from 3.
  layer.Exec_SelectNextAfter(3, context);
  EXPECT_TRUE(layer.Qry_Shapes().Qry_IsSelected(1));
  EXPECT_FALSE(layer.Qry_Shapes().Qry_IsSelected(3));
  EXPECT_EQ(log.back(), "reselected 1");
  layer.Exec_SelectNextAfter(1, context);
  EXPECT_TRUE(layer.Qry_Shapes().Qry_IsSelected(2));
  log.clear();
  // No member has identifier 7, so the call must neither notify a member nor disturb the selection
  // of 2.
  layer.Exec_SelectNextAfter(7, context);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(layer.Qry_Shapes().Qry_IsSelected(2));
}

TEST(kLayerSelection, ShapeInputReadsTheSelectionAndTheFocusAndStepsOn)
{
  kLayer layer;
  layer.Exec_AddShape(Box(0, 10), false);
  layer.Exec_AddShape(Box(20, 30), false);
  layer.Exec_AddShape(Box(40, 50), false);
  SRect bounds;
  EXPECT_FALSE(layer.Qry_SelectionBounds(bounds));
  EXPECT_FALSE(layer.Qry_FocusBounds(bounds));
  layer.Qry_Shapes().Exec_Select(*layer.Qry_Shapes().Qry_Members()[0]);
  layer.Qry_Shapes().Exec_Select(*layer.Qry_Shapes().Qry_Members()[1]);
  ASSERT_TRUE(layer.Qry_SelectionBounds(bounds));
  // The union of the first two boxes: left 0 and bottom 0 from the first, top 30 and right 30 from
  // the second.
  EXPECT_EQ(bounds, SRect(0, 30, 30, 0));
  ASSERT_TRUE(layer.Qry_FocusBounds(bounds));
  // The focus is on the shape selected last, so only the second box counts.
  EXPECT_EQ(bounds, SRect(20, 30, 30, 20));
  // Starts from the shape passed in, not from the focus; the new shape then replaces the whole
  // selection.
  kShape* next = layer.Exec_SelectNext(*layer.Qry_Shapes().Qry_Members()[2]);
  ASSERT_EQ(next, layer.Qry_Shapes().Qry_Members()[0].get()) << "the first after the last";
  std::vector<DWORD> selected;
  layer.Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_EQ(selected, std::vector<DWORD>{1});
}

TEST(kLayerLookup, PathsFindTheLayerAndItsMembers)
{
  kLayer layer;
  layer.Exec_AddShape(Box(), false);
  const DWORD path[] = {1, 1};
  // The first entry stands for the layer. A last argument of 1 ends the path there and gives the
  // layer itself; 2 goes on to the member named by the second entry.
  EXPECT_EQ(layer.Qry_FindByIdDeep(path, 1, 1), &layer);
  EXPECT_EQ(layer.Qry_FindByIdDeep(path, 1, 2), layer.Qry_Shapes().Qry_Members()[0].get());
  const DWORD missing[] = {1, 5};
  EXPECT_EQ(layer.Qry_FindById(missing, 1, 2), nullptr);
}

TEST(kLayerBroadcast, SymbolColourGoesOutAsHexOnlyFromTheSymbolLayer)
{
  for (const char* name : {"SYMBOL", "Symbols"}) {
    CallLog log;
    kLayer layer(name);
    // A COLORREF keeps red in its low byte, so 0x123456 is red 56, green 34, blue 12 and goes out
    // as #563412.
    layer.Qry_Style().SetFill(COLORREF{0x123456}, WORD{1}, std::int16_t{0});
    layer.Exec_AddShape(Box(0, 10, &log), false);
    log.clear();
    kBroadcastResources resources;
    // The layer puts its own fill colour in place of the value passed. "Symbols" matches no symbol
    // layer, so its member hears nothing at all.
    layer.Ntfy_broadcast("SYMB_COLOR_INHERIT", "ignored", resources);
    const CallLog expected =
        std::string(name) == "SYMBOL" ? CallLog{"SYMB_COLOR_INHERIT(#563412) in SYMBOL to 1"} : CallLog{};
    EXPECT_EQ(log, expected) << name;
    EXPECT_EQ(resources.layer, nullptr) << name;
  }
}

TEST(kLayerBroadcast, OtherKeysReachTheMembersWithTheLayerAsCurrent)
{
  CallLog log;
  kLayer layer("Labels");
  layer.Exec_AddShape(Box(0, 10, &log), false);
  layer.Exec_AddShape(Box(0, 10, &log), false);
  log.clear();
  kBroadcastResources resources;
  layer.Ntfy_broadcast("RECALC", "x", resources);
  EXPECT_EQ(log, (CallLog{"RECALC(x) in Labels to 1", "RECALC(x) in Labels to 2"}));
  // The layer enters itself in the resources only while its members are called, as "in Labels" in
  // the log shows, and takes itself out again afterwards.
  EXPECT_EQ(resources.layer, nullptr);
}

TEST(kLayerBroadcast, BeforeAZerurizSaveAnEmptyDiagramLayerDropsItsText)
{
  // Both conditions must hold before the text is dropped: no members, and a drawing whose property
  // 82 is "3".
  const struct {
    const char* name;
    const char* sceneType;
    bool withMember;
    bool keepsText;
  } cases[] = {
      {"an empty layer of a diagram", "3", false, false},
      {"an empty layer of a form page", "1", false, true},
      {"a layer with a member", "3", true, true},
  };
  for (const auto& c : cases) {
    kLayer layer;
    LOGFONT font{};
    layer.Qry_Style().SetTextStyle(font, 1, 1, viColor(0), viColor(0), 0);
    if (c.withMember)
      layer.Exec_AddShape(Box(), false);
    FakeDrawing drawing("page");
    drawing.SetProperty(82, c.sceneType);
    kBroadcastResources resources;
    // The layer learns the scene type through the drawing in the resources, so it must be set
    // before the broadcast.
    resources.drawing = &drawing;
    layer.Ntfy_broadcast("ZERURIZ_PRESAV", "", resources);
    EXPECT_EQ(layer.Qry_Style().Qry_Text() != nullptr, c.keepsText) << c.name;
  }
}

TEST(kLayerBroadcast, BeforeTheZerurizEditorFormRowsGoAndTheLastIdentifierFollows)
{
  kLayer layer;
  for (int i = 0; i < 3; ++i)
    layer.Exec_AddShape(Box(), false);
  layer.Exec_AddShape(std::make_unique<fiFormRow>(SRect()), false);
  layer.Exec_AddShape(std::make_unique<fiFormRow>(SRect()), false);
  kBroadcastResources resources;
  layer.Ntfy_broadcast("ZERURIZ_ED_PREACTIVATE", "", resources);
  EXPECT_EQ(MemberIds(layer), (std::vector<DWORD>{1, 2, 3}));
  // With rows 4 and 5 gone the last identifier falls back to 3, so the highest remaining member
  // sets it, not the highest ever issued.
  EXPECT_EQ(layer.Qry_Shapes().Qry_LastId(), 3u);
}

TEST(kLayerBroadcast, BriefingItemsAreCollectedOverTheFormRows)
{
  std::vector<std::string> calls;
  FormRowServices recording;
  // The callback holds a reference to the local `calls`, so it must not stay installed once this
  // test returns.
  recording.collectBriefingItems = [&calls](const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                                            kBroadcastResources&) {
    calls.push_back(std::to_string(rows.size()) + " rows " + std::to_string(items.size()) + " items");
  };
  // The services are shared beyond this test, so the earlier set is kept and put back at the end.
  // The checks in between are EXPECT and not ASSERT, which would return before that.
  const FormRowServices previous = SetFormRowServices(recording);
  kLayer layer;
  layer.Exec_AddShape(std::make_unique<formItem>(SRect()), false);
  kBroadcastResources resources;
  layer.Ntfy_broadcast("BRIEFING_ITEMS_GET", "", resources);
  EXPECT_TRUE(calls.empty()) << "no form row, no temporary row";
  layer.Exec_AddShape(std::make_unique<fiFormRow>(SRect()), false);
  layer.Exec_AddShape(Box(), false);
  layer.Ntfy_broadcast("BRIEFING_ITEMS_GET", "", resources);
  // The item is counted even though it was added before the row, while the plain box falls into
  // neither list.
  EXPECT_EQ(calls, std::vector<std::string>{"1 rows 1 items"});
  SetFormRowServices(previous);
}

TEST(kLayerArrange, RowsRunFrontToBackFromTheFirstTop)
{
  kLayer layer;
  for (int i = 0; i < 5; ++i)
    layer.Exec_AddShape(Box(1000 * i, 500), false);
  // Three columns of width 100 put the centres at 50, 150 and 250. Five shapes need two rows,
  // which is the value returned.
  EXPECT_EQ(layer.Exec_Arrange(0, 0, 3, 100, 50), 2);
  // The front-most (5) first; the fourth placed (2) starts the second row.
  const auto& members = layer.Qry_Shapes().Qry_Members();
  const auto centreX = [](const kShape& s) { return s.Qry_Center().x; };
  EXPECT_EQ(centreX(*members[4]), 50);
  EXPECT_EQ(members[4]->Qry_Bounds().top, -3);
  EXPECT_EQ(centreX(*members[3]), 150);
  EXPECT_EQ(centreX(*members[2]), 250);
  EXPECT_EQ(centreX(*members[1]), 50);
  // One row height of 50 below the first: -3 - 50 = -53.
  EXPECT_EQ(members[1]->Qry_Bounds().top, -53);
  EXPECT_EQ(members[0]->Qry_Bounds().top, -53);
}
TEST(kLayerArrange, FittedRowsLieTheGapAndThePreviousRowsHeightApart)
{
  TempProfile profile;
  SDC dc;
  // 1440 logical units per inch: the 70-twip gap is 70 units.
  dc.SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440), 1.0);
  kLayer layer;
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);  // 1, height 10
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 30, 10, 0)), false);  // 2, height 30
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 20, 10, 0)), false);  // 3, height 20
  // Two columns of width 100, so the centres are 50 and 150; no row height is passed, as it comes
  // from the shapes.
  layer.Exec_ArrangeFitted(0, 0, 2, 100, dc);
  const auto& members = layer.Qry_Shapes().Qry_Members();
  // Front to back: 3 and 2 in the first row at -70, 1 below by 70 and the taller 30.
  EXPECT_EQ(members[2]->Qry_Bounds().top, -70);
  EXPECT_EQ(members[1]->Qry_Bounds().top, -70);
  EXPECT_EQ(members[1]->Qry_Center().x, 150);
  // From the first row's top: -70 - 30 - 70 = -170. Taking the height of 3, the first shape
  // placed, would give -160.
  EXPECT_EQ(members[0]->Qry_Bounds().top, -170);
  EXPECT_EQ(members[0]->Qry_Center().x, 50);
}
}  // namespace
}  // namespace layer_test
