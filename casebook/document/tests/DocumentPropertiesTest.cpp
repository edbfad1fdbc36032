/*
 * Exercises the numbered text properties of CCasebookDoc and the values worked out from them: the
 * document type, the zeruriz key and path, the print settings and the zeruriz file. A recurring
 * rule is when a getter or setter leaves a trace, so the tests look both at the stored map and at
 * the modified flag. The last fixture follows DeriveFsMasterFile, which tries the customer table
 * with the file name of a form page and then falls back on the zeruriz list, loading it if it is
 * empty. List and table are process-wide, so the fixture restores both.
 */
#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookFixture.h"
#include "casebook/zeruriz/CustomerZerurizTable.h"
#include "core/seams/casebook/IPrintSettingsText.h"
#include "core/tables/ZerurizCache.h"

#include <fstream>

namespace document_properties_test {
namespace {

using DocumentPropertiesTest = CasebookFixture;

// A document whose workbook holds a diagram and, when asked, a form page with that file name (9).
std::unique_ptr<CCasebookDoc> Casebook(bool withForm, const std::string& formFileName = "Incident.frm")
{
  auto workbook = std::make_unique<StandInWorkbook>();
  workbook->Add("Scene 1").properties = {{82, "3"}};
  if (withForm)
    workbook->Add("Page 1").properties = {{82, "1"}, {9, formFileName}};
  return std::make_unique<CCasebookDoc>(std::move(workbook));
}

TEST_F(DocumentPropertiesTest, AnEditMarksTheDocumentModifiedAndDueForAnEditHistoryEntry)
{
  CCasebookDoc document;
  // The edit is made through the interface, while the effects are read from the concrete document.
  ICasebookDocument& edited = document;
  edited.Exec_MarkEdited();
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.IsEditHistoryPending());
}

TEST_F(DocumentPropertiesTest, TheStoreKeepsNeitherNumberZeroNorEmptyTexts)
{
  CCasebookDoc document;
  document.SetDocProperty(0, "ignored");
  EXPECT_TRUE(document.GetDocProperties().empty()) << "number 0 is never stored";

  document.SetDocProperty(26, "<case/>");
  document.SetDocProperty(26, "");
  EXPECT_EQ(document.GetDocProperty(26), "");
  EXPECT_TRUE(document.GetDocProperties().empty()) << "an empty text removes the property from what is stored";

  document.SetDocPropertyInt(22, 7);
  // Integers are stored as decimal text, sign included, so -2 is kept as "-2" and can be compared
  // with the other texts.
  document.SetDocPropertyInt(36, -2);
  EXPECT_EQ(document.GetDocProperties(), (std::map<std::uint16_t, std::string>{{22, "7"}, {36, "-2"}}));
  EXPECT_FALSE(document.IsModified()) << "setting properties does not mark the document modified";
}

TEST_F(DocumentPropertiesTest, GetDocTypeStoresWhatDetectionDecides)
{
  // "x" reads as 0, which counts as undecided, so detection runs. The form page makes the document
  // a casebook, and 7 replaces "x" in the store.
  const auto casebook = Casebook(true);
  casebook->SetDocProperty(CCasebookDoc::kPropDocType, "x");
  EXPECT_EQ(casebook->GetDocType(), CCasebookDoc::kDocTypeCasebook) << "a text that is not a number reads as 0";
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropDocType), "7");

  const auto stored = Casebook(true);
  stored->SetDocProperty(CCasebookDoc::kPropDocType, "6");
  EXPECT_EQ(stored->GetDocType(), CCasebookDoc::kDocTypeTemplate) << "a stored type wins over detection";
}

TEST_F(DocumentPropertiesTest, GetDocTypeNeverStoresZero)
{
  // A workbook with just a diagram gives detection nothing to decide on. The second round shows
  // that the first call stored nothing that could change the answer, and further down even the
  // unusable "x" is left alone.
  const auto undecided = Casebook(false);
  for (int call = 1; call <= 2; ++call) {
    EXPECT_EQ(undecided->GetDocType(), 0) << "call " << call;
    EXPECT_TRUE(undecided->GetDocProperties().empty()) << "call " << call;
  }
  undecided->SetDocProperty(CCasebookDoc::kPropDocType, "x");
  EXPECT_EQ(undecided->GetDocType(), 0);
  EXPECT_EQ(undecided->GetDocProperty(CCasebookDoc::kPropDocType), "x");
}

// Key and path are judged separately: a name can be a plain file name, and so have a path, while
// the key cut from it is unusable.
struct FsMasterCase {
  const char* name;
  const char* fsMasterFile;
  const char* key;
  bool hasPath;  // the path is the forms folder, "/" and the file name
};

TEST_F(DocumentPropertiesTest, FsMasterKeyAndPathTakeOnlyAPlainFileName)
{
  // The cut is at the last '.', so "Site.v2.brfs" gives "site.v2". "...brfs" is cut to ".." and
  // "..brfs" to ".", which would name folders, so the key is emptied while the path stays. The
  // path keeps the letter case of the file name; only the key is lowered.
  const FsMasterCase cases[] = {
      {"extension cut, lower case", "Basic Diagram.brfs", "basic diagram", true},
      {"no '.': the whole name", "ABC", "abc", true},
      {"cut at the last '.'", "Site.v2.brfs", "site.v2", true},
      {"a parent folder", "../evil.brfs", "", false},
      {"a drive path", "C:\\x.brfs", "", false},
      {"a sub-folder", "forms/x.brfs", "", false},
      {"an absolute path", "/etc/x.brfs", "", false},
      {"the parent itself", "..", "", false},
      {"the folder itself", ".", "", false},
      {"a key naming the parent", "...brfs", "", true},
      {"a key naming the folder", "..brfs", "", true},
      {"no zeruriz file", "", "", false},
  };
  const std::string forms = m_globals->GetSysFldr(3);
  // With an empty folder the expected paths would shrink to "/" and the name, and the test would
  // no longer show that the forms folder is used.
  ASSERT_FALSE(forms.empty());
  for (const FsMasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCasebookDoc document;
    document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, c.fsMasterFile);
    EXPECT_EQ(document.GetFsMasterKey(), c.key);
    EXPECT_EQ(document.GetFsMasterPath(), c.hasPath ? forms + "/" + c.fsMasterFile : "");
  }
}

class FakePrintSettings : public IPrintSettingsText {
public:
  explicit FakePrintSettings(std::string formatted = {}) : text(std::move(formatted)) {}
  int Parse(const std::string& stored) override
  {
    parsed.push_back(stored);
    // Any value but 0 will do: LoadPrintSettings returns 0 when nothing is stored, so 3 can only
    // have come from this parser.
    return 3;
  }
  std::string Format() const override { return text; }
  void GetPaperSize(double& width, double& height) const override
  {
    width = 8.5;
    height = 11;
  }

  std::string text;
  std::vector<std::string> parsed;
};

constexpr char kSettings[] = "Office Printer|1|9|7|0.5|0.5|0.5|0.5";

struct StoreCase {
  const char* name;
  const char* stored;  // property 27 before
  const char* formatted;
  // An empty text here means that the property is gone, since the store drops empty texts.
  const char* after;  // property 27 after
  bool modified;
};

TEST_F(DocumentPropertiesTest, StorePrintSettingsMarksTheDocumentOnlyForAChange)
{
  const StoreCase cases[] = {
      {"unchanged settings", kSettings, kSettings, kSettings, false},
      {"changed settings", kSettings, "Office Printer|2|9|7|0.5|0.5|0.5|0.5", "Office Printer|2|9|7|0.5|0.5|0.5|0.5",
       true},
      {"letter case counts", kSettings, "office printer|1|9|7|0.5|0.5|0.5|0.5", "office printer|1|9|7|0.5|0.5|0.5|0.5",
       true},
      {"first settings", "", kSettings, kSettings, true},
      {"no printer name removes them", kSettings, "", "", true},
      {"none before, none now", "", "", "", false},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCasebookDoc document;
    document.SetDocProperty(CCasebookDoc::kPropDocPrintSettings, c.stored);
    // The formatted text is compared with the stored one exactly, so "office printer" against
    // "Office Printer" counts as a change. Storing equal text must not mark the document, or
    // merely confirming the settings would make it look edited.
    document.StorePrintSettings(FakePrintSettings(c.formatted));
    EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocPrintSettings), c.after);
    EXPECT_EQ(document.IsModified(), c.modified);
  }
}

TEST_F(DocumentPropertiesTest, ClearPrintSettingsMarksTheDocumentOnlyWhenThereWereSome)
{
  CCasebookDoc without;
  without.ClearPrintSettings();
  EXPECT_FALSE(without.IsModified());

  CCasebookDoc with;
  with.SetDocProperty(CCasebookDoc::kPropDocPrintSettings, kSettings);
  // With settings stored the property goes and the document is marked; the first half shows that
  // clearing nothing leaves it unmarked.
  with.ClearPrintSettings();
  EXPECT_EQ(with.GetDocProperty(CCasebookDoc::kPropDocPrintSettings), "");
  EXPECT_TRUE(with.IsModified());
}

TEST_F(DocumentPropertiesTest, LoadPrintSettingsParsesOnlyStoredSettings)
{
  CCasebookDoc document;
  FakePrintSettings settings;
  // Without stored settings Parse is not called at all, so the object passed in keeps the values
  // it had.
  EXPECT_EQ(document.LoadPrintSettings(settings), 0);
  EXPECT_TRUE(settings.parsed.empty()) << "the settings are left as they are";

  document.SetDocProperty(CCasebookDoc::kPropDocPrintSettings, kSettings);
  EXPECT_EQ(document.LoadPrintSettings(settings), 3) << "the parser's result";
  EXPECT_EQ(settings.parsed, std::vector<std::string>{kSettings});
  EXPECT_FALSE(document.IsModified());
}

// A forms folder of zeruriz files and the zeruriz list over it, installed as the globals' list, and a
// customer table, both for one test.
class DeriveFsMasterTest : public CasebookFixture {
protected:
  // The former source and table are taken over in the initialiser list, as the source is replaced
  // there. The new source hands out the address of a member, so it must not outlive this object.
  DeriveFsMasterTest()
      : m_forms(m_folder / "Forms"),
        m_zerurizs(Services()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; })),
        m_previousTable(GetCustomerZerurizTable())
  {
    std::filesystem::create_directories(m_forms);
  }
  ~DeriveFsMasterTest() override
  {
    SetZerurizListSource(m_previousList);
    SetCustomerZerurizTable(m_previousTable);
  }

  // The callbacks hold just the fixture's address and read m_forms and m_loads when they are
  // called, so files added later in a test are seen.
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    services.loadZerurizFromFile = [this](const std::string& path, int) {
      // Counts file loads, which is how the tests tell whether the list was consulted. The file's
      // text is not read; the document gets its name from the path.
      ++m_loads;
      return std::make_shared<FakeDocument>(std::filesystem::path(path).filename().string(), 1);
    };
    return services;
  }
  void AddZerurizFile(const std::string& name) { std::ofstream(m_forms / name) << "zeruriz"; }

  std::filesystem::path m_forms;
  ZerurizCache m_zerurizs;
  int m_loads = 0;

private:
  ZerurizListSource m_previousList;
  CustomerZerurizTable m_previousTable;
};

TEST_F(DeriveFsMasterTest, OnlyACasebookWithFormsGetsAZerurizFile)
{
  AddZerurizFile("Traffic.brfs");
  // Two reasons to refuse, one at a time: a type other than casebook, then a casebook without a
  // form page. The load count of 0 shows that the list is not even loaded for them.
  const auto notACasebook = Casebook(false);
  notACasebook->SetDocProperty(CCasebookDoc::kPropDocType, "1");
  notACasebook->DeriveFsMasterFile();
  EXPECT_EQ(notACasebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "");

  const auto noForms = Casebook(false);
  noForms->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  noForms->DeriveFsMasterFile();
  EXPECT_EQ(noForms->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "");
  EXPECT_EQ(m_loads, 0);
}

TEST_F(DeriveFsMasterTest, WithoutACustomerMatchTheFirstZerurizOfTheListIsTakenLoadingTheListFirst)
{
  AddZerurizFile("Traffic.brfs");
  // Makes sure that the list starts empty, so that the load counted below was caused by the
  // getter.
  ASSERT_TRUE(m_zerurizs.FolderZerurizs().empty());
  const auto casebook = Casebook(true);
  // The getter derives the name when none is stored and also stores it, as the next check shows.
  EXPECT_EQ(casebook->GetFsMasterFile(), "Traffic.brfs") << "derived on demand";
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Traffic.brfs");
  EXPECT_EQ(m_loads, 1);
  EXPECT_EQ(casebook->GetFsMasterPath(), m_globals->GetSysFldr(3) + "/Traffic.brfs");

  // A second document derives its own name from the list filled by the first one, so the count
  // stays at 1.
  const auto second = Casebook(true);
  second->DeriveFsMasterFile();
  EXPECT_EQ(second->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Traffic.brfs");
  EXPECT_EQ(m_loads, 1) << "a list that holds zerurizs is not loaded again";
}

TEST_F(DeriveFsMasterTest, AnEmptyListStaysWithoutAZerurizFile)
{
  const auto casebook = Casebook(true);
  casebook->DeriveFsMasterFile();
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "");
  EXPECT_EQ(casebook->GetFsMasterPath(), "");

  // The file is added after the source is removed, so the folder is no longer empty and the lack
  // of a list is the only reason for the empty result.
  SetZerurizListSource({});
  AddZerurizFile("Traffic.brfs");
  casebook->DeriveFsMasterFile();
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "") << "no list installed";
}

TEST_F(DeriveFsMasterTest, TheCustomerTableNamesTheZerurizOfAFormFilePrefix)
{
  AddZerurizFile("Traffic.brfs");
  CustomerZerurizTable table;
  // Rows are tried in order against the start of "acme_incident.frm": NOMATCH fails, ACME fits and
  // gives code 4, "Acme Crash", to which ".brfs" is added. AC would fit too, but comes later.
  table.rows = {{"NOMATCH", 1}, {"ACME", 4}, {"AC", 5}};
  table.names = {{4, "Acme Crash"}, {5, "Other"}};
  SetCustomerZerurizTable(table);

  const auto casebook = Casebook(true, "acme_incident.frm");
  casebook->DeriveFsMasterFile();
  EXPECT_EQ(casebook->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Acme Crash.brfs")
      << "the first matching row, letter case ignored";
  // A match in the table is enough by itself: the list is not loaded, and the name is stored
  // although the forms folder holds no such file.
  EXPECT_EQ(m_loads, 0);

  // Without a name for code 4 the search does not go on to the AC row, which would give
  // "Other.brfs"; it falls back on the first zeruriz of the list.
  table.names.erase(4);
  SetCustomerZerurizTable(table);
  const auto unnamed = Casebook(true, "acme_incident.frm");
  unnamed->DeriveFsMasterFile();
  EXPECT_EQ(unnamed->GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Traffic.brfs")
      << "a code without a name counts as no match";
}

}  // namespace
}  // namespace document_properties_test
