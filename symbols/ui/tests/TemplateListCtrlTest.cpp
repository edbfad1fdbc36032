/*
 * Checks how the template list finds the cell under the mouse and makes a tip from its item's
 * description. Static functions turn an item and column into one tool number and break long text
 * into lines; they are tested without a window. The window tests build a list of three items with
 * Make, send it mouse movements or points, and compare the tool, tip or cell it reports. A
 * description is reached through the item's key, so the tip follows the item and not its row.
 */
#include "symbols/ui/CTemplateListCtrl.h"
#include "tests/support/DispatchUntil.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <map>
#include <wx/frame.h>
#include <wx/tooltip.h>

namespace template_list_ctrl_test {
namespace {

// A tool number is the item shifted left by ten bits, joined with the column, plus one. Item 2,
// column 3 gives 2048 + 3 + 1 = 2052, and (2052 - 1) >> 10 leads back to 2. The added one keeps 0
// from standing for a cell. Column 0x401 keeps only its low ten bits, so it counts as 1 and does
// not change the item.
TEST(TemplateListCtrlTools, ToolNumbersCarryItemAndColumnAndLeadBackToTheItem)
{
  struct Case {
    const char* name;
    long item;
    int column;
    int tool;
  };
  const Case cases[] = {
      {"first cell", 0, 0, 1},
      {"second column", 0, 1, 2},
      {"third item", 2, 3, (2 << 10 | 3) + 1},
      {"column beyond ten bits keeps its low bits", 1, 0x401, (1 << 10 | 1) + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTemplateListCtrl::ToolId(c.item, c.column), c.tool) << c.name;
    EXPECT_EQ(CTemplateListCtrl::ItemOfTool(c.tool), c.item) << c.name;
  }
}

// Break positions are counted in the text that already holds the earlier line breaks. For 120
// characters the first break goes in at position 50 and the second at position 100, so the lines
// hold 50, 49 and 21 characters. A blank at position 50 moves the first break to 51 and the next
// to 101. A text of exactly fifty characters still gets a break at its end.
TEST(TemplateListCtrlTools, DescriptionsBreakIntoLinesOfFiftyCharacters)
{
  const std::string a50(50, 'a');
  const std::string b50(50, 'b');
  struct Case {
    const char* name;
    std::string description;
    std::string tip;
  };
  const Case cases[] = {
      {"120 characters: three lines, the later positions in the grown text", a50 + b50 + std::string(20, 'c'),
       a50 + "\n" + std::string(49, 'b') + "\n" + "b" + std::string(20, 'c')},
      {"a blank at the break stays on the first line", a50 + " " + std::string(69, 'b'),
       a50 + " \n" + std::string(49, 'b') + "\n" + std::string(20, 'b')},
      {"short", "A short text", "A short text"},
      {"exactly fifty", a50, a50 + "\n"},
      {"empty", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTemplateListCtrl::BreakLines(c.description), c.tip) << c.name;
}

// A list on a shown frame whose descriptions come from a map by key; three items with keys.
class TemplateListCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  void Make(long style)
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "templates", wxDefaultPosition, wxSize(400, 300));
    // The map is searched at each call, so a test can change a description at any time. A key that
    // is not there gives an empty text.
    auto describe = [this](const std::string& key) {
      const auto found = descriptions.find(key);
      return found != descriptions.end() ? found->second : std::string();
    };
    list = new CTemplateListCtrl(m_frame, wxID_ANY, describe, wxPoint(0, 0), wxSize(400, 300), style);
    if (style & wxLC_REPORT) {
      list->AppendColumn("Name", wxLIST_FORMAT_LEFT, 100);
      list->AppendColumn("Group", wxLIST_FORMAT_LEFT, 80);
    }
    for (long i = 0; i < 3; ++i) {
      list->InsertItem(i, "Template " + std::to_string(i));
      // The item holds the address of its key and not a copy, so the keys are fixture members that
      // stay in place while the list lives.
      list->SetItemPtrData(i, reinterpret_cast<wxUIntPtr>(&m_keys[i]));
    }
    m_frame->Show();
    // Item rectangles are empty until the list has been laid out, and the tests aim their mouse
    // points by them. The last item is awaited, so the earlier ones have their places too.
    DispatchUntil([this] {
      wxRect rect;
      return list->GetItemRect(2, rect) && !rect.IsEmpty();
    });
  }
  ~TemplateListCtrlTest() override
  {
    // The frame exists only after Make has run.
    if (m_frame != nullptr)
      m_frame->Destroy();
    DispatchPendingEvents();
  }
  void Move(const wxPoint& point)
  {
    // The event is handed straight to the list, so the real mouse pointer plays no part.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(point);
    list->ProcessWindowEvent(motion);
  }

  std::map<std::string, std::string> descriptions{{"one", std::string(120, 'x')}, {"two", ""}};
  CTemplateListCtrl* list = nullptr;

private:
  wxFrame* m_frame = nullptr;
  std::string m_keys[3] = {"one", "two", "three"};
};

TEST_F(TemplateListCtrlTest, TipShowsTheDescriptionOfTheItemUnderTheMouse)
{
  Make(wxLC_REPORT);
  wxRect first;
  ASSERT_TRUE(list->GetItemRect(0, first, wxLIST_RECT_BOUNDS));
  // Ten pixels from the left edge lies well within the first column, which is 100 wide, and half
  // the height avoids the borders between rows.
  Move(first.GetTopLeft() + wxPoint(10, first.GetHeight() / 2));
  EXPECT_EQ(list->CurrentTool(), 1);
  ASSERT_NE(list->GetToolTip(), nullptr);
  EXPECT_EQ(list->GetToolTip()->GetTip().utf8_string(),
            std::string(50, 'x') + "\n" + std::string(49, 'x') + "\n" + std::string(21, 'x'));
  wxRect second;
  ASSERT_TRUE(list->GetItemRect(1, second, wxLIST_RECT_BOUNDS));
  Move(second.GetTopLeft() + wxPoint(10, second.GetHeight() / 2));
  EXPECT_EQ(list->CurrentTool(), CTemplateListCtrl::ToolId(1, 0));
  EXPECT_EQ(list->GetToolTip(), nullptr) << "an empty description gives no tip";
  EXPECT_EQ(list->TipText(0), "");
}

TEST_F(TemplateListCtrlTest, AfterAnItemGoesTheTipAtTheSamePlaceIsTheNextItems)
{
  Make(wxLC_REPORT);
  wxRect first;
  ASSERT_TRUE(list->GetItemRect(0, first, wxLIST_RECT_BOUNDS));
  const wxPoint inFirst = first.GetTopLeft() + wxPoint(10, first.GetHeight() / 2);
  Move(inFirst);
  ASSERT_NE(list->GetToolTip(), nullptr);
  // The item of "two" moves up into the first row: same tool number, another template.
  ASSERT_TRUE(list->DeleteItem(0));
  // The point and tool number are the same as before the deletion. A tip remembered by tool number
  // alone would still show the text of "one".
  Move(inFirst);
  EXPECT_EQ(list->CurrentTool(), CTemplateListCtrl::ToolId(0, 0));
  EXPECT_EQ(list->GetToolTip(), nullptr) << "the description of \"two\" is empty";
}

TEST_F(TemplateListCtrlTest, ReportViewFindsTheColumnAndCutsTheCell)
{
  Make(wxLC_REPORT);
  wxRect bounds;
  ASSERT_TRUE(list->GetItemRect(2, bounds, wxLIST_RECT_BOUNDS));
  const int y = bounds.GetTop() + bounds.GetHeight() / 2;
  int column = -1;
  wxRect cell;
  // The columns are 100 and 80 pixels wide, so an offset of 120 falls in the second, which covers
  // 100 to 179.
  EXPECT_EQ(list->HitTestItem(wxPoint(bounds.GetLeft() + 120, y), column, cell), 2);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(cell.GetRight(), bounds.GetLeft() + 179) << "the second column's last pixel";
  EXPECT_EQ(list->HitTestItem(wxPoint(bounds.GetLeft() + 20, y), column, cell), 2);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(list->HitTestItem(wxPoint(bounds.GetLeft() + 20, bounds.GetBottom() + 80), column, cell), -1)
      << "below the last item";
}

TEST_F(TemplateListCtrlTest, IconViewCoversTheIconOrTheLabel)
{
  Make(wxLC_ICON);
  wxRect icon;
  wxRect label;
  ASSERT_TRUE(list->GetItemRect(1, icon, wxLIST_RECT_ICON));
  ASSERT_TRUE(list->GetItemRect(1, label, wxLIST_RECT_LABEL));
  int column = -1;
  wxRect cell;
  for (const wxRect& part : {icon, label}) {
    // No images are given to the list, so the icon's rectangle may be empty and is then skipped.
    // The check after the loop makes sure that at least the label was tested.
    if (part.IsEmpty())
      continue;
    const wxPoint inside(part.GetLeft() + part.GetWidth() / 2, part.GetTop() + part.GetHeight() / 2);
    EXPECT_EQ(list->HitTestItem(inside, column, cell), 1);
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(cell.Contains(inside));
  }
  EXPECT_FALSE(label.IsEmpty());
  EXPECT_EQ(list->HitTestItem(wxPoint(390, 290), column, cell), -1);
}

TEST_F(TemplateListCtrlTest, TipIsCutAtItsLimit)
{
  descriptions["one"] = std::string(5000, 'y');
  Make(wxLC_REPORT);
  // The limit applies to the text after it is broken into lines: the tip has exactly the greatest
  // length, and its first break is counted in it.
  const std::string tip = list->TipText(CTemplateListCtrl::ToolId(0, 0));
  EXPECT_EQ(tip.size(), CTemplateListCtrl::kMaxTipChars);
  EXPECT_EQ(tip.substr(0, 51), std::string(50, 'y') + "\n");
}

}  // namespace
}  // namespace template_list_ctrl_test
