// The checks before casebook XML becomes a casebook, the conversion of the mobile application's
// viewports into drawings, and the hand-off of mobile archives.

#include "casebook/xml/CasebookXmlImport.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/xml/CasebookXMLUtil.h"
#include "casebook/xml/MobileArchiveImporter.h"
#include "core/app/CAppCommon.h"
#include "core/documents/OpenNewDocument.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kBM.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace casebook_xml_import_test {
namespace {

// Used both as the file name on disk and as the text of ZerurizName, which is how the checked XML
// finds its zeruriz.
const std::string kMaster = "Units.brfs";
const std::string kImageGuid = "1A2B3C4D-0000-4000-8000-00000000000A";
// Starts with the three signature bytes that the fake image reader looks for. The space after \xE0
// is needed: a hex escape takes every hex digit that follows, so an "a" directly behind it would
// become part of the escape.
const std::string kJpegBytes = "\xFF\xD8\xFF\xE0 a picture";

// XML of the given product and zeruriz version, with the viewports' markup and the attachments'.
std::string CasebookXml(const std::string& product, const std::string& version, const std::string& forms = {},
                        const std::string& attachments = {})
{
  // The arguments are pasted in as markup without escaping, so forms and attachments can be whole
  // elements, while product and version must not contain characters special to XML.
  return "<Case><Metadata><CreatedByProduct>" + product + "</CreatedByProduct><ZerurizName guid='Z'>" + kMaster +
         "</ZerurizName><ZerurizVersion>" + version + "</ZerurizVersion></Metadata><FormGroupList><Group><FormList>" +
         forms + "</FormList></Group></FormGroupList><attachmentList>" + attachments + "</attachmentList></Case>";
}

// The name becomes the element's own tag, by which StreamOf finds it again after the conversion.
// The drawing stream starts out empty, so any text found there later was put in by the conversion.
std::string Viewport(const std::string& name, const std::string& imageGuid)
{
  return "<" + name + " datatype='FIDRVIEW'><imageGuid>" + imageGuid + "</imageGuid><value/><drawingStream/></" + name +
         ">";
}

std::string ImageAttachment(const std::string& guid, const std::string& fileName, const std::string& bits)
{
  return "<attachment guid='" + guid + "' filename='" + fileName + "'><image><bits format='jpg'>" + bits +
         "</bits></image></attachment>";
}

// The drawing stream text of the viewport element of that name in the converted XML.
std::string StreamOf(const std::string& converted, const std::string& viewport)
{
  XmlCursor xml;
  if (!xml.Parse(converted) || !xml.FindPath("//" + viewport) || !xml.Enter() || !xml.FindNext("drawingStream"))
    return "<none>";
  return xml.Data();
}

// Gives each test a temporary forms folder, a zeruriz cache, message texts and fake image
// services, so the import checks run against real files but without decoding pictures. The list
// source and the image services are process-wide hooks that point into the fixture, so they are
// swapped in on construction and put back on destruction.
class CasebookXmlImportTest : public ::testing::Test {
protected:
  // Member order matters here: m_globals is declared first because the forms path is taken from
  // it.
  CasebookXmlImportTest()
      : m_forms(m_globals->GetSysFldr(3)),
        m_previousList(SetZerurizListSource([this] { return &m_globals->GetZerurizCache(); })),
        m_previousShapes(SetImageShapeServices(ImageFakes()))
  {
    std::filesystem::create_directories(m_forms);
    InstallZerurizFileLoader(*m_globals.Get());
    // Registers just the texts that the expected messages are built from; %1 to %3 are filled in
    // by the code under test.
    m_strings.Set(136, "Unable to load zeruriz. \n %1");
    m_strings.Set(138, "Invalid Casebook XML format.\n Could not find node: %1");
    m_strings.Set(142, "Failed to load XML file. \n %1");
    m_strings.Set(144, "Zeruriz (%1): desktop %2, mobile %3");
    m_strings.Set(127, "Drawing");
  }
  ~CasebookXmlImportTest() override
  {
    SetImageShapeServices(m_previousShapes);
    SetZerurizListSource(m_previousList);
  }

  // Image shapes of a 4000 x 3000 picture for files that start with the JPEG signature.
  ImageShapeServices ImageFakes()
  {
    ImageShapeServices services;
    // Records the bytes even when they are no picture, so a test can compare exactly what was
    // written to the temporary file. A wrong signature is reported through the error text only; a
    // shape is returned either way.
    services.fromFileInFrame = [this](const std::string& path, const SRect&, std::string& error) {
      std::ifstream file(path, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      m_imageFiles.push_back(bytes);
      if (!bytes.starts_with("\xFF\xD8\xFF"))
        error = "not a picture";
      return std::make_unique<kBM>();
    };
    // The 4:3 size is what the expected frame height in the site drawing test is worked out from.
    services.imageSize = [](kShape&, ICasebookDocument*, int& width, int& height, std::string&) {
      width = 4000;
      height = 3000;
      return true;
    };
    services.placeInFrame = [this](kShape&, const SRect& frame) { m_frames.push_back(frame); };
    return services;
  }

  // Saves a minimal zeruriz with an empty workbook under the name the XML refers to. The version
  // is what the import compares with the XML's own. A failed ASSERT here returns only from this
  // helper, so the calling test would run on.
  void WriteZeruriz(const std::string& version = "2.1")
  {
    auto workbook = std::make_unique<kWrkBk>();
    CCasebookDoc zeruriz(std::move(workbook));
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsDescription, "Unit Forms");
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsVersion, version);
    std::string error;
    ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / kMaster).string(), error)) << error;
  }

  // Joins with "/" as the checked messages do, since the tests compare the path as text.
  std::string ZerurizFile() const { return m_forms.string() + "/" + kMaster; }

  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
  std::filesystem::path m_forms;
  ZerurizListSource m_previousList;
  ImageShapeServices m_previousShapes;
  // Constructed after m_previousShapes, whose initializer calls ImageFakes. That works because the
  // fakes only keep the fixture's address and first touch these lists when an image is loaded.
  std::vector<std::string> m_imageFiles;
  std::vector<SRect> m_frames;
};

// The check is a substring search without regard to case, so "AutoMobiles Inc" counts as mobile
// too. An empty product counts as desktop.
TEST_F(CasebookXmlImportTest, TheProductTextTellsMobileXmlInAnyLetterCase)
{
  const struct {
    const char* product;
    bool mobile;
  } cases[] = {{"Quenda Mobile 3.0", true},
               {"quenda MOBILE", true},
               {"AutoMobiles Inc", true},
               {"Quenda Desktop", false},
               {"", false}};
  for (const auto& c : cases) {
    std::string error;
    const CasebookXMLUtil reader(CasebookXml(c.product, "1"), error);
    EXPECT_EQ(error, "") << c.product;
    EXPECT_EQ(reader.IsMobile(), c.mobile) << c.product;
    EXPECT_EQ(reader.GetZerurizName(), kMaster) << c.product;
    EXPECT_EQ(reader.GetZerurizGuid(), "Z") << c.product;
  }
}

// Each case fails at a different step. The expected texts are compared as prefixes because the
// parser's own wording follows "Error: ". The last case expects an empty prefix, which matches
// anything, so there the check for a non-empty error does the work.
TEST_F(CasebookXmlImportTest, ChecksThatFailLeaveTheirTextAndZero)
{
  WriteZeruriz();
  const auto badFile = m_folder / "bad.xml";
  // The temporary stream closes at the end of the statement, so the cut-off XML is on disk before
  // the check reads it.
  std::ofstream(badFile) << "<Case><Metadata>";
  const struct {
    const char* name;
    std::string xml;
    std::string error;
  } cases[] = {
      {"no Metadata", "<Case><FormGroupList/></Case>",
       "Unable to load zeruriz. \n " + m_forms.string() +
           "/\nInvalid Casebook XML format.\n Could not find node: "
           "<Metadata>"},
      {"no ZerurizName", "<Case><Metadata><CreatedByProduct>x</CreatedByProduct></Metadata></Case>",
       "Unable to load zeruriz. \n " + m_forms.string() +
           "/\nInvalid Casebook XML format.\n Could not find node: <ZerurizName>"},
      {"a zeruriz that is not loaded", "<Case><Metadata><ZerurizName>Other.brfs</ZerurizName></Metadata></Case>",
       "Unable to load zeruriz. \n " + m_forms.string() + "/Other.brfs"},
      {"a file that does not parse", badFile.string(), "Failed to load XML file. \n " + badFile.string() + "\nError: "},
      {"a text that does not parse", "<Case><Metadata>", ""},
  };
  for (const auto& c : cases) {
    // The check takes the XML by reference and can replace it with converted text, so it gets a
    // copy.
    std::string xml = c.xml;
    std::string zeruriz;
    std::string error;
    // Neither 0 nor 1, so the zero expected below proves that the check sets the value even when
    // it fails.
    int fromMobile = 7;
    EXPECT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(xml, zeruriz, fromMobile, error), 0) << c.name;
    EXPECT_EQ(fromMobile, 0) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
  }
  std::string error;
  // Asked directly, the reader gives only the format message. The line about the zeruriz that
  // could not be loaded is added by the import check around it.
  const CasebookXMLUtil reader("<Case/>", error);
  EXPECT_EQ(reader.GetMessage(), "Invalid Casebook XML format.\n Could not find node: <Metadata>");
}

TEST_F(CasebookXmlImportTest, ALoadedZerurizWhoseFileIsGoneFails)
{
  WriteZeruriz();
  // Looking the zeruriz up first proves that the cache knows it. Removing the file afterwards
  // leaves a cached entry with nothing behind it, a different failure from an unknown name.
  ASSERT_NE(m_globals->GetZerurizCache().FindZerurizByMasterFile(kMaster), nullptr);
  std::filesystem::remove(m_forms / kMaster);
  std::string xml = CasebookXml("Quenda Desktop", "2.1");
  std::string zeruriz;
  std::string error;
  int fromMobile = 0;

  EXPECT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(xml, zeruriz, fromMobile, error), 0);

  EXPECT_EQ(error, "Unable to load zeruriz. \n " + ZerurizFile());
  // The reason must reach the log as well as the caller.
  EXPECT_NE(m_log.Text().find("Unable to load zeruriz. \n " + ZerurizFile()), std::string::npos);
}

// Differing versions, 2.1 on disk and 1.0 in the XML, do not stop a desktop import. The caller
// gets the path of the zeruriz and an unchanged text, and the difference appears only in the log.
TEST_F(CasebookXmlImportTest, DesktopXmlPassesWithTheZerurizPathAndTheTextUnchanged)
{
  WriteZeruriz("2.1");
  const std::string original = CasebookXml("Quenda Desktop", "1.0");
  std::string xml = original;
  std::string zeruriz;
  std::string error;
  int fromMobile = 7;

  EXPECT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(xml, zeruriz, fromMobile, error), 1);

  EXPECT_EQ(zeruriz, ZerurizFile());
  EXPECT_EQ(fromMobile, 0);
  EXPECT_EQ(xml, original);
  EXPECT_EQ(error, "") << "the version warning is only logged for desktop XML";
  EXPECT_NE(m_log.Text().find("Zeruriz (Unit Forms): desktop 2.1, mobile 1.0"), std::string::npos);
}

// For mobile XML the version difference goes back to the caller in the error text although the
// result is 1. So a non-empty error does not mean failure; only the return value does.
TEST_F(CasebookXmlImportTest, MobileXmlOfAnOlderZerurizIsConvertedWithTheWarning)
{
  WriteZeruriz("2.1");
  const std::string bits = markup::EncodeBase64(kJpegBytes);
  std::string xml =
      CasebookXml("Quenda Mobile", "2.0", Viewport("Scene", kImageGuid), ImageAttachment(kImageGuid, "IMG.JPG", bits));
  std::string zeruriz;
  std::string error;
  int fromMobile = 0;
  // Kept as a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  const std::string locale = std::setlocale(LC_ALL, nullptr);

  EXPECT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(xml, zeruriz, fromMobile, error), 1);

  EXPECT_EQ(fromMobile, 1);
  EXPECT_EQ(zeruriz, ZerurizFile());
  EXPECT_EQ(error, "Zeruriz (Unit Forms): desktop 2.1, mobile 2.0");
  EXPECT_NE(StreamOf(xml, "Scene"), "") << xml;
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), locale) << "the process locale is left alone";
}

// Mobile XML whose forms nest 20,000 deep was once converted and written back with a tab a level, for
// seconds and a gigabyte; now the parser refuses it and says why. The bound is generous: the old cost
// was far above it.
TEST_F(CasebookXmlImportTest, MobileXmlNestedTooDeepIsRefusedAtOnce)
{
  WriteZeruriz();
  std::string forms;
  for (int i = 0; i < 20000; ++i)
    forms += "<F>";
  forms += Viewport("Scene", kImageGuid);
  for (int i = 0; i < 20000; ++i)
    forms += "</F>";
  // Version 2.1 equals the default of WriteZeruriz, so no version warning can get into the error
  // text compared below.
  std::string xml = CasebookXml("Quenda Mobile", "2.1", forms);
  std::string zeruriz;
  std::string error;
  int fromMobile = 0;
  const auto start = std::chrono::steady_clock::now();

  EXPECT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(xml, zeruriz, fromMobile, error), 0);

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The result is the depth message and not a format message, so the refusal comes from parsing,
  // before any viewport is looked at.
  EXPECT_EQ(error, "elements nested deeper than 256 levels");
  EXPECT_EQ(fromMobile, 0);
}

// Converts two viewports, one naming an attached image and one naming a GUID that no attachment
// has. The first gets a site drawing with the picture on its "Streets" layer, the second the same
// kind of drawing without shapes.
TEST_F(CasebookXmlImportTest, AViewportOfAnImageGetsASiteDrawingOfThatImage)
{
  // The attachment's GUID in lower case: the lookup ignores case.
  std::string lowerGuid = kImageGuid;
  for (char& c : lowerGuid)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string xml = CasebookXml(
      "Mobile", "1", Viewport("Scene", kImageGuid) + Viewport("Other", "99999999-0000-4000-8000-000000000000"),
      ImageAttachment(lowerGuid, "IMG.JPG", markup::EncodeBase64(kJpegBytes)));
  std::string error;
  CasebookXMLUtil reader(xml, error);
  std::string message;

  const std::string converted = reader.ConvertMobileXml(message);

  ASSERT_FALSE(converted.empty()) << message;
  // A single entry also shows that the viewport without an attachment loaded no image.
  ASSERT_EQ(m_imageFiles, std::vector<std::string>{kJpegBytes}) << "exactly the decoded bytes were written";
  const std::unique_ptr<kDrawing> drawing = FormItemXml::DrawingFromStreamText(StreamOf(converted, "Scene"));
  ASSERT_NE(drawing, nullptr);
  // The drawing is named after the attachment's file name, not after the viewport element.
  EXPECT_EQ(drawing->GetName(), "IMG.JPG");
  EXPECT_EQ(drawing->Qry_SceneType(), kDrawing::kSceneSite);
  ASSERT_NE(drawing->Qry_Layer("Streets"), nullptr);
  EXPECT_EQ(drawing->Qry_Layer("Streets")->Qry_Shapes().Qry_Count(), 1);
  // 6.5 inches wide; 4000 x 3000 pixels make it 4.875 inches tall, downwards from the origin.
  const std::int32_t width = drawing->GetScale().TwipsToLogical(9360);
  ASSERT_EQ(m_frames.size(), 1u);
  EXPECT_EQ(m_frames[0], SRect(0, 0, width, -(width * 3 / 4)));
  // The height is derived from a width already rounded to whole logical units, while 7020 twips
  // are converted directly here, so the two may differ by one unit.
  EXPECT_NEAR(-m_frames[0].bottom, drawing->GetScale().TwipsToLogical(7020), 1);

  const std::unique_ptr<kDrawing> empty = FormItemXml::DrawingFromStreamText(StreamOf(converted, "Other"));
  ASSERT_NE(empty, nullptr) << "a viewport naming no attachment gets an empty site drawing";
  EXPECT_EQ(empty->Qry_SceneType(), kDrawing::kSceneSite);
  EXPECT_EQ(empty->Qry_Layer("Streets")->Qry_Shapes().Qry_Count(), 0);
}

// With this setting on, the stream is the attachment's base64 text itself instead of a drawing
// built around the picture.
TEST_F(CasebookXmlImportTest, TheWebEditorTakesTheImageBitsUnchanged)
{
  IniWriteInt("WorkbookManager", "UseZarnikDgmEditor", 1);
  const std::string bits = markup::EncodeBase64(kJpegBytes);
  const std::string xml =
      CasebookXml("Mobile", "1", Viewport("Scene", kImageGuid), ImageAttachment(kImageGuid, "IMG.JPG", bits));
  std::string error;
  CasebookXMLUtil reader(xml, error);
  std::string message;

  const std::string converted = reader.ConvertMobileXml(message);

  // What a reader of the XML finds in "bits" (XML reading turns each CR LF into LF).
  XmlCursor source;
  ASSERT_TRUE(source.Parse(xml) && source.FindPath("//bits"));
  EXPECT_EQ(StreamOf(converted, "Scene"), source.Data());
  // No image was loaded, so the conversion took the other path entirely.
  EXPECT_TRUE(m_imageFiles.empty());
}

// File names come from the XML and may hold directory parts, drive letters or nothing usable.
// Wherever they point, the picture may only be written inside the temporary folder made for it.
TEST_F(CasebookXmlImportTest, HostileFileNamesWriteOnlyInsideTheTemporaryFolder)
{
  // A sentinel beside the work folder's temporary folders, and one a name could reach from there.
  const std::filesystem::path work = kAppdataPath().GetAppDataFolder();
  std::filesystem::create_directories(work);
  // From a temporary folder directly under the work folder, "../x.jpg" would land exactly here, so
  // a changed text would give away a write outside that folder.
  const auto sentinel = work / "x.jpg";
  std::ofstream(sentinel) << "sentinel";
  // Names with a directory part still give a drawing with the picture. Only ".." and the empty
  // name, which leave no file name, give an empty drawing.
  const struct {
    const char* name;
    bool image;
  } cases[] = {{"../x.jpg", true},   {"..\\..\\x.jpg", true}, {"/tmp/x.jpg", true}, {"C:\\x.jpg", true},
               {"sub/ok.jpg", true}, {"..", false},           {"", false}};
  for (const auto& c : cases) {
    m_imageFiles.clear();
    std::string error;
    // GetDrawingStream works from its arguments alone, so the reader needs no metadata and its
    // error is not looked at.
    CasebookXMLUtil reader("<r/>", error);
    const std::string stream = reader.GetDrawingStream(c.name, markup::EncodeBase64(kJpegBytes));
    const std::unique_ptr<kDrawing> drawing = FormItemXml::DrawingFromStreamText(stream);
    ASSERT_NE(drawing, nullptr) << c.name;
    EXPECT_EQ(drawing->Qry_Layer("Streets")->Qry_Shapes().Qry_Count(), c.image ? 1 : 0) << c.name;
    EXPECT_EQ(m_imageFiles.size(), c.image ? 1u : 0u) << c.name;
  }
  std::ifstream in(sentinel);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "sentinel");
  // Every temporary folder is gone with its file.
  for (const auto& entry : std::filesystem::directory_iterator(work))
    EXPECT_FALSE(entry.path().filename().string().starts_with("tmp!")) << entry.path();
}

// The metadata is complete, so the empty result comes only from the missing FormGroupList.
TEST_F(CasebookXmlImportTest, WithoutFormGroupsNothingIsConverted)
{
  std::string error;
  CasebookXMLUtil reader("<Case><Metadata><ZerurizName>x</ZerurizName></Metadata></Case>", error);
  std::string message;
  EXPECT_EQ(reader.ConvertMobileXml(message), "");
}

// The importer that a test hands out: it records its call and answers its result and an error text.
class FakeImporter : public IMobileArchiveImporter {
public:
  FakeImporter(std::vector<std::string>& calls, bool imported, std::string error)
      : m_calls(calls), m_imported(imported), m_error(std::move(error))
  {}
  bool ImportArchive(const std::string& archivePath, std::string& casebookPath, std::string& error, int option) override
  {
    // Written down before the parameters are changed, so the entry shows what the caller passed
    // in, in the order archive, casebook, error, option.
    m_calls.push_back(archivePath + "|" + casebookPath + "|" + error + "|" + std::to_string(option));
    // Changing the path shows whether the caller gets back the casebook name that the importer
    // settled on.
    casebookPath += ".zqt";
    error = m_error;
    return m_imported;
  }

private:
  // Refers to the test's own list: the factory gives the importer away, so the test could not ask
  // the object itself afterwards.
  std::vector<std::string>& m_calls;
  bool m_imported;
  std::string m_error;
};

// The result follows the importer's answer and not its error text. The text only sets the log
// level: fatal with a failed import, a warning with a successful one, and no entry when it is
// empty.
TEST_F(CasebookXmlImportTest, MobileArchivesGoToTheImporter)
{
  const struct {
    const char* name;
    bool imported;
    std::string error;
    int result;
    const char* logged;
  } cases[] = {
      {"no error", true, "", 1, ""},
      {"an error", false, "The archive is damaged", 0, "[FTL ]"},
      {"imported with a warning", true, "The zeruriz version differs", 1, "[WRN ]"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> calls;
    // The factory captures locals of this pass by reference, so the previous one has to be back
    // before the pass ends.
    const MobileArchiveImporterFactory previous =
        g_mobileArchiveImporter.Exchange([&] { return std::make_unique<FakeImporter>(calls, c.imported, c.error); });
    std::string casebook = "/cases/new";
    // The log runs on over all cases, so only what is added after this point belongs to the
    // current one.
    const std::size_t logStart = m_log.Text().size();

    EXPECT_EQ(CCasebookDoc::CasebookLoadFromMobile("/in/case.zip", casebook, 3), c.result) << c.name;

    g_mobileArchiveImporter.Set(previous);
    EXPECT_EQ(calls, std::vector<std::string>{"/in/case.zip|/cases/new||3"}) << c.name;
    EXPECT_EQ(casebook, "/cases/new.zqt") << c.name;
    const std::string logged = m_log.Text().substr(logStart);
    // Compares two truth values: the entry must be there when the importer gave a text and absent
    // when it gave none.
    EXPECT_EQ(logged.find("CasebookLoadFromMobile: " + c.error) != std::string::npos, !c.error.empty()) << c.name;
    EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
  }
  std::string casebook;
  // With the previous factory restored there is no importer, and the call must return 0 instead of
  // relying on one.
  EXPECT_EQ(CCasebookDoc::CasebookLoadFromMobile("/in/case.zip", casebook, 0), 0) << "no importer installed";
}

// Goes through the application's own opening of documents rather than calling the check directly.
// One file does not parse and one parses without metadata, and both reasons must reach the user as
// a message box.
TEST_F(CasebookXmlImportTest, TheDocumentOpenerShowsWhyAFileCannotBeImported)
{
  // Keeps the checker that was installed so far, because InstallCasebookXmlCheck replaces it for
  // the whole process.
  const CasebookXmlCheck previous = GetCasebookXmlChecker();
  const IntSettingQuery previousDisplay = SetMessageDisplayQuery([] { return 1; });
  InstallCasebookXmlCheck();
  MessageBoxRecorder boxes;
  const auto badFile = m_folder / "bad.xml";
  std::ofstream(badFile) << "<Case>";
  const auto noMetadata = m_folder / "none.xml";
  std::ofstream(noMetadata) << "<Case/>";
  CAppCommon app{ModuleHooks()};

  app.OpenNewDocument("", badFile.string());
  app.OpenNewDocument("", noMetadata.string());

  // Both hooks go back before the ASSERT below, which leaves the test at once when it fails and
  // would otherwise leave them set for later tests.
  SetMessageDisplayQuery(previousDisplay);
  InstallCasebookXmlChecker(previous);
  // One box for each file, in the order they were opened, so the indexes below tell which file a
  // text belongs to.
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[0].rfind("Failed to load XML file. \n " + badFile.string() + "\nError: ", 0), 0u);
  EXPECT_NE(boxes.Texts()[1].find("Could not find node: <Metadata>"), std::string::npos) << boxes.Texts()[1];
}

}  // namespace
}  // namespace casebook_xml_import_test
