// The attachments of a casebook in implicit casebook XML, with the workbook model's attachment
// collection and drawings and stand-in imaging: what is written for each export scope, and what a
// new casebook makes of it.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/storage/COleStreamFile.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/display/kFileBrowseItem.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/FakeImage.h"
#include "core/testing/TempGlobals.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace casebook_attachment_xml_test {
namespace {

// The encoding of this text has to pass the 64-character line length: 77 bytes make 26 Base64
// groups, 104 characters, so one full line and one of 40. The leading bytes are the JPEG
// signature; the space after \xE0 also ends the hex escape.
const std::string kJpeg = "\xFF\xD8\xFF\xE0 the picture of a street corner, long enough for two lines of Base64 text";
const std::string kPng = "\x89PNG\r\n\x1a\n a custom picture";
const std::string kPdf = "%PDF-1.4 a report";
const std::string kPlaceholder = "\x89PNG\r\n\x1a\n the placeholder";

// Reads in binary so that signature bytes and line ends stay as they are. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// One "attachment" element as read back: its attributes and what its content element holds.
struct WrittenAttachment {
  std::string guid;
  std::string fileName;
  std::string tag;
  // Kept apart from the value, because an empty string alone cannot tell a missing attribute from
  // an empty one.
  bool hasTag = false;
  std::string kind;
  std::string bits;
  std::string format;
  bool hasFormat = false;
  // Names of the elements inside the content element, in document order, so that tests can check
  // their sequence as well as their presence.
  std::vector<std::string> children;
  std::string annotations;
};

// hasList reports whether the list element exists, which the returned vector cannot show: an
// export without a list and one with an empty list both give no entries.
std::vector<WrittenAttachment> ReadAttachments(const std::string& text, bool& hasList)
{
  std::vector<WrittenAttachment> written;
  XmlCursor xml;
  hasList = xml.Parse(text) && xml.FindPath("/Case/attachmentList");
  // An element that cannot be entered has nothing to read, yet hasList stays true for it.
  if (!hasList || !xml.Enter())
    return written;
  while (xml.FindNext("attachment")) {
    WrittenAttachment& one = written.emplace_back();
    one.guid = xml.Attribute("guid");
    one.fileName = xml.Attribute("filename");
    one.tag = xml.Attribute("customImageTag");
    // The raw markup is searched because only it shows whether the attribute was written at all.
    one.hasTag = xml.Markup().find("customImageTag=") != std::string::npos;
    // Two levels down: first into the attachment, whose first child is the content element and
    // gives the kind, then into that element for its parts. The two Leave calls below undo this,
    // so that the outer FindNext goes on among the attachments.
    xml.Enter();
    xml.FindNext();
    one.kind = xml.Name();
    xml.Enter();
    while (xml.FindNext()) {
      one.children.push_back(xml.Name());
      if (xml.Name() == "bits") {
        one.bits = xml.Data();
        one.format = xml.Attribute("format");
        one.hasFormat = xml.Markup().find("format=") != std::string::npos;
      }
      if (xml.Name() == "annotations")
        one.annotations = xml.Data();
    }
    xml.Leave();
    xml.Leave();
  }
  return written;
}

// The helpers form a round trip: NewCasebook or FixtureCasebook builds the source, Store turns its
// attachments into XML text, and that text goes either to ReadAttachments for inspection or to
// Load, which feeds it to a second casebook. The services replaced for this are process-wide, so
// the fixture puts the earlier ones back.
class AttachmentXmlTest : public ::testing::Test {
protected:
  // The present drawing services are copied in the initializer list, before the body installs
  // others. The image fakes are installed while m_shapeFiles is not yet constructed; that works
  // because they only capture this here and touch the map when a service is called.
  AttachmentXmlTest()
      : m_previousDrawings(GetAttachmentDrawingServices()),
        m_previousShapes(SetImageShapeServices(ImageFakes())),
        m_imaging(ImagingFakes())
  {
    InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    InstallAttachmentDrawings();
  }
  // The image fakes hold a pointer to this fixture, so they are taken out here, before the members
  // they use are destroyed.
  ~AttachmentXmlTest() override
  {
    SetImageShapeServices(m_previousShapes);
    SetAttachmentDrawingServices(m_previousDrawings);
  }

  static ImageServices ImagingFakes()
  {
    ImageServices services;
    services.makeThumbnailImage = [] { return std::make_unique<FakeImage>(); };
    return services;
  }

  // Image shapes that keep their file's bytes and write them as the attachment's "Contents"; a file
  // named "empty.jpg" writes an empty stream.
  ImageShapeServices ImageFakes()
  {
    ImageShapeServices services;
    // A shape comes back even for a file that does not load as an image; the failure is told
    // through error alone.
    const auto make = [this](const std::string& path, std::string& error) -> std::unique_ptr<kShape> {
      if (!FakeLoadsAsImage(path))
        error = "not a picture";
      auto image = std::make_unique<kBM>();
      // Only the path is remembered, under the shape's address. Entries are not removed when a
      // shape dies, but a later shape at the same address overwrites the old entry, so a lookup
      // finds the newest file.
      m_shapeFiles[image.get()] = path;
      return image;
    };
    // The helper is captured by value, since the local one is gone once this function has
    // returned.
    services.fromFileInFrame = [make](const std::string& path, const SRect&, std::string& error) {
      return make(path, error);
    };
    services.fromFileConverted = [make](const std::string& path, const SRect&, const kImageConversionSettings&,
                                        std::string& error) { return make(path, error); };
    // Each image counts as 400 by 300, whatever its file holds, so the sample texts need no real
    // picture header.
    services.imageSize = [](kShape&, ICasebookDocument*, int& width, int& height, std::string&) {
      width = 400;
      height = 300;
      return true;
    };
    services.placeInFrame = [](kShape&, const SRect&) {};
    services.releaseImageData = [](kShape&) {};
    services.writeToStorage = [this](kShape& image, storage::Storage& storage, const std::string&,
                                     const std::string& streamName) {
      // The bytes are read now, not when the shape was made, so the source file must still exist
      // at this point; otherwise the stream is written empty. A shape that the fakes did not make
      // has an empty path and ends the same way.
      const std::string path = m_shapeFiles[&image];
      const std::string bytes = path.ends_with("empty.jpg") ? std::string() : ReadFile(path);
      std::unique_ptr<storage::Stream> stream;
      if (!storage::Succeeded(storage.CreateStream(streamName, storage::CreateDisposition::Replace, stream)))
        return false;
      // The stream file takes over ownership of the stream.
      COleStreamFile file(std::move(stream));
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      return true;
    };
    return services;
  }

  std::unique_ptr<CCasebookDoc> NewCasebook()
  {
    auto casebook = std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>());
    // The document type and the temporary storage are set up before the casebook is handed out, so
    // tests can attach to it straight away.
    casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    EXPECT_TRUE(casebook->CreateTempStorage());
    return casebook;
  }

  std::string WriteFile(const std::string& name, const std::string& bytes)
  {
    // The extra "from" folder gives each source file a path with a folder part. An existing file
    // of the same name is overwritten.
    const auto path = m_folder / "from" / name;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A casebook with, in this order of attaching, a PDF file, a custom image, an image from "IMG.JPG" and
  // an image whose stream is empty.
  std::unique_ptr<CCasebookDoc> FixtureCasebook()
  {
    std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
    EXPECT_TRUE(casebook->Attachments_AddFiles({kFileBrowseItem::CreateForFile(WriteFile("report.pdf", kPdf))}, false,
                                               false, true, -1));
    // The PDF is the only attachment so far, hence index 0. Property 60 holds an attachment's
    // GUID, and the lookups below search by it.
    m_pdfGuid = casebook->GetAttachColl()->GetAt(0)->Qry_Property(60);
    EXPECT_TRUE(casebook->Attachments_AddCustomImage(WriteFile("badge.png", kPng), false, m_customGuid));
    // Property 17 of a custom image is what the export writes as "customImageTag".
    Attachment(*casebook, m_customGuid)->SetProperty(17, "Unit Badge");
    EXPECT_TRUE(casebook->Attachments_AddImage(WriteFile("IMG.JPG", kJpeg), m_imageGuid, -1));
    std::string emptyGuid;
    // The file itself holds JPEG bytes and so attaches like the other image; only its name makes
    // the fake write an empty stream. Its GUID is not kept, as the tests expect it in no export.
    EXPECT_TRUE(casebook->Attachments_AddImage(WriteFile("empty.jpg", kJpeg), emptyGuid, -1));
    return casebook;
  }

  static kWrkBk* Attachment(CCasebookDoc& casebook, const std::string& guid)
  {
    // Stays null unless the lookup sets it; callers here pass GUIDs of attachments that are
    // already in the casebook.
    kWrkBk* attachment = nullptr;
    casebook.GetAttachments()->Qry_ByProperty(60, guid, attachment);
    return attachment;
  }

  static std::string Store(CCasebookDoc& casebook, const std::string& scope)
  {
    XmlCursor xml;
    xml.AddElement("Case");
    xml.Enter();
    // Stands in for the form groups of a full export, so the attachments are stored into a "Case"
    // that already has a child.
    xml.AddElement("FormGroupList");
    kBroadcastResources resources;
    resources.document = &casebook;
    casebook.GetAttachments()->CasebookStoreToImplicitXml(xml, resources, scope);
    return xml.Text();
  }

  // Reads the XML's "attachmentList" into the casebook; the old to new GUID map comes back.
  static std::map<std::string, std::string> Load(CCasebookDoc& casebook, const std::string& text,
                                                 int* elements = nullptr)
  {
    XmlCursor xml;
    EXPECT_TRUE(xml.Parse(text));
    // The loader expects the cursor to stand on the list element, not on the root.
    EXPECT_TRUE(xml.FindPath("/Case/attachmentList"));
    std::map<std::string, std::string> replaced;
    kBroadcastResources resources;
    resources.document = &casebook;
    // The loader writes into this local map through the pointer, so the map is complete only after
    // the call below.
    resources.replacementMap = &replaced;
    int count = 0;
    // The callback is the loader's progress report; counting its calls gives the number of
    // elements handled.
    casebook.GetAttachments()->LoadCasebookFromXmlImplicit(xml, resources, [&] { ++count; });
    if (elements)
      *elements = count;
    return replaced;
  }

  // The temporary folders left in the work folder.
  static std::vector<std::string> WorkTemporaries()
  {
    std::vector<std::string> left;
    // The order of directory entries is unspecified, so the result suits a comparison with an
    // empty list, not with a sequence of names.
    for (const auto& entry : std::filesystem::directory_iterator(kAppdataPath().GetAppDataFolder()))
      if (entry.path().filename().string().starts_with("tmp!") && entry.is_directory())
        left.push_back(entry.path().filename().string());
    return left;
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  LogCapture m_log;
  TempFolder m_folder;
  SavedCasebookParts m_previousParts;
  AttachmentDrawingServices m_previousDrawings;
  ImageShapeServices m_previousShapes;
  ScopedImageServices m_imaging;
  // Path of the source file for each image shape made by the fakes; writeToStorage looks it up.
  std::map<const kShape*, std::string> m_shapeFiles;
  std::string m_imageGuid;
  std::string m_customGuid;
  std::string m_pdfGuid;
};

// The written order is not the order of attaching: PDF, badge, image go in, but the image comes
// out first, then the custom image, then the PDF. An unknown scope still writes a list, though an
// empty one, while "formOnly" writes none. The image with the empty stream appears under no scope.
TEST_F(AttachmentXmlTest, TheScopeChoosesWhatIsWrittenInWhichOrder)
{
  const std::unique_ptr<CCasebookDoc> casebook = FixtureCasebook();
  const struct {
    const char* scope;
    bool list;
    std::vector<std::string> guids;
  } cases[] = {
      {"formOnly", false, {}},
      {"customImagesOnly", true, {m_customGuid}},
      {"imagesOnly", true, {m_imageGuid, m_customGuid}},
      {"", true, {m_imageGuid, m_customGuid, m_pdfGuid}},
      {"somethingElse", true, {}},
  };
  for (const auto& c : cases) {
    bool hasList = false;
    const std::vector<WrittenAttachment> written = ReadAttachments(Store(*casebook, c.scope), hasList);
    EXPECT_EQ(hasList, c.list) << c.scope;
    std::vector<std::string> guids;
    for (const WrittenAttachment& one : written)
      guids.push_back(one.guid);
    EXPECT_EQ(guids, c.guids) << c.scope;
  }
}

TEST_F(AttachmentXmlTest, EachKindIsWrittenWithItsOwnParts)
{
  const std::unique_ptr<CCasebookDoc> casebook = FixtureCasebook();
  bool hasList = false;
  const std::string text = Store(*casebook, "");
  const std::vector<WrittenAttachment> written = ReadAttachments(text, hasList);
  // Stops here on a wrong count, since the entries are read by index below.
  ASSERT_EQ(written.size(), 3u);

  const WrittenAttachment& image = written[0];
  EXPECT_EQ(image.fileName, "IMG.JPG");
  EXPECT_EQ(image.kind, "image");
  // The format is in lower case although the file name keeps its capitals: "IMG.JPG" gives "jpg".
  EXPECT_EQ(image.format, "jpg");
  EXPECT_FALSE(image.hasTag);
  // A failed decoding gives an empty optional, which is unequal to any text, so this also checks
  // that the Base64 is well formed.
  EXPECT_EQ(markup::DecodeBase64(image.bits), kJpeg);
  EXPECT_EQ(image.children, (std::vector<std::string>{"bits", "annotations"}));
  // The annotations are the image page's own record: it reads into a bare drawing.
  const std::optional<std::string> record = markup::DecodeBase64(image.annotations);
  ASSERT_TRUE(record.has_value());
  CMemFile file(record->data(), record->size());
  CArchive loading(&file, CArchive::load);
  kDrawing annotations;
  annotations.Serialize(loading);
  EXPECT_EQ(annotations.GetName(), "IMG.JPG");
  EXPECT_EQ(annotations.Qry_SceneType(), kDrawing::kSceneImage);

  const WrittenAttachment& custom = written[1];
  EXPECT_EQ(custom.fileName, "badge.png");
  EXPECT_EQ(custom.kind, "image");
  EXPECT_EQ(custom.tag, "Unit Badge");
  EXPECT_EQ(custom.format, "png");
  EXPECT_EQ(markup::DecodeBase64(custom.bits), kPng);

  const WrittenAttachment& other = written[2];
  EXPECT_EQ(other.fileName, "report.pdf");
  EXPECT_EQ(other.kind, "nonimage");
  EXPECT_FALSE(other.hasTag);
  EXPECT_EQ(other.format, "pdf");
  EXPECT_EQ(other.children, std::vector<std::string>{"bits"}) << "no annotations for other files";
  EXPECT_EQ(markup::DecodeBase64(other.bits), kPdf);
  // The XML kit's layout: a line break first, after every 64 characters and after a padded group.
  EXPECT_NE(text.find("<bits format=\"jpg\">" + markup::EncodeBase64(kJpeg).substr(0, 2)), std::string::npos) << text;
}

// A metadata form is a page in the attachment's own workbook, and its element carries the page
// name without the space: "Image Metadata" becomes "ImageMetadata". The PDF has no annotations, so
// its form comes last.
TEST_F(AttachmentXmlTest, TheMetadataFormStandsBetweenTheBitsAndTheAnnotations)
{
  const std::unique_ptr<CCasebookDoc> casebook = FixtureCasebook();
  const struct {
    std::string guid;
    const char* page;
    std::vector<std::string> children;
  } cases[] = {{m_imageGuid, "Image Metadata", {"bits", "ImageMetadata", "annotations"}},
               {m_pdfGuid, "Attachment Metadata", {"bits", "AttachmentMetadata"}}};
  for (const auto& c : cases) {
    auto page = std::make_unique<kDrawing>(c.page, kDgmScale());
    // The page needs its scene type and name set as a form's would be; a plain drawing has
    // neither.
    page->SetPropertyInt(82, kDrawing::kSceneForm);
    page->SetProperty(1003, c.page);
    page->Exec_AddLayer("Form Entry");
    Attachment(*casebook, c.guid)->Exec_AppendDrawing(std::move(page));
  }
  bool hasList = false;
  const std::vector<WrittenAttachment> written = ReadAttachments(Store(*casebook, ""), hasList);
  for (const auto& c : cases) {
    const auto found =
        std::find_if(written.begin(), written.end(), [&](const WrittenAttachment& one) { return one.guid == c.guid; });
    // Guards the use of the iterator below; the entry is searched by GUID so that the test does
    // not depend on the written order.
    ASSERT_NE(found, written.end()) << c.page;
    EXPECT_EQ(found->children, c.children) << c.page;
  }
}

TEST_F(AttachmentXmlTest, StoredPathsWithoutFolderWriteNoFileNameAndNoOtherFileFormat)
{
  const std::unique_ptr<CCasebookDoc> casebook = FixtureCasebook();
  // Property 8 is the stored path. With a bare name in it there is no folder part, and the file
  // name is written empty; the image still gets its format, whereas the PDF loses the attribute
  // altogether.
  Attachment(*casebook, m_imageGuid)->SetProperty(8, "IMG.JPG");
  Attachment(*casebook, m_pdfGuid)->SetProperty(8, "report.pdf");
  bool hasList = false;
  const std::vector<WrittenAttachment> written = ReadAttachments(Store(*casebook, ""), hasList);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0].fileName, "");
  EXPECT_EQ(written[0].format, "jpg");
  EXPECT_EQ(written[2].fileName, "");
  EXPECT_FALSE(written[2].hasFormat);
}

TEST_F(AttachmentXmlTest, LoadingAttachesEachFileAnewAndRebuildsTheAnnotations)
{
  // The source casebook lives only until the end of this statement, so the loading below has
  // nothing but the text to work from. The GUIDs stay behind in the fixture's members.
  const std::string text = Store(*FixtureCasebook(), "");
  const std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
  int elements = 0;

  const std::map<std::string, std::string> replaced = Load(*casebook, text, &elements);

  EXPECT_EQ(elements, 3);
  ASSERT_EQ(casebook->GetAttachColl()->GetCount(), 3);
  // The new GUIDs are not known beforehand, so the attachments are identified by file name.
  std::map<std::string, std::string> byFile;
  for (int index = 0; index < 3; ++index) {
    IWorkbook* attachment = casebook->GetAttachColl()->GetAt(index);
    const std::string file = std::filesystem::path(attachment->Qry_Property(8)).filename().string();
    byFile[file] = attachment->Qry_Property(60);
  }
  ASSERT_EQ(byFile.size(), 3u);
  for (const auto& [file, guid] : byFile) {
    // A GUID in text form without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(guid.size(), 36u) << file;
    EXPECT_NE(guid, m_imageGuid);
    EXPECT_NE(guid, m_customGuid);
    EXPECT_NE(guid, m_pdfGuid);
  }
  // Old to new only for the images whose annotation drawing was rebuilt.
  EXPECT_EQ(replaced, (std::map<std::string, std::string>{{m_imageGuid, byFile["IMG.JPG"]},
                                                          {m_customGuid, byFile["badge.png"]}}));
  kWrkBk* custom = Attachment(*casebook, byFile["badge.png"]);
  // Property 82 tells the kinds apart: 10 for an image, 12 for a custom image and 11 for another
  // file.
  EXPECT_EQ(custom->Qry_Property(82), "12");
  EXPECT_EQ(custom->Qry_Property(17), "Unit Badge");
  kWrkBk* image = Attachment(*casebook, byFile["IMG.JPG"]);
  EXPECT_EQ(image->Qry_Property(82), "10");
  // The drawing at index 0 is used next, so the test must stop when there is none.
  ASSERT_GE(image->Qry_DrawingCount(), 1);
  EXPECT_EQ(image->Qry_DrawingAt(0)->GetName(), byFile["IMG.JPG"]) << "rebuilt under the new GUID at the head";
  EXPECT_EQ(image->Qry_DrawingAt(0)->Qry_Icon(), nullptr);
  EXPECT_EQ(image->Qry_DrawingByName("IMG.JPG"), nullptr) << "the old drawing is gone";
  EXPECT_EQ(Attachment(*casebook, byFile["report.pdf"])->Qry_Property(82), "11");
  EXPECT_EQ(WorkTemporaries(), std::vector<std::string>{}) << "the temporary folder is gone";
}

TEST_F(AttachmentXmlTest, EmptyBitsAttachThePlaceholderPictureAndKeepIt)
{
  const auto placeholder = std::filesystem::path(m_globals->GetPgmFldr()) / "Img" / "picture-error.png";
  std::filesystem::create_directories(placeholder.parent_path());
  std::ofstream(placeholder, std::ios::binary) << kPlaceholder;
  const std::unique_ptr<CCasebookDoc> casebook = NewCasebook();

  Load(*casebook,
       "<Case><attachmentList><attachment guid='G' filename='lost.jpg'><image><bits/></image>"
       "</attachment></attachmentList></Case>");

  ASSERT_EQ(casebook->GetAttachColl()->GetCount(), 1);
  // The stored path is the placeholder's own, not that of a copy, and "lost.jpg" plays no part in
  // it. The file must therefore outlive the loader's cleanup, which the next check confirms.
  EXPECT_EQ(casebook->GetAttachColl()->GetAt(0)->Qry_Property(8), placeholder.string());
  EXPECT_EQ(ReadFile(placeholder), kPlaceholder);
}

// Each element lacks one thing: A has a file name but no content, B has valid content but no file
// name. Either gap is enough to leave it out.
TEST_F(AttachmentXmlTest, ElementsWithoutContentOrFileNameAreSkipped)
{
  const std::string bits = markup::EncodeBase64(kJpeg);
  const std::unique_ptr<CCasebookDoc> casebook = NewCasebook();

  Load(*casebook,
       "<Case><attachmentList><attachment guid='A' filename='a.jpg'/>"
       "<attachment guid='B'><image><bits>" +
           bits + "</bits></image></attachment></attachmentList></Case>");

  EXPECT_EQ(casebook->GetAttachColl()->GetCount(), 0);
}

TEST_F(AttachmentXmlTest, TheWebEditorSkipsAttachmentsThatAreWorkbookDrawings)
{
  IniWriteInt("WorkbookManager", "UseZarnikDgmEditor", 1);
  const std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
  const std::string guid = "0A0B0C0D-0000-4000-8000-000000000001";
  // The drawing's name is the GUID that the first attachment carries; this match is what makes the
  // loader pass it over.
  dynamic_cast<kWrkBk*>(casebook->GetWrkBk())->Exec_AppendDrawing(std::make_unique<kDrawing>(guid, kDgmScale()));
  // Both attachments get the same valid bits, so the content cannot be the reason that one is
  // skipped.
  const std::string bits = markup::EncodeBase64(kJpeg);

  Load(*casebook, "<Case><attachmentList><attachment guid='" + guid + "' filename='a.jpg'><image><bits>" + bits +
                      "</bits></image></attachment><attachment guid='other' filename='b.jpg'><image><bits>" + bits +
                      "</bits></image></attachment></attachmentList></Case>");

  ASSERT_EQ(casebook->GetAttachColl()->GetCount(), 1);
  EXPECT_EQ(std::filesystem::path(casebook->GetAttachColl()->GetAt(0)->Qry_Property(8)).filename(), "b.jpg");
}

TEST_F(AttachmentXmlTest, HostileFileNamesStayInsideTheTemporaryFolder)
{
  // A sentinel beside the temporary folder, where "../x.jpg" would reach.
  const std::filesystem::path work = kAppdataPath().GetAppDataFolder();
  const auto sentinel = work / "x.jpg";
  std::ofstream(sentinel) << "sentinel";
  const std::string bits = markup::EncodeBase64(kJpeg);
  // The last path part is kept, with both slash and backslash as separators: "..\\..\\x.jpg" gives
  // "x.jpg". A colon inside that part becomes an underscore, as in "C_x.jpg". A name that leaves
  // no usable part, ".." or empty, attaches nothing.
  const struct {
    const char* name;
    const char* attachedAs;
  } cases[] = {
      {"../x.jpg", "x.jpg"},  {"../../etc/x.jpg", "x.jpg"}, {"..\\..\\x.jpg", "x.jpg"}, {"/tmp/x.jpg", "x.jpg"},
      {"C:\\x.jpg", "x.jpg"}, {"sub/ok.jpg", "ok.jpg"},     {"C:x.jpg", "C_x.jpg"},     {"..", nullptr},
      {"", nullptr}};
  for (const auto& c : cases) {
    // A new casebook for each name, so the count of 1 or 0 refers to this name alone.
    const std::unique_ptr<CCasebookDoc> casebook = NewCasebook();
    // Built through the cursor rather than as literal text, so the names reach the attribute by
    // the same kit that reads them back.
    XmlCursor xml;
    xml.AddElement("Case");
    xml.Enter();
    xml.AddElement("attachmentList");
    xml.Enter();
    xml.AddElement("attachment");
    xml.SetAttribute("guid", "G");
    xml.SetAttribute("filename", c.name);
    xml.Enter();
    xml.AddElement("image");
    xml.Enter();
    xml.AddElement("bits", bits);

    Load(*casebook, xml.Text());

    if (c.attachedAs == nullptr) {
      EXPECT_EQ(casebook->GetAttachColl()->GetCount(), 0) << c.name;
      continue;
    }
    ASSERT_EQ(casebook->GetAttachColl()->GetCount(), 1) << c.name;
    const std::filesystem::path attached = casebook->GetAttachColl()->GetAt(0)->Qry_Property(8);
    EXPECT_EQ(attached.filename(), c.attachedAs) << c.name;
    // Exactly one folder lies between the work folder and the file. The comparison is on the path
    // text alone, so it holds although the temporary folder has been removed by then.
    EXPECT_EQ(attached.parent_path().parent_path(), work) << c.name << ": inside a temporary folder of the work folder";
  }
  EXPECT_EQ(ReadFile(sentinel), "sentinel");
  EXPECT_EQ(WorkTemporaries(), std::vector<std::string>{});
}

TEST_F(AttachmentXmlTest, ACasebookTravelsThroughItsXmlWithItsAttachments)
{
  // The zeruriz of the forms folder that the new casebook is built with.
  const std::filesystem::path forms = m_globals->GetSysFldr(3);
  std::filesystem::create_directories(forms);
  // The list source is process-wide and its lambda refers to this fixture, so the earlier one is
  // kept to be put back after loading.
  const ZerurizListSource previousList = SetZerurizListSource([this] { return &m_globals->GetZerurizCache(); });
  InstallZerurizFileLoader(*m_globals.Get());
  CCasebookDoc zeruriz(std::make_unique<kWrkBk>());
  zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Units.brfs");
  std::string error;
  ASSERT_TRUE(zeruriz.SaveFlatToPath((forms / "Units.brfs").string(), error)) << error;
  const std::unique_ptr<CCasebookDoc> casebook = FixtureCasebook();
  // The casebook names the same file that was just saved to the forms folder, which ties the two
  // together.
  casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Units.brfs");
  const auto xmlPath = m_folder / "case.xml";
  casebook->CasebookStoreToImplicitXml(xmlPath.string(), {}, {});
  const auto built = m_folder / "built.zqt";

  const int loaded = CCasebookDoc::CasebookLoadFromImplicitXml(xmlPath.string(), built.string(),
                                                               (forms / "Units.brfs").string(), error, false, false);

  // Put back before the result is checked, because a failing ASSERT leaves the test at once.
  SetZerurizListSource(previousList);
  ASSERT_EQ(loaded, 1) << error;
  XmlCursor xml;
  ASSERT_TRUE(xml.Load(xmlPath));
  ASSERT_TRUE(xml.FindPath("//FormGroupList"));
  // The cursor stands on the form groups and searches onward from there, so a hit also proves the
  // order of the two elements.
  EXPECT_TRUE(xml.FindNext("attachmentList")) << "written after the form groups";
  // Reopening from disk checks what was saved in the built file rather than what the loader held
  // in memory.
  const std::unique_ptr<CCasebookDoc> reopened = CCasebookDoc::CreateFromPath(built.string(), error);
  ASSERT_NE(reopened, nullptr) << error;
  ASSERT_EQ(reopened->GetAttachColl()->GetCount(), 3);
  std::vector<std::string> files;
  for (int index = 0; index < 3; ++index) {
    const std::string guid = reopened->GetAttachColl()->GetAt(index)->Qry_Property(60);
    files.push_back(std::filesystem::path(reopened->GetAttachColl()->GetAt(index)->Qry_Property(8)).filename());
    CMemFile contents;
    // Opening "Contents" shows that the stream travelled along with the entry; what it holds is
    // not compared here.
    EXPECT_TRUE(reopened->Attachments_OpenLinked(guid, "Contents", contents, error)) << files.back() << error;
  }
  // The attachments come back in the order of the XML, images before other files, not in the order
  // in which the fixture attached them.
  EXPECT_EQ(files, (std::vector<std::string>{"IMG.JPG", "badge.png", "report.pdf"}));
}

}  // namespace
}  // namespace casebook_attachment_xml_test
