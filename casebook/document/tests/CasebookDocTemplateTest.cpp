/*
 * Opens files through a casebook document template and checks which document comes back, what the
 * host and its frames were told, and which boxes and log records appear. The host and its frames
 * write into one event list, so that list shows the order of calls across both. The fixture
 * supplies the message texts and answers the queries for message display and forms lock from its
 * own members, then puts the former queries back. The test files are written into the fixture's
 * folder, so the template meets real bytes on disk.
 */
#include "casebook/document/OpenDocuments.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/templates/CCasebookDocTemplate.h"
#include "casebook/templates/ICasebookTemplateHost.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/app/CAppCommon.h"
#include "core/documents/CDocManagerEx.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/NamedRecordingFrame.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"

#include <fstream>
#include <gmock/gmock.h>

namespace casebook_doc_template_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Events = NamedRecordingFrame::Events;

// A host whose frames record the messages they get.
class FakeHost : public ICasebookTemplateHost {
public:
  // The name counts the frames held so far, so the first one after a clear is frame1 again. The
  // host owns the frames; the pointer handed out stays good while the vector grows, because only
  // the unique_ptr moves.
  IEditorFrame* CreateNewFrame(CCasebookDoc&, IEditorFrame*) override
  {
    frames.push_back(std::make_unique<NamedRecordingFrame>(events, "frame" + std::to_string(frames.size() + 1)));
    events.push_back("create frame");
    return frames.back().get();
  }
  // Only records the call: the frame stays in `frames`, so pointers to it hold until the test
  // clears the list.
  void DestroyFrame(IEditorFrame&) override { events.push_back("destroy frame"); }
  // The event takes the file name the document has at this moment, so it shows whether the path
  // was set before or after the update. An untitled document leaves the name blank: "initial
  // update ", or "initial update  visible" with two blanks.
  void InitialUpdateFrame(IEditorFrame&, CCasebookDoc& document, bool makeVisible) override
  {
    events.push_back("initial update " + fs::path(document.GetPathName()).filename().string() +
                     (makeVisible ? " visible" : ""));
  }
  bool IsActiveWindowMain() override { return activeIsMain; }
  // Plays a descendant that handles the message: it answers true, and the event keeps control,
  // message and text but drops the WPARAM.
  bool SendToDescendant(IEditorFrame&, int controlId, UINT msg, WPARAM, const std::string& text) override
  {
    events.push_back("to " + std::to_string(controlId) + " " + std::to_string(msg) + " " + text);
    return true;
  }
  bool IsHostMainFrame(IEditorFrame&) override { return hostMainFrame; }
  bool ShowsSingleDocument(IEditorFrame&) override { return false; }
  bool ReleaseSingleDocument(IEditorFrame&) override { return true; }
  CCasebookDoc* GetCurrentDocument() override { return current; }
  bool NamesNewDocumentsByPath() override { return namesByPath; }

  Events events;
  std::vector<std::unique_ptr<NamedRecordingFrame>> frames;
  CCasebookDoc* current = nullptr;
  bool activeIsMain = true;
  bool hostMainFrame = false;
  bool namesByPath = true;
};

// A document that starts new casebooks empty.
class NewableDoc : public CCasebookDoc {
public:
  // Success rests on DeleteContents alone; the base class's own handling is not called.
  bool OnNewDocument() override
  {
    DeleteContents();
    return true;
  }
};

// The document factory handed to the templates of these tests.
std::unique_ptr<CCasebookDoc> MakeNewableDoc()
{
  return std::make_unique<NewableDoc>();
}

class CasebookDocTemplateTest : public CasebookFixture {
protected:
  // The setters return the queries they replace, which the destructor needs. The lambdas read the
  // members at each call, so a test can change m_messageDisplay or m_formsLock midway. Both values
  // are declared before the saved queries and are thus initialised before a query can read them.
  CasebookDocTemplateTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousLock(SetFormsLockQuery([this] { return m_formsLock; }))
  {
    // %1 takes the program's name and %2 the path. Here the break is written as a backslash and an
    // n, unlike in the next texts, and the later-format case expects those two characters
    // unchanged in the box.
    m_strings.Set(5881, "%1 is unable to open file\\n%2\\ndue to version incompatibilities.");
    m_strings.Set(5883, "%1 is unable to load the contents of file\n%2.\nThe file is corrupted or truncated.");
    m_strings.Set(5888, "%1 is unable to open file\n%2\nbecause the zeruriz was not designed for this product.");
    // %1 occurs twice and both places are filled, as the box for the unknown kind shows.
    m_strings.Set(10054,
                  "%1 is unable to open the file\n%2\nbecause it appears to be corrupt, or is not a format "
                  "supported by %1.");
  }
  // The lambdas hold `this`, so they must be out before the members go.
  ~CasebookDocTemplateTest() override
  {
    SetFormsLockQuery(m_previousLock);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  // A flat zeruriz master whose allowed applications are `products`.
  std::string WriteZeruriz(const std::string& name, const std::string& products)
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Page 1").properties = {{82, "1"}};
    CCasebookDoc document(std::move(workbook));
    document.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    document.SetDocProperty(20, products);
    const std::string path = (m_folder / name).string();
    std::string error;
    // A failed save is reported with its text but does not stop the test; the path is returned
    // either way.
    EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
    return path;
  }
  std::string WriteBytes(const std::string& name, const std::string& bytes)
  {
    const fs::path path = m_folder / name;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // path is returned. Binary mode keeps them exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::vector<std::string> Records(const std::string& tag) const { return LogMessages(m_log.Text(), tag); }

  int m_messageDisplay = 1;
  bool m_formsLock = false;
  MessageBoxRecorder m_boxes;
  CAppCommon m_app{ModuleHooks()};
  FakeHost m_host;
  // Declared after m_host, whose address it takes, so it is destroyed first. The line breaks part
  // the string into fields as in an MFC document template: the first, the window title, is empty,
  // and the second is the base of new titles such as "Casebook1".
  CCasebookDocTemplate m_template{"\nCasebook\nCasebook\nCasebook Files (*.zqt)\n.zqt", &m_host, MakeNewableDoc};

private:
  IntSettingQuery m_previousDisplay;
  FormsLockQuery m_previousLock;
};

// A clean, untitled current document is filled in place: no "create frame" event comes, and the
// template does not list the document.
TEST_F(CasebookDocTemplateTest, ACasebookOpensIntoTheCurrentUntitledDocument)
{
  const std::string path = WriteCasebook(m_folder / "case.zqt");
  CCasebookDoc current;
  m_host.current = &current;
  NamedRecordingFrame frame(m_host.events, "main");
  m_app.SetMainWindow(&frame);

  EXPECT_EQ(m_template.OpenDocumentFile(path, true, true), &current);
  EXPECT_EQ(current.GetPathName(), path);
  // The path is already set when the initial update runs, and the main window gets its own message
  // last.
  EXPECT_THAT(m_host.events, ElementsAre("main descendants 1747", "initial update case.zqt visible", "main 1725"));
  EXPECT_THAT(m_template.GetDocuments(), IsEmpty());
  EXPECT_THAT(Records("INF "), ::testing::Contains("Opening document:" + path));

  // A modified current document is left alone: the template opens its own.
  const std::string other = WriteCasebook(m_folder / "other.zqt");
  CCasebookDoc modified;
  modified.SetModifiedFlag(true);
  m_host.current = &modified;
  m_host.events.clear();
  CCasebookDoc* opened = m_template.OpenDocumentFile(other, true, false);
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, &modified);
  EXPECT_EQ(opened->GetPathName(), other);
  EXPECT_THAT(m_template.GetDocuments(), ElementsAre(opened));
  // No " visible" here, because the third argument was false.
  EXPECT_THAT(m_host.events, ElementsAre("create frame", "initial update other.zqt"));
}

TEST_F(CasebookDocTemplateTest, EachKindOfFileOpensItsOwnWay)
{
  const std::string casebook = WriteCasebook(m_folder / "case.zqt");
  const std::string later = WriteCasebook(m_folder / "later.zqt");
  // The file starts as an ordinary casebook, so the format 157 is what sets it apart from
  // case.zqt.
  SetContentsFormat(later, 157);
  // The lock is on for the whole table, so this zeruriz opens because its list contains ZQT;
  // "Brantis_ZQT" counts although the acronym follows an underscore.
  const std::string zeruriz = WriteZeruriz("Accident.brfs", "Brantis_ZQT/Other");
  const std::string empty = WriteBytes("empty.zqt", "");
  // This file and the next hold the same 64 bytes, so the extension tells them apart: .Jpg is
  // taken as an image despite its capital, .jp is not.
  const std::string image = WriteBytes("photo.Jpg", std::string(64, '\xFF'));
  const std::string unknown = WriteBytes("photo.jp", std::string(64, '\xFF'));
  m_formsLock = true;

  // The rows give the full list of events and boxes, so an extra call fails too. An empty file
  // opens as a new document and gets its path only after the initial update, hence the missing
  // name there; with namesByPath off, another test sees "frame1 1725" once instead of twice. An
  // image yields no document: its path goes as "import:" text to control 4116.
  const struct {
    const char* name;
    std::string path;
    bool opens;
    std::string pathName;  // of the opened document
    Events events;
    std::vector<std::string> boxes;
  } cases[] = {
      {"a casebook", casebook, true, casebook, {"create frame", "initial update case.zqt"}, {}},
      {"a zeruriz of this product", zeruriz, true, zeruriz, {"create frame", "initial update Accident.brfs"}, {}},
      {"an empty file", empty, true, empty, {"create frame", "initial update ", "frame1 1725", "frame1 1725"}, {}},
      {"an image", image, false, "", {"to 4116 1724 import:" + image}, {}},
      {"an unknown kind",
       unknown,
       false,
       "",
       {},
       {"Moravel is unable to open the file\n" + unknown +
        "\nbecause it appears to be corrupt, or is not a format supported by Moravel."}},
      {"a later format",
       later,
       false,
       "",
       {},
       {"Moravel is unable to open file\\n" + later + "\\ndue to version incompatibilities."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new template for each row, so documents of an earlier row are not at hand for reuse.
    CCasebookDocTemplate docTemplate("\nCasebook\nCasebook\nCasebook Files (*.zqt)\n.zqt", &m_host, MakeNewableDoc);
    // The main window may be a frame of the last row, so it is unset before the frames are
    // cleared; the other order would leave the application holding a dangling pointer.
    m_app.SetMainWindow(nullptr);
    m_host.events.clear();
    m_host.frames.clear();
    m_boxes.shown.clear();
    // Only the image row gets a main window, through which the import message is sent. The host's
    // list owns this frame, and &* takes the plain pointer out of the new unique_ptr.
    if (c.path == image)
      m_app.SetMainWindow(&*m_host.frames.emplace_back(std::make_unique<NamedRecordingFrame>(m_host.events, "main")));
    CCasebookDoc* opened = docTemplate.OpenDocumentFile(c.path, true, false);
    EXPECT_EQ(opened != nullptr, c.opens);
    if (opened) {
      EXPECT_EQ(opened->GetPathName(), c.pathName);
    }
    EXPECT_EQ(m_host.events, c.events);
    EXPECT_EQ(m_boxes.Texts(), c.boxes);
  }
  // The boxes are cleared for each row, so the one left belongs to the last row, the later format.
  // The log is not cleared and still holds the unknown file's record.
  ASSERT_EQ(m_boxes.shown.size(), 1u);
  EXPECT_THAT(Records("ERR "), ::testing::Contains("Can't open the document at '" + unknown + "'"));
}

TEST_F(CasebookDocTemplateTest, AnUnknownKindShowsItsErrorWithTheErrorIcon)
{
  const std::string unknown = WriteBytes("photo.jp", std::string(64, '\xFF'));
  EXPECT_EQ(m_template.OpenDocumentFile(unknown, true, true), nullptr);
  ASSERT_EQ(m_boxes.shown.size(), 1u);
  EXPECT_EQ(m_boxes.shown[0].second, MB_OK | MB_ICONERROR);
  // The query reads the member anew, so the same template falls silent without being rebuilt.
  m_messageDisplay = 0;
  EXPECT_EQ(m_template.OpenDocumentFile(unknown, true, true), nullptr);
  EXPECT_EQ(m_boxes.shown.size(), 1u) << "no box while message display is off";
  const std::vector<std::string> errors = Records("ERR ");
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Can't open the document at '" + unknown + "'"), 2)
      << "the record is written in any case";
}

TEST_F(CasebookDocTemplateTest, ANullPathOpensANewDocument)
{
  CCasebookDoc* opened = m_template.OpenDocumentFile("", false, true);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetPathName(), "");
  // The number follows the template's document name, the second field of its string.
  EXPECT_EQ(opened->GetTitle(), "Casebook1");
  EXPECT_THAT(m_host.events, ElementsAre("create frame", "initial update  visible"));
  EXPECT_EQ(m_app.GetMainWindow(), m_host.frames.front().get()) << "the first frame is the main window";
}

TEST_F(CasebookDocTemplateTest, AnEmptyFileKeepsNoNameUnlessTheHostNamesNewDocuments)
{
  const std::string empty = WriteBytes("empty.zqt", "");
  m_host.namesByPath = false;
  CCasebookDoc* opened = m_template.OpenDocumentFile(empty, true, true);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetPathName(), "");
  // One message instead of the two of a named document, as the path is not set afterwards.
  EXPECT_THAT(m_host.events, ElementsAre("create frame", "initial update  visible", "frame1 1725"));

  // With a main window of another class than the host's main frame nothing opens.
  m_host.events.clear();
  // The first open left frame1 as the main window and hostMainFrame is still false, so the second
  // open ends before a frame is made or updated.
  EXPECT_EQ(m_template.OpenDocumentFile(empty, true, true), nullptr);
  EXPECT_THAT(m_host.events, IsEmpty());
}

TEST_F(CasebookDocTemplateTest, ALegacyZerurizOpensOnlyForItsProductsWhileTheFormsAreLocked)
{
  // Acronyms are compared as whole entries without regard to case or surrounding blanks: " zqt "
  // passes, "ZQTX" does not. With the lock on, an empty list allows no product; with it off, even
  // "Other" passes.
  const struct {
    bool lock;
    const char* products;
    bool accepted;
  } cases[] = {
      {false, "Other", true}, {true, "Brantis_ZQT/Other", true},
      {true, " zqt ", true},  {true, "Brantis,Other", false},
      {true, "", false},      {true, "ZQTX", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.products);
    m_formsLock = c.lock;
    std::string message;
    EXPECT_EQ(CCasebookDocTemplate::IsZerurizForThisProduct("/forms/A.brfs", c.products, message), c.accepted);
    // The message is filled exactly when the zeruriz is refused.
    EXPECT_EQ(message.empty(), c.accepted);
  }

  m_formsLock = true;
  m_messageDisplay = 0;
  const std::string zeruriz = WriteZeruriz("Other.brfs", "Brantis|Other");
  EXPECT_EQ(m_template.OpenDocumentFile(zeruriz, true, true), nullptr);
  EXPECT_THAT(m_boxes.Texts(), ElementsAre("Moravel is unable to open file\n" + zeruriz +
                                           "\nbecause the zeruriz was not designed for this product."))
      << "the refusal shows also while message display is off";
}

TEST_F(CasebookDocTemplateTest, ALegacyFileThatDoesNotLoadStaysReadable)
{
  const std::string zeruriz = WriteZeruriz("Cut.brfs", "ZQT");
  std::vector<BYTE> bytes = ReadFileBytes(zeruriz);
  // Losing the last 20 bytes leaves the start of the file as it was: the file is still reported
  // readable, but not as a zeruriz, and the message tells of the failed load.
  bytes.resize(bytes.size() - 20);
  WriteFileBytes(zeruriz, bytes);
  std::string product, products, message;
  bool isZeruriz = false;
  EXPECT_EQ(CCasebookDocTemplate::GetLegacyFileReadability(zeruriz, product, isZeruriz, products, message),
            FR_Readable);
  EXPECT_FALSE(isZeruriz);
  EXPECT_EQ(product, "Moravel");
  const std::string expected =
      "Moravel is unable to load the contents of file\n" + zeruriz + ".\nThe file is corrupted or truncated.";
  EXPECT_EQ(message, expected);
  // A record shows its first line.
  EXPECT_THAT(Records("ERR "), ::testing::Contains("Moravel is unable to load the contents of file"));

  // A path with no file behind it gives 0 instead of FR_Readable.
  EXPECT_EQ(CCasebookDocTemplate::GetLegacyFileReadability((m_folder / "none").string(), product, isZeruriz, products,
                                                           message),
            0);
  EXPECT_FALSE(message.empty());
}

TEST_F(CasebookDocTemplateTest, AStorageWithoutContentsGivesNothingReadableAndNoMessage)
{
  const std::string bare = WriteBareStorage(m_folder / "bare.zqt");
  // The preset text shows that the call leaves the message alone rather than clearing it.
  std::string product, message = "earlier";
  EXPECT_EQ(CCasebookDocTemplate::GetStorageFileReadability(bare, product, message), 0);
  EXPECT_EQ(message, "earlier");
  // Message display is on here, so the silence is not due to the setting.
  EXPECT_EQ(m_template.OpenDocumentFile(bare, true, true), nullptr);
  EXPECT_THAT(m_boxes.shown, IsEmpty());
}

TEST_F(CasebookDocTemplateTest, TheUnusedDocumentIsTheFirstCleanUntitledOne)
{
  auto* modified = dynamic_cast<CCasebookDoc*>(m_template.CreateNewDocument());
  auto* named = dynamic_cast<CCasebookDoc*>(m_template.CreateNewDocument());
  auto* clean = dynamic_cast<CCasebookDoc*>(m_template.CreateNewDocument());
  auto* later = dynamic_cast<CCasebookDoc*>(m_template.CreateNewDocument());
  modified->SetModifiedFlag(true);
  // The qualified call runs the base class's SetPathName and passes by the casebook's own, which
  // has rules for the extension.
  named->CDocument::SetPathName((m_folder / "named.zqt").string());
  // The search follows the order of creation: the first document is modified and the second has a
  // path, so the third is the answer. Marking that one modified moves the answer to the fourth,
  // and then to none.
  EXPECT_EQ(m_template.FindUnusedDocument(), clean);
  clean->SetModifiedFlag(true);
  EXPECT_EQ(m_template.FindUnusedDocument(), later);
  later->SetModifiedFlag(true);
  EXPECT_EQ(m_template.FindUnusedDocument(), nullptr);
}

TEST_F(CasebookDocTemplateTest, ARegisteredTemplateIsTheFirstTemplateAndTheManagersToo)
{
  // The source is shared by the whole program and will lead to m_template, which dies with this
  // fixture, so the former one is put back at the end.
  const FirstTemplateSource previous = GetFirstTemplateSource();
  CDocManagerEx manager;
  RegisterCasebookDocTemplate(m_template, &manager);
  m_template.CreateNewDocument();
  m_template.CreateNewDocument();
  EXPECT_EQ(FirstDocumentTemplate(), &m_template);
  // The count reaches the two new documents through the source that the registration installed.
  EXPECT_EQ(CountOpenDocuments(), 2);
  EXPECT_THAT(manager.GetTemplates(), ElementsAre(&m_template));
  manager.CloseAllDocuments(false);
  EXPECT_EQ(CountOpenDocuments(), 0) << "closing all documents closes the template's";
  InstallFirstTemplateSource(previous);
}

}  // namespace
}  // namespace casebook_doc_template_test
