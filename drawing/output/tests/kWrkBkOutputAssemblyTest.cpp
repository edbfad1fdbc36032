/*
 * Builds output workbooks from a source workbook and checks which pages come out, in what order
 * and with what content. The fixture supplies a file printer, a casebook with an embedded zeruriz
 * for the page forms, and text services with simple overflow rules. A test adds diagrams and forms
 * to the source, page forms to the zeruriz and lists or attachments to the casebook, then calls
 * Build, which leaves the new workbook in the print context. Several tests also look at the source
 * afterwards, since the assembly must work on clones and leave it unchanged.
 */
#include "core/seams/casebook/CasebookFormBuilder.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/seams/casebook/IPrintContext.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/FieldMeasurementServices.h"
#include "drawing/output/FormOutputServices.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/tests/FormOutputFakes.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/shape/ShapeFlags.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <optional>

namespace output_assembly_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropLinkScene = 54;
constexpr WORD kPropOverflowForm = 88;
constexpr WORD kPropPrintRect = 1007;
constexpr WORD kPropMergeHost = 1016;
// Only MarkedMember writes this property, so an empty value means that no marker broadcast reached
// the shape.
constexpr WORD kMarkers = 900;
// The stand-in text item's text.
constexpr WORD kPropText = 5003;

// Takes the markers broadcast into a property, as station lines set their marker bits.
class MarkedMember : public FakeMember {
public:
  explicit MarkedMember(const SRect& bounds) : FakeMember(bounds) {}
  // Exec_CopyFrom carries the properties over to the copy, which the bounds alone would not.
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<MarkedMember>(bounds);
    copy->Exec_CopyFrom(*this);
    return copy;
  }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources&) override
  {
    if (key == "FMPRINT_MARKERS")
      SetProperty(kMarkers, data);
  }
};

// A station line and a triangulation net as the measurement tables see them.
class StationLine : public FakeMember {
  DECLARE_DYNAMIC(StationLine)

public:
  explicit StationLine(const SRect& bounds) : FakeMember(bounds) {}
  // The clone must be a StationLine again, because the measurement tables select shapes by runtime
  // class. Only the bounds are carried over; no test here reads other properties from such a
  // clone.
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<StationLine>(bounds); }
};
IMPLEMENT_DYNAMIC(StationLine, FakeMember)
class TriangNet : public FakeMember {
  DECLARE_DYNAMIC(TriangNet)

public:
  explicit TriangNet(const SRect& bounds) : FakeMember(bounds) {}
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<TriangNet>(bounds); }
};
IMPLEMENT_DYNAMIC(TriangNet, FakeMember)

class Lists : public ICustomListColl {
public:
  void Serialize(CArchive&) override {}
  void RemoveAll() override {}
  std::size_t Qry_ListCount() const override { return tables.size(); }
  int Merge(ICustomListColl&) override { return 1; }
  GlobalBlock Exec_RemoveEntries(DWORD, DWORD, DWORD) override { return {}; }
  GlobalBlock Exec_RemoveCalloutEntries(const std::string&) override { return {}; }
  void Exec_RestoreEntries(const GlobalBlock&) override {}
  std::vector<CustomListTable> Qry_ListTables() const override { return tables; }

  // Pairs of a list's name and its rich text. The name becomes the name of the evidence log page
  // in the output.
  std::vector<CustomListTable> tables;
};

// Notes the pages whose scripts run, with the document type of the document they run on.
class PageScripts : public IDocScripts {
public:
  std::string GetTableXml(IFormItem*, const std::string&) override { return {}; }
  std::string Exec_ScriptEvent(int, std::shared_ptr<kParentResources>, IShape&, const std::string&) override
  {
    return {};
  }
  void Exec_RunPageScripts(std::shared_ptr<kParentResources> resources) override
  {
    // An entry such as "Witnesses 7" joins the page's name with document property 22 of the
    // document in the resources, so one string shows both which page ran and against which
    // document.
    runs.push_back(resources->drawing->GetName() + " " + resources->document->GetDocProperty(22));
  }

  std::vector<std::string> runs;
};

// A casebook whose script manager runs page scripts.
class Casebook : public FakeDocument {
public:
  Casebook() : FakeDocument("Forms.brfs", 7) {}
  // Reports failure while pageScripts is null, so a test without page scripts never hands out a
  // null script manager as a working one.
  bool Exec_InitDocScripts() override { return pageScripts != nullptr; }
  IDocScripts* GetScriptMgr() override { return pageScripts.get(); }

  // Shared with the test, which reads the recorded runs after the build.
  std::shared_ptr<IDocScripts> pageScripts;
};

class PrintContext : public IPrintContext {
public:
  ICasebookDocument* Qry_Document() override { return document; }
  unsigned Qry_LassoDrawingId() const override { return lassoDrawing; }
  unsigned Qry_LassoId() const override { return lasso; }
  // Takes ownership and drops the workbook of an earlier build, so pages and shapes taken from
  // Output() must not be used after the next Build.
  void SetOutputWorkbook(std::unique_ptr<IWorkbook> workbook) override { output = std::move(workbook); }
  // Call this only after a successful build: output is null until then, and the dereference has no
  // check.
  kWrkBk& Output() { return dynamic_cast<kWrkBk&>(*output); }

  ICasebookDocument* document = nullptr;
  // Zero stands for an ordinary print. A test that wants a lasso print sets the identifier of the
  // drawing, and that of the lasso where the print rectangle matters.
  unsigned lassoDrawing = 0;
  unsigned lasso = 0;
  std::unique_ptr<IWorkbook> output;
};

// A casebook printed on a 600 dpi letter printer, its zeruriz holding the forms a test adds, and
// stand-in form items: a rich text lays out one line per 100 units of its frame, a text item
// overflows past 10 characters.
class OutputAssemblyTest : public ::testing::Test {
protected:
  OutputAssemblyTest()
  {
    InstallPrinter("Letter");
    // The casebook and the fixture share one zeruriz, so forms that a test adds later through
    // AddZerurizForm are visible to the build.
    casebook.embedded = zeruriz;
    context.document = &casebook;
    strings.Set(5577, "Station Line Measurement Points");
    strings.Set(5840, "Triangulation Measurements");
    // Starts from the services installed at this point, so only the two text functions below are
    // replaced. The copy in m_savedOutput is taken before the changes and goes back in the
    // destructor.
    FormOutputServices output = GetFormOutputServices();
    m_savedOutput = output;
    output.textOverflow = [](kShape& item, SDC&, std::string& rest) {
      const std::string text = item.Qry_Property(kPropText);
      if (text.size() <= 10)
        return false;
      // "0123456789 and more" has 19 characters: the first 10 stay on the page and " and more" is
      // handed on. A text of exactly 10 characters still fits, and rest is then left untouched.
      rest = text.substr(10);
      return true;
    };
    output.setItemText = [](kShape& item, const std::string& text) {
      item.SetProperty(kPropText, text);
      return true;
    };
    SetFormOutputServices(output);
  }
  ~OutputAssemblyTest() override
  {
    // This body runs before the members are destroyed, so the saved services are back in place
    // while formOutput and the folders still exist.
    SetFormOutputServices(m_savedOutput);
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previousBackend));
  }

  void InstallPrinter(const std::string& defaultPrinter)
  {
    // The printer "Letter" is added whatever the default is, so an empty name gives a backend that
    // has a printer but no default one.
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // A test may install a printer again after the constructor did. The backend returned first is
    // kept for the destructor; without this check the second call would overwrite it with the
    // fixture's own.
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  kResult Build() { return source.Exec_BuildOutputWorkbook(context); }
  std::vector<std::string> OutputNames() { return workbook_test::Names(context.Output()); }

  kDrawing& AddDiagram(const std::string& name)
  {
    kDrawing& diagram = *source.Exec_AppendDrawing(workbook_test::Diagram(name));
    // The marker-aware shape lets a test see on the clone which marker setting was broadcast. The
    // source workbook owns the diagram, and the returned reference stays usable across builds.
    diagram.Exec_AddLayer("Layer")->Exec_AddShape(std::make_unique<MarkedMember>(SRect(0, 100, 100, 0)), false);
    return diagram;
  }
  kDrawing& AddForm(const std::string& name)
  {
    kDrawing& form = *source.Exec_AppendDrawing(workbook_test::Form(name));
    // Both layers are needed: AddItem puts its shapes into "Form Entry" and Items reads them from
    // there, while the merge area of a host form goes into "Form Lines".
    form.Exec_AddLayer("Form Lines");
    form.Exec_AddLayer("Form Entry");
    return form;
  }
  // A zeruriz form with "Form Lines" and "Form Entry".
  kDrawing& AddZerurizForm(const std::string& name)
  {
    kDrawing& form = *zeruriz->forms.Exec_AppendDrawing(workbook_test::Form(name));
    form.Exec_AddLayer("Form Lines");
    form.Exec_AddLayer("Form Entry");
    return form;
  }
  template <class Kind>
  static Kind& AddItem(kDrawing& page, const std::string& name, const SRect& bounds)
  {
    auto item = std::make_unique<Kind>(bounds);
    // The reference is taken before the pointer is moved into the layer, which owns the item from
    // then on. Callers use it to set further properties on the item in place.
    Kind& added = *item;
    item->SetProperty(kPropName, name);
    page.Exec_AddShapeToLayer("Form Entry", std::move(item));
    return added;
  }
  static std::vector<kShape*> Items(kDrawing& page)
  {
    // Gives the shapes in layer order, which the tests rely on when they compare names or index
    // the result.
    std::vector<kShape*> items;
    page.Qry_Layer("Form Entry")->Qry_Shapes().Qry_AllShapes(items);
    return items;
  }

  FakeStringTable strings;
  TempGlobals globals;
  TempProfile profile;
  TempFolder m_jobs{"quenda-print-jobs"};
  TempFolder m_spool{"quenda-print-spool"};
  // Declared after m_spool, because members are initialized in this order and the path of that
  // folder is needed here.
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  FakeFormOutput formOutput;
  std::shared_ptr<workbook_test::FormsZeruriz> zeruriz = std::make_shared<workbook_test::FormsZeruriz>();
  Casebook casebook;
  kWrkBk source;
  PrintContext context;

private:
  std::unique_ptr<PrinterBackend> m_previousBackend;
  FormOutputServices m_savedOutput;
};

TEST_F(OutputAssemblyTest, WithoutADefaultPrinterNothingIsAssembled)
{
  // Replaces the backend of the constructor, whose default was "Letter", by one without a default.
  InstallPrinter("");
  AddDiagram("Plan");
  const kResult result = Build();
  EXPECT_FALSE(result.m_ok);
  EXPECT_EQ(result.m_msgNumber, 5047u);
  EXPECT_NE(result.m_msgText.find("@1-2048]"), std::string::npos) << result.m_msgText;
  // The context gets no workbook at all on failure, not an empty one.
  EXPECT_EQ(context.output, nullptr);
}

TEST_F(OutputAssemblyTest, DiagramsAreClonedInOrderAndToldWhetherToPrintTheirMarkers)
{
  const struct {
    const char* name;
    // An empty optional leaves the profile unwritten. That case has to come first, because the
    // profile lasts for the whole test and a value written by one case would still be there in the
    // next.
    std::optional<int> setting;
    const char* markers;
  } cases[] = {{"default", std::nullopt, "0"}, {"markers on", 1, "1"}, {"markers off", 0, "0"}};
  AddDiagram("Plan");
  AddDiagram("Detail");
  for (const auto& c : cases) {
    if (c.setting)
      IniWriteInt("PrintMeasurements", "InclFmMarkers", *c.setting);
    ASSERT_TRUE(Build().m_ok) << c.name;
    EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Plan", "Detail"})) << c.name;
    for (int i = 0; i < 2; ++i) {
      std::vector<kShape*> members;
      context.Output().Qry_DrawingAt(i)->Qry_Layer("Layer")->Qry_Shapes().Qry_AllShapes(members);
      ASSERT_EQ(members.size(), 1u) << c.name;
      EXPECT_EQ(members[0]->Qry_Property(kMarkers), c.markers) << c.name;
    }
    // The broadcast must reach the clones only; a value here would mean that the build had marked
    // the source's own shapes.
    std::vector<kShape*> original;
    source.Qry_DrawingAt(0)->Qry_Layer("Layer")->Qry_Shapes().Qry_AllShapes(original);
    EXPECT_EQ(original[0]->Qry_Property(kMarkers), "") << c.name << ": the source is unchanged";
  }
}

TEST_F(OutputAssemblyTest, ALassoPrintGivesTheLassoPageAndTheMarkedDrawingAndKeepsEvidenceLogs)
{
  // Both page forms are offered, so the result shows that a lasso print picks "Lasso Print" and
  // not "Diagram Page".
  for (const char* pageName : {"Diagram Page", "Lasso Print"})
    AddItem<fiDrView>(AddZerurizForm(pageName), "View", SRect(0, 0, 100, -100));
  AddZerurizForm("Evidence Log");
  auto lists = std::make_shared<Lists>();
  lists->tables = {{"Evidence", "{\\rtf1 table}"}};
  casebook.customLists = lists;
  kDrawing& plan = AddDiagram("Plan");
  kDrawing& marked = AddDiagram("Marked");
  // The shape enlarges the drawing to 500 units on each side of the origin, so its bounds and the
  // lasso's overlap in a real area.
  marked.Qry_Layer("Layer")->Exec_AddShape(std::make_unique<MarkedMember>(SRect(-500, 500, 500, -500)), false);
  const DWORD lasso = marked.Qry_Layer("Layer")->Exec_AddShape(
      std::make_unique<kLasso>(std::make_unique<cfRect>(SPoint(400, 0), 400, 200, 0.0)), false);
  AddForm("Report");
  context.lassoDrawing = marked.Qry_Id();
  context.lasso = lasso;
  // The diagram is only there to be left out of the output, as the form "Report" is.
  static_cast<void>(plan);

  ASSERT_TRUE(Build().m_ok);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Lasso Print", "Marked", "Evidence"}));
  kDrawing& clone = *context.Output().Qry_DrawingAt(1);
  SRect expected;
  std::vector<kShape*> lassos;
  clone.Qry_ShapesOfClass(RUNTIME_CLASS(kLasso), lassos);
  ASSERT_EQ(lassos.size(), 1u);
  // The expected print rectangle is worked out from the clone itself, as the part of the lasso
  // that lies within the drawing's bounds.
  ASSERT_TRUE(expected.Intersect(clone.Qry_Bounds(), lassos[0]->Qry_Bounds()));
  EXPECT_EQ(clone.Qry_Property(kPropPrintRect), expected.Format());
  EXPECT_EQ(workbook_test::ViewItem(*context.Output().Qry_DrawingAt(0), "View")->Qry_Property(kPropLinkScene),
            "Marked");
  EXPECT_EQ(marked.Qry_Property(kPropPrintRect), "") << "the source is unchanged";
}

TEST_F(OutputAssemblyTest, FormsFollowTheDiagramsAsClonesOrWithTheirPrintHostPages)
{
  AddDiagram("Plan");
  AddForm("Cover");
  kDrawing& rows = AddForm("Witnesses");
  // Property 1003 supplies the first part of the host page's name: "Witness List" becomes "Witness
  // List_Print", while the form keeps the name "Witnesses".
  rows.SetProperty(1003, "Witness List");
  AddItem<fiFormRow>(rows, "Row", SRect(0, 0, 1000, -100));
  ASSERT_TRUE(Build().m_ok);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Plan", "Cover", "Witnesses", "Witness List_Print"}));
  kWrkBk& output = context.Output();
  // The form stays in the output ahead of its host page but carries the suppress flag. "Cover" has
  // no row item, so it is a plain clone that prints itself.
  EXPECT_NE(output.Qry_DrawingAt(2)->Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u) << "only its host pages print";
  EXPECT_EQ(output.Qry_DrawingAt(1)->Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);
  EXPECT_EQ(rows.Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u) << "the source form is unchanged";
}

TEST_F(OutputAssemblyTest, FormsOfOneMergeHostArePouredOntoItsPagesAndTheWalkGoesOn)
{
  kDrawing& host = AddZerurizForm("Host");
  // The area is 10000 units high and each form below brings a region of 100, so the content of
  // both fits on a single host page.
  auto area = std::make_unique<FakeMember>(SRect(0, 10000, 1000, 0));
  area->SetProperty(kPropName, "MERGEHOST");
  host.Exec_AddShapeToLayer("Form Lines", std::move(area));
  for (const char* name : {"Vehicle 1", "Vehicle 2"}) {
    kDrawing& form = AddForm(name);
    // Both forms carry the same value here and the same host, and the one merged page takes the
    // name "Vehicle" from it.
    form.SetProperty(1003, "Vehicle");
    form.SetProperty(kPropMergeHost, "Host");
    auto region = std::make_unique<kCfWrap>(SRect(0, 1000, 1000, 900));
    region->SetProperty(kPropName, "DYNROWCONTENT");
    form.Exec_AddLayer("Form Rows")->Exec_AddShape(std::move(region), false);
    AddItem<fiText>(form, name, SRect(10, 990, 90, 960)).SetProperty(kFakeValueProperty, "x");
  }
  // A form behind the merged group shows that the walk resumes after the last form of the group
  // and neither skips nor repeats one.
  AddForm("Closing");
  ASSERT_TRUE(Build().m_ok);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Vehicle", "Closing"}));
  std::vector<std::string> placed;
  for (kShape* item : Items(*context.Output().Qry_DrawingAt(0)))
    placed.push_back(item->Qry_Property(kPropName));
  EXPECT_EQ(placed, (std::vector<std::string>{"Vehicle 1", "Vehicle 2"}));
}

TEST_F(OutputAssemblyTest, MeasurementTablesFollowTheFormThatShowsTheDiagramStationLinesFirst)
{
  std::vector<std::string> titles;
  FieldMeasurementServices services;
  services.stationLineClass = RUNTIME_CLASS(StationLine);
  services.triangNetClass = RUNTIME_CLASS(TriangNet);
  // The callback holds a reference to the local titles and returns a numbered text, so each call
  // leaves one title in the order of the tables.
  services.measurementTable = [&titles](kShape&, const std::string& title, const kDgmScale&) {
    titles.push_back(title);
    return "table " + std::to_string(titles.size());
  };
  const FieldMeasurementServices saved = SetFieldMeasurementServices(services);
  IniWriteInt("PrintMeasurements", "InclFmTable", 1);
  AddItem<fiText>(AddZerurizForm("FM Print"), "Table", SRect(0, 0, 100, -100));
  kDrawing& plan = AddDiagram("Plan");
  plan.SetProperty(18, "Scene A");
  kLayer& layer = *plan.Qry_Layer("Layer");
  // The net is added before the two station lines, so the expected titles can only come from
  // sorting by kind. Three shapes give three pages: "FM Print", "FM Print 2" and "FM Print 3".
  layer.Exec_AddShape(std::make_unique<TriangNet>(SRect(0, 0, 10, -10)), false);
  layer.Exec_AddShape(std::make_unique<StationLine>(SRect(0, 0, 10, -10)), false);
  layer.Exec_AddShape(std::make_unique<StationLine>(SRect(0, 0, 10, -10)), false);
  kDrawing& form = AddForm("Report");
  AddItem<fiDrView>(form, "View", SRect(0, 0, 100, -100)).SetProperty(kPropLinkScene, "Plan");

  // The result is kept and the services are restored before the assertion, because a failing
  // ASSERT_TRUE returns at once and would leave a callback installed that refers to the dead
  // titles.
  const bool built = Build().m_ok;
  SetFieldMeasurementServices(saved);
  ASSERT_TRUE(built);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Plan", "Report", "FM Print", "FM Print 2", "FM Print 3"}));
  const std::string label = plan.Qry_DisplayLabel();
  EXPECT_EQ(titles, (std::vector<std::string>{"Station Line Measurement Points - " + label,
                                              "Station Line Measurement Points - " + label,
                                              "Triangulation Measurements - " + label}));
}

TEST_F(OutputAssemblyTest, EvidenceLogsComeOnePerListOnlyWhenTheZerurizHasTheForm)
{
  auto lists = std::make_shared<Lists>();
  lists->tables = {{"Weapons", "{\\rtf1 a}"}, {"Clothing", "{\\rtf1 b}"}};
  casebook.customLists = lists;
  AddForm("Report");
  // The lists are already there in this first build, so the absent page form alone accounts for
  // the missing logs. The second build then adds one page per list, in the order of the tables.
  ASSERT_TRUE(Build().m_ok);
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"Report"}) << "no \"Evidence Log\" form";

  AddZerurizForm("Evidence Log");
  ASSERT_TRUE(Build().m_ok);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Report", "Weapons", "Clothing"}));
}

TEST_F(OutputAssemblyTest, ARichTextNeedingThreePagesGetsTwoOverflowPagesRightAfterItsPage)
{
  // The overflow form goes on on itself.
  AddItem<fiRichText>(AddZerurizForm("More"), "Story", SRect(0, 1000, 1000, 0)).SetProperty(kPropOverflowForm, "More");
  kDrawing& report = AddForm("Report");
  fiRichText& story = AddItem<fiRichText>(report, "Story Main", SRect(0, 1000, 1000, 0));
  // The frame is 1000 units high and takes 10 lines, so 25 lines fall into 0 to 9 on "Report", 10
  // to 19 on "More" and 20 to 24 on "More 2". The item is named "Story Main" and the one on the
  // overflow form "Story", and the text still goes on there.
  story.SetProperty(kFakeRichTextProperty, FakeRichTextLines(25));
  story.SetProperty(kPropOverflowForm, "More");
  AddForm("Closing");
  ASSERT_TRUE(Build().m_ok);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Report", "More", "More 2", "Closing"}));
  // Reads where the page's first rich text takes up the story, counted in lines; "none" makes a
  // page without such an item fail with a readable value.
  const auto offset = [this](int index) {
    for (kShape* item : Items(*context.Output().Qry_DrawingAt(index)))
      if (IsOfClassNamed(*item, "fiRichText"))
        return item->Qry_Property(kPropContinueOffset);
    return std::string("none");
  };
  EXPECT_EQ(offset(1), "10");
  EXPECT_EQ(offset(2), "20");
}

TEST_F(OutputAssemblyTest, OverflowPagesOfMergedHostPagesGoAfterTheLastHostPage)
{
  // Every host page carries the host's own narrative, which needs two pages.
  kDrawing& host = AddZerurizForm("Host");
  auto area = std::make_unique<FakeMember>(SRect(0, 10000, 1000, 5000));
  area->SetProperty(kPropName, "MERGEHOST");
  host.Exec_AddShapeToLayer("Form Lines", std::move(area));
  fiRichText& notes = AddItem<fiRichText>(host, "Notes", SRect(0, 4000, 1000, 3000));
  // With 10 lines to a frame of 1000 units, 15 lines leave 5 for an overflow page. Each host page
  // is made from this form, so each of the two needs its own.
  notes.SetProperty(kFakeRichTextProperty, FakeRichTextLines(15));
  notes.SetProperty(kPropOverflowForm, "More");
  AddItem<fiRichText>(AddZerurizForm("More"), "Notes", SRect(0, 1000, 1000, 0));
  kDrawing& form = AddForm("Vehicle 1");
  form.SetProperty(1003, "Vehicle");
  form.SetProperty(kPropMergeHost, "Host");
  kLayer& regions = *form.Exec_AddLayer("Form Rows");
  // The regions cover 1000 to 900 and 900 to 800. Together they take 200 of the area's 5000 units,
  // so it is not lack of height that leads to the second host page.
  for (const std::int32_t top : {1000, 900}) {
    auto region = std::make_unique<kCfWrap>(SRect(0, top, 1000, top - 100));
    region->SetProperty(kPropName, "DYNROWCONTENT");
    region->SetProperty(11004, "2");
    regions.Exec_AddShape(std::move(region), false);
    AddItem<fiText>(form, "Row", SRect(10, top - 10, 90, top - 30)).SetProperty(kFakeValueProperty, "x");
  }
  ASSERT_TRUE(Build().m_ok);
  // The first host page's overflow ("More") went after the last host page, the second's ("More 2")
  // right after its own page, which is that last host page.
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Vehicle", "Vehicle 2", "More 2", "More"}));
  kWrkBk& output = context.Output();
  // Both host pages hold the identifier of the last one in property 1020, including that last page
  // itself, which points to its own identifier.
  const std::string last = std::to_string(output.Qry_DrawingAt(1)->Qry_Id());
  EXPECT_EQ(output.Qry_DrawingAt(0)->Qry_Property(1020), last);
  EXPECT_EQ(output.Qry_DrawingAt(1)->Qry_Property(1020), last);
}

TEST_F(OutputAssemblyTest, AnOverflowingTextGoesOnOnItsOverflowFormAndIsMarked)
{
  AddItem<fiText>(AddZerurizForm("More Text"), "Remarks", SRect(0, 100, 1000, 0));
  kDrawing& report = AddForm("Report");
  fiText& remarks = AddItem<fiText>(report, "Remarks", SRect(0, 100, 1000, 0));
  remarks.SetProperty(kPropText, "0123456789 and more");
  remarks.SetProperty(kPropOverflowForm, "More Text");
  // With 4 characters this text is below the limit of 10, so it must neither get a page nor be
  // marked.
  AddItem<fiText>(report, "Short", SRect(0, 300, 1000, 200)).SetProperty(kPropText, "fits");
  AddForm("Closing");
  ASSERT_TRUE(Build().m_ok);
  ASSERT_EQ(OutputNames(), (std::vector<std::string>{"Report", "More Text", "Closing"}));
  // The 9 characters handed on fit the overflow form's item, so a single extra page is enough.
  EXPECT_EQ(Items(*context.Output().Qry_DrawingAt(1)).front()->Qry_Property(kPropText), " and more");
  const std::vector<kShape*> printed = Items(*context.Output().Qry_DrawingAt(0));
  EXPECT_TRUE(HasOutputState(*printed[0], kOutputOverflowed));
  EXPECT_FALSE(HasOutputState(*printed[1], kOutputOverflowed));
  // The mark belongs to the printed clone; on the source it would still be there at the next
  // print.
  EXPECT_FALSE(HasOutputState(remarks, kOutputOverflowed)) << "the source is unchanged";
}

TEST_F(OutputAssemblyTest, PagesMadeForOutputRunTheirScriptsOnTheScratchCasebook)
{
  auto scripts = std::make_shared<PageScripts>();
  casebook.pageScripts = scripts;
  AddZerurizForm("Evidence Log");
  auto lists = std::make_shared<Lists>();
  lists->tables = {{"Weapons", "{\\rtf1 a}"}};
  casebook.customLists = lists;
  AddForm("Cover");
  AddItem<fiFormRow>(AddForm("Witnesses"), "Row", SRect(0, 0, 1000, -100));
  ASSERT_TRUE(Build().m_ok);
  // "Cover" is a plain clone and runs no script. The form with a row item and the evidence log do,
  // in page order, each with the document type 7 that the casebook was made with.
  EXPECT_EQ(scripts->runs, (std::vector<std::string>{"Witnesses 7", "Weapons 7"}));
}
TEST_F(OutputAssemblyTest, ThePhotoPageIsPlacedAmongTheFormsByItsOrderAndDoesNotPrintItself)
{
  std::vector<std::string> asked;
  // The builder stands in for the casebook's own way of making a form and notes the name asked for
  // with the document type. It gives the page the order "2", between the "1" and "3" of the source
  // forms.
  const CasebookFormBuilder saved = InstallCasebookFormBuilder(
      [&asked](ICasebookDocument& from, const std::string& name, XmlCursor&) -> std::unique_ptr<IDrawing> {
        asked.push_back(name + " " + from.GetDocProperty(22));
        return workbook_test::Form(name, "2");
      });
  kAttachColl attachments;
  auto photo = std::make_unique<kWrkBk>();
  photo->SetProperty(kPropGuid, "g1");
  // The scene type makes the attachment count as a photo, and this one photo is what calls for the
  // photo page.
  photo->SetPropertyInt(kPropSceneType, kAttachColl::kTypePhoto);
  attachments.AddTail(std::move(photo));
  casebook.attachments = &attachments;
  source.Exec_AppendDrawing(workbook_test::Form("First", "1"));
  source.Exec_AppendDrawing(workbook_test::Form("Third", "3"));
  const bool built = Build().m_ok;
  // Restored before the assertion for the same reason as any callback that refers to locals: a
  // failed assertion leaves the test at once.
  InstallCasebookFormBuilder(saved);
  ASSERT_TRUE(built);
  EXPECT_EQ(asked, std::vector<std::string>{"Photo Page 7"}) << "made against the scratch casebook";
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"First", "Photo Page", "Third"}));
  EXPECT_NE(context.Output().Qry_DrawingAt(1)->Qry_Flag(1, ShapeFlag::kSuppressPrint), 0u);

  // Setting the drawing alone is enough to turn the next build into a lasso print; the attachment
  // stays in the casebook, so the absence of a photo page is due to the lasso.
  context.lassoDrawing = source.Qry_DrawingAt(0)->Qry_Id();
  asked.clear();
  // This builder makes no form but notes each request, so even an attempt to make an attachment
  // page would show up in asked.
  InstallCasebookFormBuilder([&asked](ICasebookDocument&, const std::string& name, XmlCursor&) {
    asked.push_back(name);
    return std::unique_ptr<IDrawing>();
  });
  ASSERT_TRUE(Build().m_ok);
  InstallCasebookFormBuilder(saved);
  EXPECT_TRUE(asked.empty()) << "a lasso print has no attachment pages";
}
}  // namespace
}  // namespace output_assembly_test
