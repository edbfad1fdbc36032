/*
 * Tests what a layer does when a command is sent to it. The fixture adds a layer to a drawing,
 * starts the command machine's path with the layer's id and sends events straight to the layer.
 * Two records show the outcome: the log, with the commands members received and the services
 * called, and kinds.requests, with the commands queued along with their path, title and shape. The
 * insert tests also replace the image, DXF and file dialog services and put them back afterwards.
 * The last test asks a bare layer for its nearest snap point.
 */
#include "core/seams/desktop/ClipboardServices.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/DxfImportServices.h"
#include "drawing/tests/CmdFakes.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/MessageBoxRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

namespace layer_commands_test {
namespace {

// A member that logs the commands it is handed with the machine's path and answers the enabled
// question as told.
class CommandMember : public FakeMember {
public:
  CommandMember(const SRect& bounds, CallLog& log) : FakeMember(bounds, &log) {}
  // The path is read while the command is being handled, so the log shows which ids the layer
  // pushed for this member. Note completes the line with the member's id.
  void Ntfy_event(event_cmd& event, ICmdMachine& machine) override
  {
    Note("command " + std::to_string(event.command) + " " + IdPathText(machine.Qry_IdPath()) + " at");
  }
  using FakeMember::Ntfy_event;
  bool Qry_CommandEnabled(UINT, std::string&) override { return enabled; }
  SPoint Qry_Center() const override { return centre ? *centre : FakeMember::Qry_Center(); }

  bool enabled = true;
  std::optional<SPoint> centre;  // a centre other than that of the bounds
};

class LayerCommandsTest : public DrawingWindowTest {
protected:
  LayerCommandsTest()
  {
    layer = drawing.Exec_AddLayer("A");
    drawing.Exec_ActivateLayer("A");
    // Member ids are pushed behind the layer's id while a command is handled, and the path must be
    // back to this one entry afterwards.
    machine.Exec_PushPath(layer->Qry_Id());
  }

  CommandMember& Add(const SRect& bounds, bool select, kLayer* target = nullptr)
  {
    auto member = std::make_unique<CommandMember>(bounds, log);
    // Taken before the move: the layer then owns the member, and the reference is good for as long
    // as the layer keeps it.
    CommandMember& added = *member;
    (target != nullptr ? target : layer)->Exec_AddShape(std::move(member), select);
    return added;
  }
  void Run(UINT command, std::array<std::string, 5> texts = {}, kLayer* target = nullptr)
  {
    // The event goes to the layer directly rather than through the drawing, so a layer that is not
    // in the drawing can be the target too.
    event_cmd event(&context, command, std::move(texts));
    (target != nullptr ? target : layer)->Ntfy_event(event, machine);
  }
  std::vector<DWORD> LayerPath(DWORD id) const { return {layer->Qry_Id(), id}; }

  RecordingCmdKinds kinds{log, {"kCmdEditStyle", "kCmdRotate", "kCmdZoom", "kCmdRecalcStreets", "kCmdAddShape"}};
  kLayer* layer = nullptr;
  // Declared after kinds and therefore destroyed before it, so the recorder outlives the machine.
  kCmdMachine machine{&drawing};
};

TEST_F(LayerCommandsTest, MarksOnTheSelectedMembersChangeWithoutUndo)
{
  CommandMember& first = Add(SRect(0, 1, 1, 0), true);
  CommandMember& second = Add(SRect(0, 1, 1, 0), true);
  CommandMember& unselected = Add(SRect(0, 1, 1, 0), false);
  for (kShape* member : {static_cast<kShape*>(&first), static_cast<kShape*>(&unselected)})
    member->SetProperty(1121, "old");

  // Command 32790 fills property 1121 only where it is empty: first keeps its old value, while
  // second gets the 36 characters of a GUID without braces, 32 hex digits and 4 hyphens.
  Run(32790);
  EXPECT_EQ(first.Qry_Property(1121), "old") << "a GUID that is there stays";
  EXPECT_EQ(second.Qry_Property(1121).size(), 36u);
  // Clears the property on both selected members, whether the value was given or generated.
  Run(32789);
  EXPECT_TRUE(first.Qry_Property(1121).empty());
  EXPECT_TRUE(second.Qry_Property(1121).empty());
  EXPECT_EQ(unselected.Qry_Property(1121), "old");

  // 32792 sets bit 0x40000000 of flag set 1 on the selected members, and 32832 clears it again.
  Run(32792);
  EXPECT_NE(first.Qry_Flag(1, 0x40000000), 0u);
  EXPECT_EQ(unselected.Qry_Flag(1, 0x40000000), 0u);
  Run(32832);
  EXPECT_EQ(first.Qry_Flag(1, 0x40000000), 0u);
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_EQ(machine.Qry_CmdCount(), 0u);
}

TEST_F(LayerCommandsTest, TheSelectionPointerDropsThePendingShapeAndLayerPropertiesEditTheLayersStyle)
{
  layer->Exec_SetPendingShape(std::make_unique<FakeMember>(SRect()), 7);
  Run(33001);
  EXPECT_EQ(layer->Qry_PendingShape(), nullptr);

  // The expected path ends at the layer's id with no member behind it, so the style edited is the
  // layer's. The pages are compared in order.
  Run(33135);
  ASSERT_EQ(kinds.requests.size(), 1u);
  EXPECT_EQ(kinds.requests[0].kind, "kCmdEditStyle");
  EXPECT_EQ(kinds.requests[0].title, 5812u);
  EXPECT_EQ(kinds.requests[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
  EXPECT_EQ(kinds.requests[0].path, std::vector<DWORD>{layer->Qry_Id()});
}

TEST_F(LayerCommandsTest, SeveralShapesTurnAboutTheCentreOfTheirUnionAndOneAboutItsOwn)
{
  CommandMember& a = Add(SRect(0, 10, 10, 0), true);
  Add(SRect(20, 40, 30, 30), true);
  // This member would widen the union to (-100, -10)-(51, 50) and move its centre, so the expected
  // (25, 25) shows that a member refusing the command is left out of the centre as well as of the
  // turning.
  CommandMember& refusing = Add(SRect(-100, 0, -90, -10), true);
  refusing.enabled = false;
  CommandMember& c = Add(SRect(40, 50, 51, 40), true);
  Run(33153);
  ASSERT_EQ(kinds.Kinds(), (std::vector<std::string>{"kCmdRotate", "kCmdRotate", "kCmdRotate"}));
  // The union of the other three runs from 0 to 51 across and from 0 to 50 upwards, and 51 / 2 is
  // 25 in integers. 33153 turns by plus a quarter, 33156 below by minus a quarter.
  for (const auto& request : kinds.requests) {
    EXPECT_DOUBLE_EQ(request.angle, std::numbers::pi / 2);
    EXPECT_EQ(request.centre, SPoint(25, 25)) << "integer halves of (0, 0)-(51, 50)";
    EXPECT_EQ(request.title, 5558u);
  }
  EXPECT_EQ(kinds.requests[0].path, LayerPath(a.Qry_Id()));
  // Index 2 belongs to the fourth member added, because the refusing one has no request.
  EXPECT_EQ(kinds.requests[2].path, LayerPath(c.Qry_Id()));
  EXPECT_EQ(machine.Qry_IdPath(), std::vector<DWORD>{layer->Qry_Id()}) << "each member's identifier popped";

  kinds.requests.clear();
  kDrawWndContext none;
  layer->Qry_Shapes().Exec_DeselectAll(none);
  // The middle of its bounds is (45, 45) in integers, so (41, 41) can come only from Qry_Center.
  c.centre = SPoint(41, 41);
  layer->Qry_Shapes().Exec_SelectById(c.Qry_Id());
  Run(33156);
  ASSERT_EQ(kinds.requests.size(), 1u);
  EXPECT_EQ(kinds.requests[0].centre, SPoint(41, 41));
  EXPECT_DOUBLE_EQ(kinds.requests[0].angle, -std::numbers::pi / 2);
}

TEST_F(LayerCommandsTest, ApplyToAllOnAnEmptyLayerQueuesOnlyTheZoom)
{
  // The first text asks for every member, the second for a zoom. With no members there is nothing
  // to turn, yet the zoom is still queued with the layer's path.
  Run(33148, {"applytoall", "ZoomToFit"});
  ASSERT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdZoom"});
  EXPECT_EQ(kinds.requests[0].path, std::vector<DWORD>{layer->Qry_Id()});

  kinds.requests.clear();
  Add(SRect(0, 1, 1, 0), false);
  // Without the second text no zoom follows. The member is not selected, so its rotation shows
  // that the word was recognised in upper case.
  Run(33148, {"APPLYTOALL"});
  EXPECT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdRotate"}) << "every member, selected or not";
}

TEST_F(LayerCommandsTest, TurningAStreetOfAStreetLayerRecalculatesTheStreetsOnce)
{
  // Not part of the drawing, so Run reaches it by pointer; the machine's path still starts with
  // the id of layer A.
  kStrtLayer streets("Streets");
  streets.Exec_AddShape(std::make_unique<kStrt>(SRect(0, 1, 1, 0)), true);
  streets.Exec_AddShape(std::make_unique<kStrt>(SRect(5, 6, 6, 5)), true);
  Add(SRect(0, 1, 1, 0), true, &streets);
  Run(33150, {}, &streets);
  // Three selected members, two of them streets, give three rotations but a single recalculation,
  // queued last.
  EXPECT_EQ(kinds.Kinds(), (std::vector<std::string>{"kCmdRotate", "kCmdRotate", "kCmdRotate", "kCmdRecalcStreets"}));

  kinds.requests.clear();
  // The earlier members went to the other layer, so this street is the only member here.
  layer->Exec_AddShape(std::make_unique<kStrt>(SRect(0, 1, 1, 0)), true);
  Run(33150);
  EXPECT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdRotate"}) << "a street on a plain layer";
}

TEST_F(LayerCommandsTest, SelectAllFocusesOnlyASingleMember)
{
  CommandMember& only = Add(SRect(0, 1, 1, 0), false);
  // With one member, selecting all also makes it the focus. After the second run two are selected
  // and Qry_Focus reports none.
  Run(57642);
  DWORD focus = 0;
  ASSERT_TRUE(layer->Qry_Shapes().Qry_Focus(focus));
  EXPECT_EQ(focus, only.Qry_Id());

  Add(SRect(0, 1, 1, 0), false);
  Run(57642);
  std::vector<DWORD> selected;
  layer->Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_EQ(selected.size(), 2u);
  EXPECT_FALSE(layer->Qry_Shapes().Qry_Focus(focus));
}

TEST_F(LayerCommandsTest, OtherCommandsGoToTheSelectedMembersInSelectionOrder)
{
  CommandMember& first = Add(SRect(0, 1, 1, 0), true);
  Add(SRect(0, 1, 1, 0), false);
  CommandMember& last = Add(SRect(0, 1, 1, 0), true);
  // Drops whatever was logged while the members were added, since the whole log is compared below.
  log.clear();
  Run(33900);
  EXPECT_EQ(
      log, (CallLog{"command 33900 " + IdPathText(LayerPath(first.Qry_Id())) + " at " + std::to_string(first.Qry_Id()),
                    "command 33900 " + IdPathText(LayerPath(last.Qry_Id())) + " at " + std::to_string(last.Qry_Id())}));
}

TEST_F(LayerCommandsTest, CutCopiesTheSelectionFirstThenHandsTheCommandToEachSelectedMember)
{
  ClipboardServices clipboard;
  // Leaves its mark in the same log that the members write to, so positions in it give the order
  // of events.
  clipboard.setContent = [this](const ClipboardContent&) {
    log.push_back("clipboard");
    return true;
  };
  const ClipboardServices previous = SetClipboardServices(clipboard);
  CommandMember& member = Add(SRect(0, 10, 10, 0), true);
  Run(57635);
  // Put back before the checks, because a failed ASSERT returns from the test at once and would
  // leave the global services with a lambda that captures this test.
  SetClipboardServices(previous);
  const auto copied = std::find(log.begin(), log.end(), "clipboard");
  const auto handed =
      std::find(log.begin(), log.end(),
                "command 57635 " + IdPathText(LayerPath(member.Qry_Id())) + " at " + std::to_string(member.Qry_Id()));
  // A missing line would give the end iterator, and comparing positions would then mean nothing.
  ASSERT_NE(copied, log.end());
  ASSERT_NE(handed, log.end());
  EXPECT_LT(copied, handed);
}

TEST_F(LayerCommandsTest, PasteEmptiesTheSelectionAndEachNewShapeQueuesItsOwnAddition)
{
  ClipboardServices clipboard;
  // Offers just a bitmap block of four arbitrary bytes; the image service below ignores them and
  // returns a ready shape.
  clipboard.getBlock = [](UINT format) {
    const BYTE bytes[4] = {1, 2, 3, 4};
    return format == kClipboardDibFormat ? GlobalBlock(bytes, sizeof bytes) : GlobalBlock();
  };
  const ClipboardServices previousClipboard = SetClipboardServices(clipboard);
  ImageShapeServices images;
  images.fromDib = [](const GlobalBlock&, kDrawWndContext*, std::string&) -> std::unique_ptr<kShape> {
    return std::make_unique<FakeMember>(SRect(0, 10, 10, 0));
  };
  const ImageShapeServices previousImages = SetImageShapeServices(images);
  Add(SRect(0, 1, 1, 0), true);
  Run(57637);
  SetImageShapeServices(previousImages);
  SetClipboardServices(previousClipboard);

  std::vector<DWORD> selected;
  // The member selected before the paste must no longer be selected, and the new shape is not
  // selected either.
  EXPECT_FALSE(layer->Qry_Shapes().Qry_SelectedIds(selected));
  ASSERT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdAddShape"});
  // For a shape being added, 0 stands where the member's id would be in the path.
  EXPECT_EQ(kinds.requests[0].path, LayerPath(0));
  ASSERT_NE(kinds.requests[0].made, nullptr) << "the command keeps the pasted shape";
  EXPECT_EQ(kinds.requests[0].made.get(), kinds.requests[0].shape);
}

// Inserting files, with the image service, the DXF importer and the file dialog replaced.
class InsertFileTest : public LayerCommandsTest {
protected:
  InsertFileTest()
  {
    // Gives the drawing an extent of 1000 by 1000, against which the image test measures its half.
    drawing.Exec_AddLayer("B")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1000, 1000, 0)), false);
    ImageShapeServices images;
    images.fromFile = [this](const std::string& path, const SPoint& centre, kDrawWndContext*,
                             std::string& error) -> std::unique_ptr<kShape> {
      log.push_back("image " + path);
      // A shape is returned even when an error text is set, so the layer has to go by the text and
      // not by a null pointer. The DXF fake does return null with its error.
      error = imageError;
      SRect bounds(0, 800, 2000, 0);
      bounds.CenterOn(centre);
      imageCentre = centre;
      return std::make_unique<FakeMember>(bounds);
    };
    m_images = SetImageShapeServices(images);
    m_importer = SetDxfImportServices({[this](const std::string& path, const kDgmScale& scale, int showProgress,
                                              std::string& error) {
      log.push_back("dxf " + path + " " + std::to_string(scale.Qry_Resolution()) + " progress " +
                    std::to_string(showProgress));
      error = dxfError;
      return dxfError.empty() ? std::make_unique<FakeMember>(SRect(0, 1, 1, 0)) : nullptr;
    }});
    DrawingDialogs dialogs;
    dialogs.openFile = [this](IDrawingWindow*, const std::string&, const std::string&, const std::string&,
                              std::string& path) {
      log.push_back("dialog");
      path = chosen;
      // An empty choice plays the cancelled dialog.
      return !chosen.empty();
    };
    m_dialogs = SetDrawingDialogs(dialogs);
  }
  // The fakes capture this fixture, so they must be out of the global services before it is gone.
  ~InsertFileTest() override
  {
    SetDrawingDialogs(m_dialogs);
    SetDxfImportServices(m_importer);
    SetImageShapeServices(m_images);
  }

  std::string imageError;
  std::string dxfError;
  std::string chosen;
  SPoint imageCentre;
  MessageBoxRecorder boxes;

private:
  ImageShapeServices m_images;
  DxfImportServices m_importer;
  DrawingDialogs m_dialogs;
};

TEST_F(InsertFileTest, AnImageLargerThanHalfTheDrawingIsScaledDownAndRecentred)
{
  // A file name in the event's first text takes the place of the dialog, as the count at the end
  // confirms.
  Run(40809, {"photo.jpg"});
  ASSERT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdAddShape"});
  const RecordingCmdKinds::Request& request = kinds.requests[0];
  EXPECT_EQ(request.title, 6403u);
  EXPECT_EQ(request.path, LayerPath(0));
  ASSERT_NE(request.made, nullptr);
  EXPECT_EQ(request.shape, request.made.get());
  const SRect bounds = request.made->Qry_Bounds();
  // Half the drawing is 500 by 500 and the image is 2000 by 800. The ratios are 500 / 2000 = 0.25
  // and 500 / 800 = 0.625; the larger one gives 1250 by 500, so the width still exceeds the half.
  EXPECT_EQ(bounds.Width(), 1250) << "scaled by the larger ratio, 0.625";
  EXPECT_EQ(bounds.Height(), 500);
  // Scaling must leave the centre where it was when the image was asked for.
  EXPECT_EQ(bounds.Qry_Center(), imageCentre);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dialog"), 0);
}

TEST_F(InsertFileTest, AnImageThatDoesNotLoadShowsItsErrorAndQueuesNothing)
{
  imageError = "Error #3!";
  Run(40809, {"broken.png"});
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error #3!"});
}

TEST_F(InsertFileTest, ADxfFileImportsAtTheDrawingsScaleAndZoomsToFit)
{
  chosen = "plan.DXF";
  // No text is given, so the name comes from the dialog, here with an upper-case extension. The
  // 1000 in the log line is the resolution of the scale passed to the importer.
  Run(40810);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dialog"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dxf plan.DXF 1000 progress 1"), 1);
  ASSERT_EQ(kinds.Kinds(), std::vector<std::string>{"kCmdAddShape"});
  EXPECT_EQ(kinds.requests[0].title, 6352u);
  // The zoom is posted as a window message rather than queued as a command, so it shows in the log
  // and not among the requests.
  EXPECT_EQ(std::count(log.begin(), log.end(), "post 273 33422"), 1) << "a posted command message";

  dxfError = "Not a DXF file";
  kinds.requests.clear();
  // This time the importer returns null with an error text: the text is shown and no addition is
  // queued.
  Run(40810, {"other.dxf"});
  EXPECT_TRUE(kinds.requests.empty());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Not a DXF file"});
}

TEST_F(InsertFileTest, ACancelledFileDialogDoesNothing)
{
  Run(40809);
  Run(40810);
  EXPECT_EQ(std::count(log.begin(), log.end(), "dialog"), 2);
  // Any line besides dialog would mean that an image or import service ran or a message was
  // posted.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line != "dialog"; }), 0);
  EXPECT_TRUE(kinds.requests.empty());
}

TEST(LayerSnapPointTest, TheNearestOfferedPointWinsAndTiesKeepTheEarlierMember)
{
  kLayer layer("Field Measurements");
  SPoint nearest;
  EXPECT_FALSE(layer.Qry_SnapPoint(SPoint(0, 0), nearest));
  // This plain member lies closer to (0, 0) than the points added below, so the result also shows
  // that it offers no point.
  layer.Exec_AddShapeAtBack(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);
  layer.Exec_AddShape(std::make_unique<SnapSource>(SPoint(10, 0)), false);
  layer.Exec_AddShape(std::make_unique<SnapSource>(SPoint(3, 4)), false);
  layer.Exec_AddShape(std::make_unique<SnapSource>(SPoint(-4, 3)), false);
  layer.Exec_AddShape(std::make_unique<SnapSource>(SPoint(0, 6)), false);
  // The distances are 10, 5, 5 and 6. Only a strictly smaller distance may replace the best point
  // so far, or (-4, 3) would win.
  ASSERT_TRUE(layer.Qry_SnapPoint(SPoint(0, 0), nearest));
  EXPECT_EQ(nearest, SPoint(3, 4)) << "(3, 4) and (-4, 3) are equally near; the earlier stays";
}
}  // namespace
}  // namespace layer_commands_test
