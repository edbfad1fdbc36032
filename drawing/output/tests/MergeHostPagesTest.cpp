#include "drawing/output/MergeHostPages.h"

#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/FormOutputServices.h"
#include "drawing/output/kDynRowContentOutputBuilder.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/tests/FormOutputFakes.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace merge_host_pages_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropLinkItem = 84;
constexpr WORD kPropZerurizForm = 1003;
constexpr WORD kPropNavLabel = 1015;
constexpr WORD kPropOverflowAfter = 1020;
// The host's merge area: 10000 high.
const SRect kMergeArea(0, 10000, 1000, 0);

// A zeruriz whose workbook holds the host form "Host", with or without its "MERGEHOST" area.
class HostZeruriz : public FakeDocument {
public:
  explicit HostZeruriz(bool withArea, const std::string& label = {}) : FakeDocument({}, 1)
  {
    // The label is set even when empty, which is the case where a host page has to take its label
    // from the form.
    auto host = std::make_unique<kDrawing>("Host", kDgmScale());
    host->SetProperty(82, "1");
    host->SetProperty(kPropLabel, label);
    kLayer* lines = host->Exec_AddLayer("Form Lines");
    host->Exec_AddLayer("Form Entry");
    // The area is a shape on the "Form Lines" layer found by its name. Leaving it out gives a host
    // that exists but offers no place to merge into.
    if (withArea) {
      auto area = std::make_unique<FakeMember>(kMergeArea);
      area->SetProperty(kPropName, "MERGEHOST");
      lines->Exec_AddShape(std::move(area), false);
    }
    // Ownership moves to the workbook last, after the layers are filled through the local
    // pointers.
    forms.Exec_AppendDrawing(std::move(host));
  }
  IWorkbook* GetWrkBk() override { return &forms; }

  kWrkBk forms;
};

// A form page of dynamic rows built top down: sections and rows each a band whose line shape, 40
// below the band's top, is named by the tag.
struct RowForm {
  RowForm(const std::string& name, const std::string& zerurizName)
  {
    // The two names are told apart by the tests: the drawing's name appears in the log warning,
    // while the zeruriz name becomes the name of the host page.
    page.drawing->Exec_SetName(name);
    page.drawing->SetProperty(kPropZerurizForm, zerurizName);
  }
  // A section or row region of that height at the current top, with its tagged line.
  DWORD Band(const std::string& region, const std::string& tag, std::int32_t height)
  {
    // The first band of height 100 has its region from 1000 to 900 and its line from 960 to 940.
    // The next band then starts at 900.
    const DWORD id = page.AddRegion(region, SRect(0, top, 1000, top - height));
    page.Add<FakeMember>(page.Lines(), SRect(0, top - 40, 1000, top - 60)).SetProperty(kPropName, tag);
    top -= height;
    return id;
  }
  void Sections(bool headers, bool footers)
  {
    // Headers are placed at once, so this must be called before the first row. Footers are only
    // noted, because their place is below rows that do not exist yet; Finish adds them.
    if (headers) {
      Band("DYNPAGEHEADER", "PH", 100);
      Band("DYNINITIALHEADER", "IH", 100);
      Band("DYNROWHEADER", "RH", 100);
    }
    footersWanted = footers;
  }
  // A row with a filled text field.
  kShape& Row(const std::string& tag, std::int32_t height = 100)
  {
    // Band moves the current top down, so the row's top is kept first for placing the text field
    // inside the row.
    const std::int32_t rowTop = top;
    const DWORD id = Band("DYNROWCONTENT", tag, height);
    // The value makes the row count as filled. Without one, a row can be left out of the output
    // when another row holds data.
    page.Add<fiText>(page.Entry(), SRect(10, rowTop - 10, 90, rowTop - 30)).SetProperty(kFakeValueProperty, "x");
    // The region is returned, not the field or the line, because the page break settings of a row
    // are set on its region.
    kShape* region = nullptr;
    page.Rows().Qry_Shapes().Lookup(id, region);
    return *region;
  }
  // A row of one rich-text item holding that many lines.
  kShape& RichRow(const std::string& tag, std::size_t lines, std::int32_t height = 100)
  {
    // Unlike Row, this adds no tagged line. The tag goes on the rich-text item on the "Form Entry"
    // layer, so such a row does not show up in LineTops and is looked for through Items.
    const std::int32_t rowTop = top;
    const DWORD id = page.AddRegion("DYNROWCONTENT", SRect(0, top, 1000, top - height));
    top -= height;
    const std::string text = FakeRichTextLines(lines);
    // The item is inset by 10 on each side of its region. The tests expect the merged item to span
    // the full width of 0 to 1000 instead.
    auto item = std::make_unique<fiRichText>(SRect(10, rowTop - 10, 990, rowTop - height + 10));
    item->SetProperty(kPropName, tag);
    item->SetProperty(kFakeRichTextProperty, text);
    item->SetProperty(kFakeValueProperty, "x");
    page.Entry().Exec_AddShape(std::move(item), false);
    kShape* region = nullptr;
    page.Rows().Qry_Shapes().Lookup(id, region);
    return *region;
  }
  void Finish()
  {
    // Must follow the last row, since the footers take the current top. For a form without footers
    // the call changes nothing and may be left out.
    if (footersWanted) {
      Band("DYNROWFOOTER", "RF", 100);
      Band("DYNPAGEFOOTER", "PF", 100);
    }
  }
  kDrawing& Drawing() { return *page.drawing; }

  FormPage page;
  // The y of the next band's top edge. It only falls, and may go below zero for tall rows.
  std::int32_t top = 1000;
  bool footersWanted = false;
};

// Merging with stand-in form items.
class MergeHostPagesTest : public ::testing::Test {
protected:
  MergeHostPagesTest() { casebook.embedded = zeruriz; }

  // Without a first page, the host is made from the "Host" form in the casebook's embedded
  // document. A given first page is handed over and belongs to the merge from then on.
  void Merge(const std::vector<kDrawing*>& forms, std::unique_ptr<kDrawing> first = nullptr)
  {
    Exec_MergeHostPages(casebook, device, "Host", forms, std::move(first), output);
  }
  kDrawing& Page(int index) { return *output.Qry_DrawingAt(index); }
  // The tops of the tagged line shapes on the page's "Form Lines", by tag.
  static std::map<std::string, std::vector<std::int32_t>> LineTops(kDrawing& page)
  {
    // The map sorts by tag, so its order says nothing about position on the page. A tag that
    // occurs more than once keeps a top for each line. The host's own merge area lies on the same
    // layer and is skipped.
    std::map<std::string, std::vector<std::int32_t>> tops;
    std::vector<kShape*> shapes;
    page.Qry_Layer("Form Lines")->Qry_Shapes().Qry_AllShapes(shapes);
    for (kShape* shape : shapes)
      if (shape->Qry_Property(kPropName) != "MERGEHOST")
        tops[shape->Qry_Property(kPropName)].push_back(shape->Qry_Bounds().top);
    return tops;
  }
  static std::vector<kShape*> Items(kDrawing& page)
  {
    std::vector<kShape*> items;
    page.Qry_Layer("Form Entry")->Qry_Shapes().Qry_AllShapes(items);
    return items;
  }

  // Members are destroyed in reverse order, so the output workbook goes first, while the globals,
  // the fakes and the log capture still exist.
  LogCapture logCapture;
  TempGlobals globals;
  FakeFormOutput formOutput;
  std::shared_ptr<HostZeruriz> zeruriz = std::make_shared<HostZeruriz>(true);
  FakeDocument casebook{"Forms.brfs", 7};
  CDC device = CDC::ForRecording(400, 300, 96);
  kWrkBk output;
};

using Tops = std::map<std::string, std::vector<std::int32_t>>;

TEST_F(MergeHostPagesTest, AShortRowStacksTheSectionsTopDownWithThePageFooterAtTheBottom)
{
  RowForm form("Form A", "Vehicle");
  form.Drawing().SetProperty(kPropLabel, "Vehicle 1");
  form.Sections(true, true);
  form.Row("R1");
  form.Finish();
  Merge({&form.Drawing()});

  ASSERT_EQ(output.Qry_DrawingCount(), 1);
  kDrawing& host = Page(0);
  EXPECT_EQ(host.GetName(), "Vehicle") << "the form's zeruriz name";
  EXPECT_EQ(host.Qry_Property(kPropLabel), "Vehicle 1");
  // Each band takes 100 from the top of 10000: the page header's line is at 9960, and after three
  // headers the row's is at 9660. The row footer follows the row directly at 9560. The page footer
  // instead fills the lowest 100 of the area, which puts its line at 60.
  EXPECT_EQ(LineTops(host),
            (Tops{{"PH", {9960}}, {"IH", {9860}}, {"RH", {9760}}, {"R1", {9660}}, {"RF", {9560}}, {"PF", {60}}}));
  EXPECT_EQ(Items(host).size(), 1u);
  // The only page is also the last host page of its row, so it carries its own id.
  EXPECT_EQ(host.Qry_Property(kPropOverflowAfter), std::to_string(host.Qry_Id()));
  // The row sat at 700 on the source page, below three headers of 100, so its line must still be
  // at 660. This shows that the merge places copies.
  EXPECT_EQ(LineTops(form.Drawing()).at("R1"), std::vector<std::int32_t>{660}) << "the form keeps its own shapes";
}

TEST_F(MergeHostPagesTest, ALongRichTextRowContinuesOnTheNextHostPageFromItsStoredOffset)
{
  RowForm form("Form A", "Narrative");
  form.Sections(true, true);
  // The field lies between 790 and 760, inside the row header's band from 800 to 700. It would
  // travel with that header, yet it is expected only on the continuation page.
  form.page.Add<fiText>(form.page.Entry(), SRect(500, 790, 600, 760))
      .SetProperty(kPropLinkItem, "ContinuedFromPageNumber");
  // 150 lines: page 1 holds 95 (10000 less three headers and both footers), page 2 the other 55.
  form.RichRow("Story", 150);
  form.Finish();
  Merge({&form.Drawing()});

  ASSERT_EQ(output.Qry_DrawingCount(), 2);
  // The row footer is missing on the first page because the row has not ended, although its 100
  // stays reserved above the page footer.
  EXPECT_EQ(LineTops(Page(0)), (Tops{{"PH", {9960}}, {"IH", {9860}}, {"RH", {9760}}, {"PF", {60}}}));
  // Without the initial header the row header moves up to 9860. The text ends at 4300, so the row
  // footer's line is at 4260.
  EXPECT_EQ(LineTops(Page(1)), (Tops{{"PH", {9960}}, {"RH", {9860}}, {"RF", {4260}}, {"PF", {60}}}))
      << "no initial header on the continuation; the row footer right after the last part";
  const auto richText = [](kDrawing& page) {
    for (kShape* item : Items(page))
      if (item->Qry_Property(kPropName) == "Story")
        return item;
    return static_cast<kShape*>(nullptr);
  };
  const auto continued = [](kDrawing& page) {
    int count = 0;
    for (kShape* item : Items(page))
      count += item->Qry_Property(kPropLinkItem) == "ContinuedFromPageNumber" ? 1 : 0;
    return count;
  };
  ASSERT_NE(richText(Page(0)), nullptr);
  ASSERT_NE(richText(Page(1)), nullptr);
  EXPECT_EQ(richText(Page(0))->Qry_Property(kPropContinueOffset), "");
  // 9700 is what three headers leave of 10000, and 200 is the height of both footers. The 9500
  // between them hold 95 lines of 100.
  EXPECT_EQ(richText(Page(0))->Qry_Bounds(), SRect(0, 9700, 1000, 200));
  // The offset counts the lines already placed, so the continuation starts after the first 95. On
  // the first page it stays empty rather than "0".
  EXPECT_EQ(richText(Page(1))->Qry_Property(kPropContinueOffset), "95");
  // Two headers leave the top at 9800, and 55 lines of 100 take 5500, which gives the bottom of
  // 4300.
  EXPECT_EQ(richText(Page(1))->Qry_Bounds(), SRect(0, 9800, 1000, 4300)) << "shrunk to the 55 lines";
  EXPECT_TRUE(HasOutputState(*richText(Page(1)), kOutputPlaced | kOutputSplit));
  EXPECT_EQ(continued(Page(0)), 0);
  EXPECT_EQ(continued(Page(1)), 1);
  EXPECT_NE(Page(1).GetName(), Page(0).GetName());
  const std::string last = std::to_string(Page(1).Qry_Id());
  EXPECT_EQ(Page(0).Qry_Property(kPropOverflowAfter), "") << "only each builder's last host page";
  EXPECT_EQ(Page(1).Qry_Property(kPropOverflowAfter), last);
}

TEST_F(MergeHostPagesTest, ARichTextRowReservesThreeLinesAndNoMoreThanItsRegion)
{
  // A faked line is 100 high, so three lines reserve 300. The region of 200 is lower than that and
  // keeps its own height.
  const struct {
    const char* name;
    std::int32_t region;
    std::int32_t reserved;
  } cases[] = {
      {"a tall region shrinks to three lines", 1000, 300},
      {"a short region stays", 200, 200},
  };
  for (const auto& c : cases) {
    RowForm form("Form A", "Narrative");
    kShape& region = form.RichRow("Story", 1, c.region);
    std::vector<kFormRowHelper*> rows;
    form.Drawing().GetFormHelper()->Qry_Rows(rows);
    ASSERT_EQ(rows.size(), 1u) << c.name;
    kDynRowContentOutputBuilder builder;
    // Only the preparation runs here. No host page is involved, so the height checked is the
    // reserve itself and not what a page has left.
    builder.Exec_Prepare(form.Drawing(), device, *rows.front(), true, true);
    EXPECT_TRUE(builder.Qry_RichText()) << c.name;
    EXPECT_EQ(builder.Qry_ContentHeight(), c.reserved) << c.name;
    EXPECT_EQ(region.Qry_Property(kFakeRichTextProperty), "") << c.name << ": the region is no item";
  }
}

TEST_F(MergeHostPagesTest, FormsOfOneHostSharePagesUntilAPageBreak)
{
  // Property 11004 holds the break after a row and 11003 the break before it. The value "2" breaks
  // in each case, "1" only if the row is its form's last or first one, and an empty value does not
  // break. So "1" before B2 changes nothing, while "2" there splits form B itself.
  const struct {
    const char* name;
    const char* breakAfterA2;
    const char* breakBeforeB1;
    const char* breakBeforeB2;
    std::vector<std::string> pages;
  } cases[] = {
      {"no breaks", "", "", "", {"A1 A2 B1 B2"}},
      {"always after A's last row", "2", "", "", {"A1 A2", "B1 B2"}},
      {"after A's last row when last", "1", "", "", {"A1 A2", "B1 B2"}},
      {"before B's first row when first", "", "1", "", {"A1 A2", "B1 B2"}},
      {"before-when-first on B's second row", "", "", "1", {"A1 A2 B1 B2"}},
      {"always before B's second row", "", "", "2", {"A1 A2 B1", "B2"}},
  };
  for (const auto& c : cases) {
    kWrkBk pages;
    RowForm a("Form A", "Vehicle");
    a.Row("A1");
    a.Row("A2").SetProperty(11004, c.breakAfterA2);
    RowForm b("Form B", "Person");
    b.Row("B1").SetProperty(11003, c.breakBeforeB1);
    b.Row("B2").SetProperty(11003, c.breakBeforeB2);
    Exec_MergeHostPages(casebook, device, "Host", {&a.Drawing(), &b.Drawing()}, nullptr, pages);
    std::vector<std::string> made;
    for (int i = 0; i < pages.Qry_DrawingCount(); ++i) {
      std::string tags;
      // Tags come out in alphabetical order. The joined text shows which rows share a page, not
      // how they are stacked.
      for (const auto& [tag, tops] : LineTops(*pages.Qry_DrawingAt(i)))
        tags += (tags.empty() ? "" : " ") + tag;
      made.push_back(tags);
    }
    EXPECT_EQ(made, c.pages) << c.name;
  }
}

TEST_F(MergeHostPagesTest, TheSecondFormGoesBelowTheFirstWhileItFitsElseOnANewPage)
{
  const struct {
    const char* name;
    std::int32_t secondRow;
    std::size_t pages;
  } cases[] = {
      {"fits below", 9800, 1},
      {"taller than what is left", 9802, 2},
  };
  for (const auto& c : cases) {
    kWrkBk pages;
    RowForm a("Form A", "Vehicle");
    // This row leaves 9800 of the 10000. A second row of exactly 9800 still fits, and one of 9802
    // needs a new page.
    a.Row("A1", 200);
    RowForm b("Form B", "Person");
    b.Row("B1", c.secondRow);
    Exec_MergeHostPages(casebook, device, "Host", {&a.Drawing(), &b.Drawing()}, nullptr, pages);
    ASSERT_EQ(static_cast<std::size_t>(pages.Qry_DrawingCount()), c.pages) << c.name;
    // Below the first row the second starts at 9800, so its line is at 9760. On a new page it
    // starts at 10000, with the line at 9960.
    EXPECT_EQ(LineTops(*pages.Qry_DrawingAt(static_cast<int>(c.pages) - 1)).at("B1"),
              std::vector<std::int32_t>{c.pages == 1 ? 9760 : 9960})
        << c.name;
    // A shared page keeps the name taken from the first form, even after the second form's rows
    // are added.
    EXPECT_EQ(pages.Qry_DrawingAt(0)->GetName(), "Vehicle") << c.name;
  }
}

TEST_F(MergeHostPagesTest, AHostLabelComesFromTheFormWhenTheHostHasNone)
{
  const struct {
    const char* name;
    const char* hostLabel;
    const char* label;
    const char* navLabel;
    const char* expected;
  } cases[] = {
      {"the host's own", "Host label", "Form label", "Nav #", "Host label"},
      {"the form's label", "", "Form label", "Nav #", "Form label"},
      {"the navigator label", "", "", "Nav #", "Nav #"},
  };
  for (const auto& c : cases) {
    // The host's label is fixed when its document is built, so each case embeds a new one. The
    // shared fixture document has no label.
    casebook.embedded = std::make_shared<HostZeruriz>(true, c.hostLabel);
    kWrkBk pages;
    RowForm a("Form A", "Vehicle");
    a.Drawing().SetProperty(kPropLabel, c.label);
    a.Drawing().SetProperty(kPropNavLabel, c.navLabel);
    a.Row("A1");
    Exec_MergeHostPages(casebook, device, "Host", {&a.Drawing()}, nullptr, pages);
    ASSERT_EQ(pages.Qry_DrawingCount(), 1) << c.name;
    EXPECT_EQ(pages.Qry_DrawingAt(0)->Qry_Property(kPropLabel), c.expected) << c.name;
  }
}

TEST_F(MergeHostPagesTest, AHostThatCannotBeMadeOrHasNoMergeAreaEndsTheLoop)
{
  // Either host gives no page at all: the output stays empty instead of holding a page without
  // rows.
  const struct {
    const char* name;
    std::shared_ptr<HostZeruriz> zeruriz;
  } cases[] = {
      {"no such host form", nullptr},
      {"no MERGEHOST", std::make_shared<HostZeruriz>(false)},
  };
  for (const auto& c : cases) {
    casebook.embedded = c.zeruriz;
    kWrkBk pages;
    RowForm a("Form A", "Vehicle");
    a.Row("A1");
    Exec_MergeHostPages(casebook, device, "Host", {&a.Drawing()}, nullptr, pages);
    EXPECT_EQ(pages.Qry_DrawingCount(), 0) << c.name;
  }
}

TEST_F(MergeHostPagesTest, PagesFinishedBeforeAMissingHostStay)
{
  // The given first host page takes A1; the zeruriz lacks the host form for the next page.
  casebook.embedded = nullptr;
  RowForm a("Form A", "Vehicle");
  // The forced break after A1 makes the merge ask for a second host page, which cannot be made
  // here. A2 is therefore dropped, while the page with A1 is kept.
  a.Row("A1").SetProperty(11004, "2");
  a.Row("A2");
  HostZeruriz source(true);
  // Detaching hands the page over to the caller, so the merge can take it without the source
  // workbook still owning it.
  std::unique_ptr<kDrawing> first = source.forms.Exec_DetachDrawing(source.forms.Qry_DrawingAt(0)->Qry_Id());
  Merge({&a.Drawing()}, std::move(first));
  ASSERT_EQ(output.Qry_DrawingCount(), 1);
  EXPECT_EQ(LineTops(Page(0)), (Tops{{"A1", {9960}}}));
  EXPECT_EQ(Page(0).Qry_Property(kPropOverflowAfter), std::to_string(Page(0).Qry_Id()));
}

TEST_F(MergeHostPagesTest, ARowThatNeverFitsStopsAfterTheHundredthPageWithAWarning)
{
  RowForm form("Form A", "Narrative");
  // Without headers or footers a page holds 100 lines of 100, so this text would need 1000 pages
  // and runs into the limit.
  form.RichRow("Story", 100000);
  Merge({&form.Drawing()});
  // The pages made up to the limit stay in the output. The row is cut off with a warning, not
  // discarded.
  EXPECT_EQ(output.Qry_DrawingCount(), kDynRowContentOutputBuilder::kMostPages);
  const std::string log = logCapture.Text();
  EXPECT_NE(log.find("WRN"), std::string::npos) << log;
  EXPECT_NE(log.find("Row 1 of form Form A needs more than 100 pages"), std::string::npos) << log;
}

TEST_F(MergeHostPagesTest, EmptyRowsAreLeftOutUnlessNoneHoldsData)
{
  const struct {
    const char* name;
    bool firstFilled;
    bool secondFilled;
    const char* tags;
  } cases[] = {
      {"only the filled row", false, true, "R2"},
      {"the first when all are empty", false, false, "R1"},
  };
  for (const auto& c : cases) {
    kWrkBk pages;
    RowForm a("Form A", "Vehicle");
    a.Row("R1");
    a.Row("R2");
    // The items are expected in the order they were added, so the first belongs to R1 and the
    // second to R2. Their values replace the "x" that Row had set.
    std::vector<kShape*> items = Items(a.Drawing());
    items[0]->SetProperty(kFakeValueProperty, c.firstFilled ? "x" : "");
    items[1]->SetProperty(kFakeValueProperty, c.secondFilled ? "x" : "");
    Exec_MergeHostPages(casebook, device, "Host", {&a.Drawing()}, nullptr, pages);
    ASSERT_EQ(pages.Qry_DrawingCount(), 1) << c.name;
    std::string tags;
    for (const auto& [tag, tops] : LineTops(*pages.Qry_DrawingAt(0)))
      tags += tag;
    // When no row holds data the first one is still placed, so the form yields a page with R1
    // rather than none.
    EXPECT_EQ(tags, c.tags) << c.name;
  }
}
}  // namespace
}  // namespace merge_host_pages_test
