/*
 * Exercises the functions that load casebooks, workbooks, drawings and zerurizs from flat files,
 * ZIP archives and compound files, and the one that packs files into a compound file. The fixture
 * writes small flat casebooks with two drawings as input and records log entries and message
 * boxes. Most loaders return null on failure and put a text in the caller's error string, which
 * the tests compare with templates set in the fixture. Several tests replace process-wide
 * services, such as the zeruriz list or the message display query, and put the earlier ones back
 * so that later tests are not affected.
 */
#include "casebook/storage/DocumentLoading.h"

#include "casebook/document/CasebookFileLoading.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/OlefileListing.h"
#include "core/globals/CurrentGlobals.h"
#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ZerurizCache.h"
#include "storage/Storage.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Unprivileged.h"

#include <cstdlib>
#include <fstream>

namespace document_loading_test {
namespace {

using Bytes = std::vector<BYTE>;
namespace fs = std::filesystem;

// Falls back to a search of the PATH when the usual location has no interpreter.
std::string Python()
{
  return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

class DocumentLoadingTest : public CasebookFixture {
protected:
  // The query reads m_messageDisplay each time it is called, so a test can switch the display by
  // assigning the member. The member is declared before m_previousDisplay and therefore has its
  // value when the query is installed.
  DocumentLoadingTest() : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {
    // Templates for the expected texts: %1 and %2 are filled in by the loaders, so 5195 with "2"
    // and "2" becomes "File open error: 2, 2".
    m_strings.Set(5195, "File open error: %1, %2");
    m_strings.Set(5196, "Drawing %1 does not exist in file %2");
    m_strings.Set(7023, "Failed to open the OLE object Contents stream. (%1)");
  }
  // The installed query captures this fixture and must not outlive it.
  ~DocumentLoadingTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  // A flat casebook file with the drawings "Page 1" and "Scene 1".
  std::string FlatCasebook(const std::string& name)
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Page 1").properties = {{82, "1"}};
    workbook->Add("Scene 1").properties = {{82, "3"}};
    CCasebookDoc document(std::move(workbook));
    const std::string path = (m_folder / name).string();
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so a failed save is reported
    // here and shows up again when the path is loaded.
    EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
    return path;
  }
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }
  std::vector<std::string> Infos() const { return LogMessages(m_log.Text(), "INF "); }

  // Value given to the loaders as the message display setting: 0 suppresses the box, 1 allows it.
  int m_messageDisplay = 1;
  MessageBoxRecorder m_boxes;

private:
  IntSettingQuery m_previousDisplay;
};

TEST_F(DocumentLoadingTest, AZerurizThatDoesNotLoadIsLoggedWithTheLoadersText)
{
  const std::string missing = (m_folder / "Missing.brfs").string();
  // Filled beforehand to show that a failure replaces the text instead of adding to it.
  std::string error = "earlier";
  EXPECT_EQ(LoadZerurizFromFile(missing, error, 7), nullptr);
  EXPECT_EQ(error.rfind("Error 5195 - File open error: 2, 2", 0), 0u) << error;
  // A failure makes two records: the path first, then the same text the caller gets.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Error loading " + missing, error}));
}

TEST_F(DocumentLoadingTest, ZerurizFlagsApplyCustomizationsAndTheConfiguredLogo)
{
  const std::string zeruriz = FlatCasebook("Basic.brfs");
  const std::string logo = (m_folder / "logo.png").string();
  std::ofstream(logo) << "png";
  // The file names itself as its zeruriz, which the forms folder holds with a text file for the language.
  const fs::path forms = m_globals->GetSysFldr(3);
  fs::create_directories(forms);
  fs::create_directories(m_globals->GetDataFldr());
  std::ofstream(forms / "Basic.brfs") << "zeruriz";
  // The description in this file differs from the empty one in the casebook, so "Localized" can
  // only come from the customizations.
  std::ofstream(forms / "Basic_v_EN.xml")
      << "<zeruriz><propertyList><description><LocText>Localized</LocText></description></propertyList></zeruriz>";
  ZerurizServices services;
  services.formsFolder = [forms] { return forms.string(); };
  // Stands in for the real loader, so the cache gets a fake document named after the file and does
  // not call back into the code under test.
  services.loadZerurizFromFile = [](const std::string& path, int) {
    return std::make_shared<FakeDocument>(fs::path(path).filename().string(), 1);
  };
  ZerurizCache zerurizs(services);
  // The list refers to the local cache, so the earlier source has to be put back before the cache
  // goes out of scope.
  const ZerurizListSource previous = SetZerurizListSource([&zerurizs] { return &zerurizs; });
  // The logo file is no picture: it is attached as a wrapped file.
  AttachmentDrawingServices wrapping;
  // Returns a drawing with the name it was given, which lets the cases see what name the logo was
  // attached under.
  wrapping.wrapFile = [](const std::string& name, const std::string&, const kDgmScale&, std::string&) {
    return std::unique_ptr<IDrawing>(std::make_unique<FakeDrawing>(name));
  };
  const AttachmentDrawingServices previousDrawings = SetAttachmentDrawingServices(wrapping);
  // Each case gives the flags, the profile to write and what the loaded document must show. Flags
  // 0 ignore the logo settings, 3 brings in the localized description but no logo, and 4 attaches
  // the logo without the description.
  const struct {
    const char* name;
    unsigned flags;
    std::string profile;
    std::vector<std::string> attached;
    const char* description;
  } cases[] = {
      {"flags 0", 0, "[Logo]\nUseCustomLogo=1\nLogoPath=" + logo + "\n", {}, ""},
      {"customizations", 3, "", {}, "Localized"},
      {"logo", 4, "[Logo]\nUseCustomLogo=1\nLogoPath=" + logo + "\n", {"logo"}, ""},
      {"logo switched off", 4, "[Logo]\nUseCustomLogo=0\nLogoPath=" + logo + "\n", {}, ""},
      {"logo file missing", 4, "[Logo]\nUseCustomLogo=1\nLogoPath=" + logo + ".gone\n", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // Truncated for each case, so no logo setting is left over from the case before.
    std::ofstream(m_profile.File(), std::ios::trunc) << c.profile;
    std::string error;
    const std::unique_ptr<CCasebookDoc> document = LoadZerurizFromFile(zeruriz, error, c.flags);
    ASSERT_NE(document, nullptr) << error;
    // A missing logo file is no failure: the zeruriz loads without it and without an error text.
    EXPECT_EQ(error, "");
    std::vector<std::string> attached;
    for (int i = 0; i < document->GetAttachColl()->GetCount(); ++i)
      attached.push_back(document->GetAttachColl()->GetAt(i)->Qry_Property(17));
    // The logo is attached as "logo", the file name without its extension.
    EXPECT_EQ(attached, c.attached);
    EXPECT_EQ(document->GetDocProperty(CCasebookDoc::kPropFsDescription), c.description);
  }
  SetAttachmentDrawingServices(previousDrawings);
  SetZerurizListSource(previous);
}

// The box needs both the setting and the caller's request. The three failures below have one of
// the two missing, then the other, then neither.
TEST_F(DocumentLoadingTest, ADrawingDocumentThatDoesNotLoadShowsItsTextOnlyWhenAsked)
{
  const std::string missing = (m_folder / "missing.kvd").string();
  m_messageDisplay = 0;
  EXPECT_EQ(LoadDrawingDocFromFile(missing, true), nullptr);
  EXPECT_TRUE(m_boxes.Texts().empty());
  m_messageDisplay = 1;
  EXPECT_EQ(LoadDrawingDocFromFile(missing, false), nullptr);
  EXPECT_TRUE(m_boxes.Texts().empty());
  EXPECT_EQ(LoadDrawingDocFromFile(missing, true), nullptr);
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_EQ(m_boxes.Texts()[0].rfind("Error 5195 - File open error: 2, 2", 0), 0u);
  // Three failures with two records each: the log is written whether or not a box is shown.
  EXPECT_EQ(Errors().size(), 6u) << "two records for each failure";
  EXPECT_NE(LoadDrawingDocFromFile(FlatCasebook("good.kvd"), true), nullptr);
}

TEST_F(DocumentLoadingTest, TheInstalledCasebookFileLoaderLoadsDocumentsWithoutAMessage)
{
  const CasebookFileLoader previous = GetCasebookFileLoader();
  InstallCasebookFileLoader();
  const auto load = GetCasebookFileLoader().load;
  ASSERT_TRUE(load);
  // The setting allows boxes, so their absence comes from the installed loader itself.
  m_messageDisplay = 1;
  EXPECT_EQ(load(m_folder / "missing.kvd"), nullptr);
  EXPECT_TRUE(m_boxes.Texts().empty());
  const std::shared_ptr<ICasebookDocument> document = load(FlatCasebook("ring.kvd"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->GetWrkBk()->GetDrawingCount(), 2);
  // The loader is shared by the whole process, so the earlier one is put back.
  InstallCasebookFileLoaderService(previous);
}

TEST_F(DocumentLoadingTest, TheInstalledZerurizListIsTheCurrentGlobalsCache)
{
  const ZerurizListSource previous = GetZerurizListSource();
  InstallZerurizList();
  const ZerurizListSource list = GetZerurizListSource();
  ASSERT_TRUE(list);
  EXPECT_EQ(list(), &m_globals->GetZerurizCache());
  // The source looks up the current globals at each call and not once when installed, so it gives
  // null as soon as they are gone.
  kGlobals* const current = SetCurrentGlobals(nullptr);
  EXPECT_EQ(list(), nullptr) << "no list without current globals";
  // The fixture's globals are put back before the list source.
  SetCurrentGlobals(current);
  SetZerurizListSource(previous);
}

TEST_F(DocumentLoadingTest, WorkbooksAndDrawingsAreTakenOutOfTheDocument)
{
  const std::string path = FlatCasebook("case.kvd");
  // Taken as a base, since only the change in the number of living workbooks matters.
  const int liveBefore = FakeWorkbook::Live();
  std::string error = "earlier";
  const std::unique_ptr<CObject> workbook = LoadWorkbookFromFile(path, error);
  ASSERT_NE(dynamic_cast<StandInWorkbook*>(workbook.get()), nullptr);
  EXPECT_EQ(error, "");
  // FlatCasebook writes two drawings, "Page 1" and "Scene 1".
  EXPECT_EQ(dynamic_cast<StandInWorkbook&>(*workbook).GetDrawingCount(), 2);
  EXPECT_EQ(FakeWorkbook::Live(), liveBefore + 1) << "the document is gone, its workbook lives";

  // An empty name takes the first drawing; any other name must match exactly, so "scene 1" does
  // not find "Scene 1".
  const struct {
    const char* name;
    std::string drawing;
    std::string found;  // empty: none
  } cases[] = {
      {"empty name: the first drawing", "", "Page 1"},
      {"by name", "Scene 1", "Scene 1"},
      {"letter case counts", "scene 1", ""},
      {"unknown", "Nowhere", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<IDrawing> drawing = LoadDrawingFromFile(path, c.drawing, error);
    // A null result is turned into an empty name, which is how the table marks a drawing that is
    // not found.
    EXPECT_EQ(drawing ? drawing->GetName() : std::string(), c.found);
    if (c.found.empty()) {
      EXPECT_EQ(error.rfind("Error 5196 - Drawing " + c.drawing + " does not exist in file " + path, 0), 0u) << error;
      EXPECT_NE(error.find("@7-"), std::string::npos) << "module 7: " << error;
    } else
      EXPECT_EQ(error, "");
  }
  // Still only the workbook loaded above: a drawing taken out of its document leaves no workbook
  // behind.
  EXPECT_EQ(FakeWorkbook::Live(), liveBefore + 1);
  EXPECT_EQ(LoadDrawingFromFile((m_folder / "missing.kvd").string(), "", error), nullptr);
  EXPECT_EQ(error.rfind("Error 5195", 0), 0u) << error;
}

TEST_F(DocumentLoadingTest, ArchiveEntriesLoadByNameIgnoringCase)
{
  const std::string flat = FlatCasebook("case.kvd");
  const std::string archive = (m_folder / "cases.zip").string();
  // Entries: the casebook deflated, a copy whose data is damaged, and one that claims 2 GB.
  const std::string script =
      "import sys, zipfile, struct\n"
      "data = open(sys.argv[1], 'rb').read()\n"
      "with zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED) as z:\n"
      "    z.writestr('Case.KVD', data)\n"
      "    z.writestr('broken.kvd', data)\n"
      "    z.writestr('huge.kvd', data)\n"
      "raw = bytearray(open(sys.argv[2], 'rb').read())\n"
      "local = raw.find(b'PK\\x03\\x04' , raw.find(b'broken.kvd') - 30)\n"
      "start = local + 30 + len('broken.kvd')\n"
      "for i in range(start + 5, start + 25): raw[i] ^= 0x5A\n"
      "central = raw.rfind(b'PK\\x01\\x02', 0, raw.rfind(b'huge.kvd'))\n"
      "raw[central + 24:central + 28] = struct.pack('<I', 0x7FFFFFF0)\n"
      "huge = raw.rfind(b'PK\\x03\\x04', 0, raw.find(b'huge.kvd'))\n"
      "raw[huge + 22:huge + 26] = struct.pack('<I', 0x7FFFFFF0)\n"
      "open(sys.argv[2], 'wb').write(raw)\n";
  // The script damages the archive after writing it. A local header has 30 bytes before the name,
  // so the data of broken.kvd starts at 30 plus the name's length, and 20 of its bytes, from the
  // sixth on, are XORed with 0x5A. For huge.kvd the uncompressed size is set to 0x7FFFFFF0 =
  // 2147483632 in the central entry at offset 24 and in the local header at offset 22, so both
  // agree on the false size.
  std::ofstream(m_folder / "make.py") << script;
  // The paths are put in single quotes for the shell.
  ASSERT_EQ(
      std::system((Python() + " '" + (m_folder / "make.py").string() + "' '" + flat + "' '" + archive + "'").c_str()),
      0);

  std::string error;
  // The entry was written as "Case.KVD", so this name and the one below match only when case is
  // ignored.
  const std::unique_ptr<CCasebookDoc> document = LoadDocFromArchive(archive, "case.kvd", error);
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(dynamic_cast<const StandInWorkbook&>(*document->GetWorkbookObject()).GetDrawingCount(), 2);
  EXPECT_NE(LoadWorkbookFromArchive(archive, "CASE.kvd", error), nullptr);

  const std::string missingArchive = (m_folder / "none.zip").string();
  const struct {
    const char* name;
    std::string archive;
    std::string entry;
    std::string error;
  } failures[] = {
      {"no archive", missingArchive, "case.kvd", "Unable to open document file " + missingArchive},
      {"no entry", archive, "other.kvd", "Failed to locate document other.kvd in archive " + archive},
      {"a size the entry cannot have", archive, "huge.kvd",
       "Failure occurred allocating memory for document decompression"},
      {"damaged data", archive, "broken.kvd", "Failure occurred decompressing document broken.kvd"},
  };
  // The texts are compared whole: unlike the errors for flat files, they have no "Error" and
  // number in front.
  for (const auto& c : failures) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadDocFromArchive(c.archive, c.entry, error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(DocumentLoadingTest, StorageStreamsAreNamedByTheStoredFileStem)
{
  const Bytes flat = ReadFileBytes(FlatCasebook("b.kvd"));
  const fs::path compound = m_folder / "symbols.cfa";
  {
    // The block closes the exclusively opened file before it is opened again below.
    std::unique_ptr<storage::Storage> root;
    ASSERT_EQ(storage::Storage::Create(compound, storage::CreateDisposition::Replace,
                                       {storage::Access::ReadWrite, storage::Share::Exclusive, false}, root),
              storage::Status::Ok);
    std::unique_ptr<storage::Stream> stream;
    // Named "b", the stem of b.kvd, because that is the name LoadDocFromStorage looks for.
    ASSERT_EQ(root->CreateStream("b", storage::CreateDisposition::FailIfExists, stream), storage::Status::Ok);
    ASSERT_EQ(stream->Write(flat.data(), flat.size()), storage::Status::Ok);
    // The stream is closed before the commit that makes its data part of the file.
    stream.reset();
    ASSERT_EQ(root->Commit(), storage::Status::Ok);
  }
  std::string error;
  const std::unique_ptr<storage::Storage> root = OpenCompoundFile(compound.string(), error);
  ASSERT_NE(root, nullptr) << error;
  // Both kinds of path separator are understood: each of these paths comes down to the stream "b".
  EXPECT_NE(LoadDocFromStorage(root.get(), "C:\\a\\b.kvd", error), nullptr) << error;
  EXPECT_NE(LoadDocFromStorage(root.get(), "/data/symbols/b.kvd", error), nullptr) << error;
  EXPECT_EQ(LoadDocFromStorage(root.get(), "C:\\a\\c.kvd", error), nullptr);
  EXPECT_EQ(error, "Failed to open the OLE object Contents stream. (2)");
  // A null storage gives a null document.
  EXPECT_EQ(LoadDocFromStorage(nullptr, "b.kvd", error), nullptr);

  const std::string missing = (m_folder / "missing.cfa").string();
  EXPECT_EQ(LoadDocFromCompoundFile(missing, "b.kvd", error), nullptr);
  EXPECT_EQ(error.rfind("Error 6795 - OpenCompoundFile activity failed in storage object " + missing + "\n", 0), 0u)
      << error;
  EXPECT_NE(error.find("@7-3782] "), std::string::npos) << error;
}

TEST_F(DocumentLoadingTest, PackingNamesStreamsByFileNameAndReplacesOnlyWhenSomethingMatched)
{
  const fs::path source = m_folder / "symbols";
  // A folder whose name matches the pattern, to show that only files are packed.
  fs::create_directories(source / "folder.kvds");
  std::ofstream(source / "a.kvds") << "alpha bytes";
  std::ofstream(source / "B.KVDS") << "bravo bytes";
  std::ofstream(source / "c.txt") << "not packed";
  const fs::path target = m_folder / "packed.cfa";
  std::ofstream(target) << "earlier";

  // With no match the target is not even opened for writing, so its earlier content stays.
  PackFilesToCompoundFile((source / "*.none").string(), target.string());
  EXPECT_EQ(ReadFileBytes(target), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));

  PackFilesToCompoundFile((source / "*.kvds").string(), target.string());
  const std::vector<std::string> listing = OlefileListing(target);
  // B.KVDS matches although the pattern is in lower case; c.txt and the folder are left out.
  ASSERT_EQ(listing.size(), 2u);
  // Streams are named by the whole file name with its extension. The 11 and the hexadecimal bytes
  // are the size and content, here "bravo bytes".
  EXPECT_EQ(listing[0].rfind("f B.KVDS 11 62 72 61 76 6F 20 62 79 74 65 73", 0), 0u) << listing[0];
  EXPECT_EQ(listing[1].rfind("f a.kvds 11 61 6C 70 68 61 20 62 79 74 65 73", 0), 0u) << listing[1];
}

TEST_F(DocumentLoadingTest, PackingSkipsAFileThatDoesNotOpen)
{
  const fs::path source = m_folder / "symbols";
  fs::create_directories(source);
  std::ofstream(source / "a.kvds") << "alpha bytes";
  std::ofstream(source / "b.kvds") << "locked bytes";
  std::ofstream(source / "c.kvds") << "charlie bytes";
  const fs::path target = m_folder / "packed.cfa";
  // Root could read the file in spite of its permissions, so the packing runs without privileges.
  RunUnprivileged({m_folder.Path()}, [&] {
    fs::permissions(source / "b.kvds", fs::perms::none);
    PackFilesToCompoundFile((source / "*.kvds").string(), target.string());
  });
  const std::vector<std::string> listing = OlefileListing(target);
  // The file that cannot be opened costs only its own stream; c.kvds, which comes after it, is
  // still packed.
  ASSERT_EQ(listing.size(), 2u);
  EXPECT_EQ(listing[0].rfind("f a.kvds 11 ", 0), 0u) << listing[0];
  EXPECT_EQ(listing[1].rfind("f c.kvds 13 ", 0), 0u) << listing[1];
}

TEST_F(DocumentLoadingTest, TheZerurizOfAFileNameComesFromTheGlobalsList)
{
  const fs::path forms = m_folder / "Forms";
  fs::create_directories(forms);
  std::ofstream(forms / "Basic.brfs") << "zeruriz";
  ZerurizServices services;
  services.formsFolder = [forms] { return forms.string(); };
  services.loadZerurizFromFile = [](const std::string& path, int) {
    return std::make_shared<FakeDocument>(fs::path(path).filename().string(), 1);
  };
  ZerurizCache zerurizs(services);
  // Must run before the source is set below; without a list the search gives null.
  EXPECT_EQ(FindZerurizByMasterFile("Basic.brfs"), nullptr) << "no list installed";
  const ZerurizListSource previous = SetZerurizListSource([&zerurizs] { return &zerurizs; });
  const std::shared_ptr<ICasebookDocument> found = FindZerurizByMasterFile("Basic.brfs");
  // The file on disk is "Basic.brfs" and the search respects letter case, so this one finds
  // nothing.
  const std::shared_ptr<ICasebookDocument> otherCase = FindZerurizByMasterFile("BASIC.brfs");
  // Put back before the ASSERT, which would leave the test on failure while the source still
  // pointed to the local cache.
  SetZerurizListSource(previous);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetDocProperty(1), "Basic.brfs");
  EXPECT_EQ(otherCase, nullptr);
}

}  // namespace
}  // namespace document_loading_test
