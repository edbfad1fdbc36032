/*
 * Checks how a casebook makes its name from a format and what it falls back to without one. The
 * fixture fixes the time zone, clock, GUID, tick count, formula service and zeruriz list, so the
 * names can be written out in the tables. The casebook refers to Z.brfs, the list loads it through
 * a service that returns m_zeruriz, and that document supplies the format when the caller gives
 * none. Replaced services are saved at construction and put back by the destructor.
 */
#include "casebook/tests/CasebookFixture.h"
#include "core/seams/casebook/ICaseNameFormula.h"
#include "core/seams/module/UtcClock.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ZerurizCache.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTimeZone.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace casebook_name_test {
namespace {

// A formula whose references name forms in brackets ("[Incident]") and whose value is fixed; it
// records whether its page was in the workbook while it was evaluated.
class FakeNameFormula : public ICaseNameFormula {
public:
  // The format travels in the item text1, from which CheckTerms reads it back.
  std::unique_ptr<IDrawing> MakeFormulaPage(const std::string& pageName, const std::string& format) override
  {
    auto page = std::make_unique<FakeDrawing>(pageName);
    page->properties = {{82, "1"}};
    page->layers = {"Form Entry"};
    page->itemValues = {{"text1", format}};
    return page;
  }
  bool BuildFormula(ICasebookDocument& document, IDrawing& page, std::string&) override
  {
    // Compares addresses, so another page of the same name would not pass for this one.
    pageInWorkbook = document.GetWrkBk()->LookupByName(page.GetName()) == &page;
    return true;
  }
  bool CheckTerms(ICasebookDocument& document, IDrawing& page, std::vector<std::string>& messages) override
  {
    const std::string formula = *page.Qry_FormItemValueByName("text1");
    for (std::size_t open = formula.find('['); open != std::string::npos; open = formula.find('[', open + 1)) {
      // Takes the text between the brackets: in "=[Incident]" the opening one is at 1 and the
      // closing one at 10, which leaves 10 - 1 - 1 = 8 characters.
      const std::string form = formula.substr(open + 1, formula.find(']', open) - open - 1);
      // "Date" is a field in the tests' formulas rather than a form, so it is passed over.
      if (form != "Date" && !document.GetWrkBk()->LookupByName(form))
        messages.push_back("No form named " + form);
    }
    // The loop runs to the end of the formula, so two missing forms give two messages in one go.
    return messages.empty();
  }
  std::string FormulaValue(ICasebookDocument&, IDrawing&) override { return value; }

  std::string value = "12 Main St: 4";
  bool pageInWorkbook = false;
};

// The test starts each row with the name "old", so that expected value means the name was left
// untouched, unlike "", which means it was emptied.
struct NameCase {
  const char* name;
  const char* format;
  const char* zerurizFormat;
  const char* guid;  // the new GUID ("" when none can be made)
  const char* expectedName;
  bool result;
  const char* referenceErrors;
};

// Blanks become hyphens and colons drop out: 2024-03-03 09:05 gives "2024-03-03-0905", and "%Y
// %d:" ends as "2024-03", its two blanks making one hyphen. The formula's value gets the same
// treatment. &RAND yields one number per name, here 655126 with the fixed GUID. A result too long
// for the buffer empties the name, while a missing format or form leaves it.
const NameCase kCases[] = {
    {"DateTimePattern", "%Y-%m-%d %H:%M", "", "01234567-89AB-CDEF-0123-456789ABCDEF", "2024-03-03-0905", true, ""},
    {"DoubleBlanksCollapseBeforeRand", "Case  &RAND", "", "01234567-89AB-CDEF-0123-456789ABCDEF", "Case-655126", true,
     ""},
    {"OneNumberForEveryRand", "&RAND x &RAND", "", "01234567-89AB-CDEF-0123-456789ABCDEF", "655126-x-655126", true, ""},
    {"TheZerurizFormatWhenNoneIsGiven", "", "%Y  %d:", "01234567-89AB-CDEF-0123-456789ABCDEF", "2024-03", true, ""},
    {"NoFormatAnywhere", "", "", "01234567-89AB-CDEF-0123-456789ABCDEF", "old", false, ""},
    {"ALongerResultThanTheBuffer", "%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y%Y", "",
     "01234567-89AB-CDEF-0123-456789ABCDEF", "", false, ""},
    {"AFormulaValue", "=[Incident]![Date]", "", "01234567-89AB-CDEF-0123-456789ABCDEF", "12-Main-St-4", true, ""},
    {"AFormulaWithAMissingForm", "=[Witness]![Date] & [Vehicle]![Date]", "", "01234567-89AB-CDEF-0123-456789ABCDEF",
     "old", false, "No form named Witness\nNo form named Vehicle"},
};

// Now is 2024-03-03 09:05 in the local zone; the tick count is 5 past the one recorded at load.
class CasebookNameTest : public CasebookFixture {
protected:
  // Members are initialised in order of declaration, which this list relies on: m_formula exists
  // before it is installed, and m_zerurizs before the source that returns its address. The former
  // name sources are read here, before UseGuid replaces them in the body.
  CasebookNameTest()
      : m_zone("UTC"),
        m_previousClock(InstallUtcClock([] {
          return std::chrono::sys_days{std::chrono::March / 3 / 2024} + std::chrono::hours(9) + std::chrono::minutes(5);
        })),
        m_previousFormula(InstallCaseNameFormula(m_formula)),
        m_zerurizs(Services()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; })),
        m_previousSources(GetCasebookNameSources())
  {
    std::filesystem::create_directories(m_forms);
    // The file's content does not matter, as the loading service hands out m_zeruriz instead of
    // reading it.
    std::ofstream(m_forms / "Z.brfs") << "zeruriz";
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Incident").properties = {{82, "1"}};
    m_casebook = std::make_unique<CCasebookDoc>(std::move(workbook));
    // Ties the casebook to the zeruriz, so that a case name format set on m_zeruriz reaches it.
    m_casebook->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Z.brfs");
    m_casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
    UseGuid("01234567-89AB-CDEF-0123-456789ABCDEF");
  }
  ~CasebookNameTest() override
  {
    // Several of the installed services refer to this fixture, so they have to go before its
    // members do; the order is the reverse of installation.
    SetCasebookNameSources(m_previousSources);
    SetZerurizListSource(m_previousList);
    InstallCaseNameFormula(m_previousFormula);
    InstallUtcClock(m_previousClock);
  }

  // An empty guid plays the case where none can be made. Both lambdas copy their values, and a
  // further call replaces the sources of the last.
  void UseGuid(std::string guid)
  {
    const std::uint64_t recorded = m_globals->GetStartTickCount();
    SetCasebookNameSources({[recorded] { return recorded + 5; }, [guid] { return guid; }});
  }
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    // Whatever file is asked for, the same shared document comes back, so a test can change the
    // format on m_zeruriz even once the list has loaded it.
    services.loadZerurizFromFile = [this](const std::string&, int) { return m_zeruriz; };
    return services;
  }
  FakeWorkbook& Workbook() { return dynamic_cast<FakeWorkbook&>(*m_casebook->GetWrkBk()); }

  ScopedTimeZone m_zone;
  std::filesystem::path m_forms = m_folder / "Forms";
  std::shared_ptr<FakeDocument> m_zeruriz = std::make_shared<FakeDocument>("Z.brfs", 1);
  std::shared_ptr<FakeNameFormula> m_formula = std::make_shared<FakeNameFormula>();
  std::unique_ptr<CCasebookDoc> m_casebook;

private:
  UtcClock m_previousClock;
  std::shared_ptr<ICaseNameFormula> m_previousFormula;
  ZerurizCache m_zerurizs;
  ZerurizListSource m_previousList;
  CasebookNameSources m_previousSources;
};

class MakeCasebookNameTest : public CasebookNameTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MakeCasebookNameTest, MakesTheNameFromTheFormat)
{
  const NameCase& c = GetParam();
  m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsCaseNameFormat, c.zerurizFormat);
  UseGuid(c.guid);
  std::string name = "old";
  std::string referenceErrors;
  std::string constructionErrors;
  EXPECT_EQ(m_casebook->MakeCasebookName(c.format, name, referenceErrors, constructionErrors), c.result);
  EXPECT_EQ(name, c.expectedName);
  EXPECT_EQ(referenceErrors, c.referenceErrors);
  // The one drawing is the form "Incident" from the constructor; a formula's page has to be gone
  // again on success and on failure.
  EXPECT_EQ(Workbook().GetDrawingCount(), 1) << "no temporary page is left";
  // An empty format has its terminating zero at index 0, so this reads within the string.
  if (c.format[0] == '=') {
    EXPECT_TRUE(m_formula->pageInWorkbook) << "the formula sees the casebook's forms";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeCasebookNameTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(CasebookNameTest, WithoutAGuidTheNumberComesFromTheTickCounts)
{
  UseGuid("");
  const std::uint64_t recorded = m_globals->GetStartTickCount();
  char expected[16];
  // Each remainder is at most 32766, so the sum is at most 65532 and fits the six digits, filled
  // up with zeros. A recorded count of 1000 would give 1005 + 1000 = 2005 and the name N002005.
  std::snprintf(expected, sizeof expected, "%06d", static_cast<int>((recorded + 5) % 32767 + recorded % 32767));
  std::string name;
  std::string referenceErrors;
  std::string constructionErrors;
  EXPECT_TRUE(m_casebook->MakeCasebookName("N&RAND", name, referenceErrors, constructionErrors));
  EXPECT_EQ(name, std::string("N") + expected);
}

TEST_F(CasebookNameTest, TheQueryFallsBackToTheFileStemThenTheTitle)
{
  std::string name;
  m_casebook->SetTitle("");
  EXPECT_FALSE(m_casebook->Qry_CasebookName(name)) << "no format, no path, no title";
  EXPECT_EQ(name, "");

  m_casebook->SetTitle("Case title");
  EXPECT_TRUE(m_casebook->Qry_CasebookName(name));
  EXPECT_EQ(name, "Case title");

  // Cleared so that the value from the step before cannot pass for the new one.
  name.clear();
  // The file stem goes before the title and keeps its blank: the hyphens of a made name are not
  // applied to it.
  m_casebook->SetPathName((m_folder / "Smith case.zqt").string(), false);
  EXPECT_TRUE(m_casebook->Qry_CasebookName(name));
  EXPECT_EQ(name, "Smith case");

  name.clear();
  // A format on the zeruriz goes before the file stem, though the path is still set.
  m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsCaseNameFormat, "%Y");
  EXPECT_TRUE(m_casebook->Qry_CasebookName(name));
  EXPECT_EQ(name, "2024");
}

TEST_F(CasebookNameTest, AFailingReferenceMakesTheNameUnusable)
{
  m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsCaseNameFormat, "=[Witness]![Date]");
  m_casebook->SetTitle("Case title");
  // This text heads the box; the expected result shows its own line break, one more, and then the
  // reference errors.
  m_strings.Set(8303, "Essential values:\n");
  for (int display : {0, 1}) {
    const IntSettingQuery previous = SetMessageDisplayQuery([display] { return display; });
    MessageBoxRecorder boxes;
    std::string name;
    // False and a filled name go together here: the caller gets a fallback and still learns that
    // the references failed.
    EXPECT_FALSE(m_casebook->Qry_CasebookName(name));
    // Put back before the checks, so the setting is in force only for the query.
    SetMessageDisplayQuery(previous);
    EXPECT_EQ(name, "Case title") << "the name still falls back";
    EXPECT_EQ(boxes.Texts(), display ? std::vector<std::string>{"Essential values:\n\nNo form named Witness"}
                                     : std::vector<std::string>{});
  }

  CCasebookDoc drawing;
  // For type 2 no name is made: the query succeeds and leaves the caller's text as it was.
  drawing.SetDocProperty(CCasebookDoc::kPropDocType, "2");
  std::string name = "kept";
  EXPECT_TRUE(drawing.Qry_CasebookName(name));
  EXPECT_EQ(name, "kept");
}

}  // namespace
}  // namespace casebook_name_test
