// New casebooks: the workbook builder over zeruriz and template files of a temporary forms folder, the
// adoption of the built workbook, the default zeruriz's request and the new empty document.

#include "casebook/document/EditHistory.h"
#include "casebook/templates/NewCaseRequest.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/seams/model/DrawingServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/ZerurizCache.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Properties = std::map<std::uint16_t, std::string>;

// One drawing to be written by WriteSource. The property map is copied as a whole onto the fake
// drawing, so a number left out here reads back as an empty string, as the tests without a group
// rely on.
struct FixtureDrawing {
  std::string name;
  Properties properties;
};

// Shared ground of the tests. Three process-wide hooks are replaced while a test runs, and the
// drawing services log into m_calls, so a test can check which services ran, in which order and
// with which arguments.
class NewCaseTest : public CasebookFixture {
protected:
  // The setters return the previous hook, which is kept for the destructor. Members are
  // initialised in the order of their declaration, so m_calls exists before the services that log
  // into it, and m_zerurizs before the list source that hands out its address.
  NewCaseTest()
      : m_previousDisplay(SetMessageDisplayQuery([] { return 1; })),
        m_previousServices(SetDrawingServices(RecordingServices())),
        m_zerurizs(ZerurizServicesOfTest()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; }))
  {
    // WriteSource saves straight into this folder and does not create it, so it has to exist
    // before the first test body runs.
    fs::create_directories(m_forms);
  }
  // Puts the hooks back in reverse order. The installed lambdas hold this fixture's address, so
  // leaving one in place would let a later test call into a destroyed object.
  ~NewCaseTest() override
  {
    SetZerurizListSource(m_previousList);
    SetDrawingServices(m_previousServices);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  // Drawing services that copy fake drawings and record what else they are asked.
  DrawingServices RecordingServices()
  {
    // The numbering fake gives the count of drawings plus one. It is asked about the workbook
    // under construction, so the numbers expected in the tests follow from how many drawings were
    // there before an entry was added.
    return {
        .createForSceneType = [this](int sceneType) -> std::unique_ptr<IDrawing> {
          m_calls.push_back("create " + std::to_string(sceneType));
          return std::make_unique<FakeDrawing>("Site");
        },
        .nextDrawingNumber = [](IWorkbook& workbook) { return workbook.GetDrawingCount() + 1; },
        .appendCopies =
            [](IWorkbook& target, IWorkbook& source) {
              // Clones are added, so the source workbook keeps its own drawings and may be
              // released after the copy.
              for (std::uint32_t id : source.Qry_DrawingIds())
                target.AddDrawing(source.Lookup(id)->CloneDrawing());
            },
        .conformLayers =
            [this](IDrawing& drawing, const std::string& name, int sceneType) {
              // The log holds the drawing's own name and the name passed in separately, since the
              // two differ when a template is poured into a page: "conform T1 as Sketch 4".
              m_calls.push_back("conform " + drawing.GetName() + " as " + name + " " + std::to_string(sceneType));
            },
        .copyDrawing =
            [](IDrawing& target, const IDrawing& source) {
              // The whole property map is replaced, including group 77 and number 78, while the
              // target's name stays. A caller that wants to keep group and number must therefore
              // write them again after the copy.
              dynamic_cast<FakeDrawing&>(target).properties = dynamic_cast<const FakeDrawing&>(source).properties;
            },
        .recalcStreetIntersections =
            [this](IDrawing& drawing, const std::string& layer, const std::map<std::string, std::string>& options) {
              // The at() call throws when the option is missing, so a request without legacyIsect
              // fails the test instead of logging an empty value.
              m_calls.push_back("streets " + drawing.GetName() + " " + layer +
                                " legacyIsect=" + options.at("legacyIsect"));
            },
        .nameAndInitDrawings = [this](IWorkbook&, ICasebookDocument&) { m_calls.push_back("name and init"); },
        .notifyDrawing = {},
        .loadFormFromXml = {},
        .convertDiagramsToSvg = [this](IWorkbook&) { m_calls.push_back("svg"); },
    };
  }
  ZerurizServices ZerurizServicesOfTest()
  {
    // Services for the cache under test: it looks in the temporary forms folder, and documents
    // come from m_cachedZerurizs by bare file name. A file written only with WriteSource gives
    // null here, although the workbook builder can still read it from disk.
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      auto found = m_cachedZerurizs.find(fs::path(path).filename().string());
      return found == m_cachedZerurizs.end() ? nullptr : found->second;
    };
    return services;
  }

  // Writes a flat file of the drawings into the forms folder; returns its path.
  std::string WriteSource(const std::string& name, const std::vector<FixtureDrawing>& drawings)
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    for (const FixtureDrawing& drawing : drawings)
      workbook->Add(drawing.name).properties = drawing.properties;
    CCasebookDoc document(std::move(workbook));
    const std::string path = (m_forms / name).string();
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
    return path;
  }
  // The basic diagram zeruriz: a form page and a scene of group "Basic", a form page of "Witness".
  std::string WriteBasicDiagram()
  {
    // The scene starts with number 5 in property 78, so that an expected 1 proves the builder
    // renumbered it. The Witness page is there to be filtered out, or to be picked by name.
    return WriteSource("Basic Diagram.brfs", {{"Cover", {{82, "1"}, {77, "Basic"}}},
                                              {"Scene", {{82, "3"}, {77, "Basic"}, {78, "5"}}},
                                              {"Witness", {{82, "1"}, {77, "Witness"}}}});
  }
  static FakeWorkbook& Drawings(const std::unique_ptr<CObject>& workbook)
  {
    // The cast to a reference throws for another workbook type, but a null pointer must be ruled
    // out first, which is why the tests assert on the result of Build before calling this.
    return dynamic_cast<FakeWorkbook&>(*workbook);
  }
  static std::vector<std::string> Names(IWorkbook& workbook)
  {
    // The names come in the order of the workbook's ids, so comparing the list checks the order of
    // the drawings as well as which ones were kept.
    std::vector<std::string> names;
    for (std::uint32_t id : workbook.Qry_DrawingIds())
      names.push_back(workbook.Lookup(id)->GetName());
    return names;
  }
  std::unique_ptr<CObject> Build(const NewCaseRequest& request)
  {
    // The two string members are passed along for the builder to fill. They start as "unset",
    // which makes an untouched value visible in a test.
    return BuildWorkbookFromZerurizs(m_zerurizFile, request, m_printSettings);
  }

  // One group of a zeruriz. The head flag and the two counts, stored as properties 1012 and 1021,
  // decide together whether the group goes into the default request.
  struct Group {
    std::string name;
    bool head;
    std::string occursMin;
    std::string occursDef;
  };
  // A zeruriz of one form page per group, cached with its group-head flags and written as its file.
  void AddZeruriz(const std::string& fileName, const std::vector<Group>& groups)
  {
    // The same groups are needed twice: the default request is chosen from the cached document,
    // and the workbook is then built from the file. Names and properties must agree in both, or
    // the chosen groups would not be found in the file.
    auto zeruriz = std::make_shared<FakeDocument>(fileName, 1);
    std::vector<FixtureDrawing> drawings;
    for (const Group& group : groups) {
      const Properties properties = {{82, "1"}, {77, group.name}, {1012, group.occursMin}, {1021, group.occursDef}};
      FakeDrawing& form = zeruriz->workbook.Add(group.name);
      form.properties = properties;
      // The flag is set on the cached form alone; the drawings written to the file carry only
      // properties. A test on group heads thus depends on the cached copy.
      form.SetFlag(2, 2, group.head);
      drawings.push_back({group.name, properties});
    }
    WriteSource(fileName, drawings);
    m_cachedZerurizs[fileName] = zeruriz;
  }

  // Initialised from the base fixture's globals, which are constructed before this class's
  // members.
  fs::path m_forms = m_globals->GetSysFldr(3);
  std::vector<std::string> m_calls;
  std::string m_zerurizFile = "unset";
  std::string m_printSettings = "unset";
  std::map<std::string, std::shared_ptr<FakeDocument>> m_cachedZerurizs;
  MessageBoxRecorder m_boxes;

private:
  IntSettingQuery m_previousDisplay;
  DrawingServices m_previousServices;

protected:
  // Declared between the saved hooks on purpose: it has to come after the members its services
  // read and before m_previousList, whose initialiser installs a source pointing at it.
  ZerurizCache m_zerurizs;

private:
  ZerurizListSource m_previousList;
};

// The entry names no group, so the first form page decides: Cover is in "Basic", hence Cover and
// Scene stay and Witness is dropped. Both kept drawings get number 1, because the target was empty
// when their entry was added.
TEST_F(NewCaseTest, AZerurizWithoutGroupKeepsTheGroupOfItsFirstFormPage)
{
  const std::string path = WriteBasicDiagram();
  const std::unique_ptr<CObject> workbook = Build({"NewEmptyDiagram", {path}, 0});

  ASSERT_NE(workbook, nullptr);
  FakeWorkbook& result = Drawings(workbook);
  EXPECT_EQ(Names(result), (std::vector<std::string>{"Cover", "Scene"}));
  for (const char* name : {"Cover", "Scene"}) {
    EXPECT_EQ(result.LookupByName(name)->Qry_Property(77), "Basic") << name;
    EXPECT_EQ(result.LookupByName(name)->Qry_Property(78), "1") << name;
  }
  EXPECT_EQ(m_calls, (std::vector<std::string>{"conform Cover as Cover 0", "conform Scene as Scene 0"}));
  // The builder reports the bare file name, without the folder.
  EXPECT_EQ(m_zerurizFile, "Basic Diagram.brfs");
}

// With an empty group on the first form page there is nothing to filter by, so the scene of group
// "Other" is kept too. Its group is overwritten with the empty one and its number goes from 5 to
// 1.
TEST_F(NewCaseTest, AFirstFormPageWithoutGroupKeepsEveryDrawing)
{
  const std::string path =
      WriteSource("Loose.brfs", {{"Cover", {{82, "1"}}}, {"Scene", {{82, "3"}, {77, "Other"}, {78, "5"}}}});
  const std::unique_ptr<CObject> workbook = Build({"NewCase", {path}, 0});

  ASSERT_NE(workbook, nullptr);
  FakeWorkbook& result = Drawings(workbook);
  EXPECT_EQ(Names(result), (std::vector<std::string>{"Cover", "Scene"}));
  EXPECT_EQ(result.LookupByName("Scene")->Qry_Property(77), "") << "the entry's empty group replaces the page's";
  EXPECT_EQ(result.LookupByName("Scene")->Qry_Property(78), "1");
}

// The source has a single form page. The first entry takes that page's group "Basic" and keeps
// Cover alone; the second and third find no form page of their own and keep both drawings, without
// throwing.
TEST_F(NewCaseTest, EntriesBeyondTheSourcesFormPagesKeepEveryDrawing)
{
  const std::string path = WriteSource("Single.brfs", {{"Cover", {{82, "1"}, {77, "Basic"}}}, {"Scene", {{82, "3"}}}});
  std::unique_ptr<CObject> workbook;
  ASSERT_NO_THROW(workbook = Build({"NewCase", {path, path, path}, 0}));

  ASSERT_NE(workbook, nullptr);
  FakeWorkbook& result = Drawings(workbook);
  EXPECT_EQ(Names(result), (std::vector<std::string>{"Cover", "Cover", "Scene", "Cover", "Scene"}));
  std::vector<std::string> numbers;
  // Names repeat in this result, so the numbers are read by id; a lookup by name could not tell
  // the copies apart.
  for (std::uint32_t id : result.Qry_DrawingIds())
    numbers.push_back(result.Lookup(id)->Qry_Property(78));
  // The number is the count before the entry plus one: 0 drawings give 1, then 1 gives 2 for both
  // drawings of the second entry, then 3 give 4 for both of the third.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "2", "4", "4"}));
}

// The group follows the path after a "|". Both spellings match and take over the spelling of the
// request, while Cover is dropped. Pages of this group also get 9999 in property 1014.
TEST_F(NewCaseTest, ANamedGroupMatchesIgnoringCaseAndTheDiagramPageGoesLast)
{
  const std::string path = WriteSource("Groups.brfs", {{"Cover", {{82, "1"}, {77, "Basic"}}},
                                                       {"Scene", {{82, "3"}, {77, "Diagram Page"}}},
                                                       {"Sketch", {{82, "4"}, {77, "DIAGRAM PAGE"}}}});
  const std::unique_ptr<CObject> workbook = Build({"NewCase", {path + "|diagram page"}, 0});

  ASSERT_NE(workbook, nullptr);
  FakeWorkbook& result = Drawings(workbook);
  EXPECT_EQ(Names(result), (std::vector<std::string>{"Scene", "Sketch"}));
  EXPECT_EQ(result.LookupByName("Scene")->Qry_Property(1014), "9999");
  EXPECT_EQ(result.LookupByName("Sketch")->Qry_Property(1014), "9999");
  EXPECT_EQ(result.LookupByName("Sketch")->Qry_Property(77), "diagram page");
}

// Notes is the last page, yet Sketch receives the template, so the target is chosen by the kind in
// property 82 and not by position alone. Only the template's first drawing is used: T2 leaves no
// trace in the result.
TEST_F(NewCaseTest, ATemplatePoursItsFirstDrawingIntoTheLastDiagramPage)
{
  const std::string zeruriz = WriteSource("Two.brfs", {{"Cover", {{82, "1"}, {77, "Basic"}}},
                                                       {"Scene", {{82, "3"}, {77, "Basic"}}},
                                                       {"Sketch", {{82, "2"}, {77, "Basic"}}},
                                                       {"Notes", {{82, "5"}, {77, "Basic"}}}});
  const std::string pattern =
      WriteSource("Crossing.pwdt", {{"T1", {{82, "3"}, {500, "template"}, {77, "T"}, {78, "9"}}}, {"T2", {}}});
  const std::unique_ptr<CObject> workbook = Build({"NewCase", {zeruriz, pattern}, 4});

  ASSERT_NE(workbook, nullptr);
  FakeWorkbook& result = Drawings(workbook);
  EXPECT_EQ(Names(result), (std::vector<std::string>{"Cover", "Scene", "Sketch", "Notes"}));
  const IDrawing* sketch = result.LookupByName("Sketch");
  EXPECT_EQ(sketch->Qry_Property(500), "template");
  // The copy brought the template's group "T" and number 9. Seeing "Basic" and 1 shows that the
  // page's own values are written back afterwards.
  EXPECT_EQ(sketch->Qry_Property(77), "Basic");
  EXPECT_EQ(sketch->Qry_Property(78), "1");
  EXPECT_EQ(result.LookupByName("Scene")->Qry_Property(500), "");
  // Four conform calls for the zeruriz's pages, one for the template's drawing and one for the
  // street intersections make six.
  ASSERT_EQ(m_calls.size(), 6u);
  EXPECT_EQ(m_calls[4], "conform T1 as Sketch 4");
  EXPECT_EQ(m_calls[5], "streets Sketch Streets legacyIsect=true");
}

// A source that does not load is passed over and the next entry still contributes. The reported
// file name is nevertheless that of the first entry, whether it loaded or not.
TEST_F(NewCaseTest, SourcesThatDoNotLoadAreSkippedAndNoneContributingIsNull)
{
  const std::string path = WriteBasicDiagram();
  const std::string missing = (m_forms / "Missing.brfs").string();

  const std::unique_ptr<CObject> workbook = Build({"NewCase", {missing, path + "|Witness"}, 0});
  ASSERT_NE(workbook, nullptr);
  EXPECT_EQ(Names(Drawings(workbook)), (std::vector<std::string>{"Witness"}));
  EXPECT_EQ(m_zerurizFile, "Missing.brfs");

  // Three ways to end up without a drawing give null instead of an empty workbook: no source
  // loads, no page is in the named group, or the request has no entries.
  EXPECT_EQ(Build({"NewCase", {missing}, 0}), nullptr);
  EXPECT_EQ(Build({"NewCase", {path + "|Nobody"}, 0}), nullptr);
  EXPECT_EQ(Build({"NewCase", {}, 0}), nullptr);
}

// The first build runs without the setting and must not convert. The second runs under the
// temporary profile, and the conversion has to be its last service call, once the drawings are
// complete.
TEST_F(NewCaseTest, TheWebEditorSettingConvertsTheDiagrams)
{
  const std::string path = WriteBasicDiagram();
  {
    const std::unique_ptr<CObject> workbook = Build({"NewCase", {path}, 0});
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "svg"), 0);
  }
  const TempProfile profile("[WorkbookManager]\nUseZarnikDgmEditor=1\n");
  const std::unique_ptr<CObject> workbook = Build({"NewCase", {path}, 0});
  EXPECT_EQ(m_calls.back(), "svg");
}

// Follows a request through to the document: the builder's file name becomes a document property,
// the workbook is adopted and told to recalculate before it prepares for first use, and a created
// entry opens the edit history, still pending.
TEST_F(NewCaseTest, ARequestAdoptsTheBuiltWorkbookAsANewCasebook)
{
  const std::string path = WriteBasicDiagram();
  CCasebookDoc document;
  ASSERT_TRUE(document.NewCaseFromRequest({"NewEmptyDiagram", {path}, 0}));

  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Basic Diagram.brfs");
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7");
  auto& workbook = dynamic_cast<FakeWorkbook&>(*document.GetWrkBk());
  EXPECT_EQ(Names(workbook), (std::vector<std::string>{"Cover", "Scene"}));
  EXPECT_EQ(workbook.broadcasts, (std::vector<std::string>{"recalc", "PREPARE_FIRSTUSE:"}));
  EXPECT_EQ(m_calls.back(), "name and init");
  EXPECT_NE(document.GetTempStorage(), nullptr);
  ASSERT_FALSE(document.GetEditHistory().empty());
  EXPECT_EQ(document.GetEditHistory().back().kind, kEditCreated);
  EXPECT_TRUE(document.IsEditHistoryPending());
}

// The workbook is adopted before the working file is made, so a failure there returns false but
// leaves the new drawings and document type in place. History is begun only after the working file
// exists, and stays empty here.
TEST_F(NewCaseTest, AWorkingFileThatCannotBeMadeFailsTheRequestAfterAdoption)
{
  const std::string path = WriteBasicDiagram();
  const fs::path work = kAppdataPath().GetAppDataFolder();
  ASSERT_FALSE(work.empty());
  fs::create_directories(work);
  // Permission bits do not stop a privileged user from creating files, so the body must run
  // unprivileged for the read-only folder to have an effect.
  RunUnprivileged({m_folder.Path(), m_globals.Root(), work}, [&] {
    fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec);
    CCasebookDoc document;
    EXPECT_FALSE(document.NewCaseFromRequest({"NewEmptyDiagram", {path}, 0}));
    EXPECT_EQ(Names(*document.GetWrkBk()), (std::vector<std::string>{"Cover", "Scene"})) << "adopted";
    EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7");
    EXPECT_EQ(document.GetTempStorage(), nullptr);
    EXPECT_TRUE(document.GetEditHistory().empty());
    EXPECT_FALSE(document.IsEditHistoryPending());
    EXPECT_TRUE(fs::is_empty(work)) << "no working file";
    // Write permission is given back so that later clean-up of the folder can succeed.
    fs::permissions(work, fs::perms::owner_all);
  });
}

// The attachments are emptied even though the build then fails, whereas the old workbook is
// replaced only by a successful one. The collection is emptied in place: the same pointer is read
// again after the request.
TEST_F(NewCaseTest, AFailedBuildKeepsTheOldWorkbookAndEmptiesTheAttachments)
{
  auto old = std::make_unique<StandInWorkbook>();
  old->Add("Old");
  CCasebookDoc document(std::move(old));
  auto* attachments = dynamic_cast<FakeAttachments*>(document.GetAttachColl());
  ASSERT_NE(attachments, nullptr);
  attachments->names = {"photo"};

  EXPECT_FALSE(document.NewCaseFromRequest({"NewCase", {(m_forms / "Missing.brfs").string()}, 0}));
  EXPECT_EQ(Names(*document.GetWrkBk()), (std::vector<std::string>{"Old"}));
  EXPECT_TRUE(attachments->names.empty());
  EXPECT_EQ(document.GetTempStorage(), nullptr);
  EXPECT_TRUE(document.GetEditHistory().empty());
}

// With compound saving off, both ways to a new document succeed without a working file. The
// missing working file is no failure in this case, unlike in the test with the read-only folder.
TEST_F(NewCaseTest, WithoutCompoundSavingThereIsNoWorkingFileNorHistory)
{
  const std::string path = WriteBasicDiagram();
  const TempProfile profile("[Save]\nCompound=0\n");
  CCasebookDoc document;
  EXPECT_TRUE(document.NewCaseFromRequest({"NewCase", {path}, 0}));
  EXPECT_EQ(document.GetTempStorage(), nullptr);
  EXPECT_TRUE(document.GetEditHistory().empty());
  EXPECT_FALSE(document.IsEditHistoryPending());

  CCasebookDoc empty;
  EXPECT_TRUE(empty.NewEmptyDocument());
  EXPECT_EQ(empty.GetTempStorage(), nullptr);
}

// The empty document asks the services for a single drawing of scene type 3 and conforms nothing.
// It still gets a working file and one pending history entry, as a built casebook does.
TEST_F(NewCaseTest, ANewEmptyDocumentHoldsOneSiteDrawing)
{
  CCasebookDoc document;
  ASSERT_TRUE(document.NewEmptyDocument());
  EXPECT_EQ(Names(*document.GetWrkBk()), (std::vector<std::string>{"Site"}));
  EXPECT_EQ(m_calls, (std::vector<std::string>{"create 3"}));
  EXPECT_NE(document.GetTempStorage(), nullptr);
  ASSERT_EQ(document.GetEditHistory().size(), 1u);
  EXPECT_EQ(document.GetEditHistory().back().kind, kEditCreated);
  EXPECT_TRUE(document.IsEditHistoryPending());
}

// The default zeruriz's groups, written both as the cached zeruriz (with its group-head flags) and as
// its file in the forms folder; each group's first form decides.
struct DefaultZerurizCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* profile;
  // The single entry "<last>" stands for the starting groups of whichever zeruriz was loaded last,
  // because that one is known only at run time.
  std::vector<std::string> expectedDrawings;
  bool made;
};

class DefaultZerurizTest : public NewCaseTest, public ::testing::WithParamInterface<DefaultZerurizCase> {};

TEST_P(DefaultZerurizTest, BuildsTheRequestOfTheDefaultZeruriz)
{
  const DefaultZerurizCase& row = GetParam();
  // A group starts when it is a head with either count set, or when both counts are set. HeadMin,
  // HeadDef and Both pass; HeadNone has no count and MinOnly is no head with just one, so they
  // stay out.
  AddZeruriz("A.brfs", {{"HeadMin", true, "1", "0"},
                        {"HeadDef", true, "0", "1"},
                        {"Both", false, "1", "1"},
                        {"HeadNone", true, "0", "0"},
                        {"MinOnly", false, "1", "0"}});
  // Plain fails the starting rule and Extra passes it. The outcome thus shows which path was
  // taken: chosen by its configured name, this file gives Plain, its first group; reached as the
  // last zeruriz, it gives Extra.
  AddZeruriz("Basic Diagram.brfs", {{"Plain", false, "0", "0"}, {"Extra", false, "1", "1"}});
  AddZeruriz("Z.brfs", {{"Last", false, "1", "1"}, {"Skipped", false, "0", "0"}});
  const TempProfile profile(row.profile);
  // The folder lists its files in no fixed order: the last loaded zeruriz is looked up.
  const std::map<std::string, std::vector<std::string>> startingGroups = {
      {"A.brfs", {"HeadMin", "HeadDef", "Both"}}, {"Basic Diagram.brfs", {"Extra"}}, {"Z.brfs", {"Last"}}};
  // Three loaded entries also guarantee that back() below has an element to return.
  ASSERT_EQ(m_zerurizs.GetZerurizCount(), 3);
  const std::vector<std::string> expected =
      row.expectedDrawings == std::vector<std::string>{"<last>"}
          ? startingGroups.at(m_zerurizs.FolderZerurizs().back()->GetFsMasterFile())
          : row.expectedDrawings;

  CCasebookDoc document;
  // Set beforehand, so that the check after the build proves the flag was cleared and not merely
  // never set.
  document.SetModifiedFlag(true);
  EXPECT_EQ(document.NewCaseFromDefaultZeruriz(), row.made);
  EXPECT_EQ(Names(*document.GetWrkBk()), expected);
  if (row.made) {
    EXPECT_FALSE(document.IsModified());
  }
}

// The second row differs from the first only in the case of the letter "a". The name then matches
// nothing and the choice falls to the last zeruriz, just as with no name at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultZerurizTest,
    ::testing::Values(DefaultZerurizCase{"GroupsAHeadOrBothOnceStart",
                                         "[ZerurizCustomSettings]\nDefaultZerurizName=A.brfs\n",
                                         {"HeadMin", "HeadDef", "Both"},
                                         true},
                      DefaultZerurizCase{"TheNameMatchesWithItsCase",
                                         "[ZerurizCustomSettings]\nDefaultZerurizName=a.brfs\n",
                                         {"<last>"},
                                         true},
                      DefaultZerurizCase{"NoNameTakesTheLastZeruriz", "", {"<last>"}, true},
                      DefaultZerurizCase{"TheBasicDiagramIsAnEmptyDiagramOfItsFirstGroup",
                                         "[ZerurizCustomSettings]\nDefaultZerurizName=Basic Diagram.brfs\n",
                                         {"Plain"},
                                         true}),
    [](const ::testing::TestParamInfo<DefaultZerurizCase>& info) { return std::string(info.param.name); });

TEST_F(NewCaseTest, WithoutZerurizsThereIsNothingToBuild)
{
  CCasebookDoc document;
  EXPECT_FALSE(document.NewCaseFromDefaultZeruriz());
}

// With the wizard hidden, a new document is built from the default zeruriz. With HideCaseWizard=0
// the same zeruriz is left unused and the document starts with the one Site drawing of an empty
// document.
TEST_F(NewCaseTest, ANewDocumentFollowsTheCaseWizardSetting)
{
  AddZeruriz("Basic Diagram.brfs", {{"Basic", true, "1", "1"}});
  {
    CCasebookDoc document;
    ASSERT_TRUE(document.OnNewDocument()) << "one zeruriz: the wizard is hidden by default";
    EXPECT_EQ(Names(*document.GetWrkBk()), (std::vector<std::string>{"Basic"}));
    EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocType), "7");
  }
  const TempProfile profile("[ZerurizCustomSettings]\nHideCaseWizard=0\n");
  CCasebookDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  EXPECT_EQ(Names(*document.GetWrkBk()), (std::vector<std::string>{"Site"}));
}

}  // namespace
