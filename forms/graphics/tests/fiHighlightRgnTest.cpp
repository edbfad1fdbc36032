// The highlight region: its colour from a formula and its "#RRGGBB" value, the style it copies from a
// linked item (cached by id and page change count, or through an attachment without caching), its
// right-click menu, and what it gives the casebook XML and the schema.

#include "forms/graphics/fiHighlightRgn.h"

#include "core/commands/DrawingCommands.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/rows/FormXsd.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/tests/ArchiveBytes.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fi_highlight_rgn_test {

// A COLORREF keeps red in its low byte, the reverse of the "#RRGGBB" text the region reports, so
// 0x0000FF here reads "#FF0000" there.
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kRed = 0x0000FF;

// A region that counts the change notifications it receives.
class CountingRegion : public fiHighlightRgn {
public:
  using fiHighlightRgn::fiHighlightRgn;
  // Counts first and then forwards, so the region under test still behaves as an ordinary one.
  void Ntfy_valueChanged(kParentResources& resources) override
  {
    ++changes;
    fiHighlightRgn::Ntfy_valueChanged(resources);
  }
  int changes = 0;
};

// A missing fill and a fill that is not a plain colour both come back as kNotSet, so a test using
// this can't tell them apart.
COLORREF FillOf(const kShape& shape)
{
  viColor fill;
  return shape.Qry_Style().Qry_FillColor(fill) && fill.Qry_IsColour() ? fill.Qry_RGB() : viColor::kNotSet;
}

class fiHighlightRgnTest : public FormPageFixture {
protected:
  fiHighlightRgn& Region(const std::string& name = "Zone")
  {
    return AddKind<fiHighlightRgn>(cfRect(SRect(0, 100, 200, 0)), name);
  }
  // Document and workbook are null here; tests that follow a link to another page use the
  // LinkedRegion fixture, which supplies both.
  kParentResources resources{nullptr, nullptr, &drawing, &context, nullptr};
};

TEST_F(fiHighlightRgnTest, AFormulaResultIsTheFillColourAndTheValueItsRgbText)
{
  // Each result is read as a decimal COLORREF: 65280 is 0x00FF00, whose middle byte is green, and
  // the trailing " px" is ignored. The empty result has to clear both the fill and the value.
  const struct {
    const char* name;
    const char* result;
    COLORREF fill;
    const char* value;
  } cases[] = {
      {"255 is red", "255", kRed, "#FF0000"},
      {"16711680 is blue", "16711680", 0xFF0000, "#0000FF"},
      {"leading digits count", "65280 px", kGreen, "#00FF00"},
      {"an empty result removes the fill", "", viColor::kNotSet, ""},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate source item for each case keeps the formula from finding the value of an earlier
    // one.
    const std::string source = "Src" + std::to_string(++index);
    AddValued(source, c.result);
    fiHighlightRgn& region = Region();
    // This starting colour matches no expected result, so a recalculation that did nothing would
    // fail every case, the empty one included.
    region.Qry_Style().SetFill(viColor(0x123456), 1);
    region.SetProperty(formItem::kPropFormula, "=" + source);
    std::string message;
    ASSERT_TRUE(region.Exec_BuildFormula(resources, message)) << message;
    // Emptied after the setup, so that an entry found below must come from the recalculation.
    windowLog.clear();
    region.Exec_Recalc(resources);
    EXPECT_EQ(FillOf(region), c.fill);
    EXPECT_EQ(region.Qry_Value(), c.value);
    EXPECT_EQ(region.Qry_ValueInLayer(*layer), c.value);
    EXPECT_FALSE(windowLog.empty()) << "the region is repainted";
  }
  fiHighlightRgn& unformulated = Region();
  unformulated.Qry_Style().SetFill(viColor(kGreen), 1);
  unformulated.Exec_Recalc(resources);
  EXPECT_EQ(unformulated.Qry_Value(), "#00FF00") << "without a formula the colour stays";
}

TEST_F(fiHighlightRgnTest, AHiddenRegionReportsNoColour)
{
  fiHighlightRgn& region = Region();
  region.Qry_Style().SetFill(viColor(kRed), 1);
  region.SetFlag(1, fiHighlightRgn::kHidden, true);
  // Hiding affects just the reported value; the colour text still gives the fill, so the style
  // itself is untouched.
  EXPECT_EQ(region.Qry_Value(), "");
  EXPECT_EQ(region.Qry_ColourText(), "#FF0000");
}

TEST_F(fiHighlightRgnTest, TheRegionIsNoXmlItemAndWritesNoSchemaElement)
{
  CountingRegion& region = AddKind<CountingRegion>(cfRect(SRect(0, 100, 200, 0)), "Hazard");
  EXPECT_FALSE(region.Qry_XmlOutputEnabled());
  XmlCursor schema;
  FormXsd::WriteXsdElement(schema, region, *layer);
  EXPECT_EQ(schema.Text().find("xs:element"), std::string::npos) << schema.Text();
  XmlCursor data;
  // The element carries no value, and the region has no fill yet. One notification and a fill that
  // is still unset show that loading announces the change without inventing a colour.
  ASSERT_TRUE(data.Parse("<AllForm><Hazard datatype=\"fiHighlightRgn\"/></AllForm>"));
  region.CasebookLoadXmlImplicit(data, resources);
  EXPECT_EQ(region.changes, 1) << "loading only announces the change";
  EXPECT_EQ(FillOf(region), viColor::kNotSet);

  // The fill is set after the load check above, which relies on it being unset, and gives the
  // archive round trip a colour to carry.
  region.Qry_Style().SetFill(viColor(kGreen), 1);
  const ArchiveBytes bytes = Archived([&](CArchive& ar) { region.Serialize(ar); });
  // Stops the test before the first byte is read from an archive that is too short.
  ASSERT_GT(bytes.size(), 1u);
  EXPECT_EQ(bytes[0], 1) << "schema 1";
  // Default-constructed, so the name and colour checked below can have come from the archive
  // alone.
  fiHighlightRgn loaded;
  LoadArchived(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Value(), "#00FF00");
  EXPECT_EQ(loaded.Qry_Property(formItem::kPropName), "Hazard");
  EXPECT_EQ(loaded.Qry_TypeNameId(), 5110u);
  EXPECT_EQ(loaded.Qry_ContextMenuId(), 2641u);
}

TEST_F(fiHighlightRgnTest, APolygonRegionsMenuLeadsWithItsPointEntries)
{
  fiHighlightRgn& rectangle = Region();
  FakeCmdMachine machine = MachineFor(rectangle);
  event_mouse click(&context, event_mouse::kRightUp, 0, SPoint(100, 50), SPoint(100, 50));
  rectangle.Ntfy_event(click, machine);
  EXPECT_EQ(context.Qry_ContextMenu(), 2641);
  // A rectangle adds no entries of its own to the menu, unlike the polygon below.
  EXPECT_TRUE(context.Qry_ContextMenuItems().empty());

  fiHighlightRgn& polygon = Region("Shape");
  // Replaces the rectangle the region was created with, since the point entries depend on the
  // figure and not on the item type.
  polygon.Exec_AdoptFigure(
      std::make_unique<cfPolyg>(SPointArray{SPoint(0, 0), SPoint(30000, 0), SPoint(30000, 30000), SPoint(0, 30000)}));
  // One unit off the corner at (30000, 30000) in both directions, so the snapped menu point can be
  // told from the clicked one.
  event_mouse vertex(&context, event_mouse::kRightUp, 0, SPoint(30001, 29999), SPoint(30001, 29999));
  polygon.Ntfy_event(vertex, machine);
  EXPECT_EQ(context.Qry_ContextMenu(), 2641);
  const std::vector<kDrawWndContext::MenuItem> items = context.Qry_ContextMenuItems();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().command, Commands::kEditVertex);
  // Each point entry has to carry the leading flag, which puts it ahead of the entries of menu
  // 2641.
  for (const kDrawWndContext::MenuItem& item : items)
    EXPECT_TRUE(item.leading) << item.command;
  EXPECT_EQ(context.Qry_ContextMenuPoint(), SPoint(30000, 30000)) << "the point moves onto the vertex";
}

// The page "Page" holds the region; "Source" holds the item "Zone" whose style it copies; the
// attachment "g2" has the page "Metadata" with its own "Zone", shown through the evidence link
// "Photo1".
class LinkedRegion : public testing::Test {
protected:
  LinkedRegion()
  {
    page = AddForm(workbook, "Page");
    source = AddForm(workbook, "Source");
    zone = &AddItem(*source, "Zone", kGreen);
    casebook.attachments = &attachments;
    auto attachment = std::make_unique<kWrkBk>();
    // The evidence link below carries the same "g2"; the two must agree for the route through
    // "Photo1" to reach this attachment.
    attachment->SetProperty(kPropGuid, "g2");
    attachment->SetPropertyInt(kPropSceneType, kAttachColl::kTypePhoto);
    // The pointer stays valid when the attachment moves into the collection, because moving a
    // unique_ptr does not relocate the object.
    attachedZone = &AddItem(*AddForm(*attachment, "Metadata"), "Zone", kRed);
    attachments.InsertTail(std::move(attachment));
    auto link = std::make_unique<fiEvidLink>(cfRect(SRect(0, 100, 200, 0)), "Photo1");
    link->SetProperty(formItem::kPropLinkEvidGuid, "g2");
    page->Qry_Layer("Form Entry")->Exec_AddShape(std::move(link), false);
    // White differs from the green and red of the two sources, so a copied style shows at once.
    region = &AddItem(*page, "Region", 0xFFFFFF);
    // Both sources have an item called "Zone"; each test picks the page, and with it the source,
    // through kPropLinkScene.
    region->SetProperty(formItem::kPropLinkItem, "Zone");
    // Assigned last because page is null until the forms have been added.
    resources = kParentResources(&casebook, &workbook, page, nullptr, nullptr);
  }
  static kDrawing* AddForm(kWrkBk& book, const std::string& name)
  {
    auto form = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440));
    form->SetPropertyInt(82, 1);
    // AddItem looks this layer up by name, so it must exist before any item is added.
    form->Exec_AddLayer("Form Entry");
    return book.Exec_AppendDrawing(std::move(form));
  }
  static fiHighlightRgn& AddItem(kDrawing& form, const std::string& name, COLORREF fill)
  {
    auto item = std::make_unique<fiHighlightRgn>(cfRect(SRect(0, 0, 1000, -200)), name);
    item->Qry_Style().SetFill(viColor(fill), 1);
    // Taken before the move, which leaves item null; the object itself stays at the same address.
    fiHighlightRgn& added = *item;
    form.Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
    return added;
  }
  // Setting a style directly does not raise the count, so tests call this when the region is to
  // notice the edit.
  void ChangeSource() { source->Qry_History().SetChangeCount(source->Qry_History().Qry_ChangeCount() + 1); }
  // Returns the region's fill after the linked draw rather than a pixel, so it shows what was
  // copied into the style.
  COLORREF Painted()
  {
    region->Draw_LinkedValue(dc, resources);
    return FillOf(*region);
  }

  TempProfile profile;
  FakeStringTable strings;
  FakeDocument casebook{"Forms.brfs", 7};
  kAttachColl attachments;
  kWrkBk workbook;
  kDrawing* page = nullptr;
  kDrawing* source = nullptr;
  fiHighlightRgn* zone = nullptr;
  fiHighlightRgn* attachedZone = nullptr;
  fiHighlightRgn* region = nullptr;
  kParentResources resources;
  CDC device = CDC::ForRecording(400, 300, 96);
  // Holds the address of device, which therefore has to be declared first.
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440), false};
};

TEST_F(LinkedRegion, TheStyleIsCopiedAgainOnlyWhenTheLinkedPageChanged)
{
  region->SetProperty(formItem::kPropLinkScene, "Source");
  EXPECT_EQ(Painted(), kGreen);
  EXPECT_EQ(region->Qry_LinkedSourceId(), static_cast<std::int32_t>(zone->Qry_Id()));
  EXPECT_EQ(region->Qry_LinkedSourceCounter(), source->Qry_CommandCounter());

  // Changed without raising the page's count, so the copy made above still stands and the region
  // stays green until ChangeSource.
  zone->Qry_Style().SetFill(viColor(kRed), 1);
  EXPECT_EQ(Painted(), kGreen) << "the page is unchanged";
  ChangeSource();
  EXPECT_EQ(Painted(), kRed);

  // A renamed item is still found by its cached id.
  zone->SetProperty(formItem::kPropName, "Renamed");
  zone->Qry_Style().SetFill(viColor(0x00CCFF), 1);
  ChangeSource();
  EXPECT_EQ(Painted(), 0x00CCFFu);

  // Once it is gone the name finds the item that now carries it.
  source->Qry_Layer("Form Entry")->Qry_Shapes().Exec_Detach(zone->Qry_Id());
  // The upper-case name shows that the search by name ignores case, as the link asks for "Zone".
  fiHighlightRgn& successor = AddItem(*source, "ZONE", 0x808080);
  ChangeSource();
  EXPECT_EQ(Painted(), 0x808080u);
  EXPECT_EQ(region->Qry_LinkedSourceId(), static_cast<std::int32_t>(successor.Qry_Id()));
}

TEST_F(LinkedRegion, TheOverlayPassRefreshesTheLinkedStyleOutsideTheFormEditor)
{
  region->SetProperty(formItem::kPropLinkScene, "Source");
  // Draw_Overlay takes no resources, so the document, page and workbook needed to follow the link
  // travel in the DC.
  dc.SetDocContext(&casebook, page->Qry_Id(), &workbook);
  dc.SetEditorFlag(true);
  region->Draw_Overlay(dc);
  EXPECT_EQ(FillOf(*region), 0xFFFFFFu) << "the form editor paints no overlay";
  dc.SetEditorFlag(false);
  region->Draw_Overlay(dc);
  EXPECT_EQ(FillOf(*region), kGreen);
}

TEST_F(LinkedRegion, TheAttachmentRouteCopiesEveryTimeWithoutCaching)
{
  region->SetProperty(formItem::kPropLinkScene, "Metadata");
  // The blanks around the name show that it is trimmed before the evidence link is looked up.
  region->SetProperty(formItem::kPropLinkIntermed, " Photo1 ");
  EXPECT_EQ(Painted(), kRed);
  // The same kind of direct edit that stays unnoticed on a workbook page shows at once here, and
  // both cache fields keep -1.
  attachedZone->Qry_Style().SetFill(viColor(kGreen), 1);
  EXPECT_EQ(Painted(), kGreen) << "no change count guards this route";
  EXPECT_EQ(region->Qry_LinkedSourceId(), -1);
  EXPECT_EQ(region->Qry_LinkedSourceCounter(), -1);
}

}  // namespace fi_highlight_rgn_test
