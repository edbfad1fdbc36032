// The presentation data file of a casebook with real drawings and attachments: stand-ins for the
// view, link symbol, image and form items of later subsystems, and a diagram export and image
// rendering that write small files of fixed pixel sizes.

#include "casebook/export/PresentationData.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/IProgressDialog.h"
#include "core/tables/ZerurizProperties.h"
#include "core/testing/RecordingProgressDialog.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "imaging/CISImageEx.h"
#include "markup/XmlCursor.h"
#include "profile/ProfileFile.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace presentation_data_test {

// Stand-ins of later subsystems' shapes, known to the drawing model by their class names. Each keeps
// its bounds; the texts it answers with are properties.
class StandInShape : public kShape {
public:
  // The bounds are a plain member set by the test, so a shape's place in the drawing is exactly
  // the rectangle given to AddShape.
  SRect Qry_Bounds() const override { return bounds; }
  SRect bounds;
};

// A diagram viewport of a form: properties 54 (the diagram), 1116 and 1119.
class fiDrView : public StandInShape {
  DECLARE_SERIAL(fiDrView)
};

// A link symbol whose target is property 20001.
class kLinkSymb : public StandInShape {
  DECLARE_SERIAL(kLinkSymb)
};

// An image of an image page: rendered at property 20002 x 20003 pixels, not at all when 20002 is empty.
class kImage : public StandInShape {
  DECLARE_SERIAL(kImage)
};

// A form item answering "BRIEFING_ITEMS_GET" with the attributes it holds and its diagram links.
class BriefingStandIn : public StandInShape {
  DECLARE_SERIAL(BriefingStandIn)

public:
  // Plays the part of a form item in CollectBriefingItems: it adds its own "Item" element to the
  // document that travels with the broadcast.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    // The record carries the cursor as an untyped value. The pointer may be used only after the
    // key has been checked, since another broadcast can carry something else there.
    auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
    if (key == "BRIEFING_ITEMS_GET" && xml) {
      // The order matters: the new element becomes the one that the following attribute and child
      // calls write to.
      xml->AddElement("Item");
      for (const auto& [name, value] : attributes)
        xml->SetAttribute(name, value);
      for (const std::string& link : diagramLinks)
        xml->AddChild("DgmLink", link);
    }
    kShape::Ntfy_broadcast(key, data, resources);
  }

  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::string> diagramLinks;
};

IMPLEMENT_SERIAL(fiDrView, kShape, 1)
IMPLEMENT_SERIAL(kLinkSymb, kShape, 1)
IMPLEMENT_SERIAL(kImage, kShape, 1)
IMPLEMENT_SERIAL(BriefingStandIn, kShape, 1)

namespace {

constexpr WORD kPropName = 17;
constexpr WORD kPropDescription = 19;
constexpr WORD kPropLinkScene = 54;
constexpr WORD kPropGuid = 60;
// Number 82 serves twice: on an attachment's workbook it is the attachment type, on a drawing it
// is the scene type. The two constants keep the uses apart.
constexpr WORD kPropAttachType = 82;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropZerurizName = 1003;
constexpr WORD kPropClassification = 1116;
constexpr WORD kPropClassCode = 1119;
constexpr WORD kPropLinkTarget = 20001;
constexpr WORD kPropImageWidth = 20002;
constexpr WORD kPropImageHeight = 20003;
constexpr int kSceneDiagram = 3;
constexpr int kSceneImagePage = 10;
// The narrative item links to this GUID, and the data file has to turn it into the section name
// "Photo1".
const std::string kPhotoGuid = "11111111-2222-4333-8444-555555555501";
const std::string kBrokenPhotoGuid = "11111111-2222-4333-8444-555555555502";
const std::string kCustomGuid = "11111111-2222-4333-8444-555555555503";
const std::string kLogoGuid = "11111111-2222-4333-8444-555555555504";

// Binary mode keeps CR LF pairs and the byte-order mark as they are on disk, which the comparison
// with the expected text depends on. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Adds a shape to a named layer that must already exist, since the layer pointer is used
// unchecked. The layer takes ownership, and the returned reference lets the test set properties on
// the shape while the drawing lives.
template <class Shape>
Shape& AddShape(kDrawing& drawing, const std::string& layer, const SRect& bounds)
{
  auto shape = std::make_unique<Shape>();
  shape->bounds = bounds;
  // The reference is taken before the pointer is moved away, after which the local variable is
  // empty.
  Shape& added = *shape;
  drawing.Qry_Layer(layer)->Exec_AddShape(std::move(shape), false);
  return added;
}

BriefingStandIn& AddItem(kDrawing& drawing, const std::string& layer,
                         std::vector<std::pair<std::string, std::string>> attributes)
{
  // The items all get the same small rectangle, as their place plays no part in the output. The
  // arguments are left, top, right and bottom with y growing upwards, so the top is the larger
  // value.
  BriefingStandIn& item = AddShape<BriefingStandIn>(drawing, layer, SRect(0, 10, 10, 0));
  item.attributes = std::move(attributes);
  return item;
}

// Creates a drawing of the scene type with a single named layer. Shapes added later must use that
// same layer name.
std::unique_ptr<kDrawing> NewDrawing(const std::string& name, int sceneType, const std::string& layer)
{
  auto drawing = std::make_unique<kDrawing>(name, kDgmScale());
  drawing->SetPropertyInt(kPropSceneType, sceneType);
  drawing->Exec_AddLayer(layer);
  return drawing;
}

// An attachment workbook of the type whose first drawing is an image page; the image renders at the
// size unless it is 0 x 0.
std::unique_ptr<kWrkBk> Attachment(int type, const std::string& guid, const std::string& name, const std::string& page,
                                   int width, int height)
{
  auto attachment = std::make_unique<kWrkBk>();
  attachment->SetProperty(kPropAttachType, std::to_string(type));
  attachment->SetProperty(kPropGuid, guid);
  attachment->SetProperty(kPropName, name);
  // The workbook takes over the drawing and returns a plain pointer to it, through which the image
  // is then added.
  kDrawing* drawing = attachment->Exec_AddDrawing(NewDrawing(page, kSceneImagePage, "image"), nullptr);
  kImage& image = AddShape<kImage>(*drawing, "image", SRect(0, 100, 100, 0));
  // At 0 x 0 the size properties stay unset, and the rendering function installed by the fixture
  // then returns no image. That is how the broken photo is made.
  if (width > 0) {
    image.SetProperty(kPropImageWidth, std::to_string(width));
    image.SetProperty(kPropImageHeight, std::to_string(height));
  }
  return attachment;
}

class PresentationDataTest : public ::testing::Test {
protected:
  PresentationDataTest()
  {
    // The maker has to be in place before FixtureCasebook asks a document for its attachment
    // collection.
    InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });

    // The installed services are copied and one function is replaced, so the rest keep working as
    // before.
    LayerShapeServices shapes = m_previousShapes;
    shapes.linkTarget = [](const kShape& symbol) { return symbol.Qry_Property(kPropLinkTarget); };
    SetLayerShapeServices(shapes);

    ImageShapeServices images = m_previousImages;
    images.annotatedImage = [this](kShape& image, ICasebookDocument* document, kDrawing*, int maxWidth,
                                   int maxHeight) -> std::unique_ptr<CISImageEx> {
      // The limits and the document are recorded before the rendering can fail, so the broken
      // photo appears in both lists too.
      limits.push_back({maxWidth, maxHeight});
      renderedFor.push_back(document);
      // An unset property is an empty text, which atoi turns into 0, and the width check below
      // then rejects the image.
      const int width = std::atoi(image.Qry_Property(kPropImageWidth).c_str());
      const int height = std::atoi(image.Qry_Property(kPropImageHeight).c_str());
      auto rendered = std::make_unique<CISImageEx>();
      if (width <= 0 || rendered->Create(width, height, 24) != 0)
        return nullptr;
      // Filling row stride times height covers the padding at the end of the rows as well, so no
      // byte of the image is left undefined.
      std::fill_n(rendered->GetPixels(), rendered->GetRowStride() * height, BYTE{0x80});
      return rendered;
    };
    images.releasePicture = [this](kShape&) { ++released; };
    SetImageShapeServices(images);

    PresentationServices services;
    services.exportDiagram = [this](kDrawing& diagram, const std::string& path, const DiagramImageSettings& settings,
                                    SIZE& pixels, SRect& area) {
      exported.push_back(diagram.GetName());
      exportSettings = settings;
      // Only the eight-byte PNG signature is written. The writer has to take the pixel size from
      // the values handed back, not from the file.
      std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n";
      // The numbers are chosen to work together: with a width of 6300 and a margin of 150, the
      // pixel margin is 150 / 6300 x 630 = 15. That leaves 600 x 390 pixels for an area of 600 x
      // 400 units.
      pixels = SIZE{630, 420};
      area = SRect(1000, 1400, 1600, 1000);
      return true;
    };
    // The clock stands still unless a test moves it, so the delay of the progress dialog does not
    // pass and no dialog appears.
    services.now = [this] { return clock; };
    services.pause = [this](std::chrono::milliseconds duration) { pauses.push_back(duration); };
    SetPresentationServices(services);
  }

  ~PresentationDataTest() override
  {
    // The installed functions capture this fixture, so they must be replaced before it goes away.
    // Otherwise a later call would reach a destroyed object.
    SetPresentationServices(m_previousServices);
    SetImageShapeServices(m_previousImages);
    SetLayerShapeServices(m_previousShapes);
  }

  // The fixture casebook: a form with a cover-page label and text, a header, a form item with rich
  // text and two diagram links, and two views of diagrams; "Diagram2" with two link symbols, one
  // without target; a photo with a description and two metadata items, a photo that does not render,
  // a custom image and the "*logo" attachment.
  std::unique_ptr<CCasebookDoc> FixtureCasebook(bool withLogo = true)
  {
    auto workbook = std::make_unique<kWrkBk>();
    kDrawing* form = workbook->Exec_AddDrawing(NewDrawing("Form1", kDrawing::kSceneForm, "Form Entry"), nullptr);
    // The form's zeruriz name comes out as "hostform" in the sections of the diagrams that it
    // views.
    form->SetProperty(kPropZerurizName, "Incident Report");
    fiDrView& first = AddShape<fiDrView>(*form, "Form Entry", SRect(0, 10, 10, 0));
    first.SetProperty(kPropLinkScene, "Diagram1");
    fiDrView& second = AddShape<fiDrView>(*form, "Form Entry", SRect(0, 10, 10, 0));
    second.SetProperty(kPropLinkScene, "Diagram2");
    // Only the second view has classification values. The section of "Diagram1" therefore shows
    // that both keys are left out when there is nothing to write.
    second.SetProperty(kPropClassCode, "C2");
    second.SetProperty(kPropClassification, "Confidential");
    // The output type decides where an item goes: 15 gives a label and text on the cover page, 10
    // a header line and 5 a form item of its own.
    AddItem(*form, "Form Entry",
            {{"Name", "CoverLabel"}, {"Label", "Case"}, {"Text", "2026-0042"}, {"OutputType", "15"}});
    AddItem(*form, "Form Entry", {{"Name", "Head"}, {"Text", "City Police\r\nTraffic Unit"}, {"OutputType", "10"}});
    BriefingStandIn& narrative = AddItem(*form, "Form Entry",
                                         {{"Name", "Narrative"},
                                          {"ItemType", "fiRichText"},
                                          {"Label", "Narrative"},
                                          {"Text", "Line one\r\nLine two"},
                                          {"OutputType", "5"},
                                          {"ClassificationCode", "N1"},
                                          {"ClassificationText", "Public"},
                                          {"LinkId", kPhotoGuid},
                                          {"RichText", "{\\rtf1 Line one\\par Line two}"},
                                          {"Row", "2"},
                                          {"Column", "3"},
                                          {"TableName", "Vehicles"}});
    // The middle name matches no diagram and is dropped without leaving a gap: "Diagram2" becomes
    // LinkReference1, "Diagram1" becomes LinkReference2, and the count is 2.
    narrative.diagramLinks = {"Diagram2", "Nowhere", "Diagram1"};
    // The link differs from "Diagram1" in its first letter's case and is not resolved, so this
    // item's section has no LinkReference.
    AddItem(*form, "Form Entry", {{"Name", "Lower"}, {"Text", "x"}, {"OutputType", "5"}, {"LinkId", "diagram1"}});
    // An item without a name gets no section and is not counted, which is why FormText ends with
    // an ItemCount of 2.
    AddItem(*form, "Form Entry", {{"Name", ""}, {"Text", "nameless"}, {"OutputType", "5"}});

    kDrawing* diagram1 = workbook->Exec_AddDrawing(NewDrawing("Diagram1", kSceneDiagram, "Layer 1"), nullptr);
    diagram1->SetProperty(kPropDescription, "Overview");
    // A diagram without shapes would be skipped, so this one gets a plain shape to be exported at
    // all.
    AddShape<StandInShape>(*diagram1, "Layer 1", SRect(1000, 1400, 1600, 1000));
    kDrawing* diagram2 = workbook->Exec_AddDrawing(NewDrawing("Diagram2", kSceneDiagram, "Layer 1"), nullptr);
    // In the golden file this becomes 115,112,215,210. The left edge is 1100 - 1000 + 15 = 115.
    // The top lies 300 units above the area's bottom, which scales to 292.5 and rounds to 293, and
    // 420 - 15 - 293 = 112.
    AddShape<kLinkSymb>(*diagram2, "Layer 1", SRect(1100, 1300, 1200, 1200)).SetProperty(kPropLinkTarget, "Diagram2");
    // A symbol without a target is neither written nor counted, so the next one is link2 and not
    // link3.
    AddShape<kLinkSymb>(*diagram2, "Layer 1", SRect(1000, 1400, 1050, 1350));
    // These bounds are the whole exported area and so map to the image inside its margin:
    // 15,15,615,405.
    AddShape<kLinkSymb>(*diagram2, "Layer 1", SRect(1000, 1400, 1600, 1000)).SetProperty(kPropLinkTarget, "Diagram1");

    auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
    IAttachColl& attachments = *document->GetAttachColl();
    auto photo = Attachment(10, kPhotoGuid, "photo.jpg", "Front view", 1024, 768);
    // The page belongs to the photo's workbook. Moving the workbook's owner into the collection
    // later does not move the page, but items are added while the photo is still at hand.
    kDrawing* photoPage = photo->Qry_DrawingAt(0);
    // On a photo's page, type 20 is the description, 21 a metadata item and 22 a metadata item
    // that also gives the photo's classification.
    AddItem(*photoPage, "image", {{"Name", "Desc"}, {"Text", "Front\r\nbumper"}, {"OutputType", "20"}});
    AddItem(
        *photoPage, "image",
        {{"Name", "Taken"}, {"ItemType", "fiDate"}, {"Label", "Taken"}, {"Text", "2026-12-01"}, {"OutputType", "21"}});
    // A metadata item without text is left out and uses no number: "Taken" is MetaItem1 and
    // "Class" is MetaItem2.
    AddItem(*photoPage, "image", {{"Name", "Empty"}, {"OutputType", "21"}});
    AddItem(
        *photoPage, "image",
        {{"Name", "Class"}, {"ItemType", "fiCombo"}, {"Label", "Class"}, {"Text", "Evidence"}, {"OutputType", "22"}});
    attachments.InsertTail(std::move(photo));
    // This photo cannot be rendered, so it gets no section and the photo count stays 1.
    attachments.InsertTail(Attachment(10, kBrokenPhotoGuid, "broken.jpg", "Broken", 0, 0));
    attachments.InsertTail(Attachment(12, kCustomGuid, "sketch.png", "Sketch", 320, 200));
    if (withLogo)
      attachments.InsertTail(Attachment(11, kLogoGuid, "*logo", "Logo", 64, 32));
    return document;
  }

  // Writes the document's data file; its path, empty when writing failed.
  std::string Write(CCasebookDoc& document)
  {
    std::string dataPath;
    std::string error;
    // A failure is only recorded, since this function returns a value. Callers therefore check
    // that the path is not empty before they read the file.
    EXPECT_TRUE(document.WritePresentationData(dataPath, logoPath, error)) << error;
    return dataPath;
  }

  // The data file with every written file's path replaced by "<extension>", after checking it lies
  // in the work folder and exists.
  std::string DataText(const std::string& dataPath)
  {
    std::string text = ReadFile(dataPath);
    const std::string folder = std::filesystem::path(dataPath).parent_path().string();
    // The names of the written files differ from run to run, so the golden text cannot hold them.
    // The first group is the full path and the second its extension, so a PNG's path shows up as
    // "<png>".
    const std::regex written("=([^\r\n]*/tmp![0-9]{6}![0-9A-Fa-f-]+\\.([a-z]+))");
    std::string result;
    auto next = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), written), end; it != end; ++it) {
      const std::string path = (*it)[1];
      EXPECT_EQ(std::filesystem::path(path).parent_path().string(), folder);
      EXPECT_TRUE(std::filesystem::exists(path)) << path;
      // The paths are kept in the order of the data file, which lets a test pick them by position:
      // the logo comes first and the rich text last.
      writtenFiles.push_back(path);
      // Copies the text between the previous path and this one unchanged. The part behind the last
      // path follows after the loop.
      result.append(next, (*it)[0].first);
      result += "=<" + std::string((*it)[2]) + ">";
      next = (*it)[0].second;
    }
    result.append(next, text.cend());
    return result;
  }

  TempGlobals m_globals;
  // One centimetre is 1000 units, so these give a width of 6300 and a margin of 150. The height is
  // not set and keeps its default.
  TempProfile m_profile{"[PowerPoint_Dgm]\r\nWidth=6.3 cm\r\nMargin=0.15 cm\r\n"};
  std::vector<std::pair<int, int>> limits;
  // The document each image was rendered for.
  std::vector<ICasebookDocument*> renderedFor;
  std::vector<std::string> exported;
  std::vector<std::string> writtenFiles;
  DiagramImageSettings exportSettings;
  std::vector<std::chrono::milliseconds> pauses;
  std::chrono::steady_clock::time_point clock;
  int released = 0;
  std::string logoPath;

private:
  SavedCasebookParts m_previousParts;
  // Member initialisers run before the constructor's body, so these hold the services from before
  // the fixture replaced them.
  LayerShapeServices m_previousShapes = GetLayerShapeServices();
  ImageShapeServices m_previousImages = GetImageShapeServices();
  PresentationServices m_previousServices = GetPresentationServices();
};

TEST_F(PresentationDataTest, TheFixtureCasebookGivesTheGoldenDataFile)
{
  const auto document = FixtureCasebook();
  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  EXPECT_EQ(std::filesystem::path(dataPath).extension(), ".ini");
  // In the UTF-8 form the generators read: its byte-order mark first.
  const std::string expected =
      "\xEF\xBB\xBF[HostApp]\r\n"
      "ProgramFolder=" +
      m_globals->GetPgmFldr() +
      "\r\n"
      "StringFile=\r\n"
      "\r\n"
      "[counts]\r\n"
      "diagrams=2\r\n"
      "photos=1\r\n"
      "customImages=1\r\n"
      "\r\n"
      "[logo]\r\n"
      "width=64\r\n"
      "height=32\r\n"
      "path=<png>\r\n"
      "\r\n"
      "[Diagram1]\r\n"
      "path=<png>\r\n"
      "name=Diagram1\r\n"
      "descrip=Overview\r\n"
      "hostform=Incident Report\r\n"
      "width=630\r\n"
      "height=420\r\n"
      "whr=1.500000\r\n"
      "linkcount=0\r\n"
      "\r\n"
      "[Diagram2]\r\n"
      "path=<png>\r\n"
      "name=Diagram2\r\n"
      "descrip=\r\n"
      "hostform=Incident Report\r\n"
      "classificationCode=C2\r\n"
      "classification=Confidential\r\n"
      "width=630\r\n"
      "height=420\r\n"
      "whr=1.500000\r\n"
      "linkcount=2\r\n"
      "link1=Diagram2,115,112,215,210\r\n"
      "link2=Diagram1,15,15,615,405\r\n"
      "\r\n"
      "[Photo1]\r\n"
      "width=1024\r\n"
      "height=768\r\n"
      "path=<jpg>\r\n"
      "name=Front view\r\n"
      "guid=" +
      kPhotoGuid +
      "\r\n"
      "descrip=Front<br />bumper\r\n"
      "MetaItem1=Taken\r\n"
      "Type1=fiDate\r\n"
      "Label1=Taken\r\n"
      "Text1=2026-12-01\r\n"
      "MetaItem2=Class\r\n"
      "Type2=fiCombo\r\n"
      "Label2=Class\r\n"
      "Text2=Evidence\r\n"
      "classificationMetaitem=MetaItem2\r\n"
      "classification=Evidence\r\n"
      "ItemCount=2\r\n"
      "\r\n"
      "[CustomImage1]\r\n"
      "width=320\r\n"
      "height=200\r\n"
      "path=<jpg>\r\n"
      "name=Sketch\r\n"
      "guid=" +
      kCustomGuid +
      "\r\n"
      "\r\n"
      "[CoverPage]\r\n"
      "Label1=Case\r\n"
      "Text1=2026-0042\r\n"
      "Header1=City Police<br />Traffic Unit\r\n"
      "HeaderCount=1\r\n"
      "ItemCount=1\r\n"
      "\r\n"
      "[FormItem1]\r\n"
      "Name=Narrative\r\n"
      "Value=Line one<br />Line two\r\n"
      "Type=fiRichText\r\n"
      "Label=Narrative\r\n"
      "ClassificationCode=N1\r\n"
      "Classification=Public\r\n"
      "LinkReference=Photo1\r\n"
      "LinkReference1=Diagram2\r\n"
      "LinkReference2=Diagram1\r\n"
      "LinkReferenceCount=2\r\n"
      "DataPath=<rtf>\r\n"
      "Row=2\r\n"
      "Column=3\r\n"
      "TableName=Vehicles\r\n"
      "\r\n"
      "[FormItem2]\r\n"
      "Name=Lower\r\n"
      "Value=x\r\n"
      "Type=\r\n"
      "Label=\r\n"
      "\r\n"
      "[FormText]\r\n"
      "ItemCount=2\r\n";
  // DataText also fills writtenFiles, so it has to run before the checks on that list.
  EXPECT_EQ(DataText(dataPath), expected);
  // The logo, two diagrams, the photo, the custom image and the rich text; the broken photo leaves
  // no path.
  ASSERT_EQ(writtenFiles.size(), 6u);
  EXPECT_EQ(logoPath, writtenFiles[0]);
  EXPECT_EQ(ReadFile(writtenFiles[5]), "{\\rtf1 Line one\\par Line two}") << "the rich text's bytes exactly";
  EXPECT_EQ(exported, (std::vector<std::string>{"Diagram1", "Diagram2"}));
  EXPECT_EQ(exportSettings.width, 6300);
  EXPECT_EQ(exportSettings.margin, 150);
  EXPECT_EQ(limits, (std::vector<std::pair<int, int>>{{0, 0}, {800, 800}, {800, 800}, {800, 800}}))
      << "the logo at its own size, then the attachments within the default 800 pixels";
  EXPECT_EQ(released, 3) << "each rendered attachment image lets its picture go";
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{std::chrono::seconds(1)})
      << "the closing pause even though no progress dialog appeared";
}

TEST_F(PresentationDataTest, EachPictureIsReadThroughItsCasebookBeforeItIsRendered)
{
  // A stored casebook keeps its pictures in its storage: the logo, both photos and the custom image
  // are rendered with it, from which pictures linked to their attachments read their bytes.
  const auto document = FixtureCasebook();
  Write(*document);
  // One entry each for the logo, the photo, the broken photo and the custom image, as a failed
  // rendering is recorded too.
  EXPECT_EQ(renderedFor, std::vector<ICasebookDocument*>(4, document.get()));
}

TEST_F(PresentationDataTest, ALogoTakenFromTheZerurizIsReadThroughTheZeruriz)
{
  // The casebook's zeruriz in the forms folder, its first attachment a picture; the casebook has no
  // logo of its own.
  const std::filesystem::path forms = m_globals->GetSysFldr(3);
  std::filesystem::create_directories(forms);
  // The text is only a placeholder: the loader installed below hands back a prepared zeruriz, so
  // this content is never parsed as a document.
  std::ofstream(forms / "Incident.brfs") << "zeruriz";
  auto zeruriz = std::make_shared<CCasebookDoc>(std::make_unique<kWrkBk>());
  zeruriz->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Incident.brfs");
  // The picture is an ordinary custom image and not named "*logo". Its size of 48 differs from the
  // other images, so the width in the data file tells which picture was used.
  zeruriz->GetAttachColl()->InsertTail(Attachment(12, kLogoGuid, "seal.png", "Seal", 48, 48));
  // The lambda holds a shared reference and returns the same object for whatever file it is asked
  // for, so the pointer compared at the end is the one used for rendering.
  m_globals->SetZerurizFileLoader([zeruriz](const std::string&, int) { return zeruriz; });
  const auto document = FixtureCasebook(false);
  document->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Incident.brfs");

  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  EXPECT_EQ(profile::ReadString(dataPath, "logo", "width"), "48") << "the zeruriz's picture";
  EXPECT_EQ(renderedFor,
            (std::vector<ICasebookDocument*>{zeruriz.get(), document.get(), document.get(), document.get()}))
      << "the logo with the zeruriz that holds it, both photos and the custom image with the casebook";
}

TEST_F(PresentationDataTest, WithoutAnInstalledExportTheDiagramExportsItself)
{
  PresentationServices services = GetPresentationServices();
  // An empty function means that the system's own export is used, so this test makes a real image.
  services.exportDiagram = nullptr;
  SetPresentationServices(services);
  const auto document = FixtureCasebook();
  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  const std::optional<std::string> image = profile::ReadString(dataPath, "Diagram1", "path");
  ASSERT_TRUE(image);
  EXPECT_EQ(ReadFile(*image).substr(0, 8), "\x89PNG\r\n\x1a\n");
  // 6.3 cm at 200 pixels per inch.
  EXPECT_EQ(profile::ReadString(dataPath, "Diagram1", "width"), "496");
}

TEST_F(PresentationDataTest, ADecimalCommaLocaleWritesTheRatioWithAComma)
{
  LocaleNumberFormat format;
  // The separator is taken from the number format of the globals when the file is written, so it
  // has to be set before Write.
  format.decimalSeparator = ",";
  format.thousandsSeparator = ".";
  m_globals->SetNumberFormat(format);
  const auto document = FixtureCasebook();
  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  EXPECT_EQ(profile::ReadString(dataPath, "Diagram1", "whr"), "1,500000");
}

TEST_F(PresentationDataTest, ADiagramViewedTwiceIsExportedTwiceAndItsNameMapsToTheLaterSection)
{
  auto workbook = std::make_unique<kWrkBk>();
  kDrawing* form = workbook->Exec_AddDrawing(NewDrawing("Form1", kDrawing::kSceneForm, "Form Entry"), nullptr);
  // Four views, of which only the two of "Site" lead to a section. The missing and the empty
  // diagram use no number, so the second "Site" is Diagram2 and not Diagram4.
  AddShape<fiDrView>(*form, "Form Entry", SRect(0, 10, 10, 0)).SetProperty(kPropLinkScene, "Site");
  AddShape<fiDrView>(*form, "Form Entry", SRect(0, 10, 10, 0)).SetProperty(kPropLinkScene, "Missing");
  AddShape<fiDrView>(*form, "Form Entry", SRect(0, 10, 10, 0)).SetProperty(kPropLinkScene, "Empty");
  AddShape<fiDrView>(*form, "Form Entry", SRect(0, 10, 10, 0)).SetProperty(kPropLinkScene, "Site");
  AddItem(*form, "Form Entry", {{"Name", "Sketch"}, {"OutputType", "5"}}).diagramLinks = {"Site"};
  kDrawing* site = workbook->Exec_AddDrawing(NewDrawing("Site", kSceneDiagram, "Layer 1"), nullptr);
  AddShape<StandInShape>(*site, "Layer 1", SRect(0, 50, 80, 0));
  // The diagram exists but has no shapes, which is a different case from the view whose diagram
  // cannot be found.
  workbook->Exec_AddDrawing(NewDrawing("Empty", kSceneDiagram, "Layer 1"), nullptr);
  CCasebookDoc document(std::move(workbook));
  const std::string dataPath = Write(document);
  ASSERT_FALSE(dataPath.empty());
  EXPECT_EQ(exported, (std::vector<std::string>{"Site", "Site"})) << "no diagram for the missing or empty one";
  EXPECT_EQ(profile::ReadString(dataPath, "counts", "diagrams"), "2");
  EXPECT_EQ(profile::ReadString(dataPath, "Diagram2", "name"), "Site");
  // Both sections carry the name "Site", and the later one replaces the earlier in the lookup from
  // name to section.
  EXPECT_EQ(profile::ReadString(dataPath, "FormItem1", "LinkReference1"), "Diagram2");
  EXPECT_EQ(profile::ReadSections(dataPath),
            (std::vector<std::string>{"HostApp", "counts", "Diagram1", "Diagram2", "FormItem1", "FormText"}))
      << "no logo, photos, custom images or cover page";
  EXPECT_TRUE(logoPath.empty());
}

TEST_F(PresentationDataTest, WithoutALogoAttachmentTheZerurizMastersFirstAttachmentGivesTheLogo)
{
  // A zeruriz master is its own zeruriz.
  const auto document = FixtureCasebook(false);
  // This value marks the document as a zeruriz master, which makes its own attachments the place
  // to look for a logo.
  document->SetDocProperty(CCasebookDoc::kPropDocType, "1");
  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  // Without the "*logo" attachment the photo is the first one, and its width is 1024.
  EXPECT_EQ(profile::ReadString(dataPath, "logo", "width"), "1024") << "the first attachment's image";
  EXPECT_EQ(profile::ReadString(dataPath, "logo", "path"), logoPath);
  EXPECT_TRUE(std::filesystem::exists(logoPath));
}

TEST_F(PresentationDataTest, WithoutLogoAttachmentOrZerurizThereIsNoLogoSection)
{
  const auto document = FixtureCasebook(false);
  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  EXPECT_TRUE(logoPath.empty());
  EXPECT_EQ(profile::ReadKeys(dataPath, "logo"), std::vector<std::string>{});
  // The missing logo does not stop the rest: the other pictures are still written and counted.
  EXPECT_EQ(profile::ReadString(dataPath, "counts", "photos"), "1");
}

TEST_F(PresentationDataTest, TheProgressDialogAppearsOnlyAfterItsDelayAndEndsAtTheWhole)
{
  std::vector<std::string> calls;
  // The maker is global, so the previous one is kept and put back after the writing. The dialog it
  // makes logs its calls into the same list as the caption.
  const OwnerlessProgressDialogMaker previous = g_ownerlessProgressDialog.Exchange([&calls](UINT caption) {
    calls.push_back("caption " + std::to_string(caption));
    return std::make_unique<RecordingProgressDialog>(calls);
  });
  // Each look at the clock is 600 ms later: the first attachment finds the delay passed, with less
  // than half the work done.
  PresentationServices services = GetPresentationServices();
  // The assignment moves the clock and returns the new time, so even two calls in a row are 600 ms
  // apart.
  services.now = [this] { return clock += std::chrono::milliseconds(600); };
  SetPresentationServices(services);
  const auto document = FixtureCasebook();
  const std::string dataPath = Write(*document);
  ASSERT_FALSE(dataPath.empty());
  g_ownerlessProgressDialog.Set(previous);
  // The dialog starts at position 0, advances step by step and is finally set to 3, the end of its
  // range, so it closes on the full bar.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"caption 5452", "range 0-3", "step 1", "pos 0", "stepit", "stepit", "pos 3"}));
  EXPECT_EQ(pauses.size(), 1u);
}

struct LengthCase {
  const char* name;
  const char* profile;
  int width;
  int height;
  int margin;
};

class DiagramImageLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(DiagramImageLengthTest, LengthsComeFromTheDiagramSectionThenTheExportSectionThenTheDefaults)
{
  // The profile has to exist while the settings are read, as ReadDiagramImageSettings takes no
  // argument and looks at the current application profile.
  const TempProfile profile(GetParam().profile);
  const DiagramImageSettings settings = ReadDiagramImageSettings();
  EXPECT_EQ(settings.width, GetParam().width);
  EXPECT_EQ(settings.height, GetParam().height);
  EXPECT_EQ(settings.margin, GetParam().margin);
}

// Lengths are in 1/2540 inch: 15 cm gives 15000, 2 in gives 5080, and a bare 5 is read as inches
// and gives 12700. A margin of 0.01 in would be 25.4 and is cut to 25. A key missing from the
// first section is looked up in [Export] on its own, not section by section.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramImageLengthTest,
    ::testing::Values(LengthCase{"Defaults", "", 15240, 15240, 254},
                      LengthCase{"Centimetres", "[PowerPoint_Dgm]\r\nWidth=15 cm\r\n", 15000, 15240, 254},
                      LengthCase{"ExportSection", "[Export]\r\nWidth=5 cm\r\nHeight=2 in\r\n", 5000, 5080, 254},
                      LengthCase{"DiagramSectionFirst", "[Export]\r\nWidth=5 cm\r\n[PowerPoint_Dgm]\r\nWidth=4 cm\r\n",
                                 4000, 15240, 254},
                      LengthCase{"NoUnitIsInches", "[PowerPoint_Dgm]\r\nWidth=5\r\n", 12700, 15240, 254},
                      LengthCase{"MarginTruncated", "[PowerPoint_Dgm]\r\nMargin=0.01 in\r\n", 15240, 15240, 25}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST(DiagramImageSettingsTest, DepthResolutionAndMarkersFallBackLikeTheLengths)
{
  {
    // The colour depth is found only in [Export], while the resolution is in both sections and the
    // diagram section's 300 wins over 96. The marker setting is 2 to show that a value other than
    // 0 becomes "1".
    const TempProfile profile(
        "[Export]\r\nColorBits=24\r\nPPI=96\r\n[PowerPoint_Dgm]\r\nPPI=300\r\n"
        "[PrintMeasurements]\r\nInclFmMarkers=2\r\n");
    const DiagramImageSettings settings = ReadDiagramImageSettings();
    EXPECT_EQ(settings.colorBits, 24);
    EXPECT_EQ(settings.resolution, 300);
    EXPECT_EQ(settings.formMarkers, "1");
  }
  // The first profile has gone out of scope with its block, so these values are the plain
  // defaults.
  const TempProfile empty;
  const DiagramImageSettings settings = ReadDiagramImageSettings();
  EXPECT_EQ(settings.colorBits, 8);
  EXPECT_EQ(settings.resolution, 200);
  EXPECT_EQ(settings.formMarkers, "0");
}

struct MarginCase {
  const char* name;
  int margin;
  int width;
  int imageWidth;
  int pixels;
};

class PixelMarginTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(PixelMarginTest, IsTheMarginsShareOfTheImageWidthRounded)
{
  EXPECT_EQ(PresentationPixelMargin(GetParam().margin, GetParam().width, GetParam().imageWidth), GetParam().pixels);
}

// The share is 150 / 6300 x 630 = 15, and the exact half comes from 1 / 4 x 2 = 0.5, which rounds
// to 1. A width of zero or below gives 0, which also avoids the division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, PixelMarginTest,
                         ::testing::Values(MarginCase{"Share", 150, 6300, 630, 15},
                                           MarginCase{"HalfRoundsAway", 1, 4, 2, 1},
                                           MarginCase{"ZeroWidth", 254, 0, 630, 0},
                                           MarginCase{"NegativeWidth", 254, -15240, 630, 0}),
                         [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

TEST(PresentationLinkRectTest, BoundsAreMovedToTheAreaScaledInsideTheMarginAndFlipped)
{
  // 600 x 400 drawing units into 630 x 420 pixels with a 15-pixel margin; the top edge's 292.5 rounds
  // away from zero.
  const RECT rect =
      PresentationLinkRect(SRect(5100, -700, 5200, -800), SRect(5000, -600, 5600, -1000), SIZE{630, 420}, 15);
  EXPECT_EQ(rect.left, 115);
  // The rounding comes before the flip: 292.5 becomes 293 and 405 - 293 is 112. Rounding after the
  // flip would turn 112.5 into 113.
  EXPECT_EQ(rect.top, 112);
  EXPECT_EQ(rect.right, 215);
  EXPECT_EQ(rect.bottom, 210);
}

TEST(PresentationTextTest, AspectFollowsTheSeparatorAndLineBreaksBecomeBreakTags)
{
  EXPECT_EQ(PresentationAspectText(SRect(0, 400, 600, 0), "."), "1.500000");
  EXPECT_EQ(PresentationAspectText(SRect(0, 300, 400, 0), ","), "1,333333");
  // Only complete CR LF pairs are replaced. The lone LF after "b" stays, and of the two CRs after
  // "c" the first stays while the second forms a pair with the LF.
  EXPECT_EQ(PresentationItemText("a\r\nb\nc\r\r\n"), "a<br />b\nc\r<br />");
}

}  // namespace
}  // namespace presentation_data_test
