/*
 * Checks how a form page is printed: first the making of the host page that receives the rows,
 * then the spreading of the rows over as many host pages as they need. The fixture replaces the
 * print layout with a recorder that notes host, pass and row key, keeps the rectangle it was given
 * and answers pass 2 from a script for each row. An answer of 0 means that the row does not fit.
 * The first host page gets passes 0, 1 and 2, a following one only passes 1 and 2.
 */
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/tests/FormRowsFixture.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "shapes/dc/SDC.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace drawing_print_host_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropZerurizForm = 1003;
constexpr WORD kPropPrintHost = 1016;

// A zeruriz whose workbook holds the host form "Host", with or without a "Body" member.
class HostZeruriz : public FakeDocument {
public:
  explicit HostZeruriz(bool withBody) : FakeDocument({}, 1)
  {
    auto host = std::make_unique<kDrawing>("Host", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440));
    host->SetProperty(82, "1");
    host->Exec_AddLayer("Form Lines");
    kLayer* entry = host->Exec_AddLayer("Form Entry");
    // Has no name and is never taken for the body, so it is the one shape left once the body has
    // been removed.
    entry->Exec_AddShape(std::make_unique<fiText>(SRect(0, 0, 12240, -500)), false);
    if (withBody) {
      auto body = std::make_unique<fiText>(SRect(1000, -2000, 9000, -12000));
      // Written in lower case while the tests ask for "Body", so the lookup has to ignore case.
      body->SetProperty(kPropName, "body");
      entry->Exec_AddShape(std::move(body), false);
    }
    forms.Exec_AppendDrawing(std::move(host));
  }
  IWorkbook* GetWrkBk() override { return &forms; }

  kWrkBk forms;
};

// A form page at one logical unit per twip, printed through a recorded row layout whose pass-2
// answers each row takes from its script (1 once the script is used up).
class PrintHostTest : public FormRowsFixture {
protected:
  PrintHostTest()
  {
    Drawing().GetScale() = kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440);
    Drawing().SetProperty(kPropZerurizForm, "Incident");
    // Starts from the services already installed and replaces only the print layout, so the others
    // keep working.
    FormRowServices services = GetFormRowServices();
    services.printLayout = [this](kShape& row, const PrintRowLayout& layout) {
      const std::string key = row.Qry_Property(kPropKey);
      calls.push_back(layout.host.GetName() + " " + std::to_string(layout.pass) + " " + key);
      // The area that matters depends on the pass: the current rectangle in pass 2, the page
      // rectangle in passes 0 and 1.
      rects.push_back(layout.pass == 2 ? layout.current : layout.page);
      if (layout.pass != 2)
        return 1;
      std::vector<int>& script = answers[key];
      if (script.empty())
        return 1;
      // The last entry is not removed and so repeats: {0, 1} refuses once and then accepts for
      // good, while {0} refuses every time.
      const int answer = script.front();
      if (script.size() > 1)
        script.erase(script.begin());
      return answer;
    };
    SetFormRowServices(services);
  }
  void Paginate() { Drawing().Exec_PaginateForm(dc, workbook, casebook); }
  std::vector<std::string> PageNames() const
  {
    std::vector<std::string> names;
    workbook.Qry_DrawingNames(names);
    return names;
  }
  // The row over the rectangle, flowed unless told otherwise.
  fiFormRow& RowAt(const std::string& key, const SRect& rect)
  {
    fiFormRow& row = page.Add<fiFormRow>(page.Entry(), rect);
    row.SetProperty(kPropKey, key);
    return row;
  }

  LogCapture logCapture;
  TempGlobals globals;
  FakeDocument casebook{"Forms.brfs", 7};
  kWrkBk workbook;
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, Drawing().Qry_Scale(), false};
  std::vector<std::string> calls;
  std::vector<SRect> rects;
  std::map<std::string, std::vector<int>> answers;
};

// The search moves on by one character after a match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST_F(PrintHostTest, WithoutAHostFormThePrintPageIsAPlainFormPageOfThisPage)
{
  page.Lines().Qry_Style().SetLineColor(0x0000FF, 0);
  Drawing().SetProperty(1014, "3");
  // Filled with other numbers beforehand, so that the zeros expected below show that the call
  // resets the rectangle.
  SRect body(1, 2, 3, 4);
  const std::unique_ptr<kDrawing> host = Drawing().Form_CreatePrintHostPage(casebook, "", body);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetName(), "Incident_Print");
  EXPECT_EQ(host->Qry_Scale(), Drawing().Qry_Scale());
  EXPECT_EQ(host->Qry_Property(82), "1");
  EXPECT_EQ(host->Qry_Property(1014), "3") << "this page's settings";
  std::vector<std::string> layers;
  host->Qry_LayerNames(layers);
  EXPECT_EQ(layers, (std::vector<std::string>{"Form Lines", "Form Entry"}));
  viColor colour;
  ASSERT_TRUE(host->Qry_Layer("Form Lines")->Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x0000FFu);
  EXPECT_EQ(host->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Count(), 0u);
  EXPECT_EQ(body, SRect(0, 0, 0, 0));
  EXPECT_EQ(Count(logCapture.Text(), "Failed to"), 0u);
}

TEST_F(PrintHostTest, AHostFormThatCannotBeUsedFallsBackToThePlainPageWithOneRecord)
{
  const struct {
    const char* name;
    std::shared_ptr<HostZeruriz> zeruriz;
    const char* record;
  } cases[] = {
      {"no zeruriz", nullptr, "Failed to clone host form for printing. Form name: Host"},
      {"no Body", std::make_shared<HostZeruriz>(false),
       "Failed to locate the Body shape in layer Form Entry of print host form Host"},
  };
  for (const auto& c : cases) {
    FakeDocument document("Forms.brfs", 7);
    document.embedded = c.zeruriz;
    SRect body(1, 2, 3, 4);
    // The captured log grows over both cases; cutting off what was there before leaves only the
    // records of this case.
    const std::string before = logCapture.Text();
    const std::unique_ptr<kDrawing> host = Drawing().Form_CreatePrintHostPage(document, "Host", body);
    ASSERT_NE(host, nullptr) << c.name;
    EXPECT_EQ(host->GetName(), "Incident_Print") << c.name;
    EXPECT_EQ(body, SRect(0, 0, 0, 0)) << c.name;
    const std::string records = logCapture.Text().substr(before.size());
    EXPECT_EQ(Count(records, c.record), 1u) << c.name << ": " << records;
    // Counts the source mark rather than the message, so a second record with a different text
    // would be noticed as well.
    EXPECT_EQ(Count(records, "(drawing:"), 1u) << c.name << ": the record's source";
  }
}

TEST_F(PrintHostTest, TheHostFormGivesItsBodyAreaAndLosesTheBody)
{
  casebook.embedded = std::make_shared<HostZeruriz>(true);
  SRect body;
  const std::unique_ptr<kDrawing> host = Drawing().Form_CreatePrintHostPage(casebook, "Host", body);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetName(), "Host");
  EXPECT_EQ(body, SRect(1000, -2000, 9000, -12000));
  EXPECT_EQ(host->Qry_LayerShapeByName("Form Entry", "Body"), nullptr);
  // The entry layer started with two shapes, and only the body was taken out.
  EXPECT_EQ(host->Qry_Layer("Form Entry")->Qry_Shapes().Qry_Count(), 1u);
}

TEST_F(PrintHostTest, AFormWithoutRowsPrintsOnExactlyOneHostPage)
{
  ASSERT_EQ(Drawing().Qry_Scale().TwipsToLogical(12240), 12240) << "one logical unit per twip";
  Paginate();
  EXPECT_EQ(PageNames(), std::vector<std::string>{"Incident_Print"});
  EXPECT_TRUE(calls.empty());
}

// The sheet is 12240 by 15840 units. The content starts at 720, -720 and reaches 11520 on the
// right, which gives those three edges; the bottom is the sheet's end raised by the top margin,
// -15840 + 720 = -15120. The content's own lower edge plays no part.
TEST_F(PrintHostTest, TheSheetLosesThePagesMarginsAndTheTopMarginAgainAtTheBottom)
{
  page.Add<FakeMember>(page.Lines(), SRect(720, -720, 11520, -1000));
  RowAt("1", SRect(1000, -800, 2000, -900));
  Paginate();
  // One row goes through passes 0, 1 and 2; without a host form all three get the same area.
  ASSERT_EQ(rects.size(), 3u);
  for (const SRect& rect : rects)
    EXPECT_EQ(rect, SRect(720, -720, 11520, -15120));

  FormPage empty;
  // The second half needs a page without the member added above, whose bounds would otherwise
  // still set the margins.
  std::swap(page.drawing, empty.drawing);
  Drawing().GetScale() = kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440);
  RowAt("1", SRect(0, 0, 0, 0));
  rects.clear();
  Paginate();
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects.front(), SRect(0, 0, 12240, -15840)) << "empty bounds: the whole sheet";
}

TEST_F(PrintHostTest, TheHostsBodyTakesTheFlowedRows)
{
  casebook.embedded = std::make_shared<HostZeruriz>(true);
  Drawing().SetProperty(kPropPrintHost, "Host");
  RowAt("1", SRect(1000, -800, 2000, -900));
  Paginate();
  ASSERT_EQ(calls, (std::vector<std::string>{"Host 0 1", "Host 1 1", "Host 2 1"}));
  // The row alone gives the bounds here, so the top margin is 800 and the bottom edge is -15840 +
  // 800 = -15040.
  EXPECT_EQ(rects[1], SRect(1000, -800, 2000, -15040)) << "passes 0 and 1 on the sheet";
  EXPECT_EQ(rects[2], SRect(1000, -2000, 9000, -12000)) << "pass 2 in the body";
}

// Rows 2 to 6 each have one thing that keeps them from flowing: property 1909, type 20, type 40,
// property 1908 or membership in the siblings. Row 7 has property 1908 as well, but its type 30
// makes it flow all the same.
TEST_F(PrintHostTest, OnlyRowsThatStandAloneOrAlwaysFlowAreFlowed)
{
  RowAt("1", SRect(0, 0, 100, -50));
  RowAt("2", SRect(0, -50, 100, -100)).SetProperty(1909, "x");
  RowAt("3", SRect(0, -100, 100, -150)).SetPropertyInt(kPropType, 20);
  RowAt("4", SRect(0, -150, 100, -200)).SetPropertyInt(kPropType, 40);
  RowAt("5", SRect(0, -200, 100, -250)).SetPropertyInt(1908, 10);
  siblings.insert(&RowAt("6", SRect(0, -250, 100, -300)));
  fiFormRow& always = RowAt("7", SRect(0, -300, 100, -350));
  always.SetPropertyInt(kPropType, 30);
  always.SetPropertyInt(1908, 10);
  Paginate();
  std::vector<std::string> flowed;
  for (const std::string& call : calls)
    if (call.find(" 2 ") != std::string::npos)
      flowed.push_back(call);
  EXPECT_EQ(flowed, (std::vector<std::string>{"Incident_Print 2 1", "Incident_Print 2 7"}));
}

TEST_F(PrintHostTest, ARowThatDoesNotFitStartsTheNextHostPageAndPassZeroRunsOnTheFirstOnly)
{
  RowAt("1", SRect(0, 0, 100, -50));
  RowAt("2", SRect(0, -50, 100, -100));
  // Row 2 is refused on the first host page and accepted on the second.
  answers["2"] = {0, 1};
  Paginate();
  ASSERT_EQ(PageNames().size(), 2u);
  const std::string first = PageNames()[0];
  const std::string second = PageNames()[1];
  EXPECT_NE(first, second);
  // The new page starts again with the first row, so row 1 also goes through passes 1 and 2 there;
  // only pass 0 is not repeated.
  EXPECT_EQ(calls, (std::vector<std::string>{first + " 0 1", first + " 0 2", first + " 1 1", first + " 1 2",
                                             first + " 2 1", first + " 2 2", second + " 1 1", second + " 1 2",
                                             second + " 2 1", second + " 2 2"}));
}

TEST_F(PrintHostTest, ARowThatNeverFitsEndsThePaginationWithOneRecord)
{
  RowAt("1", SRect(0, 0, 100, -50));
  // A single 0 repeats without end, so the pagination itself has to stop instead of adding host
  // pages forever.
  answers["1"] = {0};
  Paginate();
  EXPECT_EQ(PageNames().size(), 1u);
  EXPECT_EQ(Count(logCapture.Text(), "does not fit on an empty print page"), 1u);
  EXPECT_EQ(Count(logCapture.Text(), "form Page"), 1u) << "the record names the form";
}
}  // namespace
}  // namespace drawing_print_host_test
