/*
 * Sends mouse, keyboard, drag, attribute and settings events into a real kDrawing and checks where
 * they go and what they leave behind. Layers and recording commands write to one shared log, from
 * which a test reads who received an event, with which identifier path, and whether a command ran
 * or was undone. Other results come from the event itself, whose point may be snapped, from the
 * context, which holds a snap marker and the status text, and from the history, which gains an
 * entry when a machine did something. The last tests query the active layer.
 */
#include "core/display/viColor.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_multShapeAttrib.h"
#include "shapes/events/event_settingsChange.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/styles/kBaseStyle.h"
#include "shapes/styles/ksCmd.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace drawing_input_test {
namespace {

// A real drawing of the layers "A" (active), "B" and "C", each logging the events it receives, and
// a "Field Measurements" layer, in an editing window over a document.
class DrawingInputTest : public DrawingWindowTest {
protected:
  DrawingInputTest()
  {
    RegisterClosedFigureShape();
    dc.SetEditorFlag(true);
    context.SetDocument(&document, nullptr, nullptr);
    for (const char* name : {"A", "B", "C"})
      layers.push_back(
          static_cast<RecordingLayer*>(drawing.Exec_AppendLayer(std::make_unique<RecordingLayer>(name, log))));
    // The command text test clicks at x 1000 and 1001, on and just past the right edge of this
    // shape, and the selection test picks it as the layer's first member. Changing its bounds or
    // adding it later affects both.
    layers[0]->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1000, 1000, 0)), false);
    measurements = drawing.Exec_AddLayer("Field Measurements");
    // The tests expect layer A to be the one that receives mouse and keyboard input, so it is
    // activated once all the layers exist.
    drawing.Exec_ActivateLayer("A");
  }
  // World units of `pixels` device pixels.
  std::int32_t Pixels(double pixels) const
  {
    // Rounding down keeps a positive distance at or under the pixels asked for: at 2.5 units a
    // pixel, Pixels(3) is floor(7.5) = 7 units, which is still within three pixels.
    return static_cast<std::int32_t>(std::floor(pixels * dc.Qry_WorldUnitsPerPixel()));
  }
  event_mouse Mouse(int kind, const SPoint& point) { return event_mouse(&context, kind, 0, point, point); }
  // Counts whole lines that are equal to the text, not lines that merely contain it.
  std::size_t LogCount(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
  // What layer `index` logs for an event it receives with only its own identifier on the path.
  std::string Received(std::size_t index, const std::string& what) const
  {
    // For layer A with identifier 5 and the event "mouse" this gives "A mouse [5]". A longer path
    // would not match, so the text also proves that nothing else was pushed.
    return layers[index]->Qry_Name() + " " + what + " [" + std::to_string(layers[index]->Qry_Id()) + "]";
  }

  // Unless a test sets result to 0, its commands report that they did something, so their machines
  // are committed to the history.
  RecordingCmdKinds kinds{log, {kTestEditKind}};
  // Borrowed pointers in the order A, B, C; the drawing owns the layers.
  std::vector<RecordingLayer*> layers;
  kLayer* measurements = nullptr;
  FakeDocument document;
};

TEST_F(DrawingInputTest, AMoveInAnEditingWindowOfAViewOnlyDocumentChangesNothing)
{
  // A pending shape and a snap point three pixels away would together cause a snap and a marker,
  // as the next test shows, so their absence here is down to the view-only document.
  layers[0]->Exec_SetPendingShape(std::make_unique<FakeMember>(SRect()), 1);
  measurements->Exec_AddShape(std::make_unique<SnapSource>(SPoint(Pixels(3), 0)), false);
  document.viewOnly = true;
  event_mouse move = Mouse(event_mouse::kMove, SPoint(0, 0));
  drawing.Ntfy_inputEvent(move);
  EXPECT_EQ(move.point, SPoint(0, 0)) << "not even snapped";
  EXPECT_FALSE(move.xSnapped);
  EXPECT_EQ(context.TakeMarker(), nullptr);
  EXPECT_TRUE(log.empty());

  // The document stays view-only and the same event is sent again; the editor flag is the one
  // thing that changes.
  dc.SetEditorFlag(false);
  drawing.Ntfy_inputEvent(move);
  EXPECT_EQ(LogCount(Received(0, "mouse")), 1u) << "a window that is not an editing window is not guarded";
}

TEST_F(DrawingInputTest, AMoveWithAPendingShapeNearAStationPointSnapsAndLeavesOneMarker)
{
  layers[0]->Exec_SetPendingShape(std::make_unique<FakeMember>(SRect()), 1);
  // Off the cursor on both axes, so that xSnapped and ySnapped each have a distance to cover.
  const SPoint station(Pixels(3), -Pixels(3));
  measurements->Exec_AddShape(std::make_unique<SnapSource>(station), false);

  event_mouse move = Mouse(event_mouse::kMove, SPoint(0, 0));
  drawing.Ntfy_inputEvent(move);
  EXPECT_EQ(move.point, station);
  EXPECT_TRUE(move.xSnapped && move.ySnapped);
  EXPECT_EQ(LogCount(Received(0, "mouse")), 1u) << "the snapped move still reaches the layer";

  // From here the station is two pixels away across and three down, still within reach, so this
  // move snaps to the same point while the first move's marker is waiting in the context.
  event_mouse again = Mouse(event_mouse::kMove, SPoint(Pixels(1), 0));
  drawing.Ntfy_inputEvent(again);
  EXPECT_EQ(again.point, station);
  // Taking the marker moves its ownership here and empties the context, which is why a null from
  // the next call shows that there was just one.
  const std::unique_ptr<CObject> marker = context.TakeMarker();
  const auto* shape = dynamic_cast<const kCfWrap*>(marker.get());
  ASSERT_NE(shape, nullptr);
  const auto* circle = dynamic_cast<const cfCirc*>(shape->Qry_Figure());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Qry_FigureCenter(), station);
  // The radius of 15 pixels is rounded up before it is doubled, so the width is even: at 2.5 units
  // a pixel it is 2 * ceil(37.5) = 76, not 75.
  EXPECT_EQ(circle->Qry_Width(), 2 * static_cast<std::int32_t>(std::ceil(15.0 * dc.Qry_WorldUnitsPerPixel())));
  EXPECT_EQ(context.TakeMarker(), nullptr) << "the second move made no second marker";
}

TEST_F(DrawingInputTest, AMouseDownSnapsWithoutAMarker)
{
  layers[0]->Exec_SetPendingShape(std::make_unique<FakeMember>(SRect()), 1);
  const SPoint marker(-Pixels(2), Pixels(2));
  measurements->Exec_AddShape(std::make_unique<SnapSource>(marker), false);
  event_mouse down = Mouse(event_mouse::kLeftDown, SPoint(0, 0));
  drawing.Ntfy_inputEvent(down);
  EXPECT_EQ(down.point, marker);
  EXPECT_EQ(context.TakeMarker(), nullptr);

  // The station is two pixels to the left of the origin, so this point is twelve pixels from it in
  // x.
  event_mouse far = Mouse(event_mouse::kMove, SPoint(Pixels(10), 0));
  drawing.Ntfy_inputEvent(far);
  EXPECT_EQ(far.point, SPoint(Pixels(10), 0)) << "four pixels or more away nothing snaps";
  EXPECT_EQ(context.TakeMarker(), nullptr);
}

TEST_F(DrawingInputTest, OneSelectedShapeDraggedByAMoveOrResizeTrackerOrAFieldPointIsEligible)
{
  struct Case {
    const char* name;
    // Handed to Exec_BeginDragTracker. Of the kinds tried, 2 (move) and 3 (resize) lead to a
    // marker and 1 does not.
    std::int32_t dragKind;  // 0: no tracker
    bool fieldPoint;
    // Eligibility shows in the marker alone: all five cases expect the point itself to snap.
    bool marked;
  };
  const Case cases[] = {
      {"moved", 2, false, true},        {"resized", 3, false, true},      {"dragged otherwise", 1, false, false},
      {"not dragged", 0, false, false}, {"a field point", 0, true, true},
  };
  measurements->Exec_AddShape(std::make_unique<SnapSource>(SPoint(Pixels(2), 0)), false);
  for (const Case& c : cases) {
    // A field point needs no tracker to be eligible, so its case leaves dragKind at 0.
    std::unique_ptr<FakeMember> member =
        c.fieldPoint ? std::make_unique<kFMPt>(SRect(0, 10, 10, 0)) : std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
    if (c.dragKind != 0)
      member->Qry_Style().Exec_BeginDragTracker(*member, SRect(0, 10, 10, 0), c.dragKind, SPoint(0, 0));
    // Added as selected, since it is the selected shape that is judged. The tracker is begun
    // beforehand, while the test still owns the member.
    const DWORD id = layers[0]->Exec_AddShape(std::move(member), true);
    event_mouse move = Mouse(event_mouse::kMove, SPoint(0, 0));
    drawing.Ntfy_inputEvent(move);
    EXPECT_TRUE(move.xSnapped) << c.name;
    // TakeMarker also clears the context, so a marker from one case cannot be counted in the next.
    EXPECT_EQ(context.TakeMarker() != nullptr, c.marked) << c.name;
    // Leaves the layer without a selected shape, so that the next case again has exactly one.
    layers[0]->Exec_RemoveShape(id);
  }
}

TEST_F(DrawingInputTest, ASelectedPathWithoutAMemberIdentifierIsNotEligible)
{
  measurements->Exec_AddShape(std::make_unique<SnapSource>(SPoint(Pixels(2), 0)), false);
  // A field point passes as eligible in the table above, which leaves the shortened path as the
  // reason for the missing marker.
  auto member = std::make_unique<kFMPt>(SRect(0, 10, 10, 0));
  layers[0]->Exec_AddShape(std::move(member), true);
  layers[0]->shortPath = true;
  event_mouse move = Mouse(event_mouse::kMove, SPoint(0, 0));
  drawing.Ntfy_inputEvent(move);
  EXPECT_TRUE(move.xSnapped);
  EXPECT_EQ(context.TakeMarker(), nullptr);
  EXPECT_EQ(LogCount(Received(0, "mouse")), 1u);
}

TEST_F(DrawingInputTest, AClickOfAViewingWindowOnTheDrawingsCommandTextSetsTheStatusText)
{
  dc.SetEditorFlag(false);
  drawing.Qry_Style().Exec_EnsureCmd()->SetCommand("OPEN Scene 2");
  event_mouse edge = Mouse(event_mouse::kBaseLeftUp, SPoint(1000, 500));
  drawing.Ntfy_inputEvent(edge);
  EXPECT_EQ(context.Qry_StatusText(), "OPEN Scene 2");
  EXPECT_TRUE(log.empty()) << "the click does not reach the layer";

  // Cleared so that the text of the first click cannot be taken for a result of the second.
  context.SetStatusText("");
  event_mouse outside = Mouse(event_mouse::kBaseLeftUp, SPoint(1001, 500));
  drawing.Ntfy_inputEvent(outside);
  EXPECT_EQ(context.Qry_StatusText(), "");
  EXPECT_EQ(LogCount(Received(0, "mouse")), 1u);
}

TEST_F(DrawingInputTest, MouseAndKeyboardInputIsCommittedOnlyWhenTheMachineDidSomething)
{
  event_mouse move = Mouse(event_mouse::kMove, SPoint(0, 0));
  drawing.Ntfy_inputEvent(move);
  event_keyboard key(event_keyboard::kKeyDown, 65, 1, &context);
  drawing.Ntfy_keyboardEvent(key);
  EXPECT_EQ(LogCount(Received(0, "mouse")), 1u) << "the layer's identifier pushed";
  EXPECT_EQ(LogCount(Received(0, "keyboard")), 1u);
  // One entry comes from the move and one from the key.
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 2);
  // The log line shows the layer's identifier on the path during the event; the stored machine's
  // empty path shows that it was taken off again afterwards.
  EXPECT_TRUE(drawing.Qry_History().Qry_Machine(0)->Qry_IdPath().empty()) << "and popped";

  kinds.result = 0;
  drawing.Ntfy_keyboardEvent(key);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 2) << "a machine that did nothing is deleted";

  // With result still 0 the history could not reveal a skipped key, so the cleared log is what
  // proves that the layer was not reached.
  document.viewOnly = true;
  log.clear();
  drawing.Ntfy_keyboardEvent(key);
  EXPECT_TRUE(log.empty());
}

TEST_F(DrawingInputTest, ADragOverReachesTheOtherLayersWithMachinesThatNeverRun)
{
  // A result of 0 from the active layer is what lets the drag-over go on to the other layers; the
  // last part of the test sets 1 and the event stops at A.
  kinds.result = 0;
  event_OLEDrag over(&context, event_OLEDrag::kDragOver, SPoint(0, 0), nullptr, "", {});
  EXPECT_EQ(drawing.Ntfy_OLEDrag(over), 0);
  EXPECT_EQ(LogCount(Received(0, "drag")), 1u);
  EXPECT_EQ(LogCount(Received(1, "drag")), 1u);
  EXPECT_EQ(LogCount(Received(2, "drag")), 1u);
  EXPECT_EQ(LogCount("do kCmdTestEdit"), 1u) << "only the active layer's machine runs";

  log.clear();
  // Unlike a drag-over, a drop stays with the active layer even when its machine did nothing.
  event_OLEDrag drop(&context, event_OLEDrag::kDrop, SPoint(0, 0), nullptr, "", {});
  EXPECT_EQ(drawing.Ntfy_OLEDrag(drop), 0);
  EXPECT_EQ(LogCount(Received(0, "drag")), 1u);
  EXPECT_EQ(LogCount(Received(1, "drag")), 0u);
  EXPECT_EQ(LogCount("do kCmdTestEdit"), 1u);

  kinds.result = 1;
  log.clear();
  EXPECT_EQ(drawing.Ntfy_OLEDrag(over), 1);
  EXPECT_EQ(LogCount(Received(1, "drag")), 0u) << "a committed drag step ends there";
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1);
}

TEST_F(DrawingInputTest, AttributesOfSeveralShapesAreOneUndoStep)
{
  const DWORD first = layers[1]->Exec_AddShape(std::make_unique<AttribMember>(SRect(0, 1, 1, 0)), false);
  const DWORD second = layers[2]->Exec_AddShape(std::make_unique<AttribMember>(SRect(0, 1, 1, 0)), false);
  event_shapeAttrib attribute(&context, "LineColor", "255", "", "", 0, 0, 0);
  EXPECT_EQ(drawing.Exec_ShapeAttrib(attribute, {layers[1]->Qry_Id(), 99}), 0) << "no shape at the path";

  kMultShapePath paths;
  const DWORD b = layers[1]->Qry_Id();
  const DWORD c = layers[2]->Qry_Id();
  // Four paths go in: a valid one, an empty one, one with an unknown member and another valid one.
  // The two that lead to no shape are skipped without failing the call, so two requests remain, in
  // the order of the paths.
  paths.AddPath({b, first});
  paths.AddPath({});
  paths.AddPath({c, 99});
  paths.AddPath({c, second});
  event_multShapeAttrib multiple(&context, &paths, &attribute);
  ASSERT_EQ(drawing.Exec_MultShapeAttrib(multiple), 1);
  ASSERT_EQ(kinds.requests.size(), 2u);
  EXPECT_EQ(kinds.requests[0].path, (std::vector<DWORD>{b, first}));
  EXPECT_EQ(kinds.requests[1].path, (std::vector<DWORD>{c, second}));
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1);

  log.clear();
  event_cmd undo(57643, &context);
  EXPECT_EQ(drawing.Exec_Command(undo), 1);
  // One undo command reverses both edits because they share a single history entry.
  EXPECT_EQ(LogCount("undo kCmdTestEdit"), 2u);

  EXPECT_EQ(drawing.Exec_ShapeAttrib(attribute, {b, first}), 1);
  EXPECT_EQ(kinds.requests.back().path, (std::vector<DWORD>{b, first}));
}

// The line colour of the member `id` of the layer; 0x1000000 when the style holds none.
COLORREF LineColour(kLayer& layer, DWORD id)
{
  viColor colour(viColor::kNotSet);
  kShape* shape = nullptr;
  // An unknown identifier gives the same value as a style without a colour. The value lies above
  // the 24-bit RGB range, so it cannot equal an expected colour.
  if (!layer.Qry_Shapes().Qry_FindById(id, shape) || !shape->Qry_Style().Qry_LineColor(colour))
    return viColor::kNotSet;
  return colour.Qry_RGB();
}

TEST_F(DrawingInputTest, ALineColourOfThreeShapesIsUndoneInOneStep)
{
  // Registers the real shape commands, since the checks below read colours from the styles and not
  // lines from the log.
  RegisterShapeCmdKinds();
  std::vector<DWORD> ids;
  kMultShapePath paths;
  for (int index = 0; index < 3; ++index) {
    ids.push_back(layers[1]->Exec_AddShape(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), false));
    kShape* shape = nullptr;
    ASSERT_TRUE(layers[1]->Qry_Shapes().Qry_FindById(ids.back(), shape));
    // Set directly on the style and so outside the history: this is the colour that undo has to
    // bring back.
    shape->Qry_Style().SetLineColor(0x00112233, 0);
    paths.AddPath({layers[1]->Qry_Id(), ids.back()});
  }
  // The colour travels in the numeric argument while the text value stays empty. COLORREF holds
  // blue, green, red from high to low, so 0x000000FF is pure red.
  event_shapeAttrib attribute(&context, "LineColor", "", "", "", 0x000000FF, 0, 0);
  event_multShapeAttrib change(&context, &paths, &attribute);
  ASSERT_EQ(drawing.Exec_MultShapeAttrib(change), 1);
  for (DWORD id : ids)
    EXPECT_EQ(LineColour(*layers[1], id), 0x000000FFu) << id;
  ASSERT_EQ(drawing.Qry_History().Qry_Count(), 1);

  event_cmd undo(57643, &context);
  EXPECT_EQ(drawing.Exec_Command(undo), 1);
  for (DWORD id : ids)
    EXPECT_EQ(LineColour(*layers[1], id), 0x00112233u) << "restored " << id;
}

TEST_F(DrawingInputTest, ADeletedShapesPathIsSkippedAndOneShapeTakesTheSameEvent)
{
  RegisterShapeCmdKinds();
  const DWORD kept = layers[1]->Exec_AddShape(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), false);
  const DWORD gone = layers[1]->Exec_AddShape(std::make_unique<BoxMember>(SRect(0, 10, 10, 0)), false);
  kMultShapePath paths;
  paths.AddPath({layers[1]->Qry_Id(), gone});
  paths.AddPath({layers[1]->Qry_Id(), kept});
  // Removed after its path was collected, so the first path now points at a member that no longer
  // exists.
  layers[1]->Exec_RemoveShape(gone);
  event_shapeAttrib attribute(&context, "LineColor", "", "", "", 0x0000FF00, 0, 0);
  event_multShapeAttrib change(&context, &paths, &attribute);
  ASSERT_EQ(drawing.Exec_MultShapeAttrib(change), 1);
  EXPECT_EQ(LineColour(*layers[1], kept), 0x0000FF00u);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1);

  kMultShapePath one;
  one.AddPath({layers[1]->Qry_Id(), kept});
  event_shapeAttrib second(&context, "LineColor", "", "", "", 0x00FF0000, 0, 0);
  event_multShapeAttrib single(&context, &one, &second);
  // A collection of one path goes through the same call and adds its own entry, taking the history
  // from 1 to 2.
  ASSERT_EQ(drawing.Exec_MultShapeAttrib(single), 1);
  EXPECT_EQ(LineColour(*layers[1], kept), 0x00FF0000u);
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 2);
}

TEST_F(DrawingInputTest, ASettingsChangeRecalculatesTheStreetsOnTheirLayersPath)
{
  // The last list singles out kCmdRecalcStreets, which the machine below counts under
  // Qry_RecalcCount and not among its ordinary commands.
  RecordingCmdKinds settings(log, {"kCmdSettingsChange", "kCmdRecalcStreets"}, {"kCmdRecalcStreets"});
  const event_settingsChange::Settings before{{"Scale", "10"}};
  event_settingsChange change(&context, &before);
  drawing.Exec_SettingsChange(change);
  ASSERT_EQ(settings.Kinds(), std::vector<std::string>{"kCmdSettingsChange"}) << "without a Streets layer";
  EXPECT_EQ(settings.requests[0].title, 7120u);
  EXPECT_EQ(settings.requests[0].settings, before);
  EXPECT_TRUE(settings.requests[0].path.empty());
  EXPECT_EQ(drawing.Qry_History().Qry_Count(), 1);

  const DWORD streets = drawing.Exec_AddLayer("Streets")->Qry_Id();
  // Cleared so that the order checked at the end belongs to the second change alone.
  log.clear();
  drawing.Exec_SettingsChange(change);
  // The requests add up over both changes: one from the first, then two from the second. That
  // makes index 2 the recalculation.
  ASSERT_EQ(settings.Kinds(),
            (std::vector<std::string>{"kCmdSettingsChange", "kCmdSettingsChange", "kCmdRecalcStreets"}));
  EXPECT_EQ(settings.requests[2].path, std::vector<DWORD>{streets});
  // Index 0 is the latest machine: the first change had no Streets layer and so no recalculation
  // to count.
  const kCmdMachine* machine = drawing.Qry_History().Qry_Machine(0);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(machine->Qry_RecalcCount(), 1u);
  EXPECT_EQ(machine->Qry_CmdCount(), 1u);
  const auto sent = std::find(log.begin(), log.end(), "descendants 1858");
  ASSERT_NE(sent, log.end());
  EXPECT_LT(sent, std::find(log.begin(), log.end(), "do kCmdSettingsChange")) << "sent before the commit";
}

TEST_F(DrawingInputTest, TheDrawingCollectsTheActiveLayersSingleSelection)
{
  std::vector<DWORD> ids;
  EXPECT_FALSE(drawing.Qry_CollectIds(ids)) << "nothing selected";
  // The fixture's only shape on layer A, which was added unselected; hence the failed query above.
  const DWORD id = layers[0]->Qry_Shapes().Qry_Members().front()->Qry_Id();
  layers[0]->Qry_Shapes().Exec_SelectById(id);
  ASSERT_TRUE(drawing.Qry_CollectIds(ids));
  EXPECT_EQ(ids, (std::vector<DWORD>{layers[0]->Qry_Id(), id}));

  kDrawing inactive;
  EXPECT_FALSE(inactive.Qry_CollectIds(ids));
}
TEST_F(DrawingInputTest, TheActiveStreetLayersStripePatternIsNamed)
{
  std::string keyword = "unchanged";
  EXPECT_FALSE(drawing.Qry_StripePatternName(keyword)) << "without the streets subsystem";
  EXPECT_EQ(keyword, "unchanged");

  StreetLayerServices services;
  int patternType = 0;
  // Captures patternType by reference, so that setting it to 3 later takes effect without
  // installing the services again. A return of false stands for a layer that is not a street
  // layer.
  services.selectedStripePattern = [&patternType](const kLayer& layer, std::string& name, int& type) {
    name = "DBLYEL";
    type = patternType;
    return layer.Qry_Name() == "A";
  };
  const StreetLayerServices previous = SetStreetLayerServices(services);
  EXPECT_TRUE(drawing.Qry_StripePatternName(keyword));
  EXPECT_EQ(keyword, "DBLYEL");
  // Type 0 counts as no pattern even though a name was supplied.
  EXPECT_TRUE(drawing.Qry_StripePatternIsNone());
  patternType = 3;
  EXPECT_FALSE(drawing.Qry_StripePatternIsNone());
  drawing.Exec_ActivateLayer("B");
  EXPECT_FALSE(drawing.Qry_StripePatternName(keyword)) << "not a street layer";
  // The services outlive the test and the lambda refers to a local variable, so the earlier ones
  // must be put back before it goes out of scope.
  SetStreetLayerServices(previous);
}
}  // namespace
}  // namespace drawing_input_test
