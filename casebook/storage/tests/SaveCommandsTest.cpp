/*
 * Checks what saving does to a casebook document beyond writing its file: the views told, the
 * identity in property 25, the path, the modified flag, the XML output, the validation and the
 * name prompt. The fixture replaces the process's prompt, zeruriz list and save services with
 * lambdas that record their calls in its members. The tests drive OnSaveDocument, DoSave,
 * OnFileSave or OnFileSaveAs and then compare those records, the document's state and the files on
 * disk. The member answer decides the prompt's outcome, so a test sets it before the save. The
 * destructor puts the earlier services back, because the lambdas point into the fixture.
 */
#include "casebook/tests/CasebookTestParts.h"
#include "casebook/tests/FileStepFaults.h"
#include "casebook/tests/RecordingViews.h"
#include "casebook/tests/SaveFixture.h"
#include "core/base/GuidText.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/module/UtcClock.h"
#include "core/tables/ZerurizCache.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace save_commands_test {
namespace {

namespace fs = std::filesystem;

// A view gets this hint when a save changes the document's path; a save under the same name sends
// none.
constexpr LPARAM kHintNameChanged = 1834;
// Installed as string 8303. It ends with a line break and the failures follow after another one,
// so expected box texts read kEssential + "\n" + the first failure.
const std::string kEssential =
    "Essential form values must be entered before the casebook can be saved.\n"
    "Please correct these validation issues:\n";

// A casebook whose Save-as-XML document is fixed text.
class XmlCasebook : public CCasebookDoc {
public:
  using CCasebookDoc::CCasebookDoc;
  // Ignores the other arguments and answers success, so a test can compare the whole written file
  // with one literal.
  bool SaveAsXml(std::string& xml, std::map<std::string, std::string>&, const std::string&) override
  {
    xml = "<Casebook Name=\"c\"/>";
    return true;
  }
};

// A form item whose rule fails with a message and that records being asked.
class RuleItem : public FakeFormItem {
public:
  // The rule goes into property 1114 and the text is kept apart from it, so a test chooses the
  // reported message independently of the rule.
  RuleItem(std::uint32_t itemId, std::string rule, std::string failureText)
      : FakeFormItem(nullptr, nullptr, itemId), message(std::move(failureText))
  {
    properties[1114] = std::move(rule);
  }
  // Returning false marks the value as unfilled whatever the item holds; the text handed back is
  // what the save collects for its message box.
  bool Exec_Validate(kParentResources&, std::string& text) override
  {
    ++asked;
    text = message;
    return false;
  }
  std::string message;
  int asked = 0;
};

class SaveCommandsTest : public SaveFixture {
protected:
  // Each Set function returns the services it replaces, and these go into members for the
  // destructor. The initialisers run in the order of the member declarations: m_zerurizs must
  // exist before the list source can hand out its address.
  SaveCommandsTest()
      : m_zerurizs(Services()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; })),
        m_previousManager(SetDocumentManagerServices({[this](std::string& fileName, bool replace) {
                                                        // Recorded before the answer is looked at, so a
                                                        // cancelled prompt still shows which name was
                                                        // proposed.
                                                        prompted.push_back(fileName);
                                                        replaces.push_back(replace);
                                                        // An empty answer plays the user cancelling the
                                                        // prompt.
                                                        if (answer.empty())
                                                          return false;
                                                        fileName = answer;
                                                        return true;
                                                      },
                                                      [] { return std::string("Casebook"); }})),
        m_previousServices(SetCasebookSaveServices({[this](const std::string& path, const std::string& identity) {
                                                      // Path and identity are joined into one text so that
                                                      // a single comparison covers both and the number of
                                                      // calls.
                                                      libraryUpdates.push_back(path + "|" + identity);
                                                    },
                                                    [this] { ++freedZerurizs; },
                                                    {}}))
  {
    m_strings.Set(8303, kEssential);
    m_strings.Set(6799, "The %1 zeruriz does not currently support the Save as XML output option.");
    m_zeruriz->properties[2] = "Traffic";
  }
  // The installed lambdas capture this fixture, so they have to be gone before its members are
  // destroyed. The services are restored in the reverse order of their installation.
  ~SaveCommandsTest() override
  {
    SetCasebookSaveServices(m_previousServices);
    SetDocumentManagerServices(m_previousManager);
    SetZerurizListSource(m_previousList);
  }

  // Runs while the fixture is still being constructed. The lambdas read m_forms and m_zeruriz only
  // when called, so a test may change the zeruriz's properties later and the cache still hands out
  // that same object, whatever file name is asked for.
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    services.loadZerurizFromFile = [this](const std::string&, int) { return m_zeruriz; };
    return services;
  }
  // Casting to a reference throws std::bad_cast when the document holds another kind of workbook,
  // which fails the test instead of reading a wrong object.
  static FakeWorkbook& Workbook(CCasebookDoc& document) { return dynamic_cast<FakeWorkbook&>(*document.GetWrkBk()); }
  // The document must hold a drawing named "Page 1", as the lookup result is dereferenced at once.
  static FakeDrawing& Page(CCasebookDoc& document)
  {
    return dynamic_cast<FakeDrawing&>(*Workbook(document).LookupByName("Page 1"));
  }

  // A flat drawing document (no working file) of the type.
  static std::unique_ptr<CCasebookDoc> FlatDocument(const std::string& docType)
  {
    // The document is built directly and no temporary storage is created for it, which is what
    // keeps it flat.
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Scene 1").properties = {{82, "3"}};
    auto document = std::make_unique<CCasebookDoc>(std::move(workbook));
    document->SetDocProperty(CCasebookDoc::kPropDocType, docType);
    return document;
  }

  // Declared before m_zerurizs, so it is constructed before the cache and outlives it.
  std::shared_ptr<FakeDocument> m_zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  std::vector<std::string> prompted;
  std::vector<bool> replaces;
  // The file name the prompt gives back; while it is empty the prompt counts as cancelled.
  std::string answer;
  int freedZerurizs = 0;
  std::vector<std::string> libraryUpdates;
  MessageBoxRecorder m_boxes;

private:
  // Keep this declaration ahead of m_previousList, whose initialiser installs a source returning
  // this member's address.
  ZerurizCache m_zerurizs;
  ZerurizListSource m_previousList;
  DocumentManagerServices m_previousManager;
  CasebookSaveServices m_previousServices;
};

// The first save gives a path to a document that had none, so it must count as a rename; the
// second save uses the same path in other letter case and must not.
TEST_F(SaveCommandsTest, ANewCasebooksSaveTellsTheViewsMakesItsIdentityAndStoresTheLatentData)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  // The date is a marker: finding it in the latent data property after the save proves that the
  // form item's data was gathered.
  Page(*document).formItems = {{{{1122, "5"}}, "2024-05-06"}};
  RecordingView view;
  document->AddView(&view);
  document->SetModifiedFlag(true);
  ASSERT_TRUE(document->OnSaveDocument(path.string())) << document->GetLastError();
  EXPECT_EQ(view.messages, std::vector<UINT>{Messages::kBeforeSave});
  EXPECT_EQ(view.hints, std::vector<LPARAM>{kHintNameChanged});
  EXPECT_EQ(Workbook(*document).broadcasts, std::vector<std::string>{"DOCNAME_CHANGE:" + path.string()});
  const std::string id = document->GetDocProperty(25);
  // GUID text without braces has 32 hexadecimal digits and 4 hyphens, hence 36 characters;
  // comparing it with its upper-case form rules out lower-case digits.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id, TextUtil::ToUpper(id));
  EXPECT_NE(document->GetDocProperty(CCasebookDoc::kPropLatentData).find("2024-05-06"), std::string::npos);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->GetPathName(), path.string());

  // Saved again under the same name (letter case aside): nothing is renamed.
  std::string sameName = path.string();
  // Only the last three characters change, turning "case.zqt" into "case.ZQT".
  sameName.replace(sameName.size() - 3, 3, "ZQT");
  ASSERT_TRUE(document->OnSaveDocument(sameName)) << document->GetLastError();
  // The message before saving goes out on both saves, while the hint and the broadcast stay at the
  // one sent by the first.
  EXPECT_EQ(view.messages, (std::vector<UINT>{Messages::kBeforeSave, Messages::kBeforeSave}));
  EXPECT_EQ(view.hints.size(), 1u);
  EXPECT_EQ(Workbook(*document).broadcasts.size(), 1u);
  EXPECT_EQ(document->GetDocProperty(25), id);
  // The view was declared after the document and is destroyed first, so it is taken off the
  // document while both still exist.
  document->RemoveView(&view);
}

// A failing rename comes late in a save, after the identity has been made, so the test can see
// that the identity is taken back and the document stays modified.
TEST_F(SaveCommandsTest, AFailedSaveRestoresTheIdentityAndShowsTheError)
{
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  document->SetModifiedFlag(true);
  {
    // The inner block ends this fault before the second half of the test installs its own.
    FileStepFaults faults({{"rename", EIO}});
    EXPECT_FALSE(document->OnSaveDocument((m_folder / "case.zqt").string()));
  }
  EXPECT_EQ(document->GetDocProperty(25), "");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{std::strerror(EIO)});
  EXPECT_EQ(document->GetLastError(), std::strerror(EIO));

  // Quiet suppresses only the box: the second save fails too, yet the count of shown texts stays
  // at the one from the first.
  document->SetQuiet(true);
  FileStepFaults faults({{"rename", EIO}});
  EXPECT_FALSE(document->OnSaveDocument((m_folder / "case.zqt").string()));
  EXPECT_EQ(m_boxes.Texts().size(), 1u);
}

// The identity follows the name: saving "old.kvd" over itself keeps it, and saving as "new.kvd"
// replaces it with a new one of 36 characters.
TEST_F(SaveCommandsTest, AFlatDocumentSavedUnderANewNameBecomesANewCasebook)
{
  std::unique_ptr<CCasebookDoc> document = FlatDocument("0");
  // Setting the path first makes the coming save one under the same name; without it that save
  // would already count as a rename.
  document->SetPathName((m_folder / "old.kvd").string());
  document->SetDocProperty(25, "11111111-2222-3333-4444-555555555555");
  ASSERT_TRUE(document->OnSaveDocument((m_folder / "old.kvd").string()));
  EXPECT_EQ(document->GetDocProperty(25), "11111111-2222-3333-4444-555555555555");

  ASSERT_TRUE(document->OnSaveDocument((m_folder / "new.kvd").string()));
  EXPECT_TRUE(fs::exists(m_folder / "new.kvd"));
  const std::string id = document->GetDocProperty(25);
  EXPECT_NE(id, "11111111-2222-3333-4444-555555555555");
  EXPECT_EQ(id.size(), 36u);

  // A failed save takes the new identity back.
  EXPECT_FALSE(document->OnSaveDocument((m_folder / "missing" / "other.kvd").string()));
  EXPECT_EQ(document->GetDocProperty(25), id);
}

// Both effects depend on a successful save and on the extension: "Z.BRFS" frees the loaded
// zerurizs and writes the report although it is in upper case, while "Z.kvd" does neither, even
// for a document of type 1.
TEST_F(SaveCommandsTest, ASavedZerurizIsReadAgainAndReportsItsGuids)
{
  std::unique_ptr<CCasebookDoc> zeruriz = FlatDocument("1");
  EXPECT_FALSE(zeruriz->OnSaveDocument((m_folder / "missing" / "Z.brfs").string()));
  EXPECT_EQ(freedZerurizs, 0);
  EXPECT_FALSE(fs::exists(m_folder / "missing" / "Z_GUID_Report.txt"));
  ASSERT_TRUE(zeruriz->OnSaveDocument((m_folder / "Z.BRFS").string()));
  EXPECT_EQ(freedZerurizs, 1);
  EXPECT_TRUE(fs::exists(m_folder / "Z_GUID_Report.txt"));
  // Removed so that the last check speaks about the second save alone and not about a report left
  // by the first.
  fs::remove(m_folder / "Z_GUID_Report.txt");
  ASSERT_TRUE(zeruriz->OnSaveDocument((m_folder / "Z.kvd").string()));
  EXPECT_EQ(freedZerurizs, 1);
  EXPECT_FALSE(fs::exists(m_folder / "Z_GUID_Report.txt"));
}

// One successful save gives one library update, carrying the full saved path and the template
// identity set beforehand.
TEST_F(SaveCommandsTest, ASavedTemplateUpdatesItsLibraryEntry)
{
  std::unique_ptr<CCasebookDoc> drawingTemplate = FlatDocument("6");
  drawingTemplate->SetTemplateIdentity("T-17");
  const fs::path path = m_folder / "street.pwdt";
  ASSERT_TRUE(drawingTemplate->OnSaveDocument(path.string()));
  EXPECT_EQ(libraryUpdates, std::vector<std::string>{path.string() + "|T-17"});
}

// In this mode the document stays attached to its old file: path, working file and modified flag
// are unchanged and the drawings hear of no new name.
TEST_F(SaveCommandsTest, SaveCopyModeWritesOnlyTheCopy)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  const std::string working = WorkingFile(*document);
  document->SetModifiedFlag(true);
  document->SetSaveCopyMode(true);
  ASSERT_TRUE(document->OnSaveDocument((m_folder / "copy.zqt").string())) << document->GetLastError();
  EXPECT_TRUE(fs::exists(m_folder / "copy.zqt"));
  EXPECT_EQ(document->GetPathName(), path.string());
  EXPECT_EQ(WorkingFile(*document), working);
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(Workbook(*document).broadcasts.empty());
}

// Property 5 of the zeruriz is not set here, unlike in the test that accepts an XML target. The
// message takes its %1 from property 2, "Traffic", and the same text reaches both the box and
// GetLastError.
TEST_F(SaveCommandsTest, AnXmlTargetWithoutAnXmlRootIsRefusedWith6799)
{
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  EXPECT_FALSE(document->OnSaveDocument((m_folder / "case.xml").string()));
  EXPECT_EQ(document->GetLastError(), "The Traffic zeruriz does not currently support the Save as XML output option.");
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{document->GetLastError()});
  EXPECT_FALSE(fs::exists(m_folder / "case.xml"));
}

TEST_F(SaveCommandsTest, AnXmlTargetTakesTheCasebookXmlAndNothingElse)
{
  // With this property set the zeruriz accepts the XML target.
  m_zeruriz->properties[5] = "Casebook";
  const fs::path path = m_folder / "case.zqt";
  auto workbook = std::make_unique<StandInWorkbook>();
  workbook->Add("Page 1").properties = {{82, "1"}};
  XmlCasebook document(std::move(workbook));
  document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Z.brfs");
  // The document is constructed by hand instead of through NewCasebook, so its working file has to
  // be created here before SaveCompound can be used.
  ASSERT_TRUE(document.CreateTempStorage());
  std::string error;
  ASSERT_TRUE(document.SaveCompound(path.string(), error)) << error;
  const std::vector<BYTE> saved = ReadFileBytes(path);
  // Kept as a pointer to compare: the XML save must leave the very same storage object open, not
  // one opened again.
  const storage::Storage* savedStorage = document.GetSavedStorage();
  const std::string working = WorkingFile(document);
  // Identity and modified flag are put into states that an ordinary save would change, so that
  // leaving them alone becomes visible.
  document.SetDocProperty(25, "");
  document.SetModifiedFlag(true);

  // The mixed-case extension shows that the XML target is recognised whatever its letter case.
  const fs::path xml = m_folder / "Case.XML";
  ASSERT_TRUE(document.OnSaveDocument(xml.string())) << document.GetLastError();
  EXPECT_EQ(ReadWholeFile(xml), "<Casebook Name=\"c\"/>");
  EXPECT_EQ(document.GetSavedStorage(), savedStorage);
  EXPECT_EQ(WorkingFile(document), working);
  EXPECT_TRUE(fs::exists(working));
  EXPECT_EQ(ReadFileBytes(path), saved);
  EXPECT_EQ(document.GetDocProperty(25), "");
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(document.GetPathName(), path.string());
}

// Both rounds use the same page and the same failing items, and only the document type differs:
// "7" is refused and "1" is saved.
TEST_F(SaveCommandsTest, ACasebookWithAnUnfilledEssentialValueIsNotSavedButAZerurizIs)
{
  for (const std::string docType : {"7", "1"}) {
    std::unique_ptr<CCasebookDoc> document = NewCasebook();
    document->SetDocProperty(CCasebookDoc::kPropDocType, docType);
    RuleItem name(11, "64", "Name is required");
    RuleItem phone(12, "96", "Phone is required");
    FakeDrawing& page = Page(*document);
    page.formEntryLayerId = 5;
    page.formEntryItems = {&name, &phone};
    const fs::path path = m_folder / ("case" + docType + ".zqt");
    const bool saved = document->DoSave(path.string(), true);
    EXPECT_EQ(saved, docType == "1");
    EXPECT_EQ(fs::exists(path), docType == "1");
  }
  // A single box for both rounds: the two failures are gathered in item order into one text, and
  // the round with type 1 shows nothing.
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{kEssential + "\nName is required\nPhone is required"});
}

// The title decides which name is proposed. "casebook3" is the document name "Casebook" plus a
// number, in other letter case, so the format applies: "Case %Y" gives "Case 2024" and the blank
// becomes a hyphen. "Witness notes" does not fit that pattern and is proposed unchanged.
TEST_F(SaveCommandsTest, ANewCasebookProposesTheNameMadeFromTheCaseNameFormat)
{
  // Noon on a day in March keeps the year at 2024 in whatever time zone the name is formatted.
  const UtcClock previousClock =
      InstallUtcClock([] { return std::chrono::sys_days{std::chrono::March / 3 / 2024} + std::chrono::hours(12); });
  m_zeruriz->properties[CCasebookDoc::kPropFsCaseNameFormat] = "Case %Y";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  document->SetTitle("casebook3");
  EXPECT_FALSE(document->DoSave({}, true));
  EXPECT_EQ(prompted, std::vector<std::string>{"Case-2024"});
  // A cancelled prompt leaves the title as it was, so the next attempt proposes the same name
  // again.
  EXPECT_EQ(document->GetTitle(), "casebook3");

  answer = (m_folder / "chosen.zqt").string();
  ASSERT_TRUE(document->DoSave({}, true)) << document->GetLastError();
  EXPECT_EQ(prompted.back(), "Case-2024");
  EXPECT_EQ(document->GetPathName(), answer);
  EXPECT_TRUE(fs::exists(answer));

  // A title not made from the template's document name is proposed as it is.
  answer.clear();
  std::unique_ptr<CCasebookDoc> other = NewCasebook();
  other->SetTitle("Witness notes");
  other->DoSave({}, true);
  EXPECT_EQ(prompted.back(), "Witness notes");
  // The clock is not among the services the fixture restores, so the test puts the earlier one
  // back itself.
  InstallUtcClock(previousClock);
}

// A format starting with "=" is taken as a formula. Its failure ends the save before the prompt
// appears and is reported under the same heading as unfilled values.
TEST_F(SaveCommandsTest, ANameThatCannotBeMadeShows8303AndSavesNothing)
{
  m_zeruriz->properties[CCasebookDoc::kPropFsCaseNameFormat] = "=[Incident]![Date]";
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  document->SetTitle("Casebook1");
  // With an answer ready, a prompt would have led to a saved file, so the missing file also shows
  // that the save stopped earlier.
  answer = (m_folder / "chosen.zqt").string();
  EXPECT_FALSE(document->DoSave({}, true));
  EXPECT_TRUE(prompted.empty());
  EXPECT_FALSE(fs::exists(answer));
  EXPECT_EQ(m_boxes.Texts(),
            std::vector<std::string>{kEssential + "\nThe name formula cannot be evaluated by this build"});
}

TEST_F(SaveCommandsTest, TheSaveCommandLeavesAReadOnlyDocumentAloneAndSaveAsSavesItElsewhere)
{
  const fs::path path = m_folder / "case.zqt";
  std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
  const std::vector<BYTE> before = ReadFileBytes(path);
  document->SetReadOnly(true);
  // The change makes the document differ from its file, so a write would show in the compared
  // bytes.
  document->SetDocProperty(2, "changed");
  answer = (m_folder / "elsewhere.zqt").string();
  document->OnFileSave();
  EXPECT_TRUE(prompted.empty());
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_TRUE(m_boxes.Texts().empty());

  // Save As starts from the current path as its proposal and writes to the answered one; the
  // read-only original keeps its bytes.
  document->OnFileSaveAs();
  EXPECT_EQ(prompted, std::vector<std::string>{path.string()});
  EXPECT_TRUE(fs::exists(answer));
  EXPECT_EQ(ReadFileBytes(path), before);
}

// The first save after the download completes the history, and the second finds nothing pending
// and adds no entry.
TEST_F(SaveCommandsTest, TheSaveCommandSavesInPlaceAndRecordsOneSavePerPendingEntry)
{
  const fs::path path = m_folder / "case.zqt";
  {
    std::unique_ptr<CCasebookDoc> document = SavedCasebook(path);
    Download(*document);
    document->OnFileSave();
    EXPECT_TRUE(prompted.empty());
    EXPECT_EQ(Kinds(document->GetEditHistory()), kSavedAgain);
    document->OnFileSave();
    EXPECT_EQ(Kinds(document->GetEditHistory()), kSavedAgain);
  }
  // Read after the block has destroyed the document, so the history comes from the file itself and
  // not from memory.
  EXPECT_EQ(Kinds(HistoryOf(path)), kSavedAgain);
}

TEST_F(SaveCommandsTest, TheSaveCommandAsksForANameWithoutAPath)
{
  std::unique_ptr<CCasebookDoc> document = NewCasebook();
  document->SetTitle("Witness notes");
  answer = (m_folder / "named.zqt").string();
  document->OnFileSave();
  EXPECT_EQ(prompted, std::vector<std::string>{"Witness notes"});
  // The flag passed along with the proposed name must be true for this command.
  EXPECT_EQ(replaces, std::vector<bool>{true});
  EXPECT_EQ(document->GetPathName(), answer);
  EXPECT_TRUE(fs::exists(answer));
}

}  // namespace
}  // namespace save_commands_test
