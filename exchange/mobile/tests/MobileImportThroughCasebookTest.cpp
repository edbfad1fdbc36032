// The mobile archive import through the casebook document's own check and import, with a zeruriz the
// test installs in the forms folder: a casebook comes out at the target, a zeruriz that is not
// installed stops the import with the check's text, and one of another version imports with its
// warning kept apart from failure.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/xml/MobileArchiveImporter.h"
#include "core/files/ZipUtil.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/workbook/kWrkBk.h"
#include "exchange/mobile/MobileImportServices.h"
#include "exchange/mobile/MobileImporterInstall.h"
#include "exchange/mobile/MobileToCasebook.h"
#include "exchange/mobile/tests/MobileTestArchives.h"
#include "storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace mobile_import_through_casebook_test {
namespace {

namespace fs = std::filesystem;

// Runs MobileToCasebook::ImportArchive and CCasebookDoc's own loader on zip archives that hold a
// single XML entry, against a zeruriz the fixture saves into a temporary forms folder. The
// fixture's constructor sets up the profile, the folder, the file loader and version 2.1 of the
// master before a test body runs, and its destructor puts the earlier list source back. Both tests
// first ask IsCasebookXmlReadyToImport for its text, so the expected error and log record follow
// the check's wording. The archive services are wrapped to count opens and closes.
const std::string kMaster = "Units.brfs";

// Casebook XML of the zeruriz as the mobile application or the desktop writes it.
std::string CasebookXml(const std::string& zeruriz, const std::string& product, const std::string& version)
{
  // The arguments go into the markup unescaped, so they must not contain characters such as < or
  // &.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Case><Metadata><CreatedByProduct>" + product +
         "</CreatedByProduct><ZerurizName guid='Z'>" + zeruriz + "</ZerurizName><ZerurizVersion>" + version +
         "</ZerurizVersion></Metadata><FormGroupList/><attachmentList/></Case>\n";
}

class MobileImportThroughCasebookTest : public testing::Test {
protected:
  // SetZerurizListSource returns the source it replaces, which is kept for the destructor. The new
  // source captures this and reads m_globals at each call, so it is valid only while the fixture
  // lives.
  MobileImportThroughCasebookTest()
      : m_forms(m_globals->GetSysFldr(3)),
        m_previousList(SetZerurizListSource([this] { return &m_globals->GetZerurizCache(); }))
  {
    IniWriteString("Folders", "AppData", (m_files.Path() / "work").string());
    // The folder has to exist before InstallZeruriz saves the master into it.
    fs::create_directories(m_forms);
    InstallZerurizFileLoader(*m_globals.Get());
    InstallZeruriz("2.1");
  }
  // The body runs before the members are destroyed, so the source that reads m_globals is gone
  // before m_globals is.
  ~MobileImportThroughCasebookTest() override { SetZerurizListSource(m_previousList); }

  // A failing ASSERT returns from this function only; the constructor carries on, with the failure
  // recorded.
  void InstallZeruriz(const std::string& version)
  {
    CCasebookDoc zeruriz(std::make_unique<kWrkBk>());
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsDescription, "Unit Forms");
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsVersion, version);
    std::string error;
    ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / kMaster).string(), error)) << error;
  }

  // The real services, with the archives opened and closed counted.
  MobileImportServices Services()
  {
    MobileImportServices services = DefaultMobileImportServices();
    services.openArchive = [this](const std::string& path) {
      ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(path);
      // Only an open that gives an archive is counted, while each close call counts, so a missing
      // or second close shows up against m_opened.
      m_opened += zip ? 1 : 0;
      return zip;
    };
    services.closeArchive = [this](ZipUtil::ZipArchive* zip) {
      ++m_closed;
      return ZipUtil::CloseArchive(zip);
    };
    return services;
  }

  std::string Archive(const std::string& name, const std::string& entry, const std::string& xml)
  {
    const std::string path = (m_files.Path() / name).string();
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(mobile_test::WriteArchive(path, {{entry, xml}})) << path;
    return path;
  }

  // The zeruriz the casebook at the path names; empty when it does not load.
  static std::string ZerurizOf(const std::string& path)
  {
    std::string error;
    const std::unique_ptr<CCasebookDoc> casebook = CCasebookDoc::CreateFromPath(path, error);
    EXPECT_TRUE(casebook) << path << ": " << error;
    return casebook ? casebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile) : std::string();
  }

  // Must stay declared ahead of m_forms and m_previousList: members are initialized in declaration
  // order, and both initializers use it.
  TempGlobals m_globals;
  TempProfile m_profile;
  CasebookTestParts m_parts{false};
  LogCapture m_log;
  TempFolder m_files;
  fs::path m_forms;
  ZerurizListSource m_previousList;
  int m_opened = 0;
  int m_closed = 0;
};

TEST_F(MobileImportThroughCasebookTest, TheArchivesXmlBecomesACasebookOfTheInstalledZerurizOrSaysWhyNot)
{
  const std::string desktop = CasebookXml(kMaster, "Quenda", "2.1");
  const std::string missing = CasebookXml("Missing.brfs", "Quenda", "2.1");
  // The check takes its text by non-const reference, so it gets a copy and the archive is later
  // written from the untouched original.
  std::string missingCopy = missing;
  std::string missingPath;
  std::string checkText;
  int fromMobile = 0;
  ASSERT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(missingCopy, missingPath, fromMobile, checkText), 0);
  ASSERT_FALSE(checkText.empty());

  const struct {
    const char* name;
    std::string entry;
    std::string xml;
    bool imported;
    std::string error;  // after the call, from "before"
  } cases[] = {
      {"export.xml at the root", "export.xml", desktop, true, "before"},
      {"EXPORT.XML at the root", "EXPORT.XML", desktop, true, "before"},
      {"a zeruriz that is not installed", "export.xml", missing, false,
       "before" + checkText + "\nCasebookXml is not ready to import."},
  };
  for (const auto& c : cases) {
    std::string target = (m_files.Path() / (std::string(c.name) + ".zqt")).string();
    m_opened = m_closed = 0;
    // A new importer for each case, so nothing collected from one archive can reach the next.
    MobileToCasebook importer(Services());
    std::string error = "before";

    EXPECT_EQ(importer.ImportArchive(Archive("case.zip", c.entry, c.xml), target, error, 0), c.imported) << c.name;

    // The import appends to the caller's text: the refused case keeps "before" in front of the
    // check's text, and a successful one leaves it as it was.
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(m_opened, 1) << c.name;
    EXPECT_EQ(m_closed, 1) << c.name;
    // A refused import must leave no file at the target.
    EXPECT_EQ(fs::exists(target), c.imported) << c.name;
    if (c.imported) {
      EXPECT_EQ(storage::Storage::IsCompoundFile(target), storage::Status::Ok) << c.name;
      EXPECT_EQ(ZerurizOf(target), kMaster) << c.name;
    }
    fs::remove(m_files.Path() / "case.zip");
  }
}

TEST_F(MobileImportThroughCasebookTest, AZerurizOfAnotherVersionImportsWithItsWarningLogged)
{
  const MobileArchiveImporterFactory previous = InstallMobileArchiveImporter();
  // Version 2.0 against the installed 2.1 makes the check return 1 with a warning, where the
  // missing zeruriz of the other test returns 0.
  const std::string xml = CasebookXml(kMaster, "Quenda Mobile", "2.0");
  std::string copy = xml;
  std::string zerurizPath;
  std::string warning;
  int fromMobile = 0;
  ASSERT_EQ(CCasebookDoc::IsCasebookXmlReadyToImport(copy, zerurizPath, fromMobile, warning), 1);
  ASSERT_FALSE(warning.empty());
  std::string casebook = (m_files.Path() / "older.zqt").string();
  // Only text logged from here on is searched, so anything the direct check above logged cannot
  // satisfy the assertions.
  const std::size_t logStart = m_log.Text().size();

  EXPECT_EQ(CCasebookDoc::CasebookLoadFromMobile(Archive("older.zip", "export.xml", xml), casebook, 0), 1);

  // Put back before the ASSERT below, which could leave the test early.
  g_mobileArchiveImporter.Set(previous);
  EXPECT_EQ(ZerurizOf(casebook), kMaster);
  // The import's own record of the warning is a warning, not a failure.
  const std::string logged = m_log.Text().substr(logStart);
  const std::size_t record = logged.find("CasebookLoadFromMobile: " + warning);
  ASSERT_NE(record, std::string::npos) << logged;
  // rfind locates the line break before the record's opening bracket, and adding 1 steps onto the
  // bracket. When the record is the first text, rfind gives npos and adding 1 wraps to 0, the
  // start of the text. The six characters compared are the whole "[WRN ]" tag.
  EXPECT_EQ(logged.compare(logged.rfind("\n[", record) + 1, 6, "[WRN ]"), 0) << logged;
}

}  // namespace
}  // namespace mobile_import_through_casebook_test
