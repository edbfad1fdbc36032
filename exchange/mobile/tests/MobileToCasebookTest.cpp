// The mobile archive import: which entry is read, the texts of each failure, the archive closed once,
// and the two ends of an import (a casebook file at the target, or a new editor on a temporary file).

#include "exchange/mobile/MobileToCasebook.h"

#include "core/files/ZipUtil.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/mobile/tests/MobileTestArchives.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mobile_to_casebook_test {
namespace {

namespace fs = std::filesystem;
using mobile_test::ArchiveEntry;
using mobile_test::CasebookXml;

const std::string kInstalledZeruriz = "Units.brfs";
const std::string kZerurizFile = "/forms/Units.brfs";

// Counts the archives opened and closed through the real zip services, and stands in for the casebook
// document's check and import: the check knows one zeruriz and marks the text it rewrites; the import
// writes the text it receives at the target.
class MobileToCasebookTest : public testing::Test {
protected:
  // Members are constructed before this body runs, so m_files already has its folder when the path
  // is written.
  MobileToCasebookTest() { IniWriteString("Folders", "AppData", (m_files.Path() / "work").string()); }

  // The lambdas capture the fixture and record into its members, so the returned services work
  // only while the fixture lives; each importer here is a local of the test body.
  MobileImportServices Services()
  {
    MobileImportServices services;
    services.openArchive = [this](const std::string& path) {
      ZipUtil::ZipArchive* zip = ZipUtil::OpenArchive(path);
      // Only a successful open counts, while closeArchive counts each call. A close after a failed
      // open, or a second close, therefore makes closed differ from opened.
      opened += zip ? 1 : 0;
      return zip;
    };
    services.closeArchive = [this](ZipUtil::ZipArchive* zip) {
      ++closed;
      return ZipUtil::CloseArchive(zip);
    };
    services.checkXml = [this](std::string& xml, std::string& zerurizPath, int& fromMobile, std::string& error) {
      // Copied before the marker is added below, so `checked` holds the text exactly as the
      // importer passed it.
      checked.push_back(xml);
      if (xml.find("<ZerurizName>" + kInstalledZeruriz + "<") == std::string::npos) {
        // Appended rather than assigned, so a case can see whether the caller's earlier error text
        // was still there.
        error += "Unable to load zeruriz.";
        return false;
      }
      // The parameter is a reference: the marker shows up in the target file only if the importer
      // passes this same changed string on to importXml.
      xml += "<!-- desktop form -->";
      zerurizPath = kZerurizFile;
      fromMobile = 1;
      return true;
    };
    services.importXml = [this](const std::string& xml, const std::string& target, const std::string& zerurizPath,
                                std::string&, bool showProgress, bool fromMobile) {
      // One string per call, the flags as 0 or 1: target, zeruriz path, showProgress, fromMobile.
      // With an empty target it reads "|/forms/Units.brfs|0|1".
      imports.push_back(target + "|" + zerurizPath + "|" + std::to_string(showProgress) + "|" +
                        std::to_string(fromMobile));
      if (!target.empty())
        mobile_test::WriteBytes(target, xml);
      return true;
    };
    services.openNewDocument = [this](const std::string& file) { newDocuments.push_back(file); };
    return services;
  }

  std::string Archive(const std::string& name, const std::vector<ArchiveEntry>& entries)
  {
    const std::string path = (m_files.Path() / name).string();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_TRUE(mobile_test::WriteArchive(path, entries)) << path;
    return path;
  }

  std::string Target() const { return (m_files.Path() / "case.zqt").string(); }

  int opened = 0;
  int closed = 0;
  std::vector<std::string> checked;
  std::vector<std::string> imports;
  std::vector<std::string> newDocuments;
  TempFolder m_files;
  TempProfile m_profile;
};

TEST_F(MobileToCasebookTest, EachArchiveGivesItsTextAndCreatesOnlyWhatItShould)
{
  const std::string xml = CasebookXml(kInstalledZeruriz);
  std::vector<ArchiveEntry> withJson = mobile_test::DeviceJsonEntries();
  // Added last, so the JSON, folder and picture entries all come before the one that has to be
  // found.
  withJson.push_back({"export.xml", xml});
  std::string letters(66000, 'a');
  // 7919 leaves 15 when divided by 26, so the letters run a, p, e and so on, and all 26 appear
  // before the pattern repeats. Lowercase text can't contain the "PK" signatures that
  // DeclareUncompressedSize looks for.
  for (std::size_t i = 0; i < letters.size(); ++i)
    letters[i] = static_cast<char>('a' + (i * 7919 % 26));

  const std::string exportAtRoot = Archive("root.zip", withJson);
  const std::string upperCase = Archive("upper.zip", {{"EXPORT.XML", xml}});
  const std::string inFolder = Archive("folder.zip", {{"data/", ""}, {"data/export.xml", xml}});
  const std::string jsonOnly = Archive("json.zip", mobile_test::DeviceJsonEntries());
  const std::string notInstalled = Archive("other.zip", {{"export.xml", CasebookXml("Missing.brfs")}});
  const std::string damaged = Archive("damaged.zip", {{"export.xml", xml}});
  // The name "export.xml" has 10 bytes, so the data starts at 30 + 10 = 40 and bytes 40 to 55 are
  // inverted. The directory at the end stays intact, so the archive still opens and the failure
  // comes while reading the entry.
  mobile_test::DamageFirstEntryData(damaged);
  const std::string oversized = Archive("oversized.zip", {{"export.xml", letters, false}});
  // One above the cap is the smallest size to be refused. The entry still holds 66000 letters;
  // only the declared number changes.
  mobile_test::DeclareUncompressedSize(oversized, static_cast<std::uint32_t>(kMaxMobileCasebookXmlSize + 1));
  const std::string textFile = (m_files.Path() / "notes.txt").string();
  mobile_test::WriteBytes(textFile, "not an archive");
  const std::string missing = (m_files.Path() / "none.zip").string();

  const struct {
    const char* name;
    std::string archive;
    // Success leaves "before" alone, and most failures replace it. The zeruriz failure extends it:
    // "before", then the check's text, then a new line and the importer's own sentence.
    std::string error;  // after the call, from "before"
    bool imported;
    bool opens;
  } cases[] = {
      {"export.xml at the root", exportAtRoot, "before", true, true},
      {"EXPORT.XML at the root", upperCase, "before", true, true},
      {"export.xml in a folder", inFolder, "Failed to locate export.xml in archive.", false, true},
      {"JSON without export.xml", jsonOnly, "Failed to locate export.xml in archive.", false, true},
      {"no file", missing, "Unable to open document file " + missing, false, false},
      {"a text file", textFile, "Unable to open document file " + textFile, false, false},
      {"zeruriz not installed", notInstalled, "beforeUnable to load zeruriz.\nCasebookXml is not ready to import.",
       false, true},
      {"damaged data", damaged, "Failure occurred decompressing xml file", false, true},
      {"declared size above the cap", oversized, "Failure occurred allocating memory for document decompression", false,
       true},
  };
  for (const auto& c : cases) {
    // The target path is the same for each case, so a file left by an earlier success would spoil
    // the fs::exists check of a later failure. Removing a file that isn't there is no error.
    fs::remove(Target());
    opened = closed = 0;
    checked.clear();
    imports.clear();
    MobileToCasebook importer(Services());
    std::string target = Target();
    std::string error = "before";

    EXPECT_EQ(importer.ImportArchive(c.archive, target, error, 0), c.imported) << c.name;

    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(opened, c.opens ? 1 : 0) << c.name;
    // Holds on the failing paths too: 1 and 1 once the archive has opened, 0 and 0 when it has
    // not.
    EXPECT_EQ(closed, opened) << c.name;
    EXPECT_EQ(fs::exists(Target()), c.imported) << c.name;
    EXPECT_EQ(importer.GetArchivePath(), c.archive) << c.name;
    if (c.imported) {
      // Comparing the whole vector also proves that the check ran exactly once.
      EXPECT_EQ(checked, std::vector<std::string>{xml}) << c.name;
      EXPECT_EQ(imports, std::vector<std::string>{Target() + "|" + kZerurizFile + "|0|1"}) << c.name;
      EXPECT_EQ(mobile_test::ReadBytes(Target()), xml + "<!-- desktop form -->") << "the check's rewrite, " << c.name;
    } else {
      // `checked` is left out here because the check does run for the zeruriz that is not
      // installed.
      EXPECT_TRUE(imports.empty()) << c.name;
    }
    EXPECT_TRUE(newDocuments.empty()) << c.name;
  }
}

TEST_F(MobileToCasebookTest, WithoutTargetTheOpenFlagChoosesANewEditorOrTheImport)
{
  const std::string xml = CasebookXml(kInstalledZeruriz);
  const std::string archive = Archive("case.zip", {{"export.xml", xml}});
  {
    MobileToCasebook importer(Services());
    std::string target;
    std::string error;
    EXPECT_TRUE(importer.ImportArchive(archive, target, error, 1));
    EXPECT_EQ(error, "");
    // ASSERT, because the lines below index the first element and must not run on an empty vector.
    ASSERT_EQ(newDocuments.size(), 1u);
    EXPECT_EQ(fs::path(newDocuments[0]).extension(), ".xml");
    EXPECT_EQ(mobile_test::ReadBytes(newDocuments[0]), xml) << "exactly the XML text";
    EXPECT_TRUE(checked.empty()) << "the editor checks the file itself";
  }
  {
    MobileToCasebook importer(Services());
    std::string target;
    std::string error;
    EXPECT_TRUE(importer.ImportArchive(archive, target, error, 0));
    EXPECT_EQ(checked, std::vector<std::string>{xml});
    EXPECT_EQ(imports, std::vector<std::string>{"|" + kZerurizFile + "|0|1"});
    // Still the one from the block above, since newDocuments isn't cleared: the flag 0 opened no
    // second editor.
    EXPECT_EQ(newDocuments.size(), 1u);
  }
  // One close for each of the two imports, whichever way the flag sent them.
  EXPECT_EQ(closed, 2);
}

TEST_F(MobileToCasebookTest, TextThatIsNotUtf8IsReadAsWindows1252)
{
  // In UTF-8 the byte DF must be followed by a continuation byte, but here an "e" follows, so the
  // text is read as Windows-1252: DF becomes C3 9F and 80, the euro sign, becomes E2 82 AC. The
  // valid C3 9F of the first row stays as it is. The literals are split before the "e" because it
  // would otherwise be taken as another hex digit of the escape.
  const struct {
    const char* name;
    std::string stored;
    std::string read;
  } cases[] = {
      {"UTF-8",
       CasebookXml(kInstalledZeruriz) + "<n>Stra\xC3\x9F"
                                        "e</n>",
       CasebookXml(kInstalledZeruriz) + "<n>Stra\xC3\x9F"
                                        "e</n>"},
      {"Windows-1252",
       CasebookXml(kInstalledZeruriz) + "<n>Stra\xDF"
                                        "e \x80</n>",
       CasebookXml(kInstalledZeruriz) + "<n>Stra\xC3\x9F"
                                        "e \xE2\x82\xAC</n>"},
  };
  for (const auto& c : cases) {
    checked.clear();
    const std::string archive = Archive("text.zip", {{"export.xml", c.stored}});
    MobileToCasebook importer(Services());
    std::string target = Target();
    std::string error;
    EXPECT_TRUE(importer.ImportArchive(archive, target, error, 0)) << c.name;
    EXPECT_EQ(checked, std::vector<std::string>{c.read}) << c.name;
    fs::remove(archive);
  }
}

TEST_F(MobileToCasebookTest, TheArchiveImportLeavesTheJsonStoresEmpty)
{
  // The archive does carry casebook, zeruriz, form and image entries, so the empty stores below
  // are not merely due to an archive without them.
  std::vector<ArchiveEntry> entries = mobile_test::DeviceJsonEntries();
  entries.push_back({"export.xml", CasebookXml(kInstalledZeruriz)});
  const std::string archive = Archive("full.zip", entries);
  MobileToCasebook importer(Services());
  std::string target = Target();
  std::string error;

  EXPECT_TRUE(importer.ImportArchive(archive, target, error, 0));

  EXPECT_EQ(importer.GetArchivePath(), archive);
  EXPECT_TRUE(importer.GetCasebookValue().IsNull());
  EXPECT_TRUE(importer.GetZerurizValue().IsNull());
  EXPECT_TRUE(importer.GetFormStore().empty());
  EXPECT_TRUE(importer.GetAttachmentStore().empty());
  EXPECT_TRUE(importer.GetEvidenceStore().empty());
  EXPECT_TRUE(importer.GetMediaStore().empty());
}

}  // namespace
}  // namespace mobile_to_casebook_test
