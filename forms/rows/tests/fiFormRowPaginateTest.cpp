// Form pages flowed onto output pages through the drawing's page assembly with the forms' services
// installed: one logical unit per twip, an 8.5 x 11 in sheet whose margins the form's bounds give
// (0.5 in around: the usable area is x 720..11520, y -719..-15121), fixed text metrics of
// a recording device.

#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRows.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "forms/rows/fiFormRow.h"
#include "forms/tests/InstalledFormServices.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fi_form_row_paginate_test {
namespace {
// Flows one form onto output pages and checks which rows land where. The fixture builds the form
// as the workbook's first drawing; Row, Item and Leaf add shapes, Paginate runs the page assembly,
// and Pages, Keys and AllKeys read the drawings that follow the form. The tests cover headers and
// footers, page breaks, rows taller than a page and rows that are not printed. AutoGrow adds a
// text that is split over several pages. Each placed row also records the id of its output page,
// which the tests compare.
constexpr WORD kPropZerurizForm = 1003;
constexpr WORD kPropPlacedOn = fiFormRow::kPropPlacedOn;
// The form's bounds take the rule's pen: the area starts a unit higher.
constexpr std::int32_t kAreaTop = -719;
// With kAreaTop this leaves a height of 14402. A header and a footer of 500 each reduce it to
// 13402, enough for six rows of 2000 but not for seven.
constexpr std::int32_t kAreaBottom = -15121;

// Goes on one character after each hit, so overlapping occurrences are counted too. The part must
// not be empty, as that would match at every position.
std::size_t Count(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

class Pagination : public testing::Test {
protected:
  Pagination()
  {
    // The form is the first drawing appended, and Pages relies on that by starting at index 1.
    form = workbook.Exec_AppendDrawing(NewForm("Incident"));
    form->SetProperty(kPropZerurizForm, "Incident");
    form->SetPropertyInt(82, 1);
    // The form's bounds leave half an inch on the left, the right and the top.
    auto rule = std::make_unique<fiText>(cfRect(SRect(720, -720, 11520, -730)), "Rule");
    form->Qry_Layer("Form Lines")->Exec_AddShape(std::move(rule), false);
  }
  static std::unique_ptr<kDrawing> NewForm(const std::string& name)
  {
    auto made = std::make_unique<kDrawing>(name, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440));
    made->Exec_AddLayer("Form Lines");
    made->Exec_AddLayer("Form Entry");
    return made;
  }
  // A row keyed `key` over the area's width, `height` high from `top`; a repeating row's master key
  // is `master`.
  fiFormRow& Row(const std::string& key, std::int32_t top, std::int32_t height, int type = fiFormRow::kPlainRow,
                 const std::string& master = {})
  {
    // The coordinates fall towards the bottom of the page, so the lower edge is the top minus the
    // height.
    auto made = std::make_unique<fiFormRow>(cfRect(SRect(720, top, 11520, top - height)));
    // The key is written twice around the snapshot. For instance 2.3 with the master 2.0, the
    // snapshot saves 2.0 as the template's key, and the later call makes 2.3 the current one. With
    // the order reversed the saved key would be the instance's own.
    made->SetProperty(formItem::kPropRowKey, master.empty() ? key : master);
    made->SetProperty(formItem::kPropName, "R" + key);
    made->SetPropertyInt(formItem::kPropRowType, type);
    made->Exec_SnapshotProperty();
    made->SetProperty(formItem::kPropRowKey, key);
    fiFormRow& placed = *made;
    form->Qry_Layer("Form Entry")->Exec_AddShape(std::move(made), false);
    return placed;
  }
  // A text item of the row keyed `key`, inside it from `top`, holding the text.
  fiText& Item(const std::string& key, std::int32_t top, std::int32_t height, const std::string& text = "value")
  {
    // The item lies 10 units inside its row at the top and bottom, which is where the 10 in the
    // expected positions comes from.
    auto made = std::make_unique<fiText>(cfRect(SRect(1000, top - 10, 5000, top - height + 10)), "I" + key);
    made->SetProperty(formItem::kPropRowKey, key);
    made->Exec_SnapshotProperty();
    made->Exec_SetTextValue(text);
    fiText& placed = *made;
    form->Qry_Layer("Form Entry")->Exec_AddShape(std::move(made), false);
    return placed;
  }
  // A plain leaf row with its item.
  fiFormRow& Leaf(const std::string& key, std::int32_t top, std::int32_t height, int type = fiFormRow::kPlainRow,
                  const std::string& master = {})
  {
    // The row is returned and not the item, so that a test can set page breaks or flags on it in
    // the same statement.
    fiFormRow& row = Row(key, top, height, type, master);
    Item(key, top, height);
    return row;
  }
  void Paginate() { form->Exec_PaginateForm(dc, workbook, casebook); }
  // The output pages: every drawing after the form.
  std::vector<kDrawing*> Pages()
  {
    std::vector<kDrawing*> pages;
    for (int i = 1; i < workbook.Qry_DrawingCount(); ++i)
      pages.push_back(workbook.Qry_DrawingAt(i));
    return pages;
  }
  // The keys of the page's items in layer order; frames (rows) as "[key]".
  static std::vector<std::string> Keys(kDrawing& page)
  {
    // A row and its items carry the same key, so the brackets are needed to tell a parent's frame
    // from a value in the lists.
    std::vector<std::string> keys;
    for (const auto& member : page.Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members()) {
      const std::string key = member->Qry_Property(formItem::kPropRowKey);
      keys.push_back(IsFormRow(*member) ? "[" + key + "]" : key);
    }
    return keys;
  }
  std::vector<std::vector<std::string>> AllKeys()
  {
    std::vector<std::vector<std::string>> all;
    for (kDrawing* page : Pages())
      all.push_back(Keys(*page));
    return all;
  }
  // The same form in which a row stores the page it was placed on, so the two can be compared as
  // text.
  static std::string Id(const kDrawing& page) { return std::to_string(static_cast<int>(page.Qry_Id())); }
  fiFormRow& RowAt(const std::string& key)
  {
    // The key must belong to a row of the form, since the result is dereferenced at once.
    return *dynamic_cast<fiFormRow*>(form->Qry_Layer("Form Entry")->Qry_FormRowByKey(key));
  }
  // Skips the row frames that share the key and returns the first item, or null if the page has
  // none.
  static const kShape* ItemOf(kDrawing& page, const std::string& key)
  {
    for (const auto& member : page.Qry_Layer("Form Entry")->Qry_Shapes().Qry_Members())
      if (!IsFormRow(*member) && member->Qry_Property(formItem::kPropRowKey) == key)
        return member.get();
    return nullptr;
  }

  // Declared first, so that it is constructed before the workbook and its shapes and destroyed
  // after them.
  InstalledFormServices services;
  TempProfile profile;
  FakeStringTable strings;
  TempGlobals globals;
  LogCapture log;
  FakeDocument casebook{"Forms.brfs", 7};
  kWrkBk workbook;
  // Owned by the workbook; the pointer stays valid because the tests remove only the drawings
  // after the first.
  kDrawing* form = nullptr;
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440), false};
};

TEST_F(Pagination, HeaderAndFooterRowsFrameTheBodyOnEveryPageAndTheRepeatingRowsContinueUnderAFreshParentFrame)
{
  Leaf("1", -720, 500).SetPropertyInt(fiFormRow::kPropAffinity, fiFormRow::kPageHeader);
  // A second item in the header row with a link that prints only on continued pages. This is why
  // the key 1 appears once on the first page and twice on the second.
  Item("1", -720, 500).SetProperty(formItem::kPropLinkItem, "ContinuedFromPageNumber");
  // The parent has no item of its own. It is as high as its ten instances together and cannot fit
  // on one page, so its frame must be made anew for each part.
  Row("2", -1220, 20000);
  for (int i = 0; i < 10; ++i)
    Leaf("2." + std::to_string(i), -1220 - 2000 * i, 2000, fiFormRow::kRepeatingRow, "2.0");
  Leaf("3", -21220, 500).SetPropertyInt(fiFormRow::kPropAffinity, fiFormRow::kPageFooter);
  Paginate();

  // 13400 between header and footer: six instances of 2000 on the first page, four on the second.
  const std::vector<std::vector<std::string>> expected = {
      {"[2]", "1", "3", "2.0", "2.1", "2.2", "2.3", "2.4", "2.5"},
      {"[2]", "1", "1", "3", "2.6", "2.7", "2.8", "2.9"},
  };
  ASSERT_EQ(AllKeys(), expected) << "the \"continued from\" item of the header only from the second page";
  std::vector<kDrawing*> pages = Pages();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(RowAt("2." + std::to_string(i)).Qry_Property(kPropPlacedOn), Id(*pages[i < 6 ? 0 : 1])) << i;
  // The header is printed on both pages, and the property ends with the id of the last one.
  EXPECT_EQ(RowAt("1").Qry_Property(kPropPlacedOn), Id(*pages[1]));
  EXPECT_NE(pages[0]->Qry_Id(), pages[1]->Qry_Id());

  for (kDrawing* page : pages) {
    EXPECT_EQ(FormRowFrame(*ItemOf(*page, "1")).top, kAreaTop - 10) << "the header at the top";
    EXPECT_EQ(FormRowFrame(*ItemOf(*page, "3")).bottom, kAreaBottom + 10) << "the footer at the bottom";
    const SRect frame = FormRowFrame(*page->Qry_Layer("Form Entry")->Qry_FormRowByKey("2"));
    EXPECT_EQ(frame.top, kAreaTop - 500) << "the parent's frame starts under the header";
  }
  // The frame closes round the instances on its page: six of 2000 make 12000 here, and the
  // remaining four make 8000 on the next page.
  EXPECT_EQ(FormRowFrame(*pages[0]->Qry_Layer("Form Entry")->Qry_FormRowByKey("2")).bottom, kAreaTop - 500 - 12000);
  EXPECT_EQ(FormRowFrame(*pages[1]->Qry_Layer("Form Entry")->Qry_FormRowByKey("2")).bottom, kAreaTop - 500 - 8000);
  EXPECT_EQ(FormRowFrame(*ItemOf(*pages[1], "2.6")).top, kAreaTop - 500 - 10) << "at the top of the next page";
}

TEST_F(Pagination, PageBreaksBeforeARowFollowItsSettingAndItsAncestors)
{
  // Row 1 comes first and fills little of the page, so any further page is due to the setting. The
  // setting is either on the repeating row itself or, with onParent, on a repeating row that has a
  // leaf below it. Setting 3 shows the difference: on the row itself it breaks nothing, and on an
  // ancestor 2.0 stays beside row 1 while 2.1 and 2.2 start new pages.
  const struct {
    const char* name;
    int breakSetting;
    bool onParent;
    std::vector<std::vector<std::string>> pages;
  } cases[] = {
      {"2 always breaks unless first on the page", 2, false, {{"1"}, {"[2]", "2.0"}, {"[2]", "2.1"}, {"[2]", "2.2"}}},
      {"1 breaks before the first instance only", 1, false, {{"1"}, {"[2]", "2.0", "2.1", "2.2"}}},
      {"3 on the row itself does not break", 3, false, {{"[2]", "1", "2.0", "2.1", "2.2"}}},
      {"3 on an ancestor breaks for its later instances",
       3,
       true,
       {{"[2]", "[2.0]", "1", "2.0.0"}, {"[2]", "[2.1]", "2.1.0"}, {"[2]", "[2.2]", "2.2.0"}}},
      {"2 on an ancestor breaks before its first",
       2,
       true,
       {{"1"}, {"[2]", "[2.0]", "2.0.0"}, {"[2]", "[2.1]", "2.1.0"}, {"[2]", "[2.2]", "2.2.0"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output pages of the previous case are removed, and the form at index 0 stays.
    while (workbook.Qry_DrawingCount() > 1)
      workbook.Exec_RemoveDrawingAt(1);
    kLayer& entry = *form->Qry_Layer("Form Entry");
    // Only the entry layer is emptied. The rule on the line layer must stay, because it gives the
    // form its bounds and so the margins.
    while (entry.Qry_Shapes().Qry_Count() > 0)
      entry.Exec_RemoveShape(entry.Qry_Shapes().Qry_Members().front()->Qry_Id());
    Leaf("1", -720, 1000);
    Row("2", -1720, 3000);
    for (int i = 0; i < 3; ++i) {
      const std::string key = "2." + std::to_string(i);
      const std::int32_t top = -1720 - 1000 * i;
      // With the setting on the ancestor, the printed leaf is one level deeper, for example 2.1.0
      // under 2.1, and carries no setting itself.
      if (c.onParent) {
        Row(key, top, 1000, fiFormRow::kRepeatingRow, "2.0").SetPropertyInt(fiFormRow::kPropPageBreak, c.breakSetting);
        Leaf(key + ".0", top, 1000);
      } else {
        Leaf(key, top, 1000, fiFormRow::kRepeatingRow, "2.0").SetPropertyInt(fiFormRow::kPropPageBreak, c.breakSetting);
      }
    }
    Paginate();
    std::vector<std::vector<std::string>> keys = AllKeys();
    // The parent frames sit at the back; the items follow in placement order.
    for (std::vector<std::string>& page : keys)
      std::stable_partition(page.begin(), page.end(), [](const std::string& key) { return key.front() == '['; });
    EXPECT_EQ(keys, c.pages);
  }
}

TEST_F(Pagination, ARowTallerThanAPageStandsAloneOnAnEmptyPage)
{
  Leaf("1", -720, 1000);
  // 20000 is more than the 14402 of a whole page. The row therefore leaves the page that row 1 has
  // begun and takes an empty one, and row 3 finds no room after it.
  Leaf("2", -1720, 20000);
  Leaf("3", -21720, 1000);
  Paginate();
  EXPECT_EQ(AllKeys(), (std::vector<std::vector<std::string>>{{"1"}, {"2"}, {"3"}}));
  EXPECT_EQ(FormRowFrame(*ItemOf(*Pages()[1], "2")).top, kAreaTop - 10);
}

TEST_F(Pagination, APageWithAHeaderIsEmptyUntilTheFlowPlacesARow)
{
  Leaf("1", -720, 500).SetPropertyInt(fiFormRow::kPropAffinity, fiFormRow::kPageHeader);
  // Too high even for the space under the header. The header alone must not make the page count as
  // used, or the row would be sent on to the next page, which starts with the same header.
  Leaf("2", -1220, 20000);
  Leaf("3", -21220, 1000);
  Paginate();
  EXPECT_EQ(AllKeys(), (std::vector<std::vector<std::string>>{{"1", "2"}, {"1", "3"}}))
      << "the tall row goes under the header of the first page";
  EXPECT_EQ(Count(log.Text(), "does not fit on an empty print page"), 0u);
}

TEST_F(Pagination, ASuppressedRowIsMarkedPlacedAndNeverPrinted)
{
  Leaf("1", -720, 1000);
  Leaf("2", -1720, 1000).SetFlag(1, formItem::kSuppressPrint, true);
  Leaf("3", -2720, 1000);
  Paginate();
  ASSERT_EQ(AllKeys(), (std::vector<std::vector<std::string>>{{"1", "3"}}));
  // Although it is not printed, the row gets the id of the page the flow had reached, so it does
  // not remain as a row still to be placed.
  EXPECT_EQ(RowAt("2").Qry_Property(kPropPlacedOn), Id(*Pages()[0]));
}

// An auto-grow text row: the row and its text item carry RowTextAuto; the text's font is 200 units
// high, so each line takes 220.
class AutoGrow : public Pagination {
protected:
  fiText& GrowingText(const std::string& text, std::int32_t fontHeight = 200)
  {
    fiFormRow& row = Row("1", -720, 1000);
    // The flag is set on the row here and on its text item below, as both have to carry it for the
    // text to grow.
    row.SetFlag(formItem::kFlagSet, formItem::kRowTextAuto, true);
    fiText& item = Item("1", -720, 1000, text);
    item.SetFlag(formItem::kFlagSet, formItem::kRowTextAuto, true);
    // Set so that the test can see it emptied on the printed part of a split text.
    item.SetProperty(formItem::kPropOverflowForm, "Continuation");
    // The font is a copy, so the changed height takes effect only through the SetFont call.
    LOGFONT font = item.Qry_Style().Qry_Text()->Qry_LogFont();
    font.lfHeight = fontHeight;
    item.Qry_Style().Qry_Text()->SetFont(font);
    return item;
  }
  // The break stands between the lines and not after the last, so the joined parts can be compared
  // with the whole text exactly.
  static std::string Lines(int count)
  {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += (i == 0 ? "" : "\r\n") + std::string("line ") + std::to_string(i);
    return text;
  }
  std::string PrintedText(kDrawing& page)
  {
    const auto* text = dynamic_cast<const fiText*>(ItemOf(page, "1"));
    // The placeholder makes a page without the item differ from a page with an empty text.
    return text != nullptr ? text->Qry_TextValue() : "(none)";
  }
};

TEST_F(AutoGrow, ATextOfThreePagesLengthGivesThreePagesEachWithThePartThatFits)
{
  // About 65 lines of 220 fill a page.
  const std::string whole = Lines(160);
  // 160 lines of 220 need 35200 units. At about 65 lines to a page of 14402, two pages are filled
  // and some 30 lines go to the third, which leaves room there for row 2.
  GrowingText(whole);
  Leaf("2", -1720, 1000);
  Paginate();
  std::vector<kDrawing*> pages = Pages();
  ASSERT_EQ(pages.size(), 3u) << "the text continues onto the next pages";
  std::string joined;
  for (kDrawing* page : pages) {
    const std::string part = PrintedText(*page);
    EXPECT_FALSE(part.empty());
    joined += part;
  }
  // Joining the parts without anything in between proves that the split neither drops nor repeats
  // a character, line breaks included.
  EXPECT_EQ(joined, whole) << "every line printed once, in order";
  EXPECT_NE(Keys(*pages[2]), std::vector<std::string>{"1"}) << "the next row follows the text's end";
  EXPECT_EQ(ItemOf(*pages[2], "2") != nullptr, true);
  const auto* first = dynamic_cast<const fiText*>(ItemOf(*pages[0], "1"));
  EXPECT_NE(first->Qry_EditState() & fiText::kContinued, 0u) << "the split part is marked continued";
  // The continuation form is emptied on the printed part, since the text goes on in the flow
  // itself.
  EXPECT_EQ(first->Qry_Property(formItem::kPropOverflowForm), "");
  EXPECT_GE(FormRowFrame(*first).bottom, kAreaBottom) << "the part fits its page";
}

TEST_F(AutoGrow, ALineTallerThanThePageIsPlacedOnItsOwnPageWithOneWarningAndTheFlowMovesOn)
{
  // With a font of 20000 a single line is already higher than the 14402 of the page, so no split
  // can make it fit.
  GrowingText("first\r\nsecond", 20000);
  Leaf("2", -1720, 1000);
  Paginate();
  std::vector<kDrawing*> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  // The line break stays with the part before the split, so the second part begins directly with
  // its own text.
  EXPECT_EQ(PrintedText(*pages[0]), "first\r\n");
  EXPECT_EQ(PrintedText(*pages[1]), "second");
  EXPECT_NE(ItemOf(*pages[2], "2"), nullptr);
  EXPECT_GE(FormRowFrame(*ItemOf(*pages[0], "1")).bottom, kAreaBottom) << "cut to the page";
  // One warning for each of the two lines. A repeated attempt to place the same line would raise
  // the count.
  EXPECT_EQ(Count(log.Text(), "is taller than the output page"), 2u);
  EXPECT_EQ(Count(log.Text(), "does not fit on an empty print page"), 0u);
}
}  // namespace
}  // namespace fi_form_row_paginate_test
