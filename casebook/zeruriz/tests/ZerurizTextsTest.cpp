/*
 * Checks how a casebook names, writes and applies the text and customization files of its zeruriz.
 * The fixture keeps a fake zeruriz behind a real ZerurizCache and makes that cache the current
 * list source, so the casebook finds the zeruriz through its master file property. Applied texts
 * are recorded by the fake workbook and attachments, and the tests compare these records with the
 * casebook's properties. The parameterized tests at the end call LoadZerurizCustomizations one or
 * more times and check what was applied, in which order, and whether a navigation file was
 * written.
 */
#include "casebook/tests/CasebookFixture.h"
#include "core/tables/ZerurizCache.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogRecords.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace zeruriz_texts_test {
namespace {

const std::string kMaster = "Main Forms.brfs";
// The name joins the master file without its extension, the digits of the version ("6.4 beta"
// gives 64) and the language. The customization name below carries no version.
const std::string kTextName = "Main Forms_v64_EN.xml";
const std::string kCustomName = "Main Forms_custom_EN.xml";

// A zeruriz text document whose three texts and one label carry the marker.
std::string TextDocument(const std::string& marker)
{
  return "<zeruriz Name=\"Main Forms.brfs\"><propertyList>"
         "<description FsetText=\"d\"><LocText>Description " +
         marker +
         "</LocText></description>"
         "<casebookNameFormat FsetText=\"f\"><LocText ExcludeCust=\"true\">%Y " +
         marker +
         "</LocText></casebookNameFormat>"
         "<caseWizardHelpText FsetText=\"h\"><LocText>Help " +
         marker + "</LocText></caseWizardHelpText></propertyList><sceneList/></zeruriz>";
}

// "Name" is listed twice with different texts, which lets a test see which of the two entries
// counts.
const std::string kCustomization =
    "<zeruriz Name=\"Main Forms.brfs\" guid=\"G-1\"><stringList>"
    "<CustText LocText=\"Date\">Datum</CustText>"
    "<CustText LocText=\"Name\">Name 1</CustText>"
    "<CustText LocText=\"Name\">Name 2</CustText>"
    "</stringList></zeruriz>";

// A forms folder holding the zeruriz "Main Forms.brfs" (version "6.4 beta", one form page and the two
// drawings the text document leaves out), the zeruriz list over it, a data folder and a casebook of
// that zeruriz.
class ZerurizTextsTest : public CasebookFixture {
protected:
  // The previous list source is kept so that the destructor can put it back. Members are
  // initialized in the order of their declaration, so the folders and the fake zeruriz exist
  // before the cache and the source that refer to them.
  ZerurizTextsTest()
      : m_forms(m_globals->GetSysFldr(3)),
        m_data(m_globals->GetDataFldr()),
        m_zerurizs(Services()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; }))
  {
    // The folders must exist first, since an ofstream does not create them.
    std::filesystem::create_directories(m_forms);
    std::filesystem::create_directories(m_data);
    std::ofstream(m_forms / kMaster) << "zeruriz";
    // The keys are property numbers: 1 holds the master file name, 3 the version, 2 the
    // description and 8 the casebook name format.
    m_zeruriz->properties = {{1, kMaster}, {3, "6.4 beta"}, {22, "1"}, {2, "About"}, {8, "%Y &RAND"}};
    m_zeruriz->workbook.Add("Zeruriz Tables");
    FakeDrawing& form = m_zeruriz->workbook.Add("Incident");
    // Property 82 decides how a drawing is listed: "1" gives a form element, and "3", used in a
    // later test, gives a drawing element.
    form.properties = {{82, "1"}};
    form.zerurizTexts = {{"FormNavLabel", "Incident"}, {"Caption", "Date"}};
    m_zeruriz->workbook.Add("Edit Rules");

    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Incident").properties = {{82, "1"}};
    m_casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    m_casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    m_casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  }
  // The source set in the constructor returns a pointer to a member of this fixture, so it must
  // not outlive the fixture.
  ~ZerurizTextsTest() override { SetZerurizListSource(m_previousList); }

  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    // The loader ignores the path and hands out the shared fake, so a test changes what the
    // casebook sees by editing m_zeruriz.
    services.loadZerurizFromFile = [this](const std::string&, int) { return m_zeruriz; };
    return services;
  }

  const std::vector<FakeWorkbook::AppliedTexts>& WorkbookCalls()
  {
    // The cast to a reference throws std::bad_cast if the casebook holds another kind of workbook,
    // which fails the test instead of reading wrong memory.
    return dynamic_cast<FakeWorkbook&>(*m_casebook->GetWrkBk()).appliedTexts;
  }
  const std::vector<FakeWorkbook::AppliedTexts>& AttachmentCalls()
  {
    return dynamic_cast<FakeAttachments&>(*m_casebook->GetAttachColl()).appliedTexts;
  }

  // These members are declared before m_zerurizs because the services given to the cache read them
  // through this fixture.
  std::filesystem::path m_forms;
  std::filesystem::path m_data;
  std::shared_ptr<FakeDocument> m_zeruriz = std::make_shared<FakeDocument>();
  ZerurizCache m_zerurizs;
  std::unique_ptr<CCasebookDoc> m_casebook;

private:
  ZerurizListSource m_previousList;
};

TEST_F(ZerurizTextsTest, FileNamesComeFromTheZerurizNameVersionDigitsAndLanguage)
{
  EXPECT_EQ(m_casebook->GetZerurizTextFileName(), kTextName);
  EXPECT_EQ(m_casebook->GetCustomizationFileName(), kCustomName);

  m_zeruriz->properties[1] = "../Main.brfs";
  EXPECT_EQ(m_casebook->GetZerurizTextFileName(), "") << "a name that leaves the folder is no name";

  // An empty source leaves the casebook without any zeruriz, and both names must then be empty.
  // The destructor still restores the previous source.
  SetZerurizListSource({});
  EXPECT_EQ(m_casebook->GetZerurizTextFileName(), "") << "no zeruriz";
  EXPECT_EQ(m_casebook->GetCustomizationFileName(), "");
}

TEST_F(ZerurizTextsTest, FormGroupsLearnTheZerurizMasterPathFromPropertyOneAsItIs)
{
  FakeWorkbook& workbook = dynamic_cast<FakeWorkbook&>(*m_casebook->GetWrkBk());
  workbook.formGroups.resize(2);
  std::vector<std::unique_ptr<IFormGroup>> groups;
  // The lambda holds groups by reference, so after each new call of GetActiveFormGroups it reads
  // the latest contents. An index out of range throws through at().
  const auto pathOf = [&groups](std::size_t i) {
    return dynamic_cast<FakeFormGroup&>(*groups.at(i)).zerurizMasterPath;
  };
  m_casebook->GetActiveFormGroups(groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(pathOf(0), (m_forms / kMaster).string());
  EXPECT_EQ(pathOf(1), (m_forms / kMaster).string());

  // The fake zeruriz still has its own name in property 1, but an empty master file property in
  // the casebook must give an empty path and must itself stay empty.
  m_casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "");
  m_casebook->GetActiveFormGroups(groups);
  EXPECT_EQ(pathOf(0), "") << "not derived";
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "");

  m_casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "../outside.brfs");
  m_casebook->GetActiveFormGroups(groups);
  EXPECT_EQ(pathOf(0), "") << "kept inside the forms folder";
}

TEST_F(ZerurizTextsTest, TheTextDocumentListsTheZerurizTextsAndItsDrawingsEntries)
{
  XmlCursor document;
  CCasebookDoc::WriteZerurizLocalizationXml(*m_zeruriz, document);
  const std::string text = document.Text();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test: the result is 0 on a match and npos otherwise.
  EXPECT_EQ(text.rfind("<zeruriz Name=\"Main Forms.brfs\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xsi:noNamespaceSchemaLocation=\"ZerurizLocalization.xsd\">",
                       0),
            0u)
      << "no XML declaration: " << text;

  // The cursor goes back to the start before the path is looked up, as writing and reading share
  // its position.
  document.Reset();
  ASSERT_TRUE(document.FindPath("/zeruriz/propertyList"));
  // The ampersand of the name format comes out escaped in both the attribute and the text. The
  // fake has no help text, yet its element is written with an empty LocText.
  EXPECT_EQ(document.Markup(),
            "<propertyList><!--zeruriz properties-->"
            "<description FsetText=\"About\"><LocText>About</LocText></description>"
            "<casebookNameFormat FsetText=\"%Y &amp;RAND\">"
            "<LocText ExcludeCust=\"true\">%Y &amp;RAND</LocText></casebookNameFormat>"
            "<caseWizardHelpText FsetText=\"\"><LocText/></caseWizardHelpText></propertyList>");
  ASSERT_TRUE(document.FindPath("/zeruriz/sceneList"));
  // The entries come out ordered by name, Caption before FormNavLabel, although the fixture gives
  // them the other way round. The other two drawings of the fixture do not appear.
  EXPECT_EQ(document.Markup(),
            "<sceneList><!--forms and diagrams--><form name=\"Incident\"><propertyList>"
            "<Caption FsetText=\"Date\"><LocText>Date</LocText></Caption>"
            "<FormNavLabel FsetText=\"Incident\"><LocText>Incident</LocText></FormNavLabel>"
            "</propertyList></form></sceneList>");
}

TEST_F(ZerurizTextsTest, TheFormsCommentStandsBeforeTheFirstFormOnly)
{
  // The fixture's drawings are removed so that the list starts with a drawing that is not a form.
  m_zeruriz->workbook.drawings.clear();
  m_zeruriz->workbook.Add("Scene").properties = {{82, "3"}};
  XmlCursor document;
  CCasebookDoc::WriteZerurizLocalizationXml(*m_zeruriz, document);
  ASSERT_TRUE(document.FindPath("/zeruriz/sceneList"));
  EXPECT_EQ(document.Markup(), "<sceneList><drawing name=\"Scene\"><propertyList/></drawing></sceneList>");

  // The form follows the drawing, so the comment has to stand between them and not at the head of
  // the list. The same cursor is written a second time, and its earlier content must be gone.
  m_zeruriz->workbook.Add("Form").properties = {{82, "1"}};
  CCasebookDoc::WriteZerurizLocalizationXml(*m_zeruriz, document);
  ASSERT_TRUE(document.FindPath("/zeruriz/sceneList"));
  EXPECT_EQ(document.Markup(),
            "<sceneList><drawing name=\"Scene\"><propertyList/></drawing>"
            "<!--forms and diagrams--><form name=\"Form\"><propertyList/></form></sceneList>");
}

TEST_F(ZerurizTextsTest, TheStringListOffersEachDistinctTextOnceInCaseInsensitiveOrder)
{
  XmlCursor texts;
  // Of the nine LocText elements, the excluded format, the navigation label, the form group and
  // the empty text are left out. The label is spelled in lower case here, so its name has to be
  // matched without regard to case. The repeated "Date" counts once.
  ASSERT_TRUE(
      texts.Parse("<zeruriz Name=\"Z.brfs\"><propertyList>"
                  "<casebookNameFormat><LocText ExcludeCust=\"true\">Format</LocText></casebookNameFormat>"
                  "<description><LocText>date</LocText></description></propertyList><sceneList>"
                  "<form><propertyList><a><LocText>Date</LocText></a><b><LocText>Date</LocText></b>"
                  "<formnavlabel><LocText>Nav</LocText></formnavlabel>"
                  "<FormGroup><LocText>Group</LocText></FormGroup><c><LocText/></c>"
                  "<d><LocText>beta</LocText></d><e><LocText>Alpha</LocText></e></propertyList></form>"
                  "</sceneList></zeruriz>"));
  XmlCursor list;
  CCasebookDoc::WriteZerurizStringList(texts, list);
  list.Reset();
  ASSERT_TRUE(list.FindNext("zeruriz"));
  // "Date" and "date" are different texts, so both stay. They are equal when case is ignored, and
  // the upper-case one comes first.
  EXPECT_EQ(list.Markup(),
            "<zeruriz Name=\"Z.brfs\"><stringList>"
            "<CustText LocText=\"Alpha\">Alpha</CustText>"
            "<CustText LocText=\"beta\">beta</CustText>"
            "<CustText LocText=\"Date\">Date</CustText>"
            "<CustText LocText=\"date\">date</CustText>"
            "</stringList></zeruriz>");
}

TEST_F(ZerurizTextsTest, ApplyingSetsTheTextsAndHandsThemOnWithTheReplacements)
{
  m_casebook->SetDocProperty(CCasebookDoc::kPropFsCaseWizardHelp, "old help");
  // The three texts cover the three outcomes: the description has a new text, the name format has
  // an empty one, and the help text is absent.
  std::ofstream(m_folder / "texts.xml") << "<zeruriz Name=\"Main Forms.brfs\"><propertyList>"
                                           "<description><LocText>Beschreibung</LocText></description>"
                                           "<casebookNameFormat><LocText/></casebookNameFormat>"
                                           "</propertyList></zeruriz>";
  m_casebook->SetDocProperty(CCasebookDoc::kPropFsCaseNameFormat, "old format");
  std::ofstream(m_folder / "custom.xml") << kCustomization;

  m_casebook->ApplyZerurizTexts((m_folder / "texts.xml").string(), (m_folder / "custom.xml").string());
  EXPECT_TRUE(m_casebook->IsModified());
  // The property keeps the bare file name, without the folder it was read from.
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropZerurizTextFile), "texts.xml");
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropFsDescription), "Beschreibung");
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropFsCaseNameFormat), "") << "an empty text removes";
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropFsCaseWizardHelp), "old help") << "absent: kept";
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropCustomizationGuid), "G-1");

  // Each key is the LocText attribute and each value the content of the CustText element. The
  // workbook and the attachments must receive the same map.
  const std::map<std::string, std::string> replacements = {{"Date", "Datum"}, {"Name", "Name 2"}};
  ASSERT_EQ(WorkbookCalls().size(), 1u);
  EXPECT_EQ(WorkbookCalls()[0].rootName, "zeruriz");
  EXPECT_EQ(WorkbookCalls()[0].zerurizName, kMaster);
  EXPECT_EQ(WorkbookCalls()[0].replacements, replacements) << "the later \"Name\" wins";
  EXPECT_TRUE(WorkbookCalls()[0].applyToAll);
  ASSERT_EQ(AttachmentCalls().size(), 1u);
  EXPECT_EQ(AttachmentCalls()[0].replacements, replacements);
  EXPECT_TRUE(AttachmentCalls()[0].applyToAll);
}

TEST_F(ZerurizTextsTest, AnUnreadableTextFileChangesNothing)
{
  // The first file lacks its closing tags and the second name is never created, so both a parse
  // failure and a failed open are covered. The customization file is valid, so an empty guid shows
  // that it is not applied without the texts.
  std::ofstream(m_folder / "broken.xml") << "<zeruriz><propertyList>";
  std::ofstream(m_folder / "custom.xml") << kCustomization;
  for (const std::string name : {"broken.xml", "missing.xml"}) {
    m_casebook->ApplyZerurizTexts((m_folder / name).string(), (m_folder / "custom.xml").string());
    EXPECT_FALSE(m_casebook->IsModified()) << name;
    EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropZerurizTextFile), "") << name;
    EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropCustomizationGuid), "") << name;
    EXPECT_TRUE(WorkbookCalls().empty()) << name;
  }
}

TEST_F(ZerurizTextsTest, ANavigationFileThatCannotBeWrittenIsNotApplied)
{
  // The customization has to be written while the data folder still accepts new files. There is no
  // text file in the forms folder, so the casebook must build the navigation file.
  std::ofstream(m_data / kCustomName) << kCustomization;
  // A privileged user could write despite the permission bits, and the failure would then not
  // occur.
  RunUnprivileged({m_globals.Root()}, [&] {
    // Read and search rights remain, so the customization can still be opened, but no file can be
    // created next to it.
    std::filesystem::permissions(m_data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture log;
    m_casebook->LoadZerurizCustomizations(2);
    EXPECT_FALSE(std::filesystem::exists(m_data / ("nav_" + kTextName)));
    EXPECT_TRUE(WorkbookCalls().empty());
    EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropCustomizationGuid), "");
    const std::vector<std::string> infos = LogMessages(log.Text(), "INF ");
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "The navigation file " + (m_data / ("nav_" + kTextName)).string() + " could not be written"),
              infos.end());
  });
}

struct CustomizationCase {
  const char* name;
  bool textFile;
  const char* customization;  // null: no customization file
  // One call is made for each entry, and the entry is its argument. In the cases below, 2 asks for
  // the customization, and 3 asks for the text file as well.
  std::vector<unsigned> runs;
  bool forgetGuid;                        // property 30 is removed before each later run
  std::vector<std::string> appliedFiles;  // property 31 after each application, in order
  const char* guid;                       // property 30 at the end
  bool navigationFile;                    // written into the data folder
};

class LoadZerurizCustomizationsTest : public ZerurizTextsTest,
                                      public ::testing::WithParamInterface<CustomizationCase> {};

TEST_P(LoadZerurizCustomizationsTest, AppliesWhatIsRequestedAndNotAppliedYet)
{
  const CustomizationCase& c = GetParam();
  if (c.textFile)
    std::ofstream(m_forms / kTextName) << TextDocument("v64");
  if (c.customization)
    std::ofstream(m_data / kCustomName) << c.customization;
  const std::filesystem::path navigationPath = m_data / ("nav_" + kTextName);

  std::optional<std::filesystem::file_time_type> backdated;
  std::vector<std::string> applied;
  for (std::size_t run = 0; run < c.runs.size(); ++run) {
    // Without the guid the customization no longer counts as applied, so the next run applies it
    // again.
    if (run > 0 && c.forgetGuid)
      m_casebook->SetDocProperty(CCasebookDoc::kPropCustomizationGuid, "");
    // The fake workbook records each application, so a longer list after the call means that this
    // run applied something.
    const std::size_t callsBefore = WorkbookCalls().size();
    m_casebook->LoadZerurizCustomizations(c.runs[run]);
    if (WorkbookCalls().size() > callsBefore)
      applied.push_back(m_casebook->GetDocProperty(CCasebookDoc::kPropZerurizTextFile));
    // Backdating the written file shows whether a later run writes it again.
    if (!backdated && std::filesystem::exists(navigationPath)) {
      // Two writes close together could leave equal time stamps. With the time moved back an hour,
      // a second write would be visible at once.
      backdated = std::filesystem::last_write_time(navigationPath) - std::chrono::hours(1);
      std::filesystem::last_write_time(navigationPath, *backdated);
    }
  }

  EXPECT_EQ(applied, c.appliedFiles);
  EXPECT_EQ(m_casebook->GetDocProperty(CCasebookDoc::kPropCustomizationGuid), c.guid);
  EXPECT_EQ(std::filesystem::exists(navigationPath), c.navigationFile);
  if (c.navigationFile) {
    // The value is set by then, because the loop stores it after the first run that leaves a
    // navigation file.
    EXPECT_EQ(std::filesystem::last_write_time(navigationPath), *backdated) << "written once";
    XmlCursor navigation;
    ASSERT_TRUE(navigation.Load(navigationPath));
    // The form name exists only in the fake zeruriz, not in the customization, so finding it here
    // shows that the file was built from the zeruriz.
    ASSERT_TRUE(navigation.FindPath("/zeruriz/sceneList/form"));
    EXPECT_EQ(navigation.Attribute("name"), "Incident");
  }
}

// This must stay below kTextName, since the strings of one file are initialized from top to
// bottom.
const std::string kNavigationName = "nav_" + kTextName;

// With both files or the text file alone, a second run finds its work done and applies nothing.
// With argument 2 the text file is applied only if a customization with a guid is there. In the
// navigation case the guid is removed between the runs, so there are two applications but just one
// written file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadZerurizCustomizationsTest,
    ::testing::Values(
        CustomizationCase{"NeitherFile", false, nullptr, {3}, false, {}, "", false},
        CustomizationCase{"BothFilesTwice", true, kCustomization.c_str(), {3, 3}, false, {kTextName}, "G-1", false},
        CustomizationCase{"TextFileOnlyTwice", true, nullptr, {3, 3}, false, {kTextName}, "", false},
        CustomizationCase{
            "TextFileWithBitTwoOnly", true, kCustomization.c_str(), {2}, false, {kTextName}, "G-1", false},
        CustomizationCase{"TextFileWithoutBitOne", true, nullptr, {2}, false, {}, "", false},
        CustomizationCase{"CustomizationOnlyBuildsTheNavigationFileOnce",
                          false,
                          kCustomization.c_str(),
                          {2, 2},
                          true,
                          {kNavigationName, kNavigationName},
                          "G-1",
                          true},
        CustomizationCase{"CustomizationWithoutGuid",
                          true,
                          "<zeruriz Name=\"x\"><stringList/></zeruriz>",
                          {2},
                          false,
                          {},
                          "",
                          false}),
    [](const ::testing::TestParamInfo<CustomizationCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zeruriz_texts_test
