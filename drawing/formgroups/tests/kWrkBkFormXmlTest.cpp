/*
 * Checks writing a workbook's form pages to XML as group elements and reading such elements back.
 * Reading works from a master workbook: a group element adds copies of all pages of the master
 * group to the target workbook, and the form elements inside it then fill the pages they name. The
 * fixture supplies the master, a loader that wraps the group elements in a document, and a summary
 * of the resulting pages as name and value pairs. The last test swaps the global XML services to
 * see when the recalculation is called.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// FormPageOf stores the item name under this property, and MakeValue finds the item by that name.
constexpr WORD kSavedName = 34481;
// The drawing flag of a text calculation still to be done, which a rebuild of the rows does.
constexpr DWORD kTextCalcPending = 1;

// A form page of the group with its master form name, a "Make" text item of the value on
// "Form Entry".
std::unique_ptr<kDrawing> FormPageOf(const std::string& name, const std::string& group, const std::string& value)
{
  FormPage page;
  page.drawing->Exec_SetName(name);
  page.drawing->SetPropertyInt(82, kDrawing::kSceneForm);
  page.drawing->SetProperty(77, group);
  // Loading replaces the drawing name with a generated one, so the tests recognize a page by
  // property 1003 instead.
  page.drawing->SetProperty(1003, name);
  auto& item = page.Add<fiText>(page.Entry(), SRect(10, 10, 50, 30));
  item.SetProperty(kSavedName, "Make");
  item.SetProperty(kFakeValueProperty, value);
  // The explicit move is needed because the drawing is a member of the local page, which a plain
  // return would try to copy.
  return std::move(page.drawing);
}

std::string MakeValue(kDrawing& form)
{
  kShape* item = form.Qry_Layer("Form Entry")->Qry_FormItemByName("Make", true);
  return item != nullptr ? item->Qry_Property(kFakeValueProperty) : "<none>";
}

TEST(kWrkBkFormXml, RunsOfOneGroupNumberMakeTheGroupElements)
{
  kWrkBk workbook;
  // The numbers run 3, 3, 5, 3, so Page D opens a second GroupOne element instead of joining the
  // first. An element takes its guid and ignore state from the first page of its run: Page B's
  // "G-B" and its ignore flag do not appear. The element name drops spaces and the bracketed part,
  // so "Group [x] One" becomes GroupOne.
  const struct {
    const char* name;
    int number;
    const char* group;
    const char* guid;
    bool ignored;
  } pages[] = {
      {"Page A", 3, "Group [x] One", "G-A", false},
      {"Page B", 3, "Group One", "G-B", true},
      {"Page C", 5, "Group Two", "G-C", true},
      {"Page D", 3, "Group One", "G-D", false},
  };
  for (const auto& page : pages) {
    auto form = std::make_unique<kDrawing>(page.name, kDgmScale());
    form->SetPropertyInt(82, kDrawing::kSceneForm);
    form->SetPropertyInt(78, page.number);
    form->SetProperty(77, page.group);
    form->SetProperty(114, page.guid);
    form->SetProperty(1003, page.name);
    form->SetFlag(kDrawing::kFlagSet, 0x80, page.ignored);
    workbook.Exec_AppendDrawing(std::move(form));
  }
  // A drawing without the form scene type gets no element.
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Scene", kDgmScale()));

  XmlCursor xml;
  kBroadcastResources resources;
  workbook.StoreFormGroupsToXmlImplicit(xml, resources);

  EXPECT_EQ(CompactXml(xml),
            "<FormGroupList>"
            "<GroupOne guid=\"G-A\" qxIgnore=\"no\"><FormList><PageA /><PageB /></FormList></GroupOne>"
            "<GroupTwo guid=\"G-C\" qxIgnore=\"yes\"><FormList><PageC /></FormList></GroupTwo>"
            "<GroupOne guid=\"G-D\" qxIgnore=\"no\"><FormList><PageD /></FormList></GroupOne>"
            "</FormGroupList>");
  EXPECT_EQ(resources.workbook, nullptr);
}

class kWrkBkFormXmlLoad : public ::testing::Test {
protected:
  kWrkBkFormXmlLoad()
  {
    // The vehicle pages are split up by a diagram and a page of another group, so loading has to
    // gather them from master positions 0, 2 and 4 and keep that order.
    master.Exec_AppendDrawing(FormPageOf("Page One", "Vehicle Group", "default 1"));
    master.Exec_AppendDrawing(std::make_unique<kDrawing>("Scene", kDgmScale()));
    master.Exec_AppendDrawing(FormPageOf("Page Two", "Vehicle Group", "default 2"));
    master.Exec_AppendDrawing(FormPageOf("Other", "Other Group", "other"));
    master.Exec_AppendDrawing(FormPageOf("Page Three", "Vehicle Group", "default 3"));
  }

  // Loads the form groups of the text; the number of form elements read.
  int Load(const std::string& groups)
  {
    XmlCursor xml;
    EXPECT_TRUE(xml.Parse("<ANYROOT><Metadata/><FormGroupList>" + groups + "</FormGroupList></ANYROOT>"));
    kBroadcastResources resources;
    // The callback counts form elements as they are read, including those that match no page.
    int read = 0;
    workbook.LoadFormGroupsFromXmlImplicit(xml, master, resources, [&] { ++read; });
    EXPECT_EQ(resources.workbook, nullptr);
    return read;
  }
  // "<master form name>=<Make value>" of each drawing.
  std::vector<std::string> Pages()
  {
    std::vector<std::string> pages;
    for (int index = 0; index < workbook.Qry_DrawingCount(); ++index) {
      kDrawing& form = *workbook.Qry_DrawingAt(index);
      pages.push_back(form.Qry_Property(1003) + "=" + MakeValue(form));
    }
    return pages;
  }

  kWrkBk master;
  kWrkBk workbook;
};

// The element is spelled PageTWO while the master page is "Page Two": the match ignores case and
// spaces.
const std::string kTwoFord =
    "<FormList><PageTWO><AllForm><Make datatype=\"fiText\"><value>Ford</value></Make>"
    "</AllForm></PageTWO></FormList>";

TEST_F(kWrkBkFormXmlLoad, AGroupElementYieldsTheWholeGroupWithTheNamedFormFilled)
{
  EXPECT_EQ(Load("<vehiclegroup guid=\"ignored\">" + kTwoFord + "</vehiclegroup>"), 1);

  EXPECT_EQ(Pages(), (std::vector<std::string>{"Page One=default 1", "Page Two=Ford", "Page Three=default 3"}));
  for (int index = 0; index < workbook.Qry_DrawingCount(); ++index) {
    kDrawing& form = *workbook.Qry_DrawingAt(index);
    // A GUID in text form with its hyphens has 36 characters.
    EXPECT_EQ(form.GetName().size(), 36u);
    EXPECT_TRUE(form.Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid));
    EXPECT_EQ(form.Qry_Property(77), "Vehicle Group");
    // All pages of one loaded group share the group number of the first.
    EXPECT_EQ(form.Qry_Property(78), workbook.Qry_DrawingAt(0)->Qry_Property(78));
  }
}

TEST_F(kWrkBkFormXmlLoad, TwoElementsOfOneGroupGiveTwoInstances)
{
  Load("<VehicleGroup>" + kTwoFord + "</VehicleGroup><VehicleGroup><FormList><PageOne/></FormList></VehicleGroup>");

  // Two group elements of three pages each give drawings 0-2 and 3-5, and each set has a number of
  // its own.
  ASSERT_EQ(workbook.Qry_DrawingCount(), 6);
  EXPECT_NE(workbook.Qry_DrawingAt(0)->Qry_Property(78), workbook.Qry_DrawingAt(3)->Qry_Property(78));
  EXPECT_EQ(workbook.Qry_DrawingAt(3)->Qry_Property(78), workbook.Qry_DrawingAt(5)->Qry_Property(78));
}

TEST_F(kWrkBkFormXmlLoad, AFormMatchingNoRemainingPageUsesUpTheGroupUnfilled)
{
  // Matching only moves forward through the group. PageThree passes over pages one and two, so the
  // later PageOne finds no page left and its value "Late" is dropped. All three elements are still
  // counted.
  EXPECT_EQ(Load("<VehicleGroup><FormList><PageThree/><PageOne><AllForm><Make datatype=\"fiText\"><value>Late"
                 "</value></Make></AllForm></PageOne><Unknown/></FormList></VehicleGroup>"),
            3);

  EXPECT_EQ(Pages(), (std::vector<std::string>{"Page One=default 1", "Page Two=default 2", "Page Three=default 3"}));
}

TEST_F(kWrkBkFormXmlLoad, UnknownGroupsAndGroupsWithoutFormListAddNothing)
{
  // The count of 1 comes from the PageOne element inside the unknown group, which is read although
  // it yields no drawing.
  EXPECT_EQ(Load("<NoSuchGroup><FormList><PageOne/></FormList></NoSuchGroup><VehicleGroup/>"), 1);

  EXPECT_EQ(workbook.Qry_DrawingCount(), 0);
}

TEST_F(kWrkBkFormXmlLoad, EachFilledFormIsRecalculatedAndItsRowsRebuilt)
{
  // Page Two's master holds a row layer with a layout and a text calculation pending, as left from
  // before: the form read from XML rebuilds its rows from its entries, which drops that layer.
  kDrawing& masterTwo = *master.Qry_DrawingAt(2);
  masterTwo.Qry_Layer("Form Rows")->Exec_AddShape(std::make_unique<kFormLayout>(SRect(0, 0, 10, -10)), false);
  masterTwo.SetFlag(kDrawing::kFlagSet, kTextCalcPending, true);
  std::vector<std::string> calls;
  FormXmlServices services;
  // Logging the drawing count shows the moment of the call: the expected 2 means that Page Two has
  // just been added and Page Three has not.
  services.recalcFormPages = [&](kWrkBk& book, ICasebookDocument*) {
    calls.push_back("recalc " + std::to_string(book.Qry_DrawingCount()));
  };
  const FormXmlServices saved = SetFormXmlServices(services);

  Load("<VehicleGroup>" + kTwoFord + "</VehicleGroup>");
  // Restored right after the load, because the replaced service refers to a local variable of this
  // test.
  SetFormXmlServices(saved);

  EXPECT_EQ(calls, (std::vector<std::string>{"recalc 2"}));
  kDrawing& two = *workbook.Qry_DrawingAt(1);
  ASSERT_EQ(two.Qry_Property(1003), "Page Two");
  EXPECT_EQ(two.Qry_Layer("Form Rows"), nullptr) << "the rows are rebuilt from the entries";
  EXPECT_EQ(two.Qry_Flag(kDrawing::kFlagSet, kTextCalcPending), 0u);
  EXPECT_EQ(MakeValue(two), "Ford");
}

}  // namespace
