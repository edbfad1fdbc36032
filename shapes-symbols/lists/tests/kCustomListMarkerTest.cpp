/*
 * Follows the markers that show the codes of the list items linked to a shape. A test adds links
 * and calls Sync, which creates, relabels or removes markers and writes each marker's callout id
 * into its links; painting, storing, copying, deleting and the list dialog are then checked on the
 * result. The callout id is the key that marker and links share, and copies of a marker share it
 * too. A change made directly to the links shows in the markers only after the next
 * synchronisation.
 */
#include "shapes-symbols/lists/kCustomListMarker.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/shapecommands/kCmdShapeList.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/lines/tests/StructDimLineFixture.h"
#include "shapes-symbols/lists/CustomListChoice.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/tests/ArchiveBytes.h"
#include "shapes/shape/kShapePath.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace custom_list_marker_test {
namespace {

// Links are stored with a drawing id, so the drawing, the paint context and the links have to use
// the same number for a synchronisation to match them.
constexpr DWORD kSceneId = 7;
// The background differs from the black ink, so a pixel tells whether something was painted there.
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kBlack = 0;

// Beside the fixture's layer, "A" with two boxes and "B" with one, the scene's drawing context
// belonging to a document with real lists: "L" of items 1 (code A1), 2 (B2) and 3 (C3).
class CustomListMarkerTest : public LineEditFixture {
protected:
  CustomListMarkerTest()
  {
    // The size of a marker's box follows from its measured text, so the measurer is set before
    // anything is laid out.
    m_device.SetTextMeasurer(std::make_shared<struct_dim_line_fixtures::TenPerCharacter>());
    m_device.FillSolidRect(0, 0, 400, 400, kGrey);
    m_drawing.SetId(kSceneId);
    m_layerA = m_drawing.Exec_AddLayer("A");
    m_layerB = m_drawing.Exec_AddLayer("B");
    // The rectangle is left, top, right, bottom with y growing upwards: this box is 60 wide and 50
    // high. The second box starts at x = 0, which the test of painting at the origin relies on.
    m_first = m_layerA->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(100, 200, 160, 150)), false);
    m_second = m_layerA->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(0, 100, 40, 60)), false);
    m_third = m_layerB->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(10, 20, 30, 0)), false);
    auto list = std::make_unique<kCustomList>("L", "", "Evidence", "");
    list->AddItem(std::make_unique<kCustomListItem>("1", "A1", "", ""));
    list->AddItem(std::make_unique<kCustomListItem>("2", "B2", "", ""));
    list->AddItem(std::make_unique<kCustomListItem>("3", "C3", "", ""));
    m_lists->AddList(std::move(list));
    // The pointer aims at an int and serves as a non-null value; reading an attachment collection
    // through it would be undefined.
    m_document.attachments = reinterpret_cast<kAttachColl*>(&m_attachmentsStandIn);
    m_document.customLists = m_lists;
    // The command context and the paint context are given the same document, so commands and
    // painting see the same lists.
    m_context.SetDocument(&m_document, nullptr, &m_drawing);
    m_dc.SetDocContext(&m_document, kSceneId, nullptr);
  }

  // The new link has no callout id yet; it gets one when the next Sync gives the shape its marker.
  void Link(kLayer* layer, DWORD shapeId, const std::string& itemId)
  {
    m_lists->Qry_Links().Exec_AddLink(kSceneId, layer->Qry_Id(), shapeId, "L", itemId);
  }
  void Sync() { SyncCustomListMarkers(m_drawing, *m_lists); }
  // The pointers belong to the layer and dangle once a marker is removed, so the tests ask again
  // after a Sync or a deletion.
  static std::vector<kCustomListMarker*> Markers(kLayer& layer)
  {
    std::vector<kCustomListMarker*> markers;
    for (const auto& shape : layer.Qry_Shapes().Qry_Members())
      if (auto* marker = dynamic_cast<kCustomListMarker*>(shape.get()))
        markers.push_back(marker);
    return markers;
  }
  kShape* Shape(kLayer& layer, DWORD id)
  {
    kShape* found = nullptr;
    return layer.Qry_Shapes().Qry_FindById(id, found) ? found : nullptr;
  }
  COLORREF Pixel(std::int32_t x, std::int32_t y) const { return m_device.GetPixel(x, y); }

  kLayer* m_layerA = nullptr;
  kLayer* m_layerB = nullptr;
  DWORD m_first = 0;
  DWORD m_second = 0;
  DWORD m_third = 0;
  std::shared_ptr<kCustomListColl> m_lists = std::make_shared<kCustomListColl>();
  int m_attachmentsStandIn = 0;
  FakeDocument m_document;
};

// Marker and shape are tied in two ways: the shape keeps the marker's id as its referenced shape,
// and both links carry the marker's callout id.
TEST_F(CustomListMarkerTest, ASynchronisedShapeGetsOneMarkerWithItsCodesAndLosesItWithItsLinks)
{
  Link(m_layerA, m_first, "1");
  Link(m_layerA, m_first, "2");
  Sync();
  ASSERT_EQ(Markers(*m_layerA).size(), 1u);
  EXPECT_TRUE(Markers(*m_layerB).empty());
  kCustomListMarker& marker = *Markers(*m_layerA)[0];
  EXPECT_EQ(marker.GetName(), "A1,B2") << "in link order";
  EXPECT_EQ(Shape(*m_layerA, m_first)->Qry_ReferencedShapeId(), marker.Qry_Id());
  EXPECT_EQ(marker.Qry_StoredBounds(), SRect(100, 200, 160, 150));
  EXPECT_EQ(marker.Qry_BoxStyle(), kCallout::kBorderlessBox);
  EXPECT_FALSE(marker.Qry_CalloutId().empty());
  for (const auto& link : m_lists->Qry_Links().Qry_Links())
    EXPECT_EQ(link->Qry_CalloutId(), marker.Qry_CalloutId());

  Sync();
  EXPECT_EQ(Markers(*m_layerA).size(), 1u) << "a second synchronisation keeps the marker";
  EXPECT_EQ(Markers(*m_layerA)[0]->GetName(), "A1,B2");

  // Unlinking changes the links alone; the marker goes with the synchronisation that follows.
  m_lists->Exec_UnlinkShape(kSceneId, m_layerA->Qry_Id(), m_first);
  Sync();
  EXPECT_TRUE(Markers(*m_layerA).empty());
}

TEST_F(CustomListMarkerTest, LinksOfOtherShapesLayersAndDrawingsGetTheirOwnMarkersOrNone)
{
  Link(m_layerA, m_second, "3");
  Link(m_layerB, m_third, "1");
  // The layer and shape ids exist in this scene, so the drawing id alone tells that the link
  // belongs elsewhere. If it were ignored, layer A would show a second marker.
  m_lists->Qry_Links().Exec_AddLink(kSceneId + 1, m_layerA->Qry_Id(), m_first, "L", "1");
  m_lists->Qry_Links().Exec_AddLink(kSceneId, 99, 77, "L", "2");
  Sync();
  ASSERT_EQ(Markers(*m_layerA).size(), 1u);
  EXPECT_EQ(Markers(*m_layerA)[0]->GetName(), "C3");
  ASSERT_EQ(Markers(*m_layerB).size(), 1u);
  EXPECT_EQ(Markers(*m_layerB)[0]->GetName(), "A1");
  EXPECT_TRUE(m_lists->Qry_Links().Qry_Links()[2]->Qry_CalloutId().empty()) << "another drawing's link";
  EXPECT_TRUE(m_lists->Qry_Links().Qry_Links()[3]->Qry_CalloutId().empty()) << "a link whose layer is gone";
}

// A link whose item is missing adds neither a code nor a comma. A shape whose items are all
// missing keeps its marker, because its link still exists; a marker goes when the links are gone,
// not when its text is empty.
TEST_F(CustomListMarkerTest, LinksWhoseItemsAreMissingShowNothingAndAnEmptyTagStays)
{
  Link(m_layerA, m_first, "1");
  Link(m_layerA, m_first, "gone");
  Link(m_layerA, m_second, "gone too");
  Sync();
  const std::vector<kCustomListMarker*> markers = Markers(*m_layerA);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0]->GetName(), "A1");
  EXPECT_EQ(markers[1]->GetName(), "") << "every item missing: an empty tag";
  Sync();
  EXPECT_EQ(Markers(*m_layerA).size(), 2u) << "the empty tag stays";
}

TEST_F(CustomListMarkerTest, TheCalloutIdIsTheGuidsFirstThreeFieldsInDecimal)
{
  EXPECT_EQ(kCustomListMarker::CalloutIdOf(GUID{1, 2, 3, {9, 9, 9, 9, 9, 9, 9, 9}}), "123");
  // The fields are joined without separators or padding: 4294967295, 65535 and 0. The last eight
  // bytes of the GUID do not count.
  EXPECT_EQ(kCustomListMarker::CalloutIdOf(GUID{0xFFFFFFFF, 0xFFFF, 0, {}}), "4294967295655350");
  const std::unique_ptr<kCustomListMarker> first = kCustomListMarker::CreatePlaced();
  const std::unique_ptr<kCustomListMarker> second = kCustomListMarker::CreatePlaced();
  EXPECT_NE(first->Qry_CalloutId(), second->Qry_CalloutId());
  EXPECT_EQ(first->Qry_CalloutId().find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(CustomListMarkerTest, ACopyKeepsTheCalloutIdAndShowsTheSameLinksAfterTheNextSynchronisation)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& original = *Markers(*m_layerA)[0];
  std::unique_ptr<kShape> copy = original.Clone();
  auto* copied = dynamic_cast<kCustomListMarker*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Qry_CalloutId(), original.Qry_CalloutId());
  EXPECT_EQ(copied->Qry_StoredBounds(), original.Qry_StoredBounds());
  // The link names layer A and its first shape, so the copy on layer B can find it only through
  // the shared callout id. The synchronisation must keep the copy although no shape of layer B is
  // linked.
  m_layerB->Exec_AddShape(std::move(copy), false);
  Sync();
  ASSERT_EQ(Markers(*m_layerB).size(), 1u);
  EXPECT_EQ(Markers(*m_layerB)[0]->GetName(), "A1");
  EXPECT_FALSE(Markers(*m_layerB)[0]->Qry_HasNoLinks());
  EXPECT_FALSE(Markers(*m_layerA)[0]->Qry_HasNoLinks());
}

// A marker's text comes from its links, so typed text would be overwritten by the next
// synchronisation. Text editing, the menu, dragging and handles are therefore switched off, while
// other callout keywords still pass through.
TEST_F(CustomListMarkerTest, ClicksDragsTextAndCommandsLeaveTheMarkerAlone)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& marker = *Markers(*m_layerA)[0];
  FakeCmdMachine machine;
  machine.drawing = &m_drawing;
  for (const int kind : {event_mouse::kLeftDoubleClick, event_mouse::kRightUp}) {
    // The point lies inside the linked shape's bounds, which run from 100 to 160 and from 150 to
    // 200.
    event_mouse click(&m_context, kind, 0, SPoint(120, 170), SPoint(120, 170));
    marker.Ntfy_event(click, machine);
  }
  EXPECT_TRUE(machine.commands.empty()) << "no text editing";
  EXPECT_EQ(m_context.Qry_ContextMenu(), 0) << "no menu";
  event_shapeAttrib setText(&m_context, "SETTEXT", "", "typed", "", 0, 0, 0);
  marker.Ntfy_event(setText, machine);
  EXPECT_EQ(marker.GetName(), "A1");
  EXPECT_TRUE(machine.commands.empty());
  event_shapeAttrib styleNext(&m_context, "STYLENEXT", "", "", "", 0, 0, 0);
  // A keyword that does not touch the text still has to reach the callout and yield one command.
  marker.Ntfy_event(styleNext, machine);
  EXPECT_EQ(machine.commands.size(), 1u) << "the callout's other keywords still apply";

  const SPoint leaderEnd = marker.Qry_Leader().Qry_End();
  marker.Exec_DragTo(SPoint(300, 300), nullptr);
  EXPECT_EQ(marker.Qry_Leader().Qry_End(), leaderEnd);
  EXPECT_FALSE(marker.Exec_BeginHandleDrag(leaderEnd, m_context));
  std::vector<std::unique_ptr<CHandlePoint>> grips;
  marker.Qry_HandlePoints(m_dc, grips);
  EXPECT_TRUE(grips.empty());
  std::string text;
  for (const UINT command : {192u, 33019u, 33350u, 57634u})
    EXPECT_FALSE(marker.Qry_CommandEnabled(command, text)) << command;
}

TEST_F(CustomListMarkerTest, StoresItsFieldsBeforeTheCalloutAndLoadsShowingItsStoredTextAndPlace)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& marker = *Markers(*m_layerA)[0];
  const std::vector<BYTE> bytes = Stored(marker);
  // A single length byte is enough: the id has at most 10 + 5 + 5 = 20 digits.
  std::vector<BYTE> head{2, static_cast<BYTE>(marker.Qry_CalloutId().size())};
  Append(head, marker.Qry_CalloutId());
  // The bounds are stored as left, right, top, bottom, which is not the argument order of SRect:
  // 100, 160, 200, 150 stands for SRect(100, 200, 160, 150).
  Append(head, {100, 0, 0, 0, 160, 0, 0, 0, 200, 0, 0, 0, 150, 0, 0, 0});
  Append(head, {static_cast<int>(m_first), 0, 0, 0});
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  EXPECT_EQ(bytes[head.size()], kShape::kSchema) << "the callout record follows, from its kShape part";

  CMemFile in(bytes.data(), bytes.size());
  CArchive loading(&in, CArchive::load);
  kCustomListMarker loaded;
  // Serialize is called here without a class tag in front of the record, so the archive is told
  // the schema by hand.
  loading.SetObjectSchema(kCustomListMarker::kMarkerSchema);
  loaded.Serialize(loading);
  EXPECT_EQ(loaded.Qry_CalloutId(), marker.Qry_CalloutId());
  EXPECT_EQ(loaded.Qry_StoredBounds(), SRect(100, 200, 160, 150));
  EXPECT_EQ(loaded.Qry_ShapeId(), m_first);
  EXPECT_EQ(loaded.GetName(), "A1") << "the stored text until the next synchronisation";
  // Loading restores the text but not the tie to the links; that is made anew by a
  // synchronisation.
  EXPECT_TRUE(loaded.Qry_HasNoLinks());
  EXPECT_EQ(loaded.Qry_BoxStyle(), kCallout::kBorderlessBox);

  // As a casebook holds it: a tagged object, read by the owning read, stored again byte for byte.
  CMemFile tagged;
  CArchive storing(&tagged, CArchive::store);
  storing.WriteObject(&marker);
  // Closing writes out what the archive still buffers, so it has to come before the file's bytes
  // are copied.
  storing.Close();
  const std::vector<BYTE> record(tagged.Data(), tagged.Data() + tagged.GetLength());
  CMemFile again(record.data(), record.size());
  CArchive reading(&again, CArchive::load);
  const std::unique_ptr<kCustomListMarker> read = ReadOwned<kCustomListMarker>(reading);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Qry_CalloutId(), marker.Qry_CalloutId());
  EXPECT_EQ(read->GetName(), "A1");
  EXPECT_EQ(read->Qry_BoxStyle(), kCallout::kBorderlessBox);
  // The object that was read must give the same record as the first one, so repeated loading and
  // saving does not alter a casebook.
  EXPECT_EQ(Stored(*read), bytes);
}

TEST_F(CustomListMarkerTest, TheRefreshCommandMovesTheStoredBoundsWithTheShape)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& marker = *Markers(*m_layerA)[0];
  // Moves the box from (100, 200, 160, 150) to (120, 190, 180, 140). The marker holds its own copy
  // of the bounds, which the command has to bring up to date.
  Shape(*m_layerA, m_first)->Exec_Offset(SPoint(20, -10));
  m_drawing.Exec_ActivateLayer("A");
  event_cmd refresh(40828, &m_context);
  m_drawing.Exec_Command(refresh);
  // The reference from before the command is still used, so the refresh must update the existing
  // marker and not replace it.
  EXPECT_EQ(marker.Qry_StoredBounds(), SRect(120, 190, 180, 140));
}

TEST_F(CustomListMarkerTest, PaintsTheBoxBesideTheBoundsTheLeaderFromTheirCentreAndTheTagOutline)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& marker = *Markers(*m_layerA)[0];
  // The layout gives the size of the box before it is painted; the expected positions below are
  // worked out from that size.
  marker.Exec_Layout(m_dc);
  const SRect laidOut = marker.Qry_Box().Qry_BoundingRect();
  // A tenth of the box height is the gap between the text box and the outline around it. It must
  // exceed 1 so that the two verticals on each side fall on different pixels.
  const std::int32_t c = (laidOut.top - laidOut.bottom) / 10;
  ASSERT_GT(c, 1);

  marker.Draw(m_dc);
  EXPECT_EQ(marker.Qry_Leader().Qry_Start(), SPoint(130, 175)) << "the centre of the stored bounds";
  // The leader ends in the middle of the text box, which starts 2 * c to the right of the shape
  // and stands on the height of its top. A box 40 wide and 20 high would give c = 2 and the end
  // (160 + 20 + 4, 200 + 10) = (184, 210).
  EXPECT_EQ(marker.Qry_Leader().Qry_End(),
            SPoint(160 + (laidOut.right - laidOut.left) / 2 + 2 * c, 200 + (laidOut.top - laidOut.bottom) / 2));
  EXPECT_EQ(m_dc.Qry_GrayMode(), 0);
  const SRect box = marker.Qry_Box().Qry_BoundingRect();
  EXPECT_EQ(box.bottom, 200) << "level with the shape's top";
  const std::int32_t middle = box.bottom + (box.top - box.bottom) / 2;
  EXPECT_EQ(Pixel(box.left - c, middle), kBlack) << "the outline's left side";
  EXPECT_EQ(Pixel(box.right + c, middle), kBlack) << "the outline's right side";
  EXPECT_EQ(Pixel(box.left, middle), kBlack) << "the inner left vertical";
  EXPECT_EQ(Pixel(box.right, middle), kBlack) << "the inner right vertical";
  EXPECT_EQ(Pixel(box.left - c - 3, middle), kGrey) << "nothing outside the tag";
  // Probes the top edge halfway between the outline's left side and the inner vertical, outside
  // the text box itself.
  EXPECT_EQ(Pixel((box.left - c + box.left) / 2, box.top), kBlack) << "the outline's top";

  // The style had no line colour: black from now on, so the leader shows from the next paint.
  viColor colour;
  ASSERT_TRUE(marker.Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), kBlack);
  marker.Draw(m_dc);
  const SPoint start = marker.Qry_Leader().Qry_Start();
  const SPoint end = marker.Qry_Leader().Qry_End();
  // A quarter of the way along the leader is nearer to the shape than to the tag, so the tag's own
  // lines do not answer for the leader.
  const SPoint quarter(start.x + (end.x - start.x) / 4, start.y + (end.y - start.y) / 4);
  EXPECT_EQ(Pixel(quarter.x, quarter.y), kBlack) << "the leader";
}

TEST_F(CustomListMarkerTest, AMarkerPaintsOnceItsBoundsWereRefreshedEvenAtTheOrigin)
{
  // Has a text but was never given bounds, so there is no place to paint it.
  kCustomListMarker fresh;
  fresh.SetText(nullptr, {}, "A1");
  fresh.Draw(m_dc);
  EXPECT_EQ(Pixel(5, 5), kGrey) << "never refreshed: nothing";

  Link(m_layerA, m_second, "1");
  Sync();
  kCustomListMarker& atOrigin = *Markers(*m_layerA)[0];
  // A left edge of 0 is a valid place, so it cannot serve as the sign that the bounds were never
  // set.
  ASSERT_EQ(atOrigin.Qry_StoredBounds().left, 0);
  atOrigin.Draw(m_dc);
  const SRect box = atOrigin.Qry_Box().Qry_BoundingRect();
  EXPECT_EQ(box.bottom, 100);
  EXPECT_EQ(Pixel(box.left, box.bottom + (box.top - box.bottom) / 2), kBlack) << "a shape at x = 0 gets its marker";
}

TEST_F(CustomListMarkerTest, DeletingAMarkerTakesItsLinksAlongAndOneUndoBringsBothBack)
{
  Link(m_layerA, m_first, "1");
  Link(m_layerA, m_first, "2");
  Link(m_layerA, m_second, "3");
  Sync();
  const std::vector<kCustomListMarker*> markers = Markers(*m_layerA);
  ASSERT_EQ(markers.size(), 2u);
  // Copied before the deletion, because the check after the undo needs the id whatever became of
  // the marker object.
  const std::string calloutId = markers[0]->Qry_CalloutId();
  kCmdDelete command(&m_drawing, {m_layerA->Qry_Id(), markers[0]->Qry_Id()}, 7100, "");

  ASSERT_EQ(command.Exec_Do(m_context), 1);
  // Both links of the deleted marker are gone, and the link of the other marker is untouched.
  ASSERT_EQ(m_lists->Qry_Links().Qry_Count(), 1u);
  EXPECT_EQ(m_lists->Qry_Links().Qry_Links()[0]->Qry_ListItemId(), "3");
  command.Exec_Undo(m_context);
  EXPECT_EQ(Markers(*m_layerA).size(), 2u);
  EXPECT_EQ(m_lists->Qry_Links().Qry_Count(), 3u);
  // The undo appends the restored links behind the one that stayed, so the first link of this
  // callout is now at position 1 and no longer at 0.
  EXPECT_EQ(m_lists->Qry_Links().Qry_CalloutPosition(calloutId), std::optional<std::size_t>(1));
  // The restored marker must find its restored links by callout id; otherwise this synchronisation
  // would remove it or add another.
  Sync();
  EXPECT_EQ(Markers(*m_layerA).size(), 2u) << "nothing lost";
}

TEST_F(CustomListMarkerTest, DeletingACopyKeepsTheOriginalsLinks)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& original = *Markers(*m_layerA)[0];
  // The copy carries the original's callout id, so unlinking by that id without looking for other
  // markers would empty the original as well.
  const DWORD copyId = m_layerB->Exec_AddShape(original.Clone(), false);
  kCmdDelete command(&m_drawing, {m_layerB->Qry_Id(), copyId}, 7100, "");
  ASSERT_EQ(command.Exec_Do(m_context), 1);
  EXPECT_EQ(m_lists->Qry_Links().Qry_Count(), 1u) << "the original still shows the link";
  Sync();
  ASSERT_EQ(Markers(*m_layerA).size(), 1u);
  EXPECT_EQ(Markers(*m_layerA)[0]->GetName(), "A1");
}

TEST_F(CustomListMarkerTest, AMarkerTakenOutOfItsDrawingUnlinksItsCalloutOnlyWhenNoCopyRemains)
{
  Link(m_layerA, m_first, "1");
  Sync();
  kCustomListMarker& original = *Markers(*m_layerA)[0];
  std::unique_ptr<kShape> copy = original.Clone();
  int counter = 0;
  const kShapePath path(kSceneId, {m_layerB->Qry_Id(), 50});
  // This copy was never added to a layer, and the original still stands in the drawing, so the
  // link has to stay.
  copy->Ntfy_deleted(m_context, counter, path);
  EXPECT_EQ(m_lists->Qry_Links().Qry_Count(), 1u);
  // The original leaves the layer before it is notified, so by then the drawing holds no marker
  // with this callout id and the link may go.
  std::unique_ptr<kShape> removed = m_layerA->Exec_RemoveShape(original.Qry_Id());
  removed->Ntfy_deleted(m_context, counter, path);
  EXPECT_EQ(m_lists->Qry_Links().Qry_Count(), 0u);
}

// Two links may share a callout id, as those of one marker do, and the first in link order is
// returned. A collection without lists gives null even though a matching link exists.
TEST_F(CustomListMarkerTest, TheLinkOfACalloutIdIsTheFirstOneAndNoneWithoutLists)
{
  Link(m_layerA, m_first, "1");
  Link(m_layerA, m_second, "2");
  m_lists->Qry_Links().Qry_Links()[0]->SetCalloutId("9");
  m_lists->Qry_Links().Qry_Links()[1]->SetCalloutId("9");
  EXPECT_EQ(kCustomListMarker::GetListItemByCalloutID(*m_lists, "9"), m_lists->Qry_Links().Qry_Links()[0].get());
  EXPECT_EQ(kCustomListMarker::GetListItemByCalloutID(*m_lists, "8"), nullptr);
  kCustomListColl empty;
  empty.Qry_Links().Exec_AddLink(1, 2, 3, "L", "1");
  empty.Qry_Links().Qry_Links()[0]->SetCalloutId("9");
  EXPECT_EQ(kCustomListMarker::GetListItemByCalloutID(empty, "9"), nullptr);
}

// The ticks go with the items by position, and the confirmed choice replaces the shape's earlier
// links to the list: ticks 1 and 3 give "A1,C3".
TEST_F(CustomListMarkerTest, ConfirmingTheListDialogLinksTheTickedItemsAndRefreshesTheMarkers)
{
  const kCustomList& list = *m_lists->Qry_Lists()[0];
  kShape& shape = *Shape(*m_layerA, m_first);
  m_drawing.Exec_ActivateLayer("A");
  Exec_ConfirmCustomListChoice(m_drawing, *m_layerA, shape, *m_lists, list, {true, false, true}, &m_context);
  ASSERT_EQ(Markers(*m_layerA).size(), 1u);
  EXPECT_EQ(Markers(*m_layerA)[0]->GetName(), "A1,C3");
  EXPECT_EQ(m_document.edits, 1) << "the refresh marked the document modified";

  // Two ticks for three items: an item without a tick of its own counts as not ticked, so item 3
  // loses its link along with item 1.
  Exec_ConfirmCustomListChoice(m_drawing, *m_layerA, shape, *m_lists, list, {false, true}, &m_context);
  ASSERT_EQ(Markers(*m_layerA).size(), 1u);
  EXPECT_EQ(Markers(*m_layerA)[0]->GetName(), "B2");
  // An empty choice unlinks everything, and the refresh then takes the marker away.
  Exec_ConfirmCustomListChoice(m_drawing, *m_layerA, shape, *m_lists, list, {}, &m_context);
  EXPECT_TRUE(Markers(*m_layerA).empty());
  EXPECT_EQ(m_lists->Qry_Links().Qry_Count(), 0u);
}

// The scene type decides whether the links are shown: on a form the choice is still recorded in
// the collection, but no marker is created.
TEST_F(CustomListMarkerTest, OnAFormPageTheDialogChangesTheLinksButNoMarker)
{
  m_drawing.SetPropertyInt(kDrawing::kPropSceneType, kDrawing::kSceneForm);
  const kCustomList& list = *m_lists->Qry_Lists()[0];
  Exec_ConfirmCustomListChoice(m_drawing, *m_layerA, *Shape(*m_layerA, m_first), *m_lists, list, {true}, &m_context);
  EXPECT_EQ(m_lists->Qry_Links().Qry_Count(), 1u);
  EXPECT_TRUE(Markers(*m_layerA).empty());
}

}  // namespace
}  // namespace custom_list_marker_test
