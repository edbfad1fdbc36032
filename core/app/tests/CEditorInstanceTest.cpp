/*
 * Exercises CEditorInstance against temporary globals, a temporary profile and a fake owning
 * control. The first tests write folder settings and selection strings and compare the template
 * folder lists, their names and the default folder. The next ones store case data and property
 * lists through the owner and read the XML back from its casebook. The last ones cover the owner's
 * casebook and print rectangle, and the building of icon caches. The fixture installs a language
 * string source for each test and restores the earlier one afterwards.
 */
#include "core/app/CEditorInstance.h"

#include "core/globals/CurrentGlobals.h"
#include "core/language/LanguageStringSource.h"
#include "core/seams/casebook/IEditorInstanceOwner.h"
#include "core/seams/libraries/TemplateIconCacheServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A casebook that reports its own deletion.
class TrackedDocument : public FakeDocument {
public:
  // The flag is written from the destructor, so it must outlive the casebook; null means that
  // nobody is told.
  explicit TrackedDocument(bool* deleted = nullptr) : m_deleted(deleted) {}
  ~TrackedDocument() override
  {
    if (m_deleted)
      *m_deleted = true;
  }

private:
  bool* m_deleted;
};

// A control that holds a casebook and stores case data on it as the real control does.
class FakeOwner : public IEditorInstanceOwner {
public:
  ICasebookDocument* GetCasebookDocument() override { return document.get(); }
  void SetCasebookDocument(std::unique_ptr<ICasebookDocument> replacement) override
  {
    document = std::move(replacement);
  }
  float PrintRectangleLeft() const override { return left; }
  float PrintRectangleTop() const override { return top; }
  float PrintRectangleRight() const override { return right; }
  float PrintRectangleBottom() const override { return bottom; }
  int PrintRectangleMargin() const override { return margin; }
  kResult SetCaseDataOnDocument(ICasebookDocument& target, const std::string& xml) override
  {
    // Property 26 is where these tests keep the case data. The counter beside it lets a test prove
    // that a failed call stored nothing, even if the text looks unchanged.
    target.SetDocProperty(26, xml);
    ++caseDataStores;
    return kResult(true, 0, 0, 0);
  }

  std::unique_ptr<ICasebookDocument> document;
  float left = 0, top = 0, right = 0, bottom = 0;
  int margin = 0;
  int caseDataStores = 0;
};

// An editor instance owned by a control that holds a casebook with the given case data.
struct OwnedInstance {
  // owner is declared before instance, so the instance is destroyed first and its pointer to the
  // owner stays valid for its whole life.
  explicit OwnedInstance(const std::string& caseData = {})
  {
    owner.document = std::make_unique<FakeDocument>();
    // Written straight to the casebook and not through the owner, so caseDataStores still is 0
    // when a test begins.
    owner.document->SetDocProperty(26, caseData);
    instance.SetOwner(&owner);
  }
  FakeOwner owner;
  CEditorInstance instance;
};

// Globals with their folders under a fresh folder, a language string table and an empty profile.
class CEditorInstanceTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Strings are looked up as "section/key", for example "TemplateFolder/Police". A missing entry
    // returns the caller's default, as if the language had no such text.
    m_previousLanguage =
        SetLanguageStringSource([this](std::string_view section, std::string_view key, std::string_view defaultValue) {
          const auto it = m_language.find(std::string(section) + "/" + std::string(key));
          return it == m_language.end() ? std::string(defaultValue) : it->second;
        });
  }
  // The installed source captures this fixture, so it has to be taken out before the fixture is
  // destroyed.
  void TearDown() override { SetLanguageStringSource(m_previousLanguage); }

  // A folder below the root, created.
  std::string Folder(const std::string& relative) const
  {
    const fs::path path = m_globals.Root() / relative;
    fs::create_directories(path);
    return path.string();
  }
  // A template folder of this version's data folder, created.
  std::string TemplateFolder(const std::string& name) const
  {
    const fs::path path = fs::path(m_globals->GetFolders().userTemplate) / name;
    fs::create_directories(path);
    return path.string();
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  std::map<std::string, std::string> m_language;

private:
  LanguageStringSource m_previousLanguage;
};

TEST_F(CEditorInstanceTest, PlusSelectionListsStandardFoldersThenItsOwn)
{
  const std::string police = TemplateFolder("Police");
  const std::string fire = TemplateFolder("Fire");
  // Exists on disk but is named by no setting, so it must not show up in the list.
  TemplateFolder("Unlisted");
  // The case differs from the folder on disk, and the next setting ends in a separator; the
  // expected paths have the disk's spelling and no trailing separator. Folder3 names a folder that
  // does not exist and is dropped.
  IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\TEMPLATE\\police");
  IniWriteString("BaseDrawings", "Folder2", "&SysDataFldr\\Template\\Fire\\");
  IniWriteString("BaseDrawings", "Folder3", "&SysDataFldr\\Template\\Missing");
  // Police takes its name from the language table. Fire has no entry there and no stored name, so
  // its folder name in upper case, "FIRE", is expected.
  m_language["TemplateFolder/Police"] = "Police Scenes";

  // Private folders 1 to 3 are always tried; from 4 on the first unset one ends the list.
  const std::string private1 = Folder("private1");
  const std::string private3 = Folder("private3");
  const std::string private5 = Folder("private5");
  const std::string private7 = Folder("private7");
  IniWriteString("PrivTemplates", "Folder1", private1);
  IniWriteString("PrivTemplates", "Folder1Name", "Private One");
  IniWriteString("PrivTemplates", "Folder3", private3);
  // Folder4 is set but does not exist: it is left out without ending the list, so Folder5 is still
  // read. Folder2 is unset yet within the first three, so Folder3 is read too. Folder6 is unset
  // and ends the list, which is why private7 is not expected.
  IniWriteString("PrivTemplates", "Folder4", (m_globals.Root() / "missing").string());
  IniWriteString("PrivTemplates", "Folder5", private5);
  IniWriteString("PrivTemplates", "Folder5Name", "Five");
  IniWriteString("PrivTemplates", "Folder7", private7);

  const std::string canonical = m_globals->GetFolders().canonicalTemplate;
  // Created in the order b, A, A/Deep but expected as A, A/Deep, b: the list is sorted and a
  // subfolder follows its parent.
  fs::create_directories(fs::path(canonical) / "b");
  fs::create_directories(fs::path(canonical) / "A" / "Deep");

  const std::string mine = Folder("Mine Folder");
  CEditorInstance instance;
  // The leading plus adds the selection's folders after the standard and private ones. The spaces
  // after the label are trimmed.
  instance.LoadTemplateFolders("+Folder1=" + mine + ";Folder1Label=Mine  ");
  EXPECT_THAT(instance.GetTemplateFolders(), ElementsAre(police, fire, private1, private3, private5, mine));
  // The empty name belongs to private3, which has no name setting.
  EXPECT_THAT(instance.GetFolderNames(), ElementsAre("Police Scenes", "FIRE", "Private One", "", "Five", "Mine"));
  // The private folders follow the canonical ones, while the folder from the selection string is
  // not part of this list.
  EXPECT_THAT(instance.GetCanonicalFolders(),
              ElementsAre((fs::path(canonical) / "A").string(), (fs::path(canonical) / "A" / "Deep").string(),
                          (fs::path(canonical) / "b").string(), private1, private3, private5));
}

TEST_F(CEditorInstanceTest, SelectionWithoutPlusListsOnlyItsFoldersAndSurvivesRefresh)
{
  TemplateFolder("Police");
  IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\Template\\Police");
  const std::string data = m_globals->GetDataFldr();
  CEditorInstance instance;
  // A new instance lists the folders of the settings before any selection is loaded.
  ASSERT_EQ(instance.GetTemplateFolders().size(), 1u);

  // Macros and '\' in the selection's folders are resolved; the disk's spelling is kept.
  const std::string own = TemplateFolder("Own");
  // Folder2 is missing from the selection, so reading stops after Folder1 and Folder3 is not
  // reached. Police is gone as well, because without a plus the settings do not count.
  instance.LoadTemplateFolders("Folder1=&SysDataFldr\\template\\OWN;Folder3=/not/read");
  EXPECT_THAT(instance.GetTemplateFolders(), ElementsAre(own));
  EXPECT_THAT(instance.GetFolderNames(), ElementsAre(""));

  TemplateFolder("Fire");
  IniWriteString("BaseDrawings", "Folder2", "&SysDataFldr\\Template\\Fire");
  // The refresh applies the stored selection again, so a folder newly added to the settings stays
  // out.
  instance.RefreshTemplateFolders();
  EXPECT_THAT(instance.GetTemplateFolders(), ElementsAre(own));

  // A plus alone selects just the standard folders, Police and Fire. Traffic is added to the
  // settings afterwards, and the refresh raises the count from 2 to 3.
  instance.LoadTemplateFolders("+");
  EXPECT_EQ(instance.GetTemplateFolders().size(), 2u);
  TemplateFolder("Traffic");
  IniWriteString("BaseDrawings", "Folder3", "&SysDataFldr\\Template\\Traffic");
  instance.RefreshTemplateFolders();
  EXPECT_EQ(instance.GetTemplateFolders().size(), 3u);
  EXPECT_EQ(instance.GetSelection(), "+");
}

TEST_F(CEditorInstanceTest, PreviousVersionTemplatesStandInWhileThisVersionHasNone)
{
  // Only the previous version's template folder is filled here, although the settings written
  // below name folders under the current data folder.
  const fs::path previous = fs::path(m_globals->GetFolders().previousTemplate) / "Police";
  fs::create_directories(previous);
  // Only the product folder word changes: a 6 elsewhere in the path stays.
  const fs::path route = fs::path(m_globals->GetFolders().previousTemplate) / "Route 66";
  fs::create_directories(route);
  IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\Template\\Police");
  // Fire exists in neither version at this point, so it is missing from the first result.
  IniWriteString("BaseDrawings", "Folder2", "&SysDataFldr\\Template\\Fire");
  IniWriteString("BaseDrawings", "Folder3", "&SysDataFldr\\Template\\Route 66");
  CEditorInstance instance;
  EXPECT_THAT(instance.GetTemplateFolders(), ElementsAre(previous.string(), route.string()));
  EXPECT_THAT(instance.GetFolderNames(), ElementsAre("POLICE", "ROUTE 66"));

  // Once this version has a template folder of its own, only this version's folders count.
  const std::string fire = TemplateFolder("Fire");
  instance.RefreshTemplateFolders();
  // Police and Route 66 still exist in the previous version's folder, but one folder of this
  // version is enough to end the substitution for all of them.
  EXPECT_THAT(instance.GetTemplateFolders(), ElementsAre(fire));
}

TEST_F(CEditorInstanceTest, WithoutSystemTemplateFolderTheSettingsFoldersStandAsTheyAre)
{
  // Without current globals the folders are not checked against the disk: /nowhere/Police is
  // listed although it does not exist. Folder3 is unset and ends the list before Folder4.
  SetCurrentGlobals(nullptr);
  const std::string one = Folder("one");
  IniWriteString("BaseDrawings", "Folder1", one);
  IniWriteString("BaseDrawings", "Folder1Name", "Stored Name");
  IniWriteString("BaseDrawings", "Folder2", "/nowhere/Police");
  IniWriteString("BaseDrawings", "Folder2Name", "Unused");
  IniWriteString("BaseDrawings", "Folder4", "/after/the/gap");
  m_language["TemplateFolder/Police"] = "Police Scenes";
  CEditorInstance instance;
  EXPECT_THAT(instance.GetTemplateFolders(), ElementsAre(one, "/nowhere/Police"));
  // The language table wins over the stored name, so "Unused" does not appear. The folder "one"
  // has no language text and keeps its stored name.
  EXPECT_THAT(instance.GetFolderNames(), ElementsAre("Stored Name", "Police Scenes"));
  EXPECT_THAT(instance.GetCanonicalFolders(), IsEmpty());
}

TEST_F(CEditorInstanceTest, DefaultFolderExpandsMacrosAndFallsBackToTheSetting)
{
  const std::string police = TemplateFolder("Police");
  // Only the Police folder is created, not the file, so the expected path shows that the file need
  // not exist. The folder part takes the disk's spelling.
  IniWriteString("BaseDrawings", "Default", "&SysDataFldr\\Template\\police\\Empty.kvt");
  CEditorInstance instance;
  EXPECT_EQ(instance.GetDefaultFolder(), police + "/Empty.kvt");
  instance.SetDefaultFolder("/given/x.kvt");
  EXPECT_EQ(instance.GetDefaultFolder(), "/given/x.kvt");
  // An empty path does not become the default folder; it withdraws the given one, and the setting
  // counts again.
  instance.SetDefaultFolder("");
  EXPECT_EQ(instance.GetDefaultFolder(), police + "/Empty.kvt");
}

// The reset reaches up to number 20, so Folder20 is emptied and Folder21 keeps its value. Of the
// private keys only the name is emptied, and the folder path stays.
TEST_F(CEditorInstanceTest, ResetTemplateFolderKeysEmptiesOnlyKeysThatHoldAValue)
{
  const std::string police = TemplateFolder("Police");
  IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\Template\\Police");
  IniWriteString("BaseDrawings", "Folder1Name", "Police");
  IniWriteString("BaseDrawings", "Folder20", "/twenty");
  IniWriteString("BaseDrawings", "Folder21", "/beyond");
  IniWriteString("PrivTemplates", "Folder2Name", "Mine");
  IniWriteString("PrivTemplates", "Folder2", "/kept");
  CEditorInstance instance;
  ASSERT_FALSE(instance.GetTemplateFolders().empty());
  instance.ResetTemplateFolderKeys();
  EXPECT_THAT(instance.GetTemplateFolders(), IsEmpty());
  EXPECT_THAT(instance.GetFolderNames(), IsEmpty());

  const std::pair<const char*, const char*> cleared[] = {{"BaseDrawings", "Folder1"},
                                                         {"BaseDrawings", "Folder1Name"},
                                                         {"BaseDrawings", "Folder20"},
                                                         {"PrivTemplates", "Folder2Name"}};
  for (const auto& [section, key] : cleared)
    EXPECT_EQ(IniReadString(section, key, "absent"), "") << key;
  // An emptied key still exists: the reads above give "" and not the default "absent". The two
  // keys checked here must keep their values.
  EXPECT_EQ(IniReadString("BaseDrawings", "Folder21", ""), "/beyond");
  EXPECT_EQ(IniReadString("PrivTemplates", "Folder2", ""), "/kept");
  // Keys that held nothing are not written.
  const std::string profile = ReadWholeFile(m_profile.File());
  // The file's text is searched, because reading a key with an empty default could not tell an
  // unwritten key from an emptied one.
  for (const char* untouched : {"Folder3", "Folder19Name", "Folder2Name=/"})
    EXPECT_EQ(profile.find(untouched), std::string::npos) << untouched;
  // First and last occurrence are the same, so the key was emptied in place and not written a
  // second time.
  EXPECT_EQ(profile.find("Folder1Name"), profile.rfind("Folder1Name"));
}

struct ListCase {
  const char* definition;
  const char* expectedXml;
};

TEST_F(CEditorInstanceTest, DocPropListsAreWrittenIntoTheCaseData)
{
  // Names are numbered from 1 and a gap ends the list, so Name3 without Name2 is dropped. A line
  // break separates entries just as a semicolon does, an ampersand is escaped, and a class without
  // names gives an empty list element. The class is upper-cased for the element names.
  const ListCase cases[] = {
      {"Class=Officer;Name1=Smith;Name2=Jones",
       "<DOCPROP><OFFICERLIST><OFFICER>Smith</OFFICER><OFFICER>Jones</OFFICER></OFFICERLIST></DOCPROP>"},
      {"Class=Officer;Name1=Smith;Name3=Brown",
       "<DOCPROP><OFFICERLIST><OFFICER>Smith</OFFICER></OFFICERLIST></DOCPROP>"},
      {"Class=street;Name1=Main & 1st\nName2=Elm",
       "<DOCPROP><STREETLIST><STREET>Main &amp; 1st</STREET><STREET>Elm</STREET></STREETLIST></DOCPROP>"},
      {"Class=Unit", "<DOCPROP><UNITLIST /></DOCPROP>"},
  };
  for (const ListCase& c : cases) {
    OwnedInstance owned;
    CEditorInstance& instance = owned.instance;
    const kResult result = instance.SetDocPropList(c.definition);
    EXPECT_TRUE(result.m_ok) << c.definition;
    std::string xml = instance.Qry_CaseDataXml();
    // Line breaks and tabs are layout and are removed before comparing; spaces stay, so the one in
    // "<UNITLIST />" must match.
    xml.erase(std::remove_if(xml.begin(), xml.end(), [](char ch) { return ch == '\n' || ch == '\t'; }), xml.end());
    EXPECT_EQ(xml, c.expectedXml) << c.definition;
    EXPECT_EQ(owned.owner.caseDataStores, 1);
  }
}

TEST_F(CEditorInstanceTest, DocPropListReplacesItsClassAndKeepsTheOthers)
{
  // Starts from text that is not XML. The first call must still succeed, which shows that
  // unreadable case data is replaced by a new document.
  OwnedInstance owned("not xml <");
  CEditorInstance& instance = owned.instance;
  ASSERT_TRUE(instance.SetDocPropList("Class=Street;Name1=Main").m_ok);
  ASSERT_TRUE(instance.SetDocPropList("Class=Officer;Name1=Old").m_ok);
  ASSERT_TRUE(instance.SetDocPropList("Class=Unit;Name1=U1").m_ok);
  // The second Officer list replaces the first and goes to the end, so the order becomes Street,
  // Unit, Officer.
  ASSERT_TRUE(instance.SetDocPropList("Class=Officer;Name1=Smith;Name2=Jones").m_ok);

  std::vector<std::string> values;
  // The same vector is used for each query; the exact matches below show that earlier values do
  // not remain in it.
  instance.GetDocPropList("OFFICER", values);
  EXPECT_THAT(values, ElementsAre("Smith", "Jones"));
  instance.GetDocPropList("STREET", values);
  EXPECT_THAT(values, ElementsAre("Main"));
  instance.GetDocPropList("UNIT", values);
  EXPECT_THAT(values, ElementsAre("U1"));
  // The list is found by the upper-cased class; its values by the class exactly as given.
  instance.GetDocPropList("Officer", values);
  EXPECT_THAT(values, IsEmpty());
  const std::string xml = instance.Qry_CaseDataXml();
  EXPECT_LT(xml.find("STREETLIST"), xml.find("UNITLIST"));
  EXPECT_LT(xml.find("UNITLIST"), xml.find("OFFICERLIST"));
  EXPECT_EQ(xml.find("Old"), std::string::npos);
}

TEST_F(CEditorInstanceTest, NextDocPropValueWrapsAndStartsOver)
{
  // Holds a blank officer and an element of another name between Smith and Jones; both are passed
  // over, so the value after Smith is Jones.
  OwnedInstance owned(
      "<DOCPROP><OFFICERLIST><OFFICER>Smith</OFFICER><OFFICER>  </OFFICER><X>Other</X><OFFICER>Jones</OFFICER>"
      "<OFFICER>Brown</OFFICER></OFFICERLIST></DOCPROP>");
  const CEditorInstance& instance = owned.instance;
  // Brown is last and wraps to Smith. A value that is not found starts at the front: "smith" fails
  // on case, "" is not in the list, and "Other" belongs to a different element.
  const std::pair<const char*, const char*> steps[] = {{"Smith", "Jones"}, {"Jones", "Brown"}, {"Brown", "Smith"},
                                                       {"smith", "Smith"}, {"", "Smith"},      {"Other", "Smith"}};
  for (const auto& [current, next] : steps)
    EXPECT_EQ(instance.GetNextDocPropValue("OFFICER", current), next) << current;
  // A class without a list, or an empty class, gives an empty string and not an error.
  EXPECT_EQ(instance.GetNextDocPropValue("STREET", "Main"), "");
  EXPECT_EQ(instance.GetNextDocPropValue("", "Main"), "");
}

TEST_F(CEditorInstanceTest, DocPropListWithoutCasebookFails)
{
  FakeStringTable strings;
  // String 6786 is the prefix and takes the message number in place of %1, so 7930 yields "Error
  // 7930 - " followed by its own text.
  strings.Set(6786, "Error %1 - ");
  strings.Set(7930, "Document unavailable in editor instance");
  CEditorInstance instance;
  const std::regex expected(R"(Error 7930 - Document unavailable in editor instance \[QuendaX[0-9.]+@25-362\] )");
  kResult result = instance.SetDocPropList("Class=Officer;Name1=Smith");
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 7930u);
  EXPECT_TRUE(std::regex_match(result.m_msgText, expected)) << result.m_msgText;

  // The second way to have no casebook: an owner is set, but its document is null. The message
  // number is the same, and the owner is not asked to store anything.
  FakeOwner owner;
  instance.SetOwner(&owner);
  result = instance.SetDocPropList("Class=Officer;Name1=Smith");
  EXPECT_EQ(result.m_msgNumber, 7930u);
  EXPECT_EQ(owner.caseDataStores, 0);
  // Filled beforehand to show that a query without a casebook empties the vector and does not
  // leave old values standing.
  std::vector<std::string> values{"stale"};
  instance.GetDocPropList("OFFICER", values);
  EXPECT_THAT(values, IsEmpty());
  EXPECT_EQ(instance.Qry_CaseDataXml(), "");
}

TEST_F(CEditorInstanceTest, CaseDataGoesToTheOwnersCasebookAndFailsWithoutOne)
{
  FakeStringTable strings;
  strings.Set(6786, "Error %1 - ");
  strings.Set(7930, "Document unavailable in editor instance");
  CEditorInstance instance;
  // Accepts any number after "25-", whereas the property list test above requires exactly 362.
  const std::regex expected(R"(Error 7930 - Document unavailable in editor instance \[QuendaX[0-9.]+@25-[0-9]+\] )");
  kResult result = instance.EditorInstanceSetCaseData("<DOCPROP/>");
  EXPECT_FALSE(result.m_ok);
  EXPECT_TRUE(std::regex_match(result.m_msgText, expected)) << result.m_msgText;

  FakeOwner owner;
  instance.SetOwner(&owner);
  result = instance.EditorInstanceSetCaseData("<DOCPROP/>");
  EXPECT_EQ(result.m_msgNumber, 7930u) << "an owner without a casebook";
  EXPECT_EQ(owner.caseDataStores, 0);

  // With a casebook the text passes through the owner once and arrives unchanged.
  OwnedInstance owned;
  ASSERT_TRUE(owned.instance.EditorInstanceSetCaseData("<DOCPROP><A>1</A></DOCPROP>").m_ok);
  EXPECT_EQ(owned.owner.caseDataStores, 1);
  EXPECT_EQ(owned.owner.document->GetDocProperty(26), "<DOCPROP><A>1</A></DOCPROP>");
}

TEST_F(CEditorInstanceTest, DocPropListWithoutUsableClassFailsAndStoresNothing)
{
  OwnedInstance owned("<DOCPROP><AL/></DOCPROP>");
  CEditorInstance& instance = owned.instance;
  // The first definition has no class. The other two cannot name an XML element, one because of
  // its space and one because it begins with a digit. Each must fail before anything reaches the
  // owner, so the store count stays 0 and the case data keeps its exact text.
  for (const char* definition : {"Name1=Smith", "Class=Two Words;Name1=Smith", "Class=1st;Name1=x"}) {
    EXPECT_FALSE(instance.SetDocPropList(definition).m_ok) << definition;
  }
  EXPECT_EQ(owned.owner.caseDataStores, 0);
  EXPECT_EQ(instance.Qry_CaseDataXml(), "<DOCPROP><AL/></DOCPROP>");
}

TEST_F(CEditorInstanceTest, DocumentAndPrintRectangleComeFromTheOwner)
{
  CEditorInstance instance;
  // Set to 5 so that the zeros below prove the outputs are reset even when the call returns false.
  float width = 5, height = 5;
  int margin = 5;
  EXPECT_FALSE(instance.Qry_PrintRectangle(width, height, margin));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(margin, 0);
  EXPECT_EQ(instance.Qry_Document(), nullptr);
  bool orphanDeleted = false;
  // Without an owner there is nobody to take the casebook, so it is destroyed before the call's
  // statement ends and the flag is already set.
  instance.SetDocument(std::make_unique<TrackedDocument>(&orphanDeleted));
  EXPECT_TRUE(orphanDeleted);

  // The flags outlive the owner, whose casebook reports its deletion when the owner goes.
  bool firstDeleted = false, secondDeleted = false;
  FakeOwner owner;
  instance.SetOwner(&owner);
  struct RectCase {
    float left, top, right, bottom;
    int margin;
    bool ok;
    float width, height;
  };
  // Width is right minus left and height is bottom minus top: 8.0 - 0.5 = 7.5 and 10.5 - 1.0 =
  // 9.5. The result is true only when both are above zero. The failing rows still report the
  // computed sizes, such as -1 or -2, and the margin.
  const RectCase rects[] = {{0.5f, 1.0f, 8.0f, 10.5f, 3, true, 7.5f, 9.5f},
                            {1, 1, 1, 5, 0, false, 0, 4},
                            {2, 1, 1, 5, 1, false, -1, 4},
                            {0, 3, 4, 1, 2, false, 4, -2}};
  for (const RectCase& r : rects) {
    owner.left = r.left, owner.top = r.top, owner.right = r.right, owner.bottom = r.bottom, owner.margin = r.margin;
    EXPECT_EQ(instance.Qry_PrintRectangle(width, height, margin), r.ok);
    EXPECT_FLOAT_EQ(width, r.width);
    EXPECT_FLOAT_EQ(height, r.height);
    EXPECT_EQ(margin, r.margin);
  }

  instance.SetDocument(std::make_unique<TrackedDocument>(&firstDeleted));
  ICasebookDocument* first = instance.Qry_Document();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, owner.document.get());
  // The owner holds the only owning pointer, so taking the second casebook deletes the first. The
  // second is created while the first still exists, so the two addresses must differ.
  instance.SetDocument(std::make_unique<TrackedDocument>(&secondDeleted));
  EXPECT_TRUE(firstDeleted);
  EXPECT_FALSE(secondDeleted);
  EXPECT_NE(instance.Qry_Document(), first);
}

TEST_F(CEditorInstanceTest, IconCachesAreBuiltForExistingFoldersAndFailuresLogged)
{
  const std::string police = TemplateFolder("Police");
  const std::string fire = TemplateFolder("Fire");
  IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\Template\\Police");
  IniWriteString("BaseDrawings", "Folder2", "&SysDataFldr\\Template\\Fire");
  CEditorInstance instance;
  // A folder from the selection string is listed even if it does not exist, which gives three
  // folders. It must be skipped later, when the caches are built.
  instance.LoadTemplateFolders("+Folder1=/no/such/folder");
  ASSERT_EQ(instance.GetTemplateFolders().size(), 3u);

  std::vector<std::string> built;
  const TemplateIconCacheServices previous = InstallTemplateIconCacheServices({[&](const std::string& folder) {
                                                                                 built.push_back(folder);
                                                                                 return folder != fire;
                                                                               },
                                                                               {}});
  LogCapture log;
  instance.CreateTemplateIconCacheFiles();
  // Restored before the checks: the builder refers to local variables, and a failing ASSERT would
  // leave the test early with it still installed.
  InstallTemplateIconCacheServices(previous);

  EXPECT_THAT(built, ElementsAre(police, fire));
  const std::vector<std::string> info = LogMessages(log.Text(), "INF ");
  ASSERT_GE(info.size(), 2u);
  // Only the last two information records are compared, so other records may come before them. The
  // start time and the elapsed time vary and are matched by pattern.
  EXPECT_TRUE(std::regex_match(info[info.size() - 2],
                               std::regex(R"(Start template cache file processing: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
      << info[info.size() - 2];
  EXPECT_TRUE(std::regex_match(info.back(),
                               std::regex(R"(Elapsed time to process all template cache files: \d\d:\d\d\.\d{3})")))
      << info.back();
  // Exactly one error is expected, for Fire; the missing folder is passed over without one.
  EXPECT_THAT(LogMessages(log.Text(), "ERR "), ElementsAre("Failed to create cache file for folder: " + fire));
}

}  // namespace
