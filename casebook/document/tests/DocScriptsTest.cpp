/*
 * Covers two services of CCasebookDoc: starting the scripts of a casebook and listing its form
 * resources. For scripts, the fixture installs a maker of RecordingScriptMgr objects, and the
 * tests follow Exec_InitDocScripts from the master file name to the script folder, the manager and
 * its ready call, with two document flags deciding which steps a later call still takes. For form
 * resources, real attachment workbooks are added to a casebook, and Qry_FormResources is checked
 * for which pages it returns, in what order, and what it writes on the metadata pages. Both
 * fixtures replace a process-wide maker and put the former one back.
 */
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/base/GuidText.h"
#include "core/seams/casebook/IDocScriptMgr.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

#include <gtest/gtest.h>

namespace doc_scripts_test {
namespace {

namespace fs = std::filesystem;

// Set once a casebook has looked for its script folder, whether it found one or not; while it is
// set the folder is not looked for again.
constexpr std::uint32_t kInitialised = 0x100000;
// Set by the tests to mark a changed casebook; Exec_InitDocScripts clears it when it tells the
// scripts.
constexpr std::uint32_t kChanged = 0x400000;

// What the script managers of a test were asked, in order.
struct ScriptCalls {
  int created = 0;
  int deleted = 0;
  std::vector<std::string> ready;  // "<key>|<folder>|<force>"
  // Returned by the ready call, and passed on by Exec_InitDocScripts as its own result.
  bool answer = true;
};

// Writes to counters that belong to the fixture, so they can still be read after the manager is
// gone. The fixture must therefore outlive each manager, which holds because the casebooks are
// locals of the test bodies.
class RecordingScriptMgr : public IDocScriptMgr {
public:
  RecordingScriptMgr(ScriptCalls& calls, ICasebookDocument& casebook) : m_calls(calls), document(&casebook)
  {
    ++m_calls.created;
  }
  ~RecordingScriptMgr() override { ++m_calls.deleted; }
  bool CasebookScriptEnsureReady(const std::string& key, const std::string& folder, bool force) override
  {
    m_calls.ready.push_back(key + "|" + folder + "|" + (force ? "force" : "-"));
    return m_calls.answer;
  }
  std::string GetTableXml(IFormItem*, const std::string&) override { return {}; }
  std::string Exec_ScriptEvent(int, std::shared_ptr<kParentResources>, IShape&, const std::string&) override
  {
    return {};
  }

  ScriptCalls& m_calls;
  ICasebookDocument* document;
};

class DocScriptsTest : public CasebookFixture {
protected:
  DocScriptsTest() : m_forms(m_globals->GetSysFldr(3))
  {
    // The maker captures the fixture, so it must not stay installed after the test; the destructor
    // puts the former one back.
    m_previousParts = InstallScriptMgrMaker([this](ICasebookDocument& casebook) -> std::unique_ptr<IDocScriptMgr> {
      return std::make_unique<RecordingScriptMgr>(calls, casebook);
    });
  }
  ~DocScriptsTest() override { InstallScriptMgrMaker(m_previousParts); }

  // A document of the type whose zeruriz file is `master`.
  static std::unique_ptr<CCasebookDoc> Document(const std::string& docType, const std::string& master)
  {
    auto document = std::make_unique<CCasebookDoc>(std::make_unique<StandInWorkbook>());
    document->SetDocProperty(CCasebookDoc::kPropDocType, docType);
    document->SetDocProperty(CCasebookDoc::kPropFsMasterFile, master);
    return document;
  }
  // The zeruriz's script folder as installed, in its own letter case.
  fs::path MakeScriptFolder(const std::string& zerurizFolder)
  {
    // Folder number 3 is the forms folder, so the result is, for example, <forms>/Basic
    // Diagram/Script. It is returned as spelled here, for comparison with the folder given to the
    // manager.
    const fs::path folder = fs::path(m_forms) / zerurizFolder / "Script";
    fs::create_directories(folder);
    return folder;
  }

  ScriptCalls calls;
  std::string m_forms;

private:
  ScriptMgrMaker m_previousParts;
};

TEST_F(DocScriptsTest, ACasebookWithAScriptFolderGetsAManagerAndOneReadyCall)
{
  const fs::path folder = MakeScriptFolder("Basic Diagram");
  const auto casebook = Document("7", "Basic Diagram.brfs");

  EXPECT_TRUE(casebook->Exec_InitDocScripts());
  EXPECT_EQ(calls.created, 1);
  // The key is the master file name without its extension and in lower case: "Basic Diagram.brfs"
  // gives "basic diagram". The folder is matched without regard to case but handed over in its
  // spelling on disk.
  EXPECT_EQ(calls.ready, std::vector<std::string>{"basic diagram|" + folder.string() + "|-"})
      << "the key in lower case, the folder as installed, force clear";
  ASSERT_NE(casebook->GetScriptMgr(), nullptr);
  EXPECT_EQ(dynamic_cast<RecordingScriptMgr&>(*casebook->GetScriptMgr()).document, casebook.get());
  EXPECT_NE(casebook->GetDocFlags() & kInitialised, 0u);
  const std::string id = casebook->GetDocProperty(CCasebookDoc::kPropDocCasebookId);
  // An identifier is made during initialisation when the casebook has none: a GUID in capitals,
  // without braces.
  EXPECT_TRUE(IsGuidText(id) && id.front() != '{') << id;
  EXPECT_EQ(id, TextUtil::ToUpper(id));

  EXPECT_TRUE(casebook->Exec_InitDocScripts()) << "initialised: only the answer";
  EXPECT_EQ(calls.created, 1);
  EXPECT_EQ(calls.ready.size(), 1u);
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropDocCasebookId), id);
}

TEST_F(DocScriptsTest, AChangedCasebookTellsItsScriptsOnceWithForceAndNoKey)
{
  MakeScriptFolder("basic diagram");
  const auto casebook = Document("7", "Basic Diagram.brfs");
  // An identifier that is already there must survive initialisation, since a new one would give
  // the casebook another identity.
  casebook->SetDocProperty(CCasebookDoc::kPropDocCasebookId, "KEPT");
  ASSERT_TRUE(casebook->Exec_InitDocScripts());
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropDocCasebookId), "KEPT");

  // OR-ing the flag in keeps kInitialised set, so the next call takes the path for a changed
  // casebook instead of initialising again.
  casebook->SetDocFlags(casebook->GetDocFlags() | kChanged);
  calls.answer = false;
  EXPECT_FALSE(casebook->Exec_InitDocScripts()) << "the scripts' answer";
  ASSERT_EQ(calls.ready.size(), 2u);
  // Key and folder are both empty here; only the force argument says what the call is about.
  EXPECT_EQ(calls.ready[1], "||force");
  EXPECT_EQ(casebook->GetDocFlags() & kChanged, 0u);

  // calls.answer is still false, so this true cannot come from the scripts; with neither step left
  // to do, the result just says that a manager exists.
  EXPECT_TRUE(casebook->Exec_InitDocScripts()) << "told already: only whether there is a manager";
  EXPECT_EQ(calls.ready.size(), 2u);
  EXPECT_EQ(calls.created, 1);
}

TEST_F(DocScriptsTest, WithoutAScriptFolderThereIsNoManagerAndTheFolderIsLookedForOnce)
{
  const auto casebook = Document("7", "Basic Diagram.brfs");
  // The changed flag is set from the start, yet without a manager there is nobody to tell, so no
  // ready call may follow.
  casebook->SetDocFlags(kChanged);
  EXPECT_FALSE(casebook->Exec_InitDocScripts());
  EXPECT_NE(casebook->GetDocFlags() & kInitialised, 0u) << "set also without scripts";
  EXPECT_FALSE(casebook->GetDocProperty(CCasebookDoc::kPropDocCasebookId).empty());

  // The folder now exists, but kInitialised was set by the first call, so this document does not
  // pick it up.
  MakeScriptFolder("Basic Diagram");
  EXPECT_FALSE(casebook->Exec_InitDocScripts()) << "not looked for again";
  EXPECT_EQ(calls.created, 0);
  EXPECT_TRUE(calls.ready.empty());
  EXPECT_EQ(casebook->GetScriptMgr(), nullptr);
}

TEST_F(DocScriptsTest, OnlyCasebooksRunScripts)
{
  MakeScriptFolder("basic diagram");
  // The folder exists and would match, so the document type alone stops the work. It stops before
  // any trace is left: no flag is set and no identifier is made.
  for (const char* docType : {"1", "2", "6"}) {
    SCOPED_TRACE(docType);
    const auto document = Document(docType, "Basic Diagram.brfs");
    EXPECT_FALSE(document->Exec_InitDocScripts());
    EXPECT_EQ(document->GetDocFlags(), 0u);
    EXPECT_TRUE(document->GetDocProperty(CCasebookDoc::kPropDocCasebookId).empty());
  }
  EXPECT_EQ(calls.created, 0);
}

TEST_F(DocScriptsTest, AZerurizNameThatLeavesTheFormsFolderHasNoScripts)
{
  // "...brfs" would make the key "..", the forms folder's parent; "x/../y.brfs" a path.
  fs::create_directories(fs::path(m_forms).parent_path() / "Script");
  // Both "x/../y.brfs" and "../y.brfs" end in the name "y", so this folder would be there to find
  // if the path parts were merely stripped off.
  MakeScriptFolder("y");
  for (const char* master : {"...brfs", "x/../y.brfs", "../y.brfs"}) {
    SCOPED_TRACE(master);
    const auto casebook = Document("7", master);
    EXPECT_EQ(casebook->ScriptFolder(), "");
    EXPECT_FALSE(casebook->Exec_InitDocScripts());
  }
  EXPECT_EQ(calls.created, 0);
}

TEST_F(DocScriptsTest, EmptyingTheDocumentDeletesTheManagerAndForgetsTheFlags)
{
  MakeScriptFolder("Basic Diagram");
  const auto casebook = Document("7", "Basic Diagram.brfs");
  ASSERT_TRUE(casebook->Exec_InitDocScripts());
  casebook->DeleteContents();
  // The count is read while the casebook still lives, so it is DeleteContents that deletes the
  // manager, not the casebook's destructor.
  EXPECT_EQ(calls.deleted, 1);
  EXPECT_EQ(casebook->GetScriptMgr(), nullptr);
  EXPECT_EQ(casebook->GetDocFlags(), 0u);
}

TEST_F(DocScriptsTest, WithoutAScriptsSubsystemACasebookRunsNoScripts)
{
  MakeScriptFolder("Basic Diagram");
  // The folder is in place, so the empty maker is the only reason for the refusal. The call
  // returns the fixture's maker, which is installed again below.
  const ScriptMgrMaker installed = InstallScriptMgrMaker(nullptr);
  const auto casebook = Document("7", "Basic Diagram.brfs");
  EXPECT_FALSE(casebook->Exec_InitDocScripts());
  InstallScriptMgrMaker(installed);
}

// Form resources: the casebook's form pages and the metadata pages of its attachments.
class FormResourcesTest : public CasebookFixture {
protected:
  FormResourcesTest()
  {
    // The tests attach kWrkBk objects with properties and pages, so the casebook needs a
    // kAttachColl. The maker is installed before the casebook is created.
    m_previousParts = InstallAttachmentsMaker([] { return std::make_unique<kAttachColl>(); });
    auto workbook = std::make_unique<StandInWorkbook>();
    // Property 82 tells the kinds of page apart: the two pages with "1" are form pages, while
    // "Scene" with "3" must not be listed.
    workbook->Add("Incident").properties = {{82, "1"}};
    workbook->Add("Scene").properties = {{82, "3"}};
    workbook->Add("Vehicle Form").properties = {{82, "1"}};
    m_casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    m_casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  }
  ~FormResourcesTest() override
  {
    // The casebook goes first, while the maker it was used with is still installed; left to the
    // member's own destructor, it would go after the maker was changed back.
    m_casebook.reset();
    InstallAttachmentsMaker(m_previousParts);
  }

  // An attachment of the type with a page of that name among other pages; its name is property 17.
  kWrkBk& Attach(int type, const std::string& guid, const std::string& name, const std::string& page, int order)
  {
    auto attachment = std::make_unique<kWrkBk>();
    attachment->SetProperty(kPropSceneType, std::to_string(type));
    attachment->SetProperty(kPropGuid, guid);
    attachment->SetProperty(kPropName, name);
    attachment->SetProperty(kAttachColl::kPropOrder, std::to_string(order));
    // "Picture" comes first, so the metadata page has to be found by its name and not by its
    // position.
    attachment->Exec_AppendDrawing(std::make_unique<kDrawing>("Picture", kDgmScale()));
    if (!page.empty())
      attachment->Exec_AppendDrawing(std::make_unique<kDrawing>(page, kDgmScale()));
    // The reference is taken before the pointer is moved away. The workbook itself stays where it
    // is on the heap, so callers can use the reference while the collection holds it.
    kWrkBk& added = *attachment;
    m_casebook->GetAttachColl()->InsertTail(std::move(attachment));
    return added;
  }
  // Turns each resource into "holder:page", where the holder is "casebook" or the attachment's
  // GUID, and checks on the way that it names this document and has no window context.
  std::vector<std::string> Names(const std::string& scope)
  {
    std::vector<std::shared_ptr<kParentResources>> resources;
    m_casebook->Qry_FormResources(scope, resources);
    std::vector<std::string> names;
    for (const auto& entry : resources) {
      EXPECT_EQ(entry->document, m_casebook.get());
      EXPECT_TRUE(entry->windowContext == nullptr);
      const std::string holder =
          entry->workbook == m_casebook->GetWrkBk() ? "casebook" : entry->workbook->Qry_Property(kPropGuid);
      names.push_back(holder + ":" + entry->drawing->GetName());
    }
    return names;
  }

  std::unique_ptr<CCasebookDoc> m_casebook;

private:
  AttachmentsMaker m_previousParts;
};

TEST_F(FormResourcesTest, TheScopeChoosesFormPagesMetadataPagesOrBoth)
{
  // Attached in the order F1, P2, P1, P3 but expected as P1, P2, F1: type 10 comes before type 11,
  // and property kPropOrder sorts within a type. P3 has no metadata page and drops out.
  Attach(11, "F1", "report.pdf", "Attachment Metadata", 1);
  Attach(10, "P2", "rear.jpg", "Image Metadata", 2);
  Attach(10, "P1", "front.jpg", "Image Metadata", 1);
  Attach(10, "P3", "side.jpg", "", 3);
  const std::vector<std::string> forms{"casebook:Incident", "casebook:Vehicle Form"};
  const std::vector<std::string> metadata{"P1:Image Metadata", "P2:Image Metadata", "F1:Attachment Metadata"};
  std::vector<std::string> both = forms;
  both.insert(both.end(), metadata.begin(), metadata.end());

  struct ScopeCase {
    const char* name;
    const char* scope;
    std::vector<std::string> expected;
  };
  // An unknown scope gives nothing; only the empty one means both, and then the form pages come
  // before the metadata pages.
  const ScopeCase cases[] = {
      {"entry", "entry", forms},  {"entry in capitals", "ENTRY", forms},
      {"meta", "meta", metadata}, {"meta mixed case", "Meta", metadata},
      {"empty: both", "", both},  {"another scope", "forms", {}},
  };
  for (const ScopeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(c.scope), c.expected);
  }
}

TEST_F(FormResourcesTest, EachMetadataPageIsToldItsAttachment)
{
  kWrkBk& photo = Attach(10, "P1", "front.jpg", "Image Metadata", 1);
  kWrkBk& file = Attach(11, "F1", "", "Attachment Metadata", 1);
  kDrawing* filePage = file.Qry_DrawingByName("Attachment Metadata");
  filePage->SetProperty(9, "stale name");
  // Called for its effect: listing the metadata pages also writes the attachment's GUID (60), the
  // page's name (1003) and the attachment's name (9) on each of them.
  Names("meta");

  const kDrawing* photoPage = photo.Qry_DrawingByName("Image Metadata");
  EXPECT_EQ(photoPage->Qry_Property(60), "P1");
  EXPECT_EQ(photoPage->Qry_Property(1003), "Image Metadata");
  EXPECT_EQ(photoPage->Qry_Property(9), "front.jpg");
  EXPECT_EQ(filePage->Qry_Property(60), "F1");
  EXPECT_EQ(filePage->Qry_Property(1003), "Attachment Metadata");
  EXPECT_EQ(filePage->Qry_Properties().count(9), 0u) << "an empty name removes the property";
}

TEST_F(FormResourcesTest, ACasebookWithoutAttachmentsHasNoMetadataForms)
{
  EXPECT_TRUE(Names("meta").empty());
}

TEST_F(FormResourcesTest, ACasebookWithoutWorkbookGetsAnEmptyOne)
{
  m_casebook->DetachWorkbook();
  EXPECT_TRUE(Names("entry").empty());
  // Names found no entries, so its loop did not call GetWrkBk, which would have made a workbook
  // itself; the one seen here comes from Qry_FormResources.
  EXPECT_NE(m_casebook->GetWorkbookObject(), nullptr);
}

}  // namespace
}  // namespace doc_scripts_test
