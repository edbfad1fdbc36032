/*
 * Checks how a casebook document picks its file name, works out its type, limits and reports
 * opens, and answers through the core's interfaces. The table tests build a fresh document per
 * row, set its state first and then call the method under test. The type can depend on the file
 * format, so a helper passes a document's content through an in-memory archive to give it a chosen
 * one. The open tests replace the program-wide document counter and message display query, and
 * restore both at the end.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/documents/OpenNewDocument.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"

#include <fstream>

namespace casebook_doc_test {
namespace {

using CasebookDocTest = CasebookFixture;

// `expected` is the path after a start from "before.zqt", so that value means the new path was
// ignored. A null `logged` demands that no information record appears.
struct PathCase {
  const char* name;
  bool readOnly;
  const char* docType;
  const char* path;
  const char* expected;
  const char* logged;  // the information record, or null
};

TEST_F(CasebookDocTest, SetPathNameGivesCasebooksTheirExtension)
{
  // Type 7 is a casebook: a foreign extension is exchanged and logged, a missing one is added
  // without a record, and .ZQT passes in capitals. With an empty path the title becomes the file
  // name, "Case title" giving "Case title.zqt".
  const PathCase cases[] = {
      {"read-only keeps its path", true, "7", "a/b.kvd", "before.zqt", nullptr},
      {"XML keeps the path", false, "7", "x.XML", "before.zqt", nullptr},
      {"a casebook takes .zqt", false, "7", "a/b.kvd", "a/b.zqt", "Change document filename to: a/b.zqt"},
      {"a casebook's .ZQT stays", false, "7", "a/b.ZQT", "a/b.ZQT", nullptr},
      {"no extension", false, "7", "a/b", "a/b.zqt", nullptr},
      {"no path at all", false, "7", "", "Case title.zqt", nullptr},
      {"a zeruriz keeps its own", false, "1", "a/m.brfs", "a/m.brfs", nullptr},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One capture per row, so records of earlier rows cannot count.
    LogCapture log;
    CCasebookDoc document;
    // The starting path must go in before SetReadOnly, since a read-only document keeps the path
    // it has.
    document.SetPathName("before.zqt");
    document.SetTitle("Case title");
    document.SetDocProperty(CCasebookDoc::kPropDocType, c.docType);
    document.SetReadOnly(c.readOnly);
    document.SetPathName(c.path);
    EXPECT_EQ(document.GetPathName(), c.expected);
    const auto records = LogMessages(log.Text(), "INF ");
    EXPECT_EQ(records, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>());
  }
}

// Replaces the document's content by itself as read with a header of `version` (125 to 153: the
// 60-byte layout, so no custom lists and no extra text).
void ReadWithHeaderOf(CCasebookDoc& document, BYTE version)
{
  CMemFile file;
  {
    // The inner block ends the storing archive, which flushes its buffer into the file before the
    // file is rewound and read.
    CArchive ar(&file, CArchive::store);
    // Bytes not listed here are zero; the product name starts at offset 12.
    BYTE header[60] = {version, 'K',  'V', 'D', 0x77, 0xF6, 0x85, 0x3E, 0xBF, 0x6A,
                       0xD2,    0x11, 'M', 'o', 'r',  'a',  'v',  'e',  'l'};
    header[56] = 127;
    ar.Write(header, sizeof header);
    // The workbook and then the properties follow the header, the order in which SerializeContents
    // takes them back.
    ar.WriteObject(document.GetWorkbookObject());
    document.SerializeDocProperties(ar);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  // ASSERT_EQ needs a function that returns void, and its failure leaves this helper only: the
  // caller goes on.
  ASSERT_EQ(document.SerializeContents(ar), version);
}

struct DocTypeCase {
  const char* name;
  std::vector<std::map<std::uint16_t, std::string>> drawings;  // property 17 names the drawing
  BYTE headerVersion;                                          // 0: no header
  const char* path;
  bool iconFile;
  const char* storedType;
  int expected;
};

TEST_F(CasebookDocTest, DetectDocTypeFromWorkbookHeaderAndPath)
{
  const std::map<std::uint16_t, std::string> master{{17, "Zeruriz Master"}, {82, "3"}};
  const std::map<std::uint16_t, std::string> form{{17, "Form"}, {82, "1"}};
  const std::map<std::uint16_t, std::string> scene9{{17, "Scene"}, {82, "9"}};
  const std::map<std::uint16_t, std::string> labelled{{17, "Icon"}, {82, "3"}, {30, "Label"}};
  const std::map<std::uint16_t, std::string> plain{{17, "Plain"}, {82, "3"}};
  // A stored type beats the drawings. A drawing named "Zeruriz Master" or a form page counts in
  // second place too, while scene type 9 is tried on the first drawing. A label in property 30
  // suffices at format 126; format 125 also needs a .PWDT path or an icon file in the path's
  // folder.
  const DocTypeCase cases[] = {
      {"a zeruriz master drawing", {plain, master}, 0, "", false, "", 1},
      {"a form page", {plain, form}, 0, "", false, "", 7},
      {"first diagram of scene type 9", {scene9, plain}, 0, "", false, "", 2},
      {"an icon label from format 126", {labelled}, 126, "", false, "", 6},
      {"an icon label of format 125 in a .PWDT file", {labelled}, 125, "t/x.PWDT", false, "", 6},
      {"an icon label of format 125 beside icon files", {labelled}, 125, "t/x.kvd", true, "", 6},
      {"an icon label of format 125 otherwise", {labelled}, 125, "t/x.kvd", false, "", 0},
      {"an icon label without a path", {labelled}, 125, "", false, "", 0},
      {"no icon label", {plain}, 0, "t/x.pwdt", false, "", 0},
      {"no drawings", {}, 0, "", false, "", 0},
      {"a stored type", {form}, 0, "", false, "3", 3},
  };
  for (const DocTypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per row keeps icon1.kvi of one row away from the next, which uses the same t/x.kvd.
    // The file x.kvd itself is not created, so its path and folder have to decide.
    const std::filesystem::path folder = m_folder / c.name;
    std::filesystem::create_directories(folder / "t");
    if (c.iconFile)
      std::ofstream(folder / "t" / "icon1.kvi") << "icon";
    auto workbook = std::make_unique<StandInWorkbook>();
    for (const auto& properties : c.drawings)
      workbook->Add(properties.at(17)).properties = properties;
    CCasebookDoc document(std::move(workbook));
    document.SetDocProperty(CCasebookDoc::kPropDocType, c.storedType);
    if (c.headerVersion != 0)
      ReadWithHeaderOf(document, c.headerVersion);
    const std::string path = *c.path ? (folder / c.path).string() : std::string();
    EXPECT_EQ(document.DetectDocType(path), c.expected);
  }
}

class OpenMaxTest : public CasebookFixture {
protected:
  // The counter in force is read here, before a test installs its own.
  OpenMaxTest()
      : m_previousServices(GetOpenDocumentCounter()), m_previousDisplay(SetMessageDisplayQuery([] { return 1; }))
  {
    // The stream closes at the end of the statement, so the limit is in the profile before a
    // document can read it.
    std::ofstream(m_profile.File()) << "[Document]\nOpenMax=4\n";
  }
  ~OpenMaxTest() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    InstallOpenDocumentCounter(m_previousServices);
  }
  // Feigns the number of open documents. The count is copied into the lambda, which lives on after
  // this call.
  void SetOpenDocuments(int count)
  {
    InstallOpenDocumentCounter([count] { return count; });
  }

  MessageBoxRecorder m_boxes;

private:
  OpenDocumentCounter m_previousServices;
  IntSettingQuery m_previousDisplay;
};

TEST_F(OpenMaxTest, OpeningBeyondTheLimitRefusesAndLeavesTheDocumentEmpty)
{
  const std::string path = WriteCasebook(m_folder / "case.zqt");
  // 5 exceeds OpenMax=4 and is refused, whereas 4 further down still opens: the limit itself is
  // allowed.
  SetOpenDocuments(5);
  CCasebookDoc document;
  // A property set beforehand shows that the refusal empties the document and does not merely load
  // nothing.
  document.SetDocProperty(1, "before");
  EXPECT_FALSE(document.OnOpenDocument(path));
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Moravel is unable to open additional documents."});
  EXPECT_TRUE(document.GetDocProperties().empty());
  EXPECT_EQ(document.GetWorkbookObject(), nullptr);
  EXPECT_EQ(document.GetSavedStorage(), nullptr);
  EXPECT_EQ(document.GetPathName(), "");

  SetOpenDocuments(4);
  EXPECT_TRUE(document.OnOpenDocument(path));
  EXPECT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_NE(document.GetWorkbookObject(), nullptr);
}

TEST_F(OpenMaxTest, AFailedOpenShowsItsErrorUnlessQuiet)
{
  const std::string path = WriteBareStorage(m_folder / "bare.zqt");
  // One open document is within the limit, so the failure comes from the storage without contents.
  SetOpenDocuments(1);
  CCasebookDoc quiet;
  quiet.SetQuiet(true);
  EXPECT_FALSE(quiet.OnOpenDocument(path));
  EXPECT_TRUE(m_boxes.Texts().empty());
  CCasebookDoc shown;
  EXPECT_FALSE(shown.OnOpenDocument(path));
  // The text has to reach the box before the document is emptied, as the last error is gone
  // afterwards.
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Unable to open the workbook contents stream (" + path + ")"});
  EXPECT_EQ(shown.GetLastError(), "") << "the failed document is emptied";
}

TEST_F(CasebookDocTest, TheCoreDrivesTheDocumentThroughItsInterfaces)
{
  CCasebookDoc document;
  // Three views of one object: what is set through one is read through another.
  ICasebookDocumentStorage& storage = document;
  ICasebookDocument& core = storage;
  core.SetDocProperty(25, "CASE-ID");
  storage.SetDocPropertyInt(76, 12);
  EXPECT_EQ(core.GetDocProperty(25), "CASE-ID");
  EXPECT_EQ(core.GetDocProperty(76), "12");
  core.SetDocProperty(25, "");
  EXPECT_EQ(core.GetDocProperty(25), "");
  // An empty value removes the entry, and a missing entry reads as empty text.
  EXPECT_EQ(document.GetDocProperties().count(25), 0u);

  IWorkbook* workbook = core.GetWrkBk();
  ASSERT_NE(workbook, nullptr);
  EXPECT_EQ(core.GetWrkBk(), workbook) << "made once";
  dynamic_cast<StandInWorkbook&>(*workbook).Add("Form").properties[82] = "1";
  EXPECT_EQ(core.DetectDocType(), 7);
  // Property 22 holds the stored type, which wins over the form page just added.
  core.SetDocProperty(22, "6");
  EXPECT_EQ(core.DetectDocType(), 6);
}

}  // namespace
}  // namespace casebook_doc_test
