/*
 * Checks how a layer sorts its shapes into form rows and items and passes them to the row
 * services. The fixture installs callbacks that turn the check, layout and load calls into text
 * lines, and the tests compare the whole log, so order, arguments and missing calls all count. The
 * XML suite builds a workbook of pages around the form to see which repetition index the layer
 * works out. The destructor restores the previous services, because the callbacks capture the
 * fixture.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/IFormEntryControl.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kMultShapePath.h"

#include <gtest/gtest.h>

namespace layer_form_recalc_test {
namespace {
constexpr WORD kPropName = 17;
constexpr WORD kPropZerurizForm = 1003;
constexpr WORD kPropXmlPath = 1101;

// An entry control that names the item it was made for.
struct NamedControl : IFormEntryControl {
  // Inside the parentheses name means the parameter, which hides the member being initialised.
  explicit NamedControl(std::string name) : name(std::move(name)) {}
  std::string name;
};

// Joins the names with commas, and an empty list gives an empty string. A comma is added only once
// there is text, so unnamed shapes at the front leave no trace.
std::string Names(const std::vector<kShape*>& shapes)
{
  std::string names;
  for (const kShape* shape : shapes)
    names += (names.empty() ? "" : ",") + shape->Qry_Property(kPropName);
  return names;
}

// The stand-in forms write each call of the row services into the log: the temporary row's name and
// XML path, the rows and items by name and the repetition index.
class kLayerFormRecalcTest : public ::testing::Test {
protected:
  kLayerFormRecalcTest()
  {
    FormRowServices services;
    services.createEntryControl = [](kShape& item, kLayer&) -> std::unique_ptr<IFormEntryControl> {
      // Lets a test cover an item for which no control can be made.
      if (item.Qry_Property(kPropName) == "No control")
        return nullptr;
      return std::make_unique<NamedControl>(item.Qry_Property(kPropName));
    };
    services.rowsEmpty = [this](CObject* object, const std::vector<kShape*>& rows, const std::vector<kShape*>& items) {
      log.push_back("empty? " + Names(rows) + " | " + Names(items) + (object == &layer ? " (layer)" : ""));
      // Answers false whatever it is given, so a true from Qry_FormRowsEmpty must come from the
      // layer itself.
      return false;
    };
    services.layoutRows = [this](kShape& root, kLayer& on, const std::vector<kShape*>& rows,
                                 const std::vector<kShape*>& items, int repetition) {
      // The suffix " elsewhere" appears only if a layer other than the fixture's is passed, so its
      // absence in the expected text is a check too.
      log.push_back("layout '" + root.Qry_Property(kPropName) + "' " + Names(rows) + " | " + Names(items) + " " +
                    std::to_string(repetition) + (&on == &layer ? "" : " elsewhere"));
      // Checked inside the callback, while the root row is at hand; the log carries only its name.
      EXPECT_TRUE(IsFormRow(root));
      EXPECT_TRUE(root.Qry_Bounds().IsEmpty());
    };
    services.layoutRowsXml = [this](kShape& root, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                                    int repetition) {
      log.push_back("xml layout '" + root.Qry_Property(kPropXmlPath) + "' " + Names(rows) + " | " + Names(items) + " " +
                    std::to_string(repetition));
    };
    services.loadRowsXmlImplicit = [this](kShape& root, XmlCursor& xml, kWrkBk*, kDrawing& form, kParentResources&,
                                          std::vector<kShape*>& rows, std::vector<kShape*>&) {
      // Steps on from where the layer left the cursor. Logging "Value" therefore shows that the
      // layer had entered the AllForm element first.
      xml.FindNext();
      log.push_back("load '" + root.Qry_Property(kPropName) + "' " + xml.Name() + " on " + form.GetLayerName() +
                    " rows " + Names(rows));
    };
    m_saved = SetFormRowServices(services);
  }
  ~kLayerFormRecalcTest() override { SetFormRowServices(m_saved); }

  template <class Kind = fiText>
  Kind& Add(const std::string& name)
  {
    auto shape = std::make_unique<Kind>(SRect(0, 10, 10, 0));
    shape->SetProperty(kPropName, name);
    // Stays valid after the move because the layer then owns the shape, so callers can go on
    // setting properties.
    Kind& added = *shape;
    layer.Exec_AddShape(std::move(shape), false);
    return added;
  }

  kLayer layer{"Form Entry"};
  std::vector<std::string> log;

private:
  FormRowServices m_saved;
};

TEST_F(kLayerFormRecalcTest, EntryControlsComeFromTheItemsNotFoldedAway)
{
  Add("Shown");
  // A value in this property marks the item as folded away, which keeps it from getting a control.
  Add("Folded").SetProperty(509, "1.2");
  Add("No control");
  Add<FakeMember>("Plain shape");
  Add<fiCombo>("Combo");
  std::vector<std::unique_ptr<IFormEntryControl>> controls;
  layer.Qry_FormEntryItems(controls);
  std::vector<std::string> names;
  for (const auto& control : controls)
    names.push_back(static_cast<NamedControl&>(*control).name);
  EXPECT_EQ(names, (std::vector<std::string>{"Shown", "Combo"}));
}

TEST_F(kLayerFormRecalcTest, WithoutRowsTheRowsAreEmptyAndNothingIsLaidOut)
{
  Add("Item");
  EXPECT_TRUE(layer.Qry_FormRowsEmpty(nullptr));
  layer.Exec_RecalcFormItems();
  kWrkBk workbook;
  kDrawing form;
  // With an XML path set, the missing rows are the only reason left for laying nothing out.
  form.SetProperty(kPropXmlPath, "Case");
  layer.Exec_RecalcFormRowsXml(&workbook, form);
  EXPECT_TRUE(log.empty());
}

TEST_F(kLayerFormRecalcTest, TheRowCheckAndTheLayoutTakeTheRowsAndItems)
{
  Add("Item");
  Add<fiFormRow>("Row");
  EXPECT_FALSE(layer.Qry_FormRowsEmpty(&layer));
  layer.Exec_RecalcFormItems();
  // A plain recalculation passes an unnamed root row and -1 as the repetition.
  EXPECT_EQ(log, (std::vector<std::string>{"empty? Row | Item (layer)", "layout '' Row | Item -1"}));
}

// A member that notes the form row operations it receives.
class LayoutNoted : public FakeMember {
public:
  LayoutNoted(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
  void Exec_FormRowLayout(int kind, const std::string& rowKey, void*, std::int32_t amount, kShape* on,
                          kMultShapePath* paths) override
  {
    // Needs a layer in on, since it is dereferenced for the name. That name in the log shows the
    // layer passes itself.
    m_log.push_back(m_name + " " + std::to_string(kind) + " " + rowKey + " " + std::to_string(amount) + " " +
                    GetLayerName(*on) + (paths != nullptr ? " with paths" : ""));
  }

private:
  std::string m_name;
  std::vector<std::string>& m_log;
};

TEST_F(kLayerFormRecalcTest, FormRowLayoutReachesEveryMemberWithTheLayer)
{
  layer.Exec_AddShape(std::make_unique<LayoutNoted>("first", log), false);
  layer.Exec_AddShape(std::make_unique<LayoutNoted>("second", log), false);
  kMultShapePath paths;
  layer.Exec_FormRowLayoutAll(5, "1.2", 40, &paths);
  EXPECT_EQ(
      log, (std::vector<std::string>{"first 5 1.2 40 Form Entry with paths", "second 5 1.2 40 Form Entry with paths"}));
}

// The third page of a form whose two previous pages share its zeruriz form, after a page of another.
struct XmlIndexCase {
  const char* name;
  // Trailing slashes are expected to be dropped before the index is appended.
  const char* path;
  std::vector<const char*> zerurizForms;  // of the forms before, in order
  const char* expected;
};

class kLayerFormRowsXmlTest : public kLayerFormRecalcTest, public ::testing::WithParamInterface<XmlIndexCase> {};

TEST_P(kLayerFormRowsXmlTest, LaysOutForThePagesPlaceAmongItsForm)
{
  const XmlIndexCase& c = GetParam();
  Add<fiFormRow>("Row");
  kWrkBk workbook;
  // A diagram in front of the forms, which must not add to the index.
  workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene"));
  int n = 0;
  for (const char* zerurizForm : c.zerurizForms) {
    auto page = workbook_test::Form("Page " + std::to_string(++n));
    page->SetProperty(kPropZerurizForm, zerurizForm);
    workbook.Exec_AppendDrawing(std::move(page));
  }
  auto page = workbook_test::Form("This page");
  page->SetProperty(kPropZerurizForm, "Incident");
  page->SetProperty(kPropXmlPath, c.path);
  kDrawing& form = *workbook.Exec_AppendDrawing(std::move(page));
  // A page of the same form behind this one, which must not be counted either.
  workbook.Exec_AppendDrawing(workbook_test::Form("After"))->SetProperty(kPropZerurizForm, "Incident");
  layer.Exec_RecalcFormRowsXml(&workbook, form);
  EXPECT_EQ(log, (std::vector<std::string>{c.expected}));
}

// The index is the number of pages of the same form directly before this one. After Incident,
// Vehicle, Incident it is 1, since Vehicle ends the run; after Vehicle alone it is 0. With an
// empty path the index is -1 and no bracket is added, although an Incident page precedes. The
// double space in the expected text is the empty item list.
INSTANTIATE_TEST_SUITE_P(
    Cases, kLayerFormRowsXmlTest,
    ::testing::Values(XmlIndexCase{"third page",
                                   "/Case/Incident//",
                                   {"Incident", "Incident"},
                                   "xml layout '/Case/Incident[2]' Row |  2"},
                      XmlIndexCase{"restarts after another form",
                                   "Case",
                                   {"Incident", "Vehicle", "Incident"},
                                   "xml layout 'Case[1]' Row |  1"},
                      XmlIndexCase{"first page", "Case/", {"Vehicle"}, "xml layout 'Case[0]' Row |  0"},
                      XmlIndexCase{"without an XML path", "", {"Incident"}, "xml layout '' Row |  -1"}),
    [](const ::testing::TestParamInfo<XmlIndexCase>& info) {
      std::string name = info.param.name;
      // Test names may not contain spaces, so "third page" becomes "third_page".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(kLayerFormRecalcTest, LoadingImplicitXmlLaysAllFormOverTheRowsLoadsInsideTheElementAndLaysOutAgain)
{
  Add("Item");
  Add<fiFormRow>("Row");
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Form><AllForm><Value/></AllForm></Form>"));
  // The load starts with the cursor on the element itself, and its name becomes the name of the
  // root row.
  ASSERT_TRUE(xml.FindPath("/Form/AllForm"));
  kDrawing form("Incident", kDgmScale());
  kParentResources resources;
  layer.Exec_LoadFormRowsXmlImplicit(xml, nullptr, form, resources);
  // Three steps in order: a layout under a root named after the element, the load with that same
  // name, and a last layout with an unnamed root that takes in what was loaded.
  EXPECT_EQ(log, (std::vector<std::string>{"layout 'AllForm' Row | Item -1",
                                           "load 'AllForm' Value on Incident rows Row", "layout '' Row | Item -1"}));
  EXPECT_EQ(xml.Name(), "AllForm") << "the reader steps out again";
}
}  // namespace
}  // namespace layer_form_recalc_test
