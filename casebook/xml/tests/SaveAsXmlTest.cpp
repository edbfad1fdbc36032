// The Save-as-XML export of real casebooks, workbooks, form pages and attachments: stand-ins for the
// form items, viewports and images of later subsystems, an item writer that puts each item's value
// at its XML path, and an image rendering of fixed pixel sizes.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/FormItemStandIns.h"
#include "casebook/tests/ZerurizStandIn.h"
#include "casebook/xml/SaveAsXmlOptions.h"
#include "casebook/zeruriz/kTempFormItems.h"
#include "core/base/kResult.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"
#include "geometry/figures/input/kParentResources.h"
#include "imaging/CISImageEx.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace save_as_xml_test {

// Form items with bounds, so that rows can claim them; their value is property kValue, else their
// text.
class fiText : public formItem {
  // Gives the class a runtime class with creation by name, which IMPLEMENT_DYNCREATE below
  // completes.
  DECLARE_DYNCREATE(fiText)

public:
  SRect Qry_Bounds() const override { return bounds; }
  // The bounds are a field of this class, so they are copied by hand after the shape's own data. A
  // clone without them would have an empty rectangle and no row could claim it.
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<fiText>();
    copy->Exec_CopyFrom(*this);
    copy->bounds = bounds;
    return copy;
  }
  SRect bounds;
};

// A button; of action 6 it adds rows.
class fiBtn : public fiText {
  DECLARE_DYNCREATE(fiBtn)
};

// The viewport item. Its type is what separates diagrams from other form items: they are exported
// in a later pass and have a switch of their own.
class fiDrView : public fiText {
  DECLARE_DYNCREATE(fiDrView)
};

// An image that renders at property kWidth x kHeight pixels, not at all without them.
class kImage : public kShape {
  DECLARE_DYNCREATE(kImage)
};

// The base named here must be the real one, since kind checks at run time follow this chain.
IMPLEMENT_DYNCREATE(fiText, formItem)
IMPLEMENT_DYNCREATE(fiBtn, fiText)
IMPLEMENT_DYNCREATE(fiDrView, fiText)
IMPLEMENT_DYNCREATE(kImage, kShape)

namespace {

constexpr WORD kPropName = 17;
constexpr WORD kPropGuid = 60;
// Shares number 82 with the scene type below: on an attachment's workbook it tells images (10)
// from other files (11), on a page it tells the kind of page.
constexpr WORD kPropAttachType = 82;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropGroupNumber = 78;
// Where an item's value goes in the XML, such as "/CaseReport/Vehicle/Make". An item with an empty
// path is not written.
constexpr WORD kPropXmlPath = 1101;
constexpr WORD kPropFormula = 1103;
constexpr WORD kPropBtnAction = 1301;
constexpr WORD kPropImageFile = 8;
// Properties from 20001 on are used by these tests alone, for an item's value, an image's size and
// a forced error.
constexpr WORD kValue = 20001;
constexpr WORD kWidth = 20002;
constexpr WORD kHeight = 20003;
// A stand-in item with this property records its text as its error.
constexpr WORD kError = 20004;
// A bit of flag word 1. On an item it keeps that item out of the XML, on a page all the page's
// items.
constexpr DWORD kSuppressXmlOut = 0x10000000;
constexpr int kSceneImagePage = 10;
// The GUIDs share their first eight digits, so ImageAttachment gives all photos the file name
// "camera/11111111.jpg".
const std::string kPhotoGuid = "11111111-2222-4333-8444-555555555501";
const std::string kSmallPhotoGuid = "11111111-2222-4333-8444-555555555502";
const std::string kBrokenPhotoGuid = "11111111-2222-4333-8444-555555555503";
const std::string kFileGuid = "11111111-2222-4333-8444-555555555504";

// Items added by AddItem carry kValue; extra items made during the export do not, and for them the
// text set from their formula counts.
std::string ValueOf(const kShape& item)
{
  const std::string value = item.Qry_Property(kValue);
  return value.empty() ? item.GetName() : value;
}

// The element path below the root: found or added, the last element added.
void WriteAtPath(XmlCursor& xml, const std::string& path, const std::string& value)
{
  // Splits the path at its slashes, starting behind the first: "/CaseReport/Vehicle/Make" gives
  // CaseReport, Vehicle, Make. The path must not be empty, as there would be no last segment to
  // add; the caller checks this.
  std::vector<std::string> segments;
  for (std::size_t start = 1, slash = 0; start <= path.size(); start = slash + 1) {
    slash = path.find('/', start);
    if (slash == std::string::npos)
      slash = path.size();
    segments.push_back(path.substr(start, slash - start));
  }
  // The cursor may stand anywhere on entry, so it is taken back to the root and into it.
  xml.Reset();
  xml.FindNext();
  xml.Enter();
  // Begins at 1, the root being entered already, and stops before the last segment. For the path
  // above this leaves just Vehicle to be found or added.
  for (std::size_t i = 1; i + 1 < segments.size(); ++i) {
    if (!xml.FindNext(segments[i])) {
      // A failed search leaves no element to go on from, so the position is reset before the
      // missing one is added.
      xml.ResetMain();
      xml.AddElement(segments[i]);
    }
    xml.Enter();
    // Searches run forward from the current element, so a new level has to start before its first.
    xml.ResetMain();
  }
  xml.ResetMain();
  // Added without looking for one of that name: two items with the same path give two elements.
  xml.AddElement(segments.back(), value);
}

// Returns a reference to the item after the page has taken it over, so that a test can set flags
// or an error on it. It holds as long as the page keeps the item. The page needs a "Form Entry"
// layer.
template <class Item>
Item& AddItem(kDrawing& page, const std::string& path, const std::string& value, const SRect& bounds = SRect())
{
  auto item = std::make_unique<Item>();
  item->bounds = bounds;
  item->SetProperty(kPropXmlPath, path);
  item->SetProperty(kValue, value);
  Item& added = *item;
  page.Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
  return added;
}

// The group number reaches the item writer through its state, where the tests record it, so pages
// with different numbers can be told apart.
std::unique_ptr<kDrawing> Page(const std::string& name, int groupNumber = 1)
{
  auto page = std::make_unique<kDrawing>(name, kDgmScale());
  page->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
  page->SetPropertyInt(kPropGroupNumber, groupNumber);
  page->Exec_AddLayer("Form Entry");
  return page;
}

// The names of the element's children in order, and "name=text" of those without children.
std::vector<std::string> Children(XmlCursor& xml)
{
  // Looks at the current element's children and leaves the cursor behind the last of them. Callers
  // use ResetChild before they search for a child again.
  std::vector<std::string> children;
  xml.ResetChild();
  while (xml.FindChild())
    children.push_back(xml.ChildName());
  return children;
}

// Replaces the services that write items, evaluate formulas and render images. The replacements
// record their calls in the fixture's vectors, so a test can check the XML as well as the order
// and arguments of the calls that led to it.
class SaveAsXmlTest : public ::testing::Test {
protected:
  SaveAsXmlTest()
  {
    // %1 takes the zeruriz's property 2, "Traffic" below. Property 5 is the root element's name,
    // without which no export is possible.
    m_strings.Set(6799, "The %1 zeruriz does not currently support the Save as XML output option.");
    m_zeruriz.Zeruriz().SetDocProperty(5, "CaseReport");
    m_zeruriz.Zeruriz().SetDocProperty(2, "Traffic");

    InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });

    // Starts from the services found before the fixture, so those not replaced here keep working.
    FormRowServices services = m_previousRows;
    // Called once for an item to be written. It records the call first, so even an item that fails
    // or has no path appears in `written`.
    services.storeXmlByPath = [this](kShape& item, XmlCursor& xml, ICasebookDocument*, kDrawing& page,
                                     const std::string& root, XmlPathWriteState& state) {
      EXPECT_EQ(root, "CaseReport");
      // Gives entries such as "First:/CaseReport/Vehicle/Make=Ford#3": page, path, value and group
      // number.
      written.push_back(page.GetName() + ":" + item.Qry_Property(kPropXmlPath) + "=" + ValueOf(item) + "#" +
                        std::to_string(state.groupNumber));
      selections.push_back(state.contentSelection);
      // An item with a forced error reports it under its name and writes no element; the export
      // continues with the next one.
      if (!item.Qry_Property(kError).empty())
        state.errors[item.Qry_Property(kPropName)] = item.Qry_Property(kError);
      else if (!item.Qry_Property(kPropXmlPath).empty())
        WriteAtPath(xml, item.Qry_Property(kPropXmlPath), ValueOf(item));
    };
    services.formItemValueText = [](kShape& item) { return std::optional(ValueOf(item)); };
    // The result names the page the formula was evaluated on. This is how a test can tell an
    // original page from its copy.
    services.formulaValue = [](kShape& item, kParentResources& resources) -> std::optional<std::string> {
      auto* page = dynamic_cast<kDrawing*>(resources.drawing);
      return "value of " + item.Qry_Property(kPropFormula) + " on " + (page ? page->GetName() : "");
    };
    SetFormRowServices(services);

    ImageShapeServices images = m_previousImages;
    images.annotatedImage = [this](kShape& image, ICasebookDocument* document, kDrawing*, int maxWidth,
                                   int maxHeight) -> std::unique_ptr<CISImageEx> {
      // Recorded ahead of the rendering, so an image that fails to render counts as well.
      limits.push_back({maxWidth, maxHeight});
      renderedFor.push_back(document);
      int width = image.Qry_PropertyInt(kWidth);
      int height = image.Qry_PropertyInt(kHeight);
      // Shrunk to fit, keeping the aspect ratio.
      if (maxWidth > 0 && maxHeight > 0 && (width > maxWidth || height > maxHeight)) {
        // The smaller factor fits both sides: 1600 x 1200 within 800 x 800 gives min(0.5, 0.67) =
        // 0.5 and thus 800 x 600. A limit of 0 means none, and smaller images are not enlarged.
        const double scale = std::min(double(maxWidth) / width, double(maxHeight) / height);
        width = static_cast<int>(width * scale);
        height = static_cast<int>(height * scale);
      }
      auto rendered = std::make_unique<CISImageEx>();
      // No width, or a nonzero code from Create, gives null, which the export takes as an image to
      // leave out.
      if (width <= 0 || rendered->Create(width, height, 24) != 0)
        return nullptr;
      // One grey for all bytes, row padding included, so no uninitialised memory gets into the
      // encoded file.
      std::fill_n(rendered->GetPixels(), rendered->GetRowStride() * height, BYTE{0x80});
      return rendered;
    };
    images.releasePicture = [this](kShape&) { ++released; };
    SetImageShapeServices(images);
  }

  ~SaveAsXmlTest() override
  {
    // The installed services capture `this` and must be gone before the members they write to.
    SetImageShapeServices(m_previousImages);
    SetFormRowServices(m_previousRows);
  }

  // Exports the casebook; the document parsed, with the root as main element.
  bool Export(CCasebookDoc& casebook, XmlCursor& xml, const std::string& selection = {})
  {
    // Keeps the raw text in `exported` for checks that parsing would blur, such as line ends.
    // Success and nonempty text must go together.
    std::string text;
    const bool built = casebook.SaveAsXml(text, errors, selection);
    exported = text;
    EXPECT_EQ(built, !text.empty());
    if (built) {
      EXPECT_TRUE(xml.Parse(text)) << text;
      // Puts the cursor on the root, so that Children(xml) right after an export lists the
      // sections.
      EXPECT_TRUE(xml.FindNext("CaseReport")) << text;
    }
    return built;
  }

  // The zeruriz object makes the casebook, which thereby belongs to the zeruriz that the tests
  // configure.
  std::unique_ptr<CCasebookDoc> Casebook(std::unique_ptr<kWrkBk> workbook = std::make_unique<kWrkBk>())
  {
    return m_zeruriz.Casebook(std::move(workbook));
  }

  // An image attachment whose image renders at the size (not at all for 0 x 0), with a metadata page
  // "Image Metadata" of the items given as path and value.
  std::unique_ptr<kWrkBk> ImageAttachment(const std::string& guid, int width, int height,
                                          const std::vector<std::pair<std::string, std::string>>& metadata = {})
  {
    // An image attachment is a workbook of two pages: one with the image on its "image" layer, and
    // the form whose items become elements beside the image.
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kPropAttachType, "10");
    attachment->SetProperty(kPropGuid, guid);
    auto page = std::make_unique<kDrawing>("Photo", kDgmScale());
    page->SetPropertyInt(kPropSceneType, kSceneImagePage);
    kLayer* layer = page->Exec_AddLayer("image");
    auto image = std::make_unique<kImage>();
    image->SetProperty(kPropImageFile, "camera/" + guid.substr(0, 8) + ".jpg");
    // Leaves the size properties unset for 0 x 0, and the rendering service then returns null.
    if (width > 0) {
      image->SetPropertyInt(kWidth, width);
      image->SetPropertyInt(kHeight, height);
    }
    layer->Exec_AddShape(std::move(image), false);
    attachment->Exec_AppendDrawing(std::move(page));
    kDrawing* form = attachment->Exec_AppendDrawing(Page("Image Metadata"));
    for (const auto& [path, value] : metadata)
      AddItem<fiText>(*form, path, value);
    return attachment;
  }

  std::unique_ptr<CCasebookDoc> WithAttachments(std::vector<std::unique_ptr<kWrkBk>> attachments)
  {
    auto casebook = Casebook();
    // Inserted at the tail, so the lists in the XML follow the vector's order.
    for (auto& attachment : attachments)
      casebook->GetAttachColl()->InsertTail(std::move(attachment));
    return casebook;
  }

  FakeStringTable m_strings;
  TempGlobals m_globals;
  TempProfile m_profile;
  ZerurizStandIn m_zeruriz;
  AfxClassNameScope m_textClass{RUNTIME_CLASS(fiText)};
  AfxClassNameScope m_viewClass{RUNTIME_CLASS(fiDrView)};
  AfxClassNameScope m_imageClass{RUNTIME_CLASS(kImage)};
  // Item name to message. An empty key stands for the document as a whole.
  std::map<std::string, std::string> errors;
  // The last document's text.
  std::string exported;
  std::vector<std::string> written;
  std::vector<std::string> selections;
  std::vector<std::pair<int, int>> limits;
  // The document each image was rendered for.
  std::vector<ICasebookDocument*> renderedFor;
  int released = 0;

private:
  SavedCasebookParts m_previousParts;
  // The initializer already acts: it installs empty services and keeps the former ones. The line
  // below just reads. Both run before the constructor's body, which copies from them.
  FormRowServices m_previousRows = SetFormRowServices({});
  ImageShapeServices m_previousImages = GetImageShapeServices();
};

TEST(SaveAsXmlOptionsTest, TheSelectionReplacesTheSettingsWhenItParses)
{
  // Three sections are switched off and the rest are absent, which leaves them on. A result of
  // {false, true, true, false, true, false, false} therefore proves that the settings were used.
  TempProfile profile("[SaveAsXml]\r\nInclMetadata=0\r\nInclDiagrams=0\r\nInclAttachNonImages=0\r\n");
  using Flags = std::array<bool, 7>;
  // Turns the options into an array in a fixed order, so that a case can be compared in one step;
  // the expected lists below follow it.
  const auto flags = [](const SaveAsXmlOptions& options) {
    return Flags{options.metadata,       options.latentData,        options.forms,        options.diagrams,
                 options.attachedImages, options.attachedNonImages, options.imagesAsFiles};
  };
  // A selection that parses decides alone, settings aside. Under Selection the Content texts
  // count, trimmed and in any case, and unknown ones are passed over. Under XmlContent an
  // element's presence includes its section, and Delivery "file" sets the last flag for attached
  // images alone.
  const struct {
    const char* name;
    const char* selection;
    Flags expected;
  } cases[] = {
      {"no selection: the settings", "", {false, true, true, false, true, false, false}},
      {"a selection that does not parse", "<XmlContent><Forms>", {false, true, true, false, true, false, false}},
      {"form A",
       "<Selection><Content>Forms</Content><Content> attachedimages </Content><Content>Other</Content></Selection>",
       {false, false, true, false, true, false, false}},
      {"form A ignores other children",
       "<Selection><Metadata/><Content>LatentData</Content></Selection>",
       {false, true, false, false, false, false, false}},
      {"form B",
       "<XmlContent><Metadata/><Diagrams Delivery=\"file\"/><AttachedNonImages Delivery=\"File\"/></XmlContent>",
       {true, false, false, true, false, true, false}},
      {"form B image files",
       "<XmlContent><AttachedImages Delivery=\"FILE\" Resample=\"1\"/></XmlContent>",
       {false, false, false, false, true, false, true}},
      {"form B inline images",
       "<XmlContent><AttachedImages Delivery=\"inline\"/></XmlContent>",
       {false, false, false, false, true, false, false}},
      {"form B empty", "<XmlContent/>", {false, false, false, false, false, false, false}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(flags(SaveAsXmlOptions::Read(test.selection)), test.expected);
  }
}

// Delivery of diagrams is asked for separately from Read, and from the selection alone. Anything
// short of a parsed XmlContent with a Diagrams element that says "file" gives false.
TEST(SaveAsXmlOptionsTest, DiagramsGoToFilesOnlyWhenTheirElementAsksForIt)
{
  const struct {
    const char* name;
    const char* selection;
    bool files;
  } cases[] = {
      {"no selection", "", false},
      {"does not parse", "<XmlContent><Diagrams Delivery=\"file\">", false},
      {"file in another case", "<XmlContent><Diagrams Delivery=\"FiLe\"/></XmlContent>", true},
      {"inline", "<XmlContent><Diagrams Delivery=\"inline\"/></XmlContent>", false},
      {"no delivery", "<XmlContent><Diagrams/></XmlContent>", false},
      {"another root", "<Selection><Diagrams Delivery=\"file\"/></Selection>", false},
      {"the images' delivery is theirs", "<XmlContent><AttachedImages Delivery=\"file\"/></XmlContent>", false},
      {"beside a content list", "<XmlContent><Content>Forms</Content><Diagrams Delivery=\"file\"/></XmlContent>", true},
  };
  for (const auto& test : cases)
    EXPECT_EQ(SaveAsXmlOptions::DiagramFileDelivery(test.selection), test.files) << test.name;
}

TEST(SaveAsXmlOptionsTest, EverySectionIsIncludedByDefault)
{
  // An empty profile, so the defaults show: all six sections, with images inside the XML.
  TempProfile profile;
  const SaveAsXmlOptions options = SaveAsXmlOptions::Read({});
  EXPECT_TRUE(options.metadata && options.latentData && options.forms && options.diagrams && options.attachedImages &&
              options.attachedNonImages);
  EXPECT_FALSE(options.imagesAsFiles);
}

// An empty root name means that the zeruriz does not support the export. It fails as a whole,
// before any item is written.
TEST_F(SaveAsXmlTest, WithoutRootNameNothingIsBuiltAndTheDocumentSaysWhy)
{
  m_zeruriz.Zeruriz().SetDocProperty(5, "");
  const auto casebook = Casebook();
  // Old contents in both outputs show that a failing call clears them, so that a caller cannot
  // take an earlier result for the new one.
  std::string text = "stale";
  errors["stale"] = "error";
  EXPECT_FALSE(casebook->SaveAsXml(text, errors, {}));
  EXPECT_EQ(text, "");
  const std::string message = "The Traffic zeruriz does not currently support the Save as XML output option.";
  EXPECT_EQ(errors, (std::map<std::string, std::string>{{"", message}}));
  EXPECT_EQ(casebook->GetLastError(), message);

  // The document wrapper turns it into 8502 with the item list.
  m_strings.Set(8502, "Casebook XML document creation failed. Items in error:");
  // Starts out as a success, so the false value checked below was set by the call.
  kResult result(true, 0, 0, 0);
  std::string xml;
  EXPECT_FALSE(casebook->BuildCasebookXml(result, xml, {}));
  EXPECT_FALSE(result.m_ok);
  EXPECT_NE(result.m_msgText.find("Casebook XML document creation failed. Items in error:"), std::string::npos);
  EXPECT_NE(result.m_msgText.find(message), std::string::npos);
}

// Puts every way of leaving something out beside items that are written, and checks the order of
// the sections.
TEST_F(SaveAsXmlTest, SectionsGoToTheRootsEndInOrder)
{
  auto workbook = std::make_unique<kWrkBk>();
  kDrawing* first = workbook->Exec_AppendDrawing(Page("First", 3));
  AddItem<fiText>(*first, "/CaseReport/Vehicle/Make", "Ford");
  // Suppressed on the item itself: neither an element nor a call to the item writer.
  AddItem<fiText>(*first, "/CaseReport/Vehicle/Plate", "ABC 123").SetFlag(1, kSuppressXmlOut, true);
  AddItem<fiDrView>(*first, "/CaseReport/Scene", "Diagram 1");
  fiText& broken = AddItem<fiText>(*first, "/CaseReport/Broken", "x");
  // The name is the key under which the item's error is reported.
  broken.SetProperty(kPropName, "Broken");
  broken.SetProperty(kError, "XML path contains one or more spaces");
  kDrawing* suppressed = workbook->Exec_AppendDrawing(Page("Suppressed"));
  // Suppressed on the page, which takes the unflagged item below with it.
  suppressed->SetFlag(1, kSuppressXmlOut, true);
  AddItem<fiText>(*suppressed, "/CaseReport/Hidden", "no");
  // A form page without "Form Entry" has nothing to export and must not stop the pages after it.
  auto bare = std::make_unique<kDrawing>("No Entry", kDgmScale());
  bare->SetPropertyInt(kPropSceneType, kDrawing::kSceneForm);
  bare->Exec_AddLayer("Form Lines");
  workbook->Exec_AppendDrawing(std::move(bare));
  kDrawing* second = workbook->Exec_AppendDrawing(Page("Second", 5));
  AddItem<fiDrView>(*second, "/CaseReport/Overview", "Diagram 2");
  AddItem<fiDrView>(*second, "/CaseReport/Hidden", "no").SetFlag(1, kSuppressXmlOut, true);
  AddItem<fiText>(*second, "/CaseReport/Officer", "Lee");
  auto casebook = Casebook(std::move(workbook));
  casebook->SetDocProperty(CCasebookDoc::kPropLatentData, "<LatentData><Location>Main St</Location></LatentData>");

  XmlCursor xml;
  // Forms come first in the selection but Metadata first in the XML: the order of the Content
  // elements has no effect. The export succeeds in spite of the broken item.
  ASSERT_TRUE(Export(*casebook, xml,
                     "<Selection><Content>Forms</Content><Content>Diagrams</Content>"
                     "<Content>Metadata</Content><Content>LatentData</Content></Selection>"));
  // Both viewports come after both pages' other items, so Overview of the second page follows
  // Scene of the first. Broken is missing, having written nothing.
  EXPECT_EQ(Children(xml),
            (std::vector<std::string>{"Metadata", "LatentData", "Vehicle", "Officer", "Scene", "Overview"}));
  // Form items page by page, then the viewports page by page, each with its page's group number.
  EXPECT_EQ(written,
            (std::vector<std::string>{"First:/CaseReport/Vehicle/Make=Ford#3", "First:/CaseReport/Broken=x#3",
                                      "Second:/CaseReport/Officer=Lee#5", "First:/CaseReport/Scene=Diagram 1#3",
                                      "Second:/CaseReport/Overview=Diagram 2#5"}));
  // The selection is handed on to the item writer unchanged.
  EXPECT_EQ(selections.front(),
            "<Selection><Content>Forms</Content><Content>Diagrams</Content>"
            "<Content>Metadata</Content><Content>LatentData</Content></Selection>");
  EXPECT_EQ(errors, (std::map<std::string, std::string>{{"Broken", "XML path contains one or more spaces"}}));
}

// Exports the same casebook again and again with nothing but the profile changed, which also shows
// that an export leaves the casebook fit for the next.
TEST_F(SaveAsXmlTest, TheSettingsChooseTheSections)
{
  auto workbook = std::make_unique<kWrkBk>();
  kDrawing* page = workbook->Exec_AppendDrawing(Page("Page"));
  AddItem<fiText>(*page, "/CaseReport/Officer", "Lee");
  AddItem<fiDrView>(*page, "/CaseReport/Scene", "Diagram 1");
  auto casebook = Casebook(std::move(workbook));
  casebook->SetDocProperty(CCasebookDoc::kPropLatentData, "<LatentData/>");
  // Diagrams are items of form pages, so switching the forms off drops them even where their own
  // switch is 1.
  const struct {
    const char* name;
    int metadata;
    int latentData;
    int forms;
    int diagrams;
    std::vector<std::string> children;
  } cases[] = {
      {"everything", 1, 1, 1, 1, {"Metadata", "LatentData", "Officer", "Scene"}},
      {"no forms: no diagrams either", 1, 1, 0, 1, {"Metadata", "LatentData"}},
      {"forms without diagrams", 0, 1, 1, 0, {"LatentData", "Officer"}},
      {"no latent data", 1, 0, 1, 1, {"Metadata", "Officer", "Scene"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    IniWriteInt("SaveAsXml", "InclMetadata", test.metadata);
    IniWriteInt("SaveAsXml", "InclLatentData", test.latentData);
    IniWriteInt("SaveAsXml", "InclForms", test.forms);
    IniWriteInt("SaveAsXml", "InclDiagrams", test.diagrams);
    XmlCursor xml;
    ASSERT_TRUE(Export(*casebook, xml));
    EXPECT_EQ(Children(xml), test.children);
  }
}

// A page can carry descriptions of items that exist for the length of an export. They are built
// and removed by hand first, then by the export itself.
TEST_F(SaveAsXmlTest, ExtraItemsAreWrittenWithThePageAndGoneAfterwards)
{
  auto workbook = std::make_unique<kWrkBk>();
  kDrawing* page = workbook->Exec_AppendDrawing(Page("5A1B2C3D-0000-4000-8000-0000000000AA"));
  // Asks for an item "FormGuid" whose value is the page's name, here a GUID.
  page->SetProperty(kTempFormItems::kPropFormGuidXml, "/CaseReport/Form/Guid");
  // Property ids match in any case ("xmlpath"), unknown properties and flags are skipped, and a
  // repeated property replaces the earlier one, which leaves "Cleared" without a path.
  page->SetProperty(kTempFormItems::kPropTempFormItems,
                    "<Items><Item Name=\"Agency\"><Property ID=\"xmlpath\">/CaseReport/Agency</Property>"
                    "<Property ID=\"Formula\">=[Agency]</Property><Property ID=\"NoSuchProperty\">x</Property>"
                    "<Flag ID=\"alignToStreet\">1</Flag><Flag ID=\"NoSuchFlag\">1</Flag></Item>"
                    "<Item Name=\"Quiet\"><Property ID=\"XmlPath\">/CaseReport/Quiet</Property>"
                    "<Flag ID=\"SuppressXmlOut\">1</Flag></Item>"
                    "<Item Name=\"Cleared\"><Property ID=\"XmlPath\">/CaseReport/Cleared</Property>"
                    "<Property ID=\"XmlPath\"></Property></Item></Items>");
  AddItem<fiText>(*page, "/CaseReport/Officer", "Lee");
  auto casebook = Casebook(std::move(workbook));
  // Taken from the casebook's workbook, since the items are added to the page itself and not to a
  // copy.
  kDrawing& form = *dynamic_cast<kWrkBk*>(casebook->GetWrkBk())->Qry_DrawingAt(0);

  // The items as they are made.
  kTempFormItems extra;
  // FormGuid and the three described items make 4.
  ASSERT_EQ(extra.Build(kParentResources(casebook.get(), casebook->GetWrkBk(), &form, nullptr, nullptr)), 4);
  kLayer& entry = *form.Qry_Layer("Form Entry");
  std::vector<kShape*> items;
  // The ids are kept in the order of creation, FormGuid first, and so index the checks below.
  for (const DWORD id : extra.Ids()) {
    kShape* item = nullptr;
    ASSERT_TRUE(entry.Qry_Shapes().Qry_FindById(id, item));
    items.push_back(item);
  }
  EXPECT_EQ(items[0]->Qry_Property(kPropName), "FormGuid");
  EXPECT_EQ(items[0]->Qry_Property(kPropXmlPath), "/CaseReport/Form/Guid");
  EXPECT_EQ(items[0]->GetName(), "5A1B2C3D-0000-4000-8000-0000000000AA");
  EXPECT_EQ(items[1]->Qry_Property(kPropName), "Agency");
  EXPECT_EQ(items[1]->GetName(), "value of =[Agency] on 5A1B2C3D-0000-4000-8000-0000000000AA");
  // The known flag "alignToStreet" sets bit 0x4 of flag word 1.
  EXPECT_NE(items[1]->Qry_Flag(1, 0x4), 0u);
  EXPECT_NE(items[2]->Qry_Flag(1, kSuppressXmlOut), 0u);
  EXPECT_EQ(items[3]->Qry_Property(kPropXmlPath), "");
  // Takes the items out again and forgets their ids. Left in, they would be on the page next to
  // those that the export makes.
  extra.Remove(form);
  EXPECT_TRUE(extra.Ids().empty());

  XmlCursor xml;
  ASSERT_TRUE(Export(*casebook, xml, "<Selection><Content>Forms</Content></Selection>"));
  // Extra items come after the page's own. Quiet is suppressed and Cleared has no path, so two of
  // the four are seen.
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"Officer", "Form", "Agency"}));
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("Agency"));
  EXPECT_EQ(xml.ChildData(), "value of =[Agency] on 5A1B2C3D-0000-4000-8000-0000000000AA");
  std::vector<kShape*> left;
  entry.Qry_Shapes().Qry_AllShapes(left);
  // The page is back to its one item, so the export can be repeated without piling up extras.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->Qry_Property(kPropXmlPath), "/CaseReport/Officer");
}

// On a page with a "Form Rows" layer the items are written region by region, and an item belongs
// to the region in which its bounds lie.
TEST_F(SaveAsXmlTest, ADynamicRowPageWritesItsPartsInOrder)
{
  auto workbook = std::make_unique<kWrkBk>();
  auto page = Page("Vehicles");
  kLayer* rows = page->Exec_AddLayerFirst("Form Rows");
  page->Exec_AddLayer("Form Lines");
  // Regions from the top: page header, initial header, row header, three rows, row footer, page footer.
  const struct {
    const char* name;
    std::int32_t top;
    const char* value;
  } regions[] = {{"DYNPAGEHEADER", 1000, "PageHeader"},
                 {"DYNINITIALHEADER", 900, "InitialHeader"},
                 {"DYNROWHEADER", 800, "RowHeader"},
                 {"DYNROWCONTENT", 700, "first"},
                 {"DYNROWCONTENT", 600, ""},
                 {"DYNROWCONTENT", 500, "third"},
                 {"DYNROWFOOTER", 400, "RowFooter"},
                 {"DYNPAGEFOOTER", 300, "PageFooter"}};
  for (const auto& region : regions) {
    const SRect rect(0, region.top, 1000, region.top - 100);
    auto shape = std::make_unique<kCfWrap>(rect);
    shape->SetProperty(kPropName, region.name);
    rows->Exec_AddShape(std::move(shape), false);
    // Ten units inside the region's edges, so that no item touches a neighbour: the first region
    // spans 1000 to 900, its item 990 to 910.
    const SRect inside(10, region.top - 10, 100, region.top - 90);
    // A region without a value writes to the path "empty", so that its row can be recognised in
    // the XML.
    AddItem<fiText>(*page, std::string("/CaseReport/") + (region.value[0] ? region.value : "empty"), region.value,
                    inside)
        .SetProperty(kPropName, region.name);
  }
  // Adds the temporary FormGuid item to this page as well.
  page->SetProperty(kTempFormItems::kPropFormGuidXml, "/CaseReport/PageId");
  kDrawing* form = workbook->Exec_AppendDrawing(std::move(page));
  auto casebook = Casebook(std::move(workbook));

  XmlCursor xml;
  ASSERT_TRUE(Export(*casebook, xml, "<Selection><Content>Forms</Content></Selection>"));
  // PageId stands first here, while on a page without rows the extra items came last. The empty
  // row is still written, as no button adds rows yet.
  const std::vector<std::string> allRows = {"PageId", "PageHeader", "InitialHeader", "RowHeader", "first",
                                            "empty",  "third",      "RowFooter",     "PageFooter"};
  EXPECT_EQ(Children(xml), allRows);

  // With an add-row button in the first row an empty row is left out.
  AddItem<fiBtn>(*form, "", "", SRect(200, 690, 300, 610)).SetPropertyInt(kPropBtnAction, 6);
  // The page has changed since the first export, so the helper's state from then is dropped and
  // the rows are worked out again with the button.
  form->GetFormHelper()->Exec_Clear();
  written.clear();
  ASSERT_TRUE(Export(*casebook, xml, "<Selection><Content>Forms</Content></Selection>"));
  std::vector<std::string> filledRows = allRows;
  filledRows.erase(std::find(filledRows.begin(), filledRows.end(), "empty"));
  EXPECT_EQ(Children(xml), filledRows);
  // The temporary FormGuid item is gone again.
  std::vector<kShape*> left;
  form->Qry_Layer("Form Entry")->Qry_Shapes().Qry_AllShapes(left);
  EXPECT_EQ(
      std::count_if(left.begin(), left.end(), [](kShape* item) { return item->Qry_Property(kPropName) == "FormGuid"; }),
      0);
}

// Three images: one above the size limit, one below it and one that does not render.
TEST_F(SaveAsXmlTest, ImagesAreLimitedToTheSettingsSizeAndCarryTheirMetadata)
{
  std::vector<std::unique_ptr<kWrkBk>> attachments;
  // The paths test the reading of metadata paths: a slash at the end or none at the start makes no
  // difference, and an item without a path is left out.
  attachments.push_back(ImageAttachment(
      kPhotoGuid, 1600, 1200,
      {{"/Camera/Model/", "X100"}, {"Camera/Model", "again"}, {"", "unpathed"}, {"/Taken", "2026-12-01"}}));
  attachments.push_back(ImageAttachment(kSmallPhotoGuid, 640, 480));
  attachments.push_back(ImageAttachment(kBrokenPhotoGuid, 0, 0));
  auto casebook = WithAttachments(std::move(attachments));

  XmlCursor xml;
  ASSERT_TRUE(Export(*casebook, xml, "<Selection><Content>AttachedImages</Content></Selection>"));
  ASSERT_TRUE(xml.FindPath("/CaseReport/Attachments/ImageList"));
  ASSERT_TRUE(xml.Enter());
  ASSERT_TRUE(xml.FindNext("Image"));
  // The metadata elements stand between the file name and the sizes, and the bits come last.
  // "unpathed" has left no trace.
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"PhotoId", "Format", "FileName", "Camera", "Taken", "SizeX",
                                                     "SizeY", "ImageBits"}));
  // Starts over for every name, so the order of the checks is free.
  const auto child = [&xml](const char* name) {
    xml.ResetChild();
    return xml.FindChild(name) ? xml.ChildData() : std::string("<none>");
  };
  EXPECT_EQ(child("PhotoId"), kPhotoGuid);
  EXPECT_EQ(child("Format"), "jpg");
  EXPECT_EQ(child("FileName"), "camera/11111111.jpg");
  // Half of 1600 x 1200, since the width is what exceeds the limit of 800.
  EXPECT_EQ(child("SizeX"), "800");
  EXPECT_EQ(child("SizeY"), "600");
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("ImageBits"));
  EXPECT_EQ(xml.ChildAttribute("encoding"), "base64");
  // Base64 of a JPEG file, starting on a line of its own.
  EXPECT_EQ(xml.ChildData().substr(0, 5), "\n/9j/");
  // "Camera" is found again by the second item; its last segment is always a new element.
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("Camera"));
  // Makes the child Camera the current element, so that Children lists what is in it. The Leave
  // further down returns to the image, where the search for the next one has to start.
  ASSERT_TRUE(xml.Enter());
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"Model", "Model"}));
  xml.ResetChild();
  xml.FindChild();
  EXPECT_EQ(xml.ChildData(), "X100");
  xml.FindChild();
  EXPECT_EQ(xml.ChildData(), "again");
  xml.Leave();

  ASSERT_TRUE(xml.FindNext("Image"));
  EXPECT_EQ(child("PhotoId"), kSmallPhotoGuid);
  // Both sides are within 800, so the size stays as it is.
  EXPECT_EQ(child("SizeX"), "640");
  EXPECT_EQ(child("SizeY"), "480");
  // The image that does not render is left out without a message.
  EXPECT_FALSE(xml.FindNext("Image"));
  EXPECT_TRUE(errors.empty());
  // The third entry belongs to the broken image: the limit is passed before anyone knows that it
  // will not render.
  EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{800, 800}, {800, 800}, {800, 800}}));
  EXPECT_EQ(renderedFor, std::vector<ICasebookDocument*>(3, casebook.get()))
      << "a photograph linked to its attachment reads its bytes from the casebook";
  // A picture is released whether or not its rendering succeeded.
  EXPECT_EQ(released, 3);
}

// With Delivery "file" the XML holds the path of a converted image instead of its bits.
TEST_F(SaveAsXmlTest, FileDeliveryWritesThePathsOfConvertedFiles)
{
  // The format in the settings wins over the .jpg of the source's name. A resolution of 0 means no
  // limit, so the full 1600 pixels come through.
  IniWriteString("ImageConversion_Xml", "Format", "PNG");
  IniWriteInt("ImageConversion_Xml", "ResolutionPixels", 0);
  std::vector<std::unique_ptr<kWrkBk>> attachments;
  attachments.push_back(ImageAttachment(kPhotoGuid, 1600, 1200));
  auto casebook = WithAttachments(std::move(attachments));

  XmlCursor xml;
  ASSERT_TRUE(Export(*casebook, xml, "<XmlContent><AttachedImages Delivery=\"FILE\"/></XmlContent>"));
  ASSERT_TRUE(xml.FindPath("/CaseReport/Attachments/ImageList/Image"));
  // ImageFile takes the place of ImageBits; the other elements are the same as with inline
  // delivery.
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"PhotoId", "Format", "FileName", "SizeX", "SizeY", "ImageFile"}));
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("Format"));
  EXPECT_EQ(xml.ChildData(), "png");
  // These searches go on from the child found last, which works because they follow the order of
  // the elements.
  ASSERT_TRUE(xml.FindChild("SizeX"));
  EXPECT_EQ(xml.ChildData(), "1600");
  ASSERT_TRUE(xml.FindChild("SizeY"));
  ASSERT_TRUE(xml.FindChild("ImageFile"));
  const std::filesystem::path file = xml.ChildData();
  EXPECT_EQ(file.extension(), ".png");
  EXPECT_EQ(file.parent_path(), std::filesystem::path(kAppdataPath().GetAppDataFolder()));
  // A PNG file begins with one byte that is not text, followed by the letters PNG.
  EXPECT_EQ(ReadWholeFile(file).substr(1, 3), "PNG");
  EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{0, 0}}));
}

// Extra items need a page to be built on. The attachment's own form stays untouched: a copy in the
// casebook's workbook gets them and is removed after use.
TEST_F(SaveAsXmlTest, AMetadataPageWithExtraItemsIsUsedAsACopyThatGoesAgain)
{
  auto photo = ImageAttachment(kPhotoGuid, 640, 480, {{"/Original", "kept"}});
  photo->Qry_DrawingByName("Image Metadata")
      ->SetProperty(kTempFormItems::kPropTempFormItems,
                    "<Items><Item Name=\"Extra\"><Property ID=\"XmlPath\">/Extra</Property>"
                    "<Property ID=\"Formula\">=[Taken]</Property></Item></Items>");
  auto workbook = std::make_unique<kWrkBk>();
  // Occupies the name that the copy would have, so the copy must be given another.
  workbook->Exec_AppendDrawing(Page("Image Metadata"));
  auto casebook = Casebook(std::move(workbook));
  casebook->GetAttachColl()->InsertTail(std::move(photo));

  XmlCursor xml;
  ASSERT_TRUE(Export(*casebook, xml, "<Selection><Content>AttachedImages</Content></Selection>"));
  ASSERT_TRUE(xml.FindPath("/CaseReport/Attachments/ImageList/Image"));
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("Original"));
  EXPECT_EQ(xml.ChildData(), "kept");
  ASSERT_TRUE(xml.FindChild("Extra"));
  // Evaluated on the copy, which got a name of its own in the casebook's workbook.
  EXPECT_EQ(xml.ChildData().rfind("value of =[Taken] on Image Metadata", 0), 0u) << xml.ChildData();
  // With the prefix check above, this proves that the evaluated page has a longer name and is
  // therefore the copy.
  EXPECT_NE(xml.ChildData(), "value of =[Taken] on Image Metadata");
  auto& casebookWorkbook = *dynamic_cast<kWrkBk*>(casebook->GetWrkBk());
  // Just the page appended above is left, so the copy is gone.
  EXPECT_EQ(casebookWorkbook.Qry_DrawingCount(), 1);
  kAttachColl& collection = *casebook->GetAttachments();
  kWrkBk* attachment = nullptr;
  collection.Qry_ByProperty(kPropGuid, kPhotoGuid, attachment);
  std::vector<kShape*> items;
  attachment->Qry_DrawingByName("Image Metadata")->Qry_Layer("Form Entry")->Qry_Shapes().Qry_AllShapes(items);
  // The original form still has its single item; Extra was never added to it.
  EXPECT_EQ(items.size(), 1u);
}

// Attachments that are no images go to a list of streams with their bytes in base64. Their
// metadata items become elements directly below the stream.
TEST_F(SaveAsXmlTest, OtherFilesAreWrittenInBase64WithFlatMetadata)
{
  TempFolder folder;
  WriteWholeFile(folder / "report.pdf", "%PDF-1.4 tiny");
  auto attachment = std::make_unique<kWrkBk>();
  attachment->SetProperty(kPropAttachType, "11");
  attachment->SetProperty(kPropGuid, kFileGuid);
  kResult result(true, 0, 0, 0);
  // The wrapping page reads the file and reports through `result`, which is checked before the
  // export relies on its contents.
  attachment->Exec_AppendDrawing(
      std::make_unique<kStrmWrapDrawing>("report.pdf", (folder / "report.pdf").string(), kDgmScale(), result));
  ASSERT_TRUE(result.m_ok) << result.m_msgText;
  kDrawing* form = attachment->Exec_AppendDrawing(Page("Attachment Metadata"));
  AddItem<fiText>(*form, "/Description", "Lab report");
  AddItem<fiText>(*form, "", "no path");
  // Wraps no file and has no metadata form. It has to be left out without harm to the stream
  // before it.
  auto unreadable = std::make_unique<kWrkBk>();
  unreadable->SetProperty(kPropAttachType, "11");
  unreadable->SetProperty(kPropGuid, "11111111-2222-4333-8444-555555555505");
  unreadable->Exec_AppendDrawing(std::make_unique<kStrmWrapDrawing>());
  std::vector<std::unique_ptr<kWrkBk>> attachments;
  attachments.push_back(std::move(attachment));
  attachments.push_back(std::move(unreadable));
  auto casebook = WithAttachments(std::move(attachments));

  XmlCursor xml;
  ASSERT_TRUE(Export(*casebook, xml, "<Selection><Content>AttachedNonImages</Content></Selection>"));
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"Attachments"}));
  ASSERT_TRUE(xml.FindPath("/CaseReport/Attachments/StreamList"));
  ASSERT_TRUE(xml.Enter());
  ASSERT_TRUE(xml.FindNext("Stream"));
  // The item without a path is missing, and the bits come after the metadata, as for images.
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"StreamId", "SourceName", "Description", "StreamBits"}));
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild("StreamId"));
  EXPECT_EQ(xml.ChildData(), kFileGuid);
  ASSERT_TRUE(xml.FindChild("SourceName"));
  EXPECT_EQ(xml.ChildData(), "report.pdf");
  ASSERT_TRUE(xml.FindChild("Description"));
  EXPECT_EQ(xml.ChildData(), "Lab report");
  ASSERT_TRUE(xml.FindChild("StreamBits"));
  EXPECT_EQ(xml.ChildAttribute("encoding"), "base64");
  // 13 bytes make 20 characters of base64, the last two being padding, with a line break before
  // and after.
  EXPECT_EQ(xml.ChildData(), "\nJVBERi0xLjQgdGlueQ==\n");
  // The text keeps the kit's line breaks; a parser turns them into line feeds.
  EXPECT_NE(exported.find("<StreamBits encoding=\"base64\">\r\nJVBERi0xLjQgdGlueQ==\r\n</StreamBits>"),
            std::string::npos)
      << exported;
  // One stream for two attachments: the unreadable one gets no element.
  EXPECT_FALSE(xml.FindNext("Stream"));
}

// Forms are written before attachments, so an item's path may already have made the Attachments
// element. The image list must join it, since a second element of that name would split the
// section.
TEST_F(SaveAsXmlTest, AnAttachmentsElementAnItemMadeIsUsedForTheLists)
{
  auto workbook = std::make_unique<kWrkBk>();
  kDrawing* page = workbook->Exec_AppendDrawing(Page("Page"));
  AddItem<fiText>(*page, "/CaseReport/Attachments/Note", "see images");
  auto casebook = Casebook(std::move(workbook));
  casebook->GetAttachColl()->InsertTail(ImageAttachment(kPhotoGuid, 640, 480));

  XmlCursor xml;
  ASSERT_TRUE(
      Export(*casebook, xml, "<Selection><Content>Forms</Content><Content>AttachedImages</Content></Selection>"));
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"Attachments"}));
  ASSERT_TRUE(xml.FindPath("/CaseReport/Attachments"));
  // The list is appended behind what the item wrote, and the note is kept.
  EXPECT_EQ(Children(xml), (std::vector<std::string>{"Note", "ImageList"}));
}

}  // namespace
}  // namespace save_as_xml_test
