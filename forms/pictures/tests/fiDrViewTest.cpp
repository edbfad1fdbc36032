/*
 * Checks a viewport's data and links rather than its pixels: archive records of several schemas,
 * cached rectangles, the lookup of the scene it shows, and its answers to broadcasts, briefings
 * and formulas. Viewports are added to the fixture's form layer, and the lookups go through its
 * kParentResources, which tie document, workbook and form together. Where caches matter, Painted
 * draws the item first, because they fill only during a draw. Broadcasts carry their own copy of
 * the resources, and without it a viewport finds nothing.
 */
#include "forms/pictures/fiDrView.h"

#include "afx/CArchive.h"
#include "core/tables/PropertyTables.h"
#include "drawing/rows/IFormEntryControl.h"
#include "forms/pictures/tests/ViewportFixture.h"
#include "forms/tests/ArchiveBytes.h"
#include "forms/tests/ValuedItem.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drview_test {

class fiDrViewTest : public ViewportFixture {};

// A viewport whose caches are filled: painted in the entry window, so that it measured the scene and
// laid out its label.
void Painted(fiDrView& view, ICasebookDocument& document, kWrkBk& workbook, const kDrawing& form)
{
  // The 2:1 pixel shape matches the default item of 2 x 1 inches.
  CBitmap bitmap(200, 100, 32);
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc(&device, form.Qry_Scale(), false);
  dc.Exec_FitRect(RECT{0, 0, 200, 100}, view.Qry_Bounds(), 0);
  // The scene is looked up by name through this context, so it has to be bound before the draw.
  dc.SetDocContext(&document, form.Qry_Id(), &workbook);
  // The label, and with it the edit hot rectangle, is laid out only for the entry window; without
  // the flag that cache would stay empty.
  dc.SetFormEntryFlag(true);
  view.Draw(dc);
}

// Schemas 0 and 1 take the scene's name from the item's own name and drop the text. An item
// "Overview" linked to "Scene 1" therefore loads linked to "Overview", but with an empty name the
// stored "Scene 1" stays. From schema 2 on, link and text come back as written.
TEST_F(fiDrViewTest, RecordsOfEverySchemaLoadAndTheOlderOnesNameTheSceneAfterTheItem)
{
  fiDrView stored(cfRect(SRect(0, Inch(), 2 * Inch(), 0)), "Overview");
  stored.SetProperty(formItem::kPropLinkScene, "Scene 1");
  // Gives the records a text to lose; without it the textKept column could not tell the schemas
  // apart.
  stored.Qry_Style().Exec_AddText(ksText());
  const struct {
    const char* name;
    BYTE schema;
    bool trailer;
    const char* itemName;
    const char* scene;
    bool textKept;
  } cases[] = {
      {"current", fiDrView::kDrViewSchema, false, "Overview", "Scene 1", true},
      {"schema 2", 2, false, "Overview", "Scene 1", true},
      {"schema 1", 1, true, "Overview", "Overview", false},
      {"schema 0", 0, true, "Overview", "Overview", false},
      {"schema 0 without a name", 0, true, "", "Scene 1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One stored item serves every case, so its name is set anew each round.
    stored.SetProperty(formItem::kPropName, c.itemName);
    // Only the current schema can be written by the viewport itself. Older records are put
    // together by hand in the order the loader reads them: schema byte, base item record, then for
    // schemas 0 and 1 a 32-bit number and a string.
    const ArchiveBytes bytes = c.schema == fiDrView::kDrViewSchema
                                   ? Archived([&](CArchive& ar) { stored.Serialize(ar); })
                                   : Archived([&](CArchive& ar) {
                                       ar << c.schema;
                                       // The qualified call writes the base part alone; the
                                       // viewport's own Serialize would put the current schema
                                       // byte in front.
                                       stored.formItem::Serialize(ar);
                                       if (c.trailer)
                                         ar << std::int32_t{42} << std::string("old text");
                                     });
    // A fresh item each round keeps values from an earlier case out of the checks.
    fiDrView loaded;
    LoadArchived(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Qry_Property(formItem::kPropName), c.itemName);
    EXPECT_EQ(loaded.Qry_Property(formItem::kPropLinkScene), c.scene);
    EXPECT_EQ(loaded.Qry_Style().Qry_Text() != nullptr, c.textKept);
  }
  // The schema byte leads the record, which is how a loader can tell the layouts apart.
  EXPECT_EQ(Archived([&](CArchive& ar) { stored.Serialize(ar); }).front(), fiDrView::kDrViewSchema);
}

TEST_F(fiDrViewTest, CopiesResetsAndLoadsStartWithEmptyCaches)
{
  fiDrView& view = AddView("View");
  Painted(view, document, workbook, *form);
  ASSERT_FALSE(view.Qry_ContentExtent().IsEmpty());
  ASSERT_FALSE(view.Qry_EditHotRect().IsEmpty());

  // The copy is taken while both caches are filled, so its empty ones show that Clone leaves them
  // behind.
  const std::unique_ptr<kShape> copy = view.Clone();
  const auto* copied = dynamic_cast<const fiDrView*>(copy.get());
  ASSERT_NE(copied, nullptr) << "copies stay viewports";
  EXPECT_TRUE(copied->Qry_ContentExtent().IsEmpty());
  EXPECT_TRUE(copied->Qry_EditHotRect().IsEmpty());

  const ArchiveBytes bytes = Archived([&](CArchive& ar) { view.Serialize(ar); });
  // Loads back into the same painted item, so the rectangles must be cleared by loading and not
  // merely start out empty.
  LoadArchived(bytes, [&](CArchive& ar) { view.Serialize(ar); });
  EXPECT_TRUE(view.Qry_ContentExtent().IsEmpty()) << "loading";
  EXPECT_TRUE(view.Qry_EditHotRect().IsEmpty());

  // Loading emptied the caches, so they are filled again before the reset is tried.
  Painted(view, document, workbook, *form);
  ASSERT_FALSE(view.Qry_ContentExtent().IsEmpty());
  view.Exec_ResetHandles();
  EXPECT_TRUE(view.Qry_ContentExtent().IsEmpty()) << "a reset of the geometry";
  EXPECT_TRUE(view.Qry_EditHotRect().IsEmpty());
}

TEST_F(fiDrViewTest, TheSceneIsFoundByNameOrThroughOneIntermediaryInACasebook)
{
  fiDrView& direct = AddView("Direct");
  fiDrView& through = AddView("Through", "");
  // An intermediary is named by its item name, not by the scene it shows.
  through.SetProperty(formItem::kPropLinkIntermed, "Direct");
  fiDrView& chained = AddView("Chained", "");
  chained.SetProperty(formItem::kPropLinkIntermed, "Through");
  fiDrView& missing = AddView("Missing", "No such scene");

  EXPECT_EQ(direct.Qry_LinkedDrawing(resources, false), scene);
  EXPECT_EQ(through.Qry_LinkedDrawing(resources, false), scene) << "one level";
  // With the second argument true the intermediary is ignored, and the viewport's own empty
  // LinkScene finds nothing. This is what limits the lookup to one level.
  EXPECT_EQ(through.Qry_LinkedDrawing(resources, true), nullptr) << "an indirect call follows none";
  EXPECT_EQ(chained.Qry_LinkedDrawing(resources, false), nullptr) << "a chain of two shows nothing";
  EXPECT_EQ(missing.Qry_LinkedDrawing(resources, false), nullptr);

  // The intermediary names the scene even when LinkScene names another.
  through.SetProperty(formItem::kPropLinkScene, "No such scene");
  EXPECT_EQ(through.Qry_LinkedDrawing(resources, false), scene);
  direct.SetProperty(formItem::kPropLinkIntermed, "");
  // Any type but the casebook's turns intermediaries off. "Through" then falls back on its own
  // LinkScene, which names no scene, while "Direct" still finds its scene by name.
  document.SetDocProperty(fiDrView::kPropDocType, "1");
  EXPECT_EQ(through.Qry_LinkedDrawing(resources, false), nullptr) << "only a casebook follows intermediaries";
  EXPECT_EQ(direct.Qry_LinkedDrawing(resources, false), scene);
  // Same document and form as before, so the missing workbook alone accounts for the null result.
  kParentResources noWorkbook(&document, nullptr, form, nullptr, nullptr);
  EXPECT_EQ(direct.Qry_LinkedDrawing(noWorkbook, false), nullptr);
}

// The argument reads "old=new". The old name is compared without regard to case, the new one is
// taken as it stands, even when empty, and an argument without an equals sign changes nothing.
TEST_F(fiDrViewTest, ARenamedSceneIsFollowedInAnyCase)
{
  const struct {
    const char* name;
    const char* argument;
    const char* scene;
  } cases[] = {
      {"same case", "Scene 1=Plan", "Plan"},        {"other case", "SCENE 1=Plan", "Plan"},
      {"another scene", "Scene 2=Plan", "Scene 1"}, {"no equals sign", "Scene 1", "Scene 1"},
      {"to an empty name", "scene 1=", ""},
  };
  for (const auto& c : cases) {
    // Each case gets its own viewport, linked to "Scene 1" by AddView's default.
    fiDrView& view = AddView(c.name);
    kBroadcastResources record;
    view.Ntfy_broadcast("SCNMCHANGE", c.argument, record);
    EXPECT_EQ(view.Qry_Property(formItem::kPropLinkScene), c.scene) << c.name;
  }
}

// A viewport counts as empty when its image marker is empty, whether or not it is linked to a
// scene. RECALC copies the marker from the intermediary, so emptiness follows the source.
TEST_F(fiDrViewTest, RecalcTakesTheIntermediarysImageMarkerAndTheMarkerDecidesEmptiness)
{
  fiDrView& source = AddView("Source");
  source.SetProperty(fiDrView::kPropImageMarker, "0,1000,1000,0");
  fiDrView& view = AddView("View", "");
  view.SetProperty(formItem::kPropLinkIntermed, "Source");
  EXPECT_TRUE(view.Qry_IsValueEmpty());
  EXPECT_FALSE(source.Qry_IsValueEmpty());

  kBroadcastResources without;
  view.Ntfy_broadcast("RECALC", "", without);
  EXPECT_TRUE(view.Qry_IsValueEmpty()) << "no parent resources, nothing found";
  kBroadcastResources record;
  // The record owns its copy of the resources; through their form the intermediary "Source" can be
  // found.
  record.parentResources = std::make_unique<kParentResources>(resources);
  view.Ntfy_broadcast("RECALC", "", record);
  EXPECT_EQ(view.Qry_Property(fiDrView::kPropImageMarker), "0,1000,1000,0");
  EXPECT_FALSE(view.Qry_IsValueEmpty());
  source.SetProperty(fiDrView::kPropImageMarker, "");
  view.Ntfy_broadcast("RECALC", "", record);
  EXPECT_TRUE(view.Qry_IsValueEmpty()) << "an emptied marker is copied too";
}

TEST_F(fiDrViewTest, TheSceneShownGetsTheViewportAsADependentOnce)
{
  fiDrView& view = AddView("View");
  view.Exec_RegisterFormulaDeps(resources);
  // Registering again must not add a second entry, since the same viewport can be registered
  // repeatedly.
  view.Exec_RegisterFormulaDeps(resources);
  ASSERT_EQ(scene->Qry_Dependencies().size(), 1u);
  // A dependency is the pair of the form's id and the item's id, in that order.
  EXPECT_EQ(scene->Qry_Dependencies().front(), (kDep{form->Qry_Id(), view.Qry_Id()}));
  fiDrView& missing = AddView("Missing", "No such scene");
  missing.Exec_RegisterFormulaDeps(resources);
  EXPECT_EQ(scene->Qry_Dependencies().size(), 1u);
}

TEST_F(fiDrViewTest, ABriefingNamesTheSceneOnlyWhenItHasContent)
{
  fiDrView& view = AddView("View");
  // Runs the call on a new Item element each time and joins the DgmLink children, so "Scene 1;"
  // also proves that there is exactly one.
  const auto links = [&](kBroadcastResources& record) {
    XmlCursor xml;
    xml.Parse("<Item/>");
    xml.FindNext("Item");
    view.Exec_AddBriefingLinks(xml, record);
    std::string seen;
    // Puts the child search back to the start, so the loop also sees links just added.
    xml.ResetChild();
    while (xml.FindChild("DgmLink"))
      seen += xml.ChildData() + ";";
    return seen;
  };
  kBroadcastResources record;
  EXPECT_EQ(links(record), "") << "without parent resources";
  record.parentResources = std::make_unique<kParentResources>(resources);
  EXPECT_EQ(links(record), "Scene 1;");
  // This scene exists and is found by name, but has no layers or shapes, so content alone decides.
  auto* empty = workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Empty", Scale()));
  view.SetProperty(formItem::kPropLinkScene, empty->GetName());
  EXPECT_EQ(links(record), "") << "an empty scene";
}

TEST_F(fiDrViewTest, TheKindAnswersItsMenuSheetAndEntryItem)
{
  fiDrView& view = AddView("View");
  EXPECT_EQ(view.Qry_ContextMenuId(), 2573u);
  EXPECT_EQ(view.Qry_TypeNameId(), 5107u);
  EXPECT_EQ(view.Qry_PropertyPages(), (std::vector<UINT>{18, 1015}));
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  view.Qry_AttribIds("Form Entry", properties, flags);
  EXPECT_EQ(properties, (std::vector<WORD>{1121, 17, 18, 21, 1015, 54, 93, 1101, 1115, 1103, 1119, 1116}));
  EXPECT_EQ(flags.size(), 5u);
  // Even a read-only viewport must hand out an entry item.
  view.SetFlag(formItem::kFlagSet, formItem::kReadOnly, true);
  EXPECT_NE(view.Qry_CreateEntryItem(*layer), nullptr) << "always an entry item";
}

TEST_F(fiDrViewTest, AFormulaSetsItsTarget)
{
  // The workbook has no "Scene 2"; the formula just writes the text into the property and does not
  // look the scene up.
  auto source = std::make_unique<ValuedItem>("Src", "Scene 2");
  layer->Exec_AddShape(std::move(source), false);
  fiDrView& view = AddView("View");
  // The prop(...) target directs the result into LinkScene, so the value of "Src" becomes the
  // scene's name.
  view.SetProperty(formItem::kPropFormula, "prop(LinkScene)=Src");
  std::string message;
  // The formula has to be built before Exec_Recalc can apply it.
  ASSERT_TRUE(view.Exec_BuildFormula(resources, message)) << message;
  view.Exec_Recalc(resources);
  EXPECT_EQ(view.Qry_Property(formItem::kPropLinkScene), "Scene 2");
  fiDrView& plain = AddView("Plain");
  plain.Exec_Recalc(resources);
  EXPECT_EQ(plain.Qry_Property(formItem::kPropLinkScene), "Scene 1") << "without a formula nothing changes";
}

}  // namespace drview_test
