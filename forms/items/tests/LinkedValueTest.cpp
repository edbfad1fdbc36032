// Linked text items and check boxes refreshed as they are painted: print placeholders, page numbers
// of the workbook's printable form pages, and values of items on other pages with the link cache.

#include "core/documents/OpenNewDocument.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiText.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/dc/SDC.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace linked_value_test {
namespace {
constexpr WORD kPropSceneType = 82;
constexpr DWORD kRestartPageNbr = 0x40;

// A casebook document with a path.
class CasebookWithPath : public FakeDocument, public ITemplateDocument {
public:
  // The base gets the same fixed text whatever the path, so a casebook name that follows the path
  // must have been read from the path.
  CasebookWithPath(std::string path, int docType) : FakeDocument("Forms.brfs", docType), path(std::move(path)) {}
  bool IsModified() const override { return false; }
  std::string GetPathName() const override { return path; }
  bool HasVisibleView() const override { return false; }
  IEditorFrame* GetFirstViewFrame() override { return nullptr; }
  bool OnNewDocument() override { return false; }
  int Exec_ConvertXMLFileToCasebook(const std::string&, const std::string&, int, std::string&) override { return 0; }
  int Exec_ImportWorkbook(const std::string&, const std::string&, const std::string&, const std::string&,
                          std::string&) override
  {
    return 0;
  }

  std::string path;
};

// Three printable form pages "One", "Two", "Three" and the page "Source" that holds a text "Speed"
// ("50") and a check box "Seen"; the linked items sit on "Three".
class LinkedValues : public testing::Test {
protected:
  // The resources come last because they point at the third page, which has to exist by then.
  // "Source" is kept out of the pages vector, so pages[2] is "Three".
  LinkedValues()
  {
    for (const char* name : {"One", "Two", "Three"})
      pages.push_back(AddForm(name));
    source = AddForm("Source");
    // Keeps this fourth form out of the page numbering: the tests expect "3 of 3" and not "3 of
    // 4".
    source->SetFlag(1, formItem::kSuppressPrint, true);
    speed = &Add<fiText>(*source, "Speed");
    speed->Exec_SetTextValue("50");
    seen = &Add<fiCBox>(*source, "Seen", std::string());
    seen->SetChecked(true);
    resources = kParentResources(&casebook, &workbook, pages[2], nullptr, nullptr);
  }
  kDrawing* AddForm(const std::string& name)
  {
    // The workbook takes over the drawing, so the fixture keeps only the raw pointer handed back.
    // The "Form Entry" layer must be added here, since Add uses it without a check.
    auto form = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440));
    form->SetPropertyInt(kPropSceneType, 1);
    form->Exec_AddLayer("Form Entry");
    return workbook.Exec_AppendDrawing(std::move(form));
  }
  template <class Kind, class... Rest>
  Kind& Add(kDrawing& page, const std::string& name, const Rest&... rest)
  {
    auto item = std::make_unique<Kind>(cfRect(SRect(0, 0, 1000, -200)), name, rest...);
    // The reference is taken before the pointer is moved into the layer, and is good only as long
    // as the page keeps the item.
    Kind& added = *item;
    page.Qry_Layer("Form Entry")->Exec_AddShape(std::move(item), false);
    return added;
  }
  // A text on the third page linked to `link`, with a format and, when given, a linked page.
  fiText& Linked(const std::string& link, const std::string& format = {}, const std::string& scene = {})
  {
    fiText& item = Add<fiText>(*pages[2], "Shown");
    // "stale" marks the untouched state: a test that expects it proves that painting left the text
    // alone, which an empty start value could not show.
    item.Exec_SetTextValue("stale");
    item.SetProperty(formItem::kPropLinkItem, link);
    item.SetProperty(formItem::kPropFormat, format);
    item.SetProperty(formItem::kPropLinkScene, scene);
    return item;
  }
  std::string Painted(fiText& item)
  {
    // Painting writes the looked-up text into the item itself, so the result can be read from its
    // value without inspecting the drawing output.
    item.Draw_LinkedValue(dc, resources);
    return item.Qry_TextValue();
  }

  // Members are built in this order and destroyed in reverse. The profile, string table and
  // globals therefore exist before the casebook and workbook and outlive them, and the device
  // exists before the dc that points at it.
  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  FakeDocument casebook{"Forms.brfs", 7};
  kWrkBk workbook;
  std::vector<kDrawing*> pages;
  kDrawing* source = nullptr;
  fiText* speed = nullptr;
  fiCBox* seen = nullptr;
  kParentResources resources;
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440), false};
};

// Two kinds of failure are told apart: without a usable linked page the text is emptied, but a
// missing item on an existing page leaves "stale". A "#" is added to a page number format without
// one, but not to a continued-from format.
TEST_F(LinkedValues, PlaceholdersAndLinkedItemsGiveTheTextOfTheirRule)
{
  const struct {
    const char* name;
    const char* link;
    const char* format;
    const char* scene;
    const char* expected;
  } cases[] = {
      {"page number", "PrintPageNumber", "Page #", "", "Page 3"},
      {"page number in lower case", "printpagenumber", "Page #", "", "Page 3"},
      {"a format without # gets one", "PrintPageNumber", "Page", "", "Page 3"},
      {"a second # is the run's page count", "PrintPageNumber", "# of #", "", "3 of 3"},
      {"continued from: the page before", "ContinuedFromPageNumber", "from page #", "", "from page 2"},
      {"continued from: a format without # as it is", "continuedfrompagenumber", "cont.", "", "cont."},
      {"the row classification", "PrintRowClassification", "", "", "Hazmat"},
      {"a linked item by name", "Speed", "", "Source", "50"},
      {"a linked item in any case", "speed", "", "Source", "50"},
      {"no linked page: empty", "Speed", "", "", ""},
      {"a linked page that does not exist: empty", "Speed", "", "Nowhere", ""},
      {"an item that is not there leaves the text", "Missing", "", "Source", "stale"},
  };
  for (const auto& c : cases) {
    // Each round adds another item named "Shown" to page three. The equal names do no harm, as the
    // links here look on "Source".
    fiText& item = Linked(c.link, c.format, c.scene);
    item.SetProperty(formItem::kPropClassification, "Hazmat");
    EXPECT_EQ(Painted(item), c.expected) << c.name;
  }
}

TEST_F(LinkedValues, PageNumbersRestartAtAMarkedPageAndContinuedFromIsEmptyInTheEntryWindow)
{
  // The run now starts at "Two", so "Three" is its second and last page: "Page 2 of 2" where it
  // would be "Page 3 of 3" without the mark.
  pages[1]->SetFlag(kDrawing::kFlagSet, kRestartPageNbr, true);
  EXPECT_EQ(Painted(Linked("PrintPageNumber", "Page # of #")), "Page 2 of 2");
  fiText& continued = Linked("ContinuedFromPageNumber", "from page #");
  // Set only after the page number has been painted, because the flag stays on the dc for the rest
  // of the test. Other tests get a fresh fixture.
  dc.SetFormEntryFlag(true);
  EXPECT_EQ(Painted(continued), "");
}

TEST_F(LinkedValues, TheCreditLineTheRowNumberAndTheCasebookName)
{
  // An assertion and not an expectation, since the next lines dereference the pointer.
  ASSERT_NE(GetCurrentGlobals(), nullptr);
  EXPECT_EQ(Painted(Linked("PrintCustomerName")), GetCurrentGlobals()->Qry_CreditLine());
  // Without this check, two empty strings would satisfy the comparison above.
  EXPECT_FALSE(GetCurrentGlobals()->Qry_CreditLine().empty());

  fiText& number = Linked("PrintRowNumber", "Entry # of #");
  // The item has no row key, so its own instance properties count, each raised by one: 2 and 4 are
  // shown as 3 and 5.
  number.SetPropertyInt(formItem::kPropInstanceIndex, 2);
  number.SetPropertyInt(formItem::kPropInstanceCount, 4);
  EXPECT_EQ(Painted(number), "Entry 3 of 5");

  const struct {
    const char* name;
    const char* path;
    int docType;
    const char* expected;
  } cases[] = {
      {"a casebook's file title", "C:\\Cases\\Crash 12.brfs", 7, "Crash 12"},
      {"an empty path gives nothing", "", 7, ""},
      {"another document type changes nothing", "C:\\Cases\\Crash 12.brfs", 1, "stale"},
  };
  for (const auto& c : cases) {
    CasebookWithPath document(c.path, c.docType);
    // The document lives for one round only, so the pointer is set anew before each paint and must
    // not be used after the loop.
    resources.document = &document;
    EXPECT_EQ(Painted(Linked("PrintCasebookName")), c.expected) << c.name;
  }
}

// The steps build on each other: every paint uses the link left by the one before. Setting a text,
// renaming or adding an item does not raise the page's change count here, so the test raises it by
// hand to stand for an edit.
TEST_F(LinkedValues, TheLinkedItemIsLookedUpAgainOnlyWhenItsPageChanges)
{
  fiText& item = Linked("Speed", "", "Source");
  EXPECT_EQ(Painted(item), "50") << "the first paint looks the item up";
  EXPECT_EQ(item.Qry_LinkedSourceId(), static_cast<std::int32_t>(speed->Qry_Id()));

  speed->Exec_SetTextValue("60");
  EXPECT_EQ(Painted(item), "50") << "the page's change count is the same: nothing is looked up";
  source->Qry_History().SetChangeCount(source->Qry_History().Qry_ChangeCount() + 1);
  EXPECT_EQ(Painted(item), "60") << "a change of the page looks it up again";

  // A rename keeps the link while the page is unchanged; its next change looks for the name again.
  speed->SetProperty(formItem::kPropName, "Velocity");
  // The new "Speed" is not picked up at once: the next paint still shows "60" from the renamed
  // item, and only the raised count leads to "70".
  fiText& other = Add<fiText>(*source, "Speed");
  other.Exec_SetTextValue("70");
  EXPECT_EQ(Painted(item), "60");
  source->Qry_History().SetChangeCount(source->Qry_History().Qry_ChangeCount() + 1);
  EXPECT_EQ(Painted(item), "70");
  EXPECT_EQ(item.Qry_LinkedSourceId(), static_cast<std::int32_t>(other.Qry_Id()));

  // A failed look-up keeps the id.
  other.SetProperty(formItem::kPropName, "Gone");
  source->Qry_History().SetChangeCount(source->Qry_History().Qry_ChangeCount() + 1);
  EXPECT_EQ(Painted(item), "70");
  EXPECT_EQ(item.Qry_LinkedSourceId(), static_cast<std::int32_t>(other.Qry_Id()));
  // The counter matches the page even after the failed look-up, while the id and the text are
  // still those of the item found last.
  EXPECT_EQ(item.Qry_LinkedSourceCounter(), source->Qry_CommandCounter());
}

TEST_F(LinkedValues, ACheckBoxCopiesTheStateOfALinkedCheckBoxOnly)
{
  // New check boxes start checked.
  seen->SetChecked(false);
  fiCBox& box = Add<fiCBox>(*pages[2], "Mirror", std::string());
  box.SetProperty(formItem::kPropLinkItem, "seen");
  box.SetProperty(formItem::kPropLinkScene, "Source");
  // The source was unchecked first, because a new box starts checked and a copied "checked" could
  // not be told from no copy at all. The link is written "seen" for the item "Seen", so case is
  // ignored here too.
  box.Draw_LinkedValue(dc, resources);
  EXPECT_FALSE(box.Qry_Checked());
  EXPECT_EQ(box.Qry_LinkedSourceId(), static_cast<std::int32_t>(seen->Qry_Id()));

  fiCBox& toText = Add<fiCBox>(*pages[2], "ToText", std::string());
  toText.SetProperty(formItem::kPropLinkItem, "Speed");
  toText.SetProperty(formItem::kPropLinkScene, "Source");
  toText.Draw_LinkedValue(dc, resources);
  EXPECT_TRUE(toText.Qry_Checked()) << "a text gives no checked state: the box stays as it was";
  EXPECT_EQ(toText.Qry_LinkedSourceId(), static_cast<std::int32_t>(speed->Qry_Id())) << "but it was found";

  fiCBox& lost = Add<fiCBox>(*pages[2], "Lost", std::string());
  lost.SetProperty(formItem::kPropLinkItem, "Nothing");
  lost.SetProperty(formItem::kPropLinkScene, "Source");
  lost.Draw_LinkedValue(dc, resources);
  // This box never had a link, so both values are still -1. In the test before, a failed look-up
  // kept the id because an earlier one had succeeded.
  EXPECT_EQ(lost.Qry_LinkedSourceId(), -1);
  EXPECT_EQ(lost.Qry_LinkedSourceCounter(), -1) << "nothing cached without an item";
}
}  // namespace
}  // namespace linked_value_test
