// The navigator's drawings over real workbooks, with recording stand-ins for the navigation item and
// the line shape of a later subsystem.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/NavigatorShapes.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/FormItemStandIns.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/tests/TestDibs.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace navigator_drawing_test {
namespace {

constexpr std::int32_t kRow = 18;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropName = 17;
constexpr WORD kPropIconLabel = 30;
constexpr WORD kPropLinkScene = 54;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropLinkItem = 84;
constexpr WORD kPropZerurizName = 1003;
constexpr WORD kPropFormOccursMax = 1013;
constexpr WORD kPropParentForm = 1024;

using Parts = std::vector<std::unique_ptr<kShape>>;

// A navigation item keeping its parts; its bounds are theirs.
class RecordedNavItem : public kShape {
public:
  explicit RecordedNavItem(Parts parts) : parts(std::move(parts)) {}
  SRect Qry_Bounds() const override
  {
    // Logical y grows upwards, so the union takes the largest top and the smallest bottom.
    // Starting from the first part requires an item to have at least one.
    SRect all = parts.front()->Qry_Bounds();
    for (const auto& part : parts) {
      const SRect b = part->Qry_Bounds();
      all = SRect(std::min(all.left, b.left), std::max(all.top, b.top), std::max(all.right, b.right),
                  std::min(all.bottom, b.bottom));
    }
    return all;
  }
  Parts parts;
};

// A line shape keeping its points.
class RecordedLine : public kShape {
public:
  explicit RecordedLine(std::vector<SPoint> points) : points(std::move(points)) {}
  SRect Qry_Bounds() const override
  {
    // Starts as an empty rectangle on the first point and grows from there, so a line needs at
    // least one point.
    SRect all(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const SPoint& p : points)
      all = SRect(std::min(all.left, p.x), std::max(all.top, p.y), std::max(all.right, p.x), std::min(all.bottom, p.y));
    return all;
  }
  // Moves the recorded points as well, so that a line shifted after it was made is compared at its
  // final place.
  void Exec_Offset(const SPoint& delta) override
  {
    for (SPoint& p : points)
      p = SPoint(p.x + delta.x, p.y + delta.y);
  }
  std::vector<SPoint> points;
};

// The rectangle of a tree entry's label box (its bounds also take in its outline and text).
SRect Frame(const RecordedNavItem& item)
{
  // The label box is the last part of a tree entry, after the connecting lines. The cast to a
  // reference throws if the last part is of another class, so this must not be used on drawing
  // icons or attachments.
  return dynamic_cast<const kCfWrap&>(*item.parts.back()).Qry_Figure()->Qry_BoundingRect();
}

// The scene type decides where a drawing shows up: these tests use "1" for forms, "3" and "5" for
// diagrams and "10" for the page of an attachment.
std::unique_ptr<kDrawing> Drawing(const std::string& name, const std::string& sceneType)
{
  auto drawing = std::make_unique<kDrawing>(name, kDgmScale());
  drawing->SetProperty(kPropSceneType, sceneType);
  drawing->SetProperty(kPropZerurizName, name);
  drawing->Exec_AddLayer("Form Entry");
  return drawing;
}

// A shape of the class registered under the name (the diagram viewport and the link symbol are the
// stand-ins PresentationDataTest.cpp registers), on the drawing's "Form Entry" layer.
kShape& AddItem(kDrawing& form, const std::string& className, const std::map<WORD, std::string>& properties)
{
  std::unique_ptr<kShape> item(dynamic_cast<kShape*>(CRuntimeClass::CreateObject(className)));
  for (const auto& [number, text] : properties)
    item->SetProperty(number, text);
  // Taken before the pointer is moved away. Only the ownership passes to the layer, so the
  // reference can still be used by the caller.
  kShape& added = *item;
  form.Exec_AddShapeToLayer("Form Entry", std::move(item));
  return added;
}

// Installs makers that produce the recording shapes, so that a test can read back the parts and
// points that the navigator put together. The previous makers are restored at the end, even when a
// test has replaced them in between.
class NavigatorDrawingTest : public ::testing::Test {
protected:
  NavigatorDrawingTest()
  {
    m_previousItem =
        InstallNavItemMaker([](Parts parts) { return std::make_unique<RecordedNavItem>(std::move(parts)); });
    m_previousLine = InstallNavigatorLineMaker(
        [](const std::vector<SPoint>& points) { return std::make_unique<RecordedLine>(points); });
  }
  ~NavigatorDrawingTest() override
  {
    InstallNavigatorLineMaker(m_previousLine);
    InstallNavItemMaker(m_previousItem);
  }

  std::unique_ptr<CCasebookDoc> Document(const std::string& docType)
  {
    // The type is "1" for a zeruriz master, "6" for a template and "7" for a casebook.
    auto document = std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>());
    document->SetDocProperty(CCasebookDoc::kPropDocType, docType);
    return document;
  }
  static kWrkBk& Workbook(CCasebookDoc& document) { return dynamic_cast<kWrkBk&>(*document.GetWrkBk()); }

  // The navigation items of the drawing's icon layer.
  std::vector<RecordedNavItem*> Items(int kind, CCasebookDoc& document)
  {
    // The drawing owns the shapes whose pointers are returned, so it is kept in the fixture. A
    // second call replaces it and leaves the earlier pointers dangling.
    m_drawing = document.BuildNavigatorDrawing(kind, nullptr, kRow);
    std::vector<RecordedNavItem*> items;
    std::vector<kShape*> shapes;
    m_drawing->Qry_Layer("IconLayer1")->Qry_Shapes().Qry_AllShapes(shapes);
    for (kShape* shape : shapes)
      items.push_back(dynamic_cast<RecordedNavItem*>(shape));
    return items;
  }

  static std::vector<std::string> Labels(const std::vector<RecordedNavItem*>& items)
  {
    std::vector<std::string> labels;
    // Property 2607 holds the text that an entry shows, which is not always the name of what it
    // stands for.
    for (const RecordedNavItem* item : items)
      labels.push_back(item->Qry_Property(2607));
    return labels;
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  std::unique_ptr<kDrawing> m_drawing;

private:
  NavItemMaker m_previousItem;
  NavigatorLineMaker m_previousLine;
};

TEST_F(NavigatorDrawingTest, TheDrawingHasOneIconLayerWithTheFlagsOfItsKind)
{
  const std::unique_ptr<CCasebookDoc> document = Document("7");
  // Kind 1 is the tree of forms, 9 the drawings and 10 the attachments. The mask 14 covers the
  // bits 2, 4 and 8: the two picture lists have all three set, the others only 2.
  for (const auto& [kind, flags] : {std::pair(1, 2u), std::pair(9, 14u), std::pair(10, 14u), std::pair(5, 2u)}) {
    const std::unique_ptr<kDrawing> drawing = document->BuildNavigatorDrawing(kind, nullptr, kRow);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->GetName(), "*Icons*");
    std::vector<std::string> layers;
    drawing->Qry_LayerNames(layers);
    EXPECT_EQ(layers, std::vector<std::string>{"IconLayer1"}) << kind;
    kLayer* layer = drawing->Qry_Layer("IconLayer1");
    ASSERT_NE(dynamic_cast<kIconLayerEx*>(layer), nullptr);
    EXPECT_EQ(layer->Qry_Flag(kLayer::kFlagSet, 14), flags) << kind;
    std::vector<kShape*> shapes;
    layer->Qry_Shapes().Qry_AllShapes(shapes);
    EXPECT_TRUE(shapes.empty()) << "a casebook without forms, drawings or attachments, kind " << kind;
  }
}

TEST_F(NavigatorDrawingTest, ChildFormsNestUnderTheirParentWithMarkersAndLines)
{
  const std::unique_ptr<CCasebookDoc> document = Document("7");
  kWrkBk& workbook = Workbook(*document);
  // A, B and C form one family and D stands alone. E names a parent that does not exist and has to
  // end up at the top level rather than vanish.
  for (const auto& [name, parent] :
       {std::pair("A", ""), std::pair("B", "A"), std::pair("C", "A"), std::pair("D", ""), std::pair("E", "Nobody")})
    workbook.Exec_AppendDrawing(Drawing(name, "1"))->SetProperty(kPropParentForm, parent);
  // A narrative becomes a child entry of the form it lies on, which takes the tree to a third
  // level, between B and C.
  AddItem(*workbook.Qry_DrawingByName("B"), "fiRichText", {{kPropName, "Notes"}});

  const std::vector<RecordedNavItem*> items = Items(1, *document);
  ASSERT_EQ(Labels(items), (std::vector<std::string>{"A", "B", "Notes", "C", "D", "E"}));
  // With h = 18 the step e is 7; a top-level label box starts at x 6, one level in at 9 + 3 + 7.
  const auto box = [](const RecordedNavItem* item) { return Frame(*item); };
  const auto line = [](const RecordedNavItem* item, std::size_t i) {
    return dynamic_cast<RecordedLine&>(*item->parts.at(i)).points;
  };
  using P = std::vector<SPoint>;
  // A top-level entry has no connecting line, only its box.
  EXPECT_EQ(items[0]->parts.size(), 1u);
  EXPECT_EQ(box(items[0]), SRect(6, -2, 20, -20));
  // Each box starts one unit above the bottom of the one before. A ends at -20, so B starts at -19
  // and ends at -37, and the entry after it starts at -36, which is 17 below B's start.
  const std::int32_t yB = -19;
  EXPECT_EQ(box(items[1]), SRect(19, yB, 33, yB - 18));
  // The line starts at the box's side at x 16, runs left to the trunk at x 9 halfway down the row,
  // goes up to the row's top and then down to its bottom. Reaching the bottom, -37, joins it to
  // the next sibling's line.
  EXPECT_EQ(line(items[1], 0), (P{{16, yB - 9}, {9, yB - 9}, {9, yB}, {9, yB - 18}})) << "B: more follow";
  // The narrative under B: B's level carries on, then its own last elbow at 9 + 10 + 3.
  const std::int32_t yNotes = yB - 17;
  // This first line belongs to the level above. It runs through the whole row because C still
  // follows B, and without it the trunk would have a gap beside the narrative.
  EXPECT_EQ(line(items[2], 0), (P{{9, yNotes}, {9, yNotes - 18}}));
  // One level further in, all x values are 13 larger: the trunk moves from 9 to 22 and the box
  // from 19 to 32. The line ends at half height, since no other child of B follows.
  EXPECT_EQ(line(items[2], 1), (P{{29, yNotes - 9}, {22, yNotes - 9}, {22, yNotes}, {22, yNotes - 9}}));
  EXPECT_EQ(box(items[2]), SRect(32, yNotes, 46, yNotes - 18));
  const std::int32_t yC = yNotes - 17;
  // The trunk stops in the middle of the row, 9 below its top, because nothing follows at this
  // level.
  EXPECT_EQ(line(items[3], 0), (P{{16, yC - 9}, {9, yC - 9}, {9, yC}, {9, yC - 9}})) << "C: the last child";
  EXPECT_EQ(box(items[4]).left, 6) << "D";
  EXPECT_EQ(box(items[5]).left, 6) << "E: a parent that no form before it names";
  EXPECT_EQ(items[5]->parts.size(), 1u);
  // Holds across all levels: an entry's depth moves its box sideways but does not change the
  // vertical step.
  for (std::size_t i = 1; i < items.size(); ++i)
    EXPECT_EQ(box(items[i]).top, box(items[i - 1]).bottom + 1) << i;

  const kDrawing& formB = *workbook.Qry_DrawingByName("B");
  // Property 2601 tells the kind of entry, 2 for a form and 32 for a narrative, and 2602 and 2603
  // give the form's id and name. A narrative also records its form, by id in 2604 and by name in
  // 2605.
  EXPECT_EQ(items[1]->Qry_PropertyInt(2601), 2);
  EXPECT_EQ(items[1]->Qry_PropertyInt(2602), static_cast<int>(formB.Qry_Id()));
  EXPECT_EQ(items[1]->Qry_Property(2603), "B");
  // Property 81 is the position of the main part, counted from 1. B has one line before its box,
  // so the box is number 2.
  EXPECT_EQ(items[1]->Qry_PropertyInt(81), 2) << "the box, after the line";
  EXPECT_EQ(items[2]->Qry_PropertyInt(2601), 32);
  EXPECT_EQ(items[2]->Qry_Property(2603), "Notes");
  EXPECT_EQ(items[2]->Qry_PropertyInt(2604), static_cast<int>(formB.Qry_Id()));
  EXPECT_EQ(items[2]->Qry_Property(2605), "B");
}

TEST_F(NavigatorDrawingTest, DiagramsAppearUnderTheirFormOrAtTheEndButNotUnderInactiveForms)
{
  // The setting decides the kind recorded for diagrams, so it has to be in force before the tree
  // is built.
  const TempProfile profile("[WorkbookManager]\nUseZarnikDgmEditor=1\n");
  const std::unique_ptr<CCasebookDoc> document = Document("7");
  kWrkBk& workbook = Workbook(*document);
  kDrawing& form = *workbook.Exec_AppendDrawing(Drawing("Incident", "1"));
  form.SetProperty(kPropLabel, "Incident report");
  AddItem(form, "fiRichText", {{kPropName, "Story"}, {kPropLabel, "Story of events"}});
  // A narrative linked to another item gets no entry of its own, but it still counts as a child
  // when the lines are worked out.
  AddItem(form, "fiRichText", {{kPropName, "Copied"}, {kPropLinkItem, "Elsewhere!Story"}});
  // No drawing has this name, so the viewport gives neither an entry nor a place in the count of
  // children.
  AddItem(form, "fiDrView", {{kPropLinkScene, "Nowhere"}});
  AddItem(form, "fiDrView", {{kPropLinkScene, "Site"}});
  kDrawing& inactive = *workbook.Exec_AppendDrawing(Drawing("Old", "1"));
  // The flag makes the form inactive. The form disappears from the tree, and so does the diagram
  // it shows: "Hidden" must not turn up at the end among the diagrams that no form uses.
  inactive.SetFlag(1, 0x4000000, true);
  AddItem(inactive, "fiDrView", {{kPropLinkScene, "Hidden"}});
  workbook.Exec_AppendDrawing(Drawing("Site", "3"))->SetProperty(kPropLabel, "Site plan");
  workbook.Exec_AppendDrawing(Drawing("Hidden", "3"));
  // No viewport shows this drawing, so it is listed last and at the top level. Its icon label
  // serves as the text.
  workbook.Exec_AppendDrawing(Drawing("Extra", "3"))->SetProperty(kPropIconLabel, "Extra sketch");

  const std::vector<RecordedNavItem*> items = Items(1, *document);
  ASSERT_EQ(Labels(items),
            (std::vector<std::string>{"Incident report", "Story of events", "Site plan", "Extra sketch"}));
  // Three children: the narrative 1 of 3, the linked narrative uses up 2, the viewport is the last.
  EXPECT_EQ(dynamic_cast<RecordedLine&>(*items[1]->parts.front()).points.back(), SPoint(9, Frame(*items[1]).bottom));
  // As the last child, "Site plan" has its trunk end at half height, 18 / 2 = 9 below the top of
  // the box.
  EXPECT_EQ(dynamic_cast<RecordedLine&>(*items[2]->parts.front()).points.back().y, Frame(*items[2]).top - kRow / 2);
  EXPECT_EQ(items[2]->Qry_PropertyInt(2601), 16) << "the web diagram editor";
  EXPECT_EQ(items[2]->Qry_Property(2603), "Site");
  EXPECT_EQ(items[2]->Qry_Property(2605), "Incident");
  EXPECT_EQ(items[2]->Qry_PropertyInt(2606), 0) << "no repeating row";
  // A diagram listed on its own gets a menu, while the same kind of entry under a form has 0 here.
  EXPECT_EQ(items[3]->Qry_PropertyInt(2606), 2609);
  EXPECT_EQ(items[3]->Qry_PropertyInt(2601), 16);
  EXPECT_EQ(Frame(*items[3]).left, 6);
}

TEST_F(NavigatorDrawingTest, FormMenusFollowTheDocumentAndTheForm)
{
  struct MenuCase {
    const char* name;
    const char* docType;
    bool viewOnly;
    const char* occursMax;
    bool flagged;
    int menu;
  };
  // The cases pin down an order of precedence. A master's form gets 2587 whatever else is set. In
  // an editable casebook a form that may occur other than exactly once gets 113, where a maximum
  // of "0" counts as repeatable. Failing that, a flagged form gets 2610 and an unflagged one 0.
  const MenuCase cases[] = {
      {"a zeruriz master's form", "1", false, "1", true, 2587},
      {"a repeatable casebook form", "7", false, "0", false, 113},
      {"a form that repeats up to 3", "7", false, "3", false, 113},
      {"a single form", "7", false, "1", false, 0},
      {"a single flagged form", "7", false, "1", true, 2610},
      {"a repeatable form opened view-only", "7", true, "0", true, 2610},
      {"a form of a template", "6", false, "0", false, 0},
  };
  for (const MenuCase& c : cases) {
    // Each case starts from a fresh document, so the list holds exactly one form and no setting
    // carries over.
    const std::unique_ptr<CCasebookDoc> document = Document(c.docType);
    document->SetReadOnly(c.viewOnly);
    kDrawing& form = *Workbook(*document).Exec_AppendDrawing(Drawing("F", "1"));
    form.SetProperty(kPropFormOccursMax, c.occursMax);
    form.SetFlag(kDrawing::kFlagSet, 32, c.flagged);
    const std::vector<RecordedNavItem*> items = Items(1, *document);
    ASSERT_EQ(items.size(), 1u) << c.name;
    EXPECT_EQ(items[0]->Qry_PropertyInt(2606), c.menu) << c.name;
  }
}

TEST_F(NavigatorDrawingTest, DrawingIconsStackWithTheirCaptionsBelow)
{
  const std::unique_ptr<CCasebookDoc> document = Document("7");
  kWrkBk& workbook = Workbook(*document);
  for (const char* name : {"Scene", "Room"})
    workbook.Exec_AppendDrawing(Drawing(name, "3"))
        ->SetIcon(std::make_unique<kBM>(SRect(10, 40, 66, 8), SolidDib(56, 32)));

  const std::vector<RecordedNavItem*> items = Items(9, *document);
  ASSERT_EQ(items.size(), 2u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RecordedNavItem& item = *items[i];
    const kDrawing& drawing = *workbook.Qry_DrawingAt(static_cast<int>(i));
    // Kind 4 marks a drawing's icon, and 2602 and 2603 again give the id and name.
    EXPECT_EQ(item.Qry_PropertyInt(2601), 4);
    EXPECT_EQ(item.Qry_PropertyInt(2602), static_cast<int>(drawing.Qry_Id()));
    EXPECT_EQ(item.Qry_Property(2603), drawing.GetName());
    EXPECT_EQ(item.Qry_Property(2607), drawing.GetName());
    EXPECT_EQ(item.Qry_PropertyInt(81), 1) << "the picture";
    const SRect picture = item.parts[0]->Qry_Bounds();
    const SRect icon = drawing.Qry_Icon()->Qry_Bounds();
    // Only the size of the icon, 56 by 32, has to survive. Its own place at x 10 and y 40 is
    // dropped, as the items are lined up at x 3 and stacked from y -2 downwards.
    EXPECT_EQ(picture.right - picture.left, icon.right - icon.left);
    EXPECT_EQ(item.parts[1]->Qry_Bounds().top, picture.bottom - 3) << "the caption below the picture";
    EXPECT_EQ(item.Qry_Bounds().left, 3);
  }
  EXPECT_EQ(items[0]->Qry_Bounds().top, -2);
  // The gap between two items is a third of the row height, 18 / 3 = 6 units.
  EXPECT_EQ(items[1]->Qry_Bounds().top, items[0]->Qry_Bounds().bottom - kRow / 3);
}

// An attachment of the type whose one page shows a preview that is up to date.
std::unique_ptr<kWrkBk> Attachment(int type, const std::string& guid, const std::string& file, const std::string& page)
{
  auto attachment = std::make_unique<kWrkBk>();
  attachment->SetProperty(kPropSceneType, std::to_string(type));
  attachment->SetProperty(kPropGuid, guid);
  attachment->SetProperty(kPropFile, file);
  kDrawing* drawing = attachment->Exec_AppendDrawing(Drawing(page, "10"));
  drawing->SetIcon(std::make_unique<kBM>(SRect(0, 32, 56, 0), SolidDib(56, 32)));
  // The preview counts as up to date when property 83 equals the page's command counter. It is set
  // last so that it holds the counter as the finished page has it.
  drawing->SetPropertyInt(83, drawing->Qry_CommandCounter());
  return attachment;
}

TEST_F(NavigatorDrawingTest, AttachmentsListImagesThenFilesAndMarkTheLinkedOnes)
{
  // Installed before the document is made, so that the document's attachments are kept in a real
  // collection.
  const AttachmentsMaker previousParts = InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
  // A link symbol on a diagram of people or vehicles links the attachment its text names.
  LayerShapeServices shapes = GetLayerShapeServices();
  // Only this one service is replaced and the others stay as they were. The symbol's name becomes
  // the GUID of the linked attachment, and the path records which drawing, layer and shape the
  // link comes from.
  shapes.evidLink = [](const kShape& symbol, int drawing, DWORD layer) {
    return std::make_unique<kEvidLink>(symbol.Qry_Property(kPropName), kShapePath(drawing, layer, symbol.Qry_Id(), 0));
  };
  const LayerShapeServices previousShapes = SetLayerShapeServices(shapes);

  const std::unique_ptr<CCasebookDoc> document = Document("7");
  kDrawing& vehicle = *Workbook(*document).Exec_AppendDrawing(Drawing("Vehicle", "5"));
  AddItem(vehicle, "kLinkSymb", {{kPropName, "GUID-B"}});
  IAttachColl& attachments = *document->GetAttachColl();
  // The file is inserted ahead of the images on purpose. The list must still show both images
  // first, in the order they were inserted.
  attachments.InsertTail(Attachment(11, "GUID-F", "/cases/report.pdf", "Report"));
  attachments.InsertTail(Attachment(10, "GUID-A", "/cases/front.jpg", "Front"));
  attachments.InsertTail(Attachment(10, "GUID-B", "/cases/rear.jpg", "Rear"));

  const std::vector<RecordedNavItem*> items = Items(10, *document);
  // The services are restored before the checks, because a failing ASSERT would leave the test
  // early and skip the restoring. The items stay valid, as the fixture holds their drawing.
  SetLayerShapeServices(previousShapes);
  InstallAttachmentsMaker(previousParts);
  ASSERT_EQ(Labels(items), (std::vector<std::string>{"Front", "Rear", "Report"}));
  const std::pair<const char*, const char*> expected[] = {
      {"GUID-A", "/cases/front.jpg"}, {"GUID-B", "/cases/rear.jpg"}, {"GUID-F", "/cases/report.pdf"}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RecordedNavItem& item = *items[i];
    EXPECT_EQ(item.Qry_PropertyInt(2601), 64);
    // Both properties hold the GUID here, where forms and drawings have an id and a name.
    EXPECT_EQ(item.Qry_Property(2602), expected[i].first);
    EXPECT_EQ(item.Qry_Property(2603), expected[i].first);
    EXPECT_EQ(item.Qry_Property(8), expected[i].second);
    // Type 10, an image, is marked "CAMERA", and type 11, any other file, "ARROW".
    EXPECT_EQ(item.Qry_Property(25), i < 2 ? "CAMERA" : "ARROW");
    // Only GUID-B is named by the link symbol on the vehicle diagram, so the second entry alone is
    // marked as linked.
    EXPECT_EQ(item.Qry_PropertyInt(87), i == 1 ? 1 : 0) << "only the rear view is linked";
    EXPECT_EQ(item.Qry_PropertyInt(81), 1) << "the frame";
    std::vector<int> roles;
    for (const auto& part : item.parts)
      roles.push_back(part->Qry_PropertyInt(94));
    // The order of the parts matters as well as their roles, because property 81 refers to the
    // frame by its position.
    EXPECT_EQ(roles, (std::vector<int>{1, 4, 32, 8})) << "frame, picture, caption, exhibit label";
    EXPECT_EQ(item.Qry_Bounds().left, 3);
    EXPECT_EQ(item.parts[0]->Qry_Bounds().top, item.Qry_Bounds().top);
  }
  EXPECT_EQ(items[0]->Qry_Bounds().top, -2);
  EXPECT_EQ(items[1]->Qry_Bounds().top, items[0]->Qry_Bounds().bottom - kRow / 3);
}

TEST_F(NavigatorDrawingTest, WithoutTheNavigationItemClassTheListsStayEmpty)
{
  // Empty makers stand for a program without these classes. The drawing and its icon layer are
  // still built, as Items reads the layer without checking for null, and only the entries are left
  // out.
  InstallNavItemMaker({});
  InstallNavigatorLineMaker({});
  const std::unique_ptr<CCasebookDoc> document = Document("7");
  Workbook(*document).Exec_AppendDrawing(Drawing("A", "1"));
  EXPECT_TRUE(Items(1, *document).empty());
}

}  // namespace
}  // namespace navigator_drawing_test
