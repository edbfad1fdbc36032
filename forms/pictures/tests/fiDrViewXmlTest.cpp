// The viewport in the Save-as-XML export (the scene as an image with its image map) and in the
// casebook XML (the scene as Base64 of its archive object).
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormXsd.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/tests/ViewportFixture.h"
#include "markup/XmlCursor.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drview_xml_test {

// A scene of the web diagram editor: its document and picture text instead of its archive object.
class WebScene : public kDrawing {
public:
  // The name Web is what AddView("View", "Web") links to further down, so the two must stay the
  // same.
  WebScene() : kDrawing("Web", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, 1000)) {}
  // Both output texts are filled and true is returned, which marks the scene as one with a web
  // document. The casebook test then expects the markup under "diagramSvg" and the text,
  // unchanged, as "drawingStream".
  bool Qry_SvgDrawing(std::string& svgMarkup, std::string& streamText) const override
  {
    svgMarkup = "<svg width=\"10\"><rect/></svg>";
    streamText = "iVBORw0KGgo=";
    return true;
  }
};

// GoogleTest builds a new fixture for each test, so the state starts without errors. Exports made
// within one test share that state.
class fiDrViewXmlTest : public ViewportFixture {
protected:
  // The export of the viewport into a fresh item element; the element's markup.
  std::string Exported(fiDrView& view, const std::string& selection = {})
  {
    // The cursor enters the element before the call, so whatever the view writes becomes its
    // content. Reset and the second FindNext bring the cursor back to "View", because Markup
    // returns the element it stands on. A view that writes nothing leaves an element without
    // children.
    XmlCursor xml;
    xml.Parse("<View/>");
    xml.FindNext("View");
    xml.Enter();
    state.contentSelection = selection;
    view.Exec_StoreXmlExport(xml, &document, *form, "/Report/View", state);
    xml.Reset();
    xml.FindNext("View");
    return xml.Markup();
  }
  // The viewport's casebook XML under the scope inside a "Form" element; the cursor is on its element
  // when it wrote one.
  bool Stored(fiDrView& view, XmlCursor& xml, const std::string& scope = {})
  {
    // Parsing a new "Form" drops what an earlier call left in the cursor, so one cursor can serve
    // several calls. The search at the end looks for an element named "View" directly under
    // "Form"; the tests therefore give that name to the views they store here.
    xml.Parse("<Form/>");
    xml.FindNext("Form");
    xml.Enter();
    view.Exec_StoreXmlScoped(xml, resources, scope);
    xml.Reset();
    return xml.FindPath("/Form/View");
  }
  // Whether the element of the markup has any child element.
  static bool HasChildren(const std::string& markup)
  {
    // FindNext has to put the cursor on the outer element before FindChild can look inside it;
    // markup without an element gives false as well.
    XmlCursor xml;
    xml.Parse(markup);
    return xml.FindNext() && xml.FindChild();
  }
  // The text of the first element of that name at any depth; empty without one.
  static std::string Child(const std::string& markup, const std::string& name)
  {
    // An empty result means either that there is no such element or that it has no text. Callers
    // that turn the text into a number with std::stoi get an exception, and so a failed test, in
    // both cases.
    XmlCursor xml;
    xml.Parse(markup);
    return xml.FindPath("//" + name) ? xml.Data() : std::string();
  }

  XmlPathWriteState state;
};

TEST_F(fiDrViewXmlTest, TheSceneGoesInlineAsAnImageWithItsSize)
{
  const std::string markup = Exported(AddView("View"));
  EXPECT_EQ(Child(markup, "DiagramId"), "Scene 1") << markup;
  EXPECT_EQ(Child(markup, "Format"), "gif");
  EXPECT_GT(std::stoi(Child(markup, "SizeX")), 0);
  EXPECT_GT(std::stoi(Child(markup, "SizeY")), 0);
  const std::string bits = Child(markup, "ImageBits");
  // The XML kit's Base64 layout: a line break first and after every 64 characters (read back as LF).
  ASSERT_GT(bits.size(), 66u);
  EXPECT_EQ(bits[0], '\n');
  // Index 0 holds the first line break and 1 to 64 the first full line, so the second break is at
  // 65. The size check before it keeps both indexes in range.
  EXPECT_EQ(bits[65], '\n');
  EXPECT_NE(markup.find("encoding=\"base64\""), std::string::npos);
  EXPECT_EQ(Child(markup, "ImageFile"), "");
  EXPECT_EQ(Child(markup, "LinkList"), "") << "no link symbols, no list";
  EXPECT_NE(markup.find("<DiagramId>"), std::string::npos);
  EXPECT_TRUE(state.errors.empty());
  // Comparing the whole list also rules out a second notification. The 0 belongs to an export
  // without settings; the next test turns it into 1 through InclFmMarkers.
  EXPECT_EQ(scene->notified, (std::vector<std::string>{"FMPRINT_MARKERS 0"}));
}

TEST_F(fiDrViewXmlTest, TheSettingsChooseMarkersFormatAndDelivery)
{
  // Each setting shows up in a different place: InclFmMarkers in the notification, Format in lower
  // case both as element text and as file extension. The delivery comes from the selection passed
  // to Exported instead, and FILE puts a path into "ImageFile" while "ImageBits" stays without
  // text.
  TempProfile settings(
      "[PrintMeasurements]\r\nInclFmMarkers=1\r\n[ImageConversion_DgmInXml]\r\nFormat=PNG\r\n"
      "ColorBits=24\r\n[Folders]\r\nAppData=" +
      work.Path().string() + "\r\n");
  const std::string markup =
      Exported(AddView("View"), "<XmlContent><Forms/><Diagrams Delivery=\"FILE\"/></XmlContent>");
  EXPECT_EQ(scene->notified, (std::vector<std::string>{"FMPRINT_MARKERS 1"}));
  EXPECT_EQ(Child(markup, "Format"), "png");
  const std::string file = Child(markup, "ImageFile");
  ASSERT_FALSE(file.empty()) << markup;
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::path(file).extension(), ".png");
  EXPECT_EQ(Child(markup, "ImageBits"), "");
}

TEST_F(fiDrViewXmlTest, NothingIsWrittenThroughAnIntermediaryOrForAnEmptyScene)
{
  // The view still has the default scene of AddView, so it is the intermediary link alone that
  // keeps the export from writing. The last check confirms that this scene was not even notified.
  fiDrView& through = AddView("Through");
  through.SetProperty(formItem::kPropLinkIntermed, "View");
  EXPECT_FALSE(HasChildren(Exported(through)));
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Empty", Scale()));
  EXPECT_FALSE(HasChildren(Exported(AddView("Blank", "Empty"))));
  EXPECT_FALSE(HasChildren(Exported(AddView("Missing", "No such scene"))));
  EXPECT_TRUE(scene->notified.empty());
}

TEST_F(fiDrViewXmlTest, AFailedExportIsReportedUnderTheFormLabelAndTheItemName)
{
  // Compared with the test that exports successfully to a file, ColorBits is 16 instead of 24 and
  // no Format is given; with these settings the export fails and has to leave the element without
  // children.
  TempProfile settings("[ImageConversion_DgmInXml]\r\nColorBits=16\r\n[Folders]\r\nAppData=" + work.Path().string() +
                       "\r\n");
  form->SetProperty(formItem::kPropLabel, "Report Page");
  EXPECT_FALSE(HasChildren(Exported(AddView("Sketch"))));
  ASSERT_EQ(state.errors.size(), 1u);
  // The key joins the label of the form and the name of the item with two colons, so failures of
  // different items stay apart in the map.
  EXPECT_EQ(state.errors.begin()->first, "Report Page::Sketch");
  EXPECT_FALSE(state.errors.begin()->second.empty());
}

TEST_F(fiDrViewXmlTest, LinkSymbolsWithATargetMakeTheImageMap)
{
  // The rectangles are given as left, top, right, bottom with y growing upwards, so 900 to 700
  // lies near the top of the scene. The second symbol differs in having no target, which must keep
  // it out of the list.
  AddLink(SRect(100, 900, 300, 700), "Photo 1");
  AddLink(SRect(600, 400, 700, 300), "");
  const std::string markup = Exported(AddView("View"));
  XmlCursor xml;
  xml.Parse(markup);
  ASSERT_TRUE(xml.FindPath("//LinkList"));
  xml.Enter();
  ASSERT_TRUE(xml.FindNext("Link"));
  EXPECT_FALSE(xml.FindNext("Link")) << "an empty target makes no link";
  // FindNext searches forward from the current element, and the search for a second link has run
  // past the first. ResetMain starts again at the same level, without leaving "LinkList".
  xml.ResetMain();
  xml.FindNext("Link");
  xml.Enter();
  xml.FindNext("Id");
  EXPECT_EQ(xml.Data(), "Photo 1");
  ASSERT_TRUE(xml.FindNext("Polygon"));
  xml.Enter();
  std::vector<POINT> points;
  while (xml.FindNext("Point"))
    points.push_back(POINT{std::stoi(xml.Attribute("x")), std::stoi(xml.Attribute("y"))});
  ASSERT_EQ(points.size(), 4u);
  const int width = std::stoi(Child(markup, "SizeX"));
  const int height = std::stoi(Child(markup, "SizeY"));
  // Corners 0 to 3: left top, left bottom, right bottom, right top, y counted down the image.
  EXPECT_EQ(points[0].x, points[1].x);
  EXPECT_EQ(points[2].x, points[3].x);
  EXPECT_LT(points[0].x, points[3].x);
  EXPECT_LT(points[0].y, points[1].y);
  EXPECT_EQ(points[0].y, points[3].y);
  // The first symbol lies in the upper left part of the scene, so its corners must fall within the
  // first third of the image in both directions. A y that was not turned over would land in the
  // lower part and fail here.
  for (const POINT& p : points) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, width / 3);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, height / 3);
  }
}

TEST(fiDrViewImageMap, CornersRoundHalvesAwayFromZero)
{
  // The expected y is the image height less the rounded distance from the bottom edge, not the
  // rounded distance from the top. For the corner (25, 25) both distances scale to 25 * 10 / 100 =
  // 2.5 and round to 3, which gives x = 3 and y = 10 - 3 = 7; rounding 7.5 from the top would give
  // 8. At -25 the distance rounds to -3, so y becomes 13, outside the image and not clamped.
  const struct {
    const char* name;
    SPoint corner;
    SRect covered;
    POINT expected;
  } cases[] = {
      {"exact halves up", SPoint(25, 25), SRect(0, 100, 100, 0), POINT{3, 7}},
      {"below half", SPoint(24, 24), SRect(0, 100, 100, 0), POINT{2, 8}},
      {"negative halves away from zero", SPoint(-25, -25), SRect(0, 100, 100, 0), POINT{-3, 13}},
      {"corners of the image", SPoint(100, 100), SRect(0, 100, 100, 0), POINT{10, 0}},
      {"an offset rectangle", SPoint(-75, 75), SRect(-100, 100, 0, 50), POINT{3, 5}},
  };
  for (const auto& c : cases) {
    const POINT p = fiDrView::Qry_ImageMapPoint(c.corner, c.covered, SIZE{10, 10});
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
  }
}

TEST_F(fiDrViewXmlTest, TheCasebookXmlCarriesTheSceneAndLoadingAppendsIt)
{
  fiDrView& view = AddView("View");
  XmlCursor xml;
  ASSERT_TRUE(Stored(view, xml));
  EXPECT_EQ(xml.Attribute("datatype"), "fiDrView");
  ASSERT_TRUE(xml.FindChild("drawingStream"));
  const std::string stream = xml.ChildData();
  EXPECT_EQ(stream, FormItemXml::DrawingStreamText(*scene));

  // Loading into the same workbook: the name is taken, so the scene comes under a new one.
  view.SetProperty(formItem::kPropLinkScene, "");
  const int before = workbook.GetDrawingCount();
  view.CasebookLoadXmlImplicit(xml, resources);
  ASSERT_EQ(workbook.GetDrawingCount(), before + 1);
  // The link was cleared before loading, so a name found here was set by the load itself.
  const std::string shown = view.Qry_Property(formItem::kPropLinkScene);
  EXPECT_NE(shown, "");
  EXPECT_NE(shown, "Scene 1");
  const kDrawing* loaded = workbook.Qry_DrawingByName(shown);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Qry_Property(FormItemXml::kPropSourceForm), "Form");
  EXPECT_EQ(loaded->Qry_Property(FormItemXml::kPropSourceItem), "View");
  // The marker holds the formatted bounds of the scene now shown, so loading has to renew it
  // together with the link.
  EXPECT_EQ(view.Qry_Property(fiDrView::kPropImageMarker), loaded->Qry_Bounds().Format());

  // A stream that reads as no drawing adds nothing.
  XmlCursor broken;
  broken.Parse("<View><drawingStream>AAAA</drawingStream></View>");
  broken.FindNext("View");
  view.CasebookLoadXmlImplicit(broken, resources);
  EXPECT_EQ(workbook.GetDrawingCount(), before + 1);
}

TEST_F(fiDrViewXmlTest, AWebEditorSceneWritesItsDocumentAndPicture)
{
  workbook.Exec_AppendDrawing(std::make_unique<WebScene>());
  fiDrView& view = AddView("View", "Web");
  XmlCursor xml;
  ASSERT_TRUE(Stored(view, xml));
  // Inside the view the searches run forward, so they also check that the document comes before
  // the picture and that nothing follows the picture.
  xml.Enter();
  ASSERT_TRUE(xml.FindNext("diagramSvg"));
  ASSERT_TRUE(xml.FindChild("svg")) << "the document as a sub-document";
  EXPECT_EQ(xml.ChildAttribute("width"), "10");
  ASSERT_TRUE(xml.FindNext("drawingStream"));
  EXPECT_EQ(xml.Data(), "iVBORw0KGgo=");
  EXPECT_FALSE(xml.FindNext());
}

TEST_F(fiDrViewXmlTest, WithTheWebEditorEveryDiagramSvgMakesAWebScene)
{
  TempProfile settings("[WorkbookManager]\r\nUseZarnikDgmEditor=1\r\n");
  form->SetProperty(77, "Scenes");
  form->SetProperty(78, "4");
  fiDrView& view = AddView("View", "");
  XmlCursor xml;
  xml.Parse(
      "<View datatype=\"fiDrView\"><imageGuid>G-1</imageGuid><diagramSvg><svg width=\"5\"/></diagramSvg>"
      "<drawingStream>PICTURE</drawingStream></View>");
  xml.FindNext("View");
  const int before = workbook.GetDrawingCount();
  view.CasebookLoadXmlImplicit(xml, resources);
  ASSERT_EQ(workbook.GetDrawingCount(), before + 1);
  // The cast gives null both when no scene has the image GUID as its name and when the scene found
  // is of another class, so one check covers the two.
  auto* made = dynamic_cast<kSvgDrawing*>(workbook.Qry_DrawingByName("G-1"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->svg, "<svg width=\"5\"/>");
  EXPECT_EQ(made->stream, "PICTURE");
  // The test sets 77 and 78 on the form and finds them copied to the scene; 82 is not set here, so
  // its value comes from the loading.
  EXPECT_EQ(made->Qry_Property(82), "3");
  EXPECT_EQ(made->Qry_Property(77), "Scenes");
  EXPECT_EQ(made->Qry_Property(78), "4");
  EXPECT_EQ(view.Qry_Property(formItem::kPropLinkScene), "G-1");
  EXPECT_EQ(view.Qry_Property(fiDrView::kPropImageMarker), made->Qry_Bounds().Format());
  EXPECT_FALSE(made->Qry_Bounds().IsEmpty());

  // Without an image GUID the scene gets a new one; without "diagramSvg" nothing is made.
  XmlCursor unnamed;
  unnamed.Parse("<View><diagramSvg><svg/></diagramSvg></View>");
  unnamed.FindNext("View");
  view.CasebookLoadXmlImplicit(unnamed, resources);
  ASSERT_EQ(workbook.GetDrawingCount(), before + 2);
  // A GUID as text without braces has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(view.Qry_Property(formItem::kPropLinkScene).size(), 36u);
  XmlCursor plain;
  plain.Parse("<View><drawingStream>PICTURE</drawingStream></View>");
  plain.FindNext("View");
  view.CasebookLoadXmlImplicit(plain, resources);
  EXPECT_EQ(workbook.GetDrawingCount(), before + 2);
}

TEST_F(fiDrViewXmlTest, TheFormOnlyScopeWritesNoElementAndAViewportWithoutSceneNoChild)
{
  fiDrView& view = AddView("View");
  XmlCursor xml;
  EXPECT_FALSE(Stored(view, xml, "formOnly"));
  view.SetProperty(formItem::kPropLinkScene, "No such scene");
  // A scene that cannot be found still leaves the item's own element in place, unlike the scope
  // above, which suppresses the element itself.
  ASSERT_TRUE(Stored(view, xml));
  EXPECT_FALSE(xml.FindChild());
}

TEST_F(fiDrViewXmlTest, TheSchemaDescribesTheViewportByItsKind)
{
  const fiDrView& view = AddView("Scene View");
  EXPECT_EQ(FormXsd::ItemKind(view), "fiDrView");
  XmlCursor xml;
  xml.Parse("<r/>");
  xml.FindNext("r");
  xml.Enter();
  FormXsd::WriteXsdElement(xml, view, *layer);
  xml.Reset();
  ASSERT_TRUE(xml.FindPath("/r/xs:element"));
  // The space of "Scene View" is dropped, since an XML name cannot contain one.
  EXPECT_EQ(xml.Attribute("name"), "SceneView");
  EXPECT_EQ(xml.Attribute("type"), "fiDrView");
}

}  // namespace drview_xml_test
