/*
 * Checks the dialog that ticks custom list items for the selected shapes and links them when OK is
 * chosen. The fixture builds a drawing with one layer and two craters, and a collection of three
 * lists. The tests link items in the collection, open the dialog on it and compare its rows, or
 * play a script while it is modal and then read the links back from the collection. The dialogs
 * are made with new and end with Destroy.
 */
#include "ui/controls/kSelectCustomListDlg.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lists/kCustomList.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/kCustomListItem.h"
#include "tests/support/FakeStringTable.h"
#include "wx/tests/ModalDialogScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/checklst.h>
#include <wx/frame.h>

namespace select_custom_list_dlg_test {
namespace {

using UserScript = ModalDialogScript<kSelectCustomListDlg>;

// Two lists named "Evidence" and one named "Other", on a drawing with two craters.
class SelectCustomListDlg : public testing::Test {
protected:
  SelectCustomListDlg() : m_frame(new wxFrame(nullptr, wxID_ANY, "lists")), m_drawing("Scene", kDgmScale())
  {
    m_layer = m_drawing.Exec_AddLayer("A");
    for (int i = 0; i < 2; ++i) {
      // The layer takes over the crater, so its pointer is noted before the move, after which the
      // unique_ptr is empty. The pointers in m_shapes are good only while the layer keeps its
      // shapes.
      auto crater = std::make_unique<kCrater>(SRect(0, 100, 100, 0), 10.0);
      m_shapes.push_back(crater.get());
      m_layer->Exec_AddShape(std::move(crater), false);
    }
    m_context.SetDocument(nullptr, nullptr, &m_drawing);
    m_lists = std::make_shared<kCustomListColl>();
    m_lists->AddList(List("L1", "Evidence", {{"I1", "7", "Knife", "kitchen"}, {"I2", "12", "Glove", "left"}}));
    m_lists->AddList(List("L2", "Evidence", {{"I3", "1234567", "Shoe", "size 9"}}));
    m_lists->AddList(List("L3", "Other", {{"I4", "1", "Cup", ""}}));
  }
  ~SelectCustomListDlg() override { m_frame->Destroy(); }

  // An item row must have four strings: id, number, name and description. They are read by index
  // without a check.
  static std::unique_ptr<kCustomList> List(const std::string& id, const std::string& name,
                                           const std::vector<std::vector<std::string>>& items)
  {
    auto list = std::make_unique<kCustomList>(id, "", name, "");
    for (const auto& item : items)
      list->AddItem(std::make_unique<kCustomListItem>(item[0], item[1], item[2], item[3]));
    return list;
  }
  // Relies on L1 having been added first, and on the collection not being empty.
  const kCustomList& First() const { return *m_lists->Qry_Lists().front(); }
  // A link is looked up by drawing, layer, shape, list and item together. The list is taken to be
  // the first one, so the item must come from L1.
  bool Linked(std::size_t shape, const kCustomListItem& item) const
  {
    return m_lists->Qry_IsLinked(m_drawing.Qry_Id(), *m_layer, *m_shapes[shape], First(), item);
  }
  kSelectCustomListDlg* Dialog(std::shared_ptr<kCustomListColl> lists)
  {
    return new kSelectCustomListDlg(&m_context, m_shapes, std::move(lists), m_frame);
  }

  FakeStringTable m_strings;
  wxFrame* m_frame;
  kDrawing m_drawing;
  kLayer* m_layer = nullptr;
  std::vector<kShape*> m_shapes;
  kDrawWndContext m_context;
  std::shared_ptr<kCustomListColl> m_lists;
};

TEST_F(SelectCustomListDlg, ListsOfOneNameShowTheirItemsTogetherTickedWhereLinked)
{
  // Item 1 of L1 is also row 1 of the dialog, since the first list's items come before those of
  // the second.
  const kCustomListItem& glove = *First().Qry_Items().Qry_Items()[1];
  m_lists->Exec_LinkItem(m_drawing.Qry_Id(), *m_layer, *m_shapes[0], First(), glove);
  kSelectCustomListDlg* dialog = Dialog(m_lists);
  EXPECT_EQ(dialog->GetTitle(), "Evidence List Items");
  wxCheckListBox* items = dialog->Qry_ItemList();
  ASSERT_NE(items, nullptr);
  // Two items of L1 and one of L2 share the name "Evidence"; the cup of "Other" is left out.
  ASSERT_EQ(items->GetCount(), 3u);
  // The number is padded on the left to six characters so that short ones line up. A longer one,
  // such as the seven digits of the shoe, is shown in full.
  EXPECT_EQ(items->GetString(0), "     7  /  Knife  /  kitchen");
  EXPECT_EQ(items->GetString(2), "1234567  /  Shoe  /  size 9");
  EXPECT_FALSE(items->IsChecked(0));
  EXPECT_TRUE(items->IsChecked(1));
  EXPECT_FALSE(items->IsChecked(2));
  dialog->Destroy();
}

TEST_F(SelectCustomListDlg, OkLinksTheTicksOfTheFirstShapeOnly)
{
  const auto& items = First().Qry_Items().Qry_Items();
  m_lists->Exec_LinkItem(m_drawing.Qry_Id(), *m_layer, *m_shapes[0], First(), *items[1]);
  // Both shapes start with the same link, so the test can tell a change to the first from a change
  // to both.
  m_lists->Exec_LinkItem(m_drawing.Qry_Id(), *m_layer, *m_shapes[1], First(), *items[1]);
  kSelectCustomListDlg* dialog = Dialog(m_lists);
  // The script has to exist before ShowModal, which does not return until a step closes the
  // dialog.
  UserScript user({[](kSelectCustomListDlg& d) {
    d.Qry_ItemList()->Check(0, true);
    d.Qry_ItemList()->Check(1, false);
    d.Exec_OK();
  }});
  EXPECT_EQ(dialog->ShowModal(), wxID_OK);
  EXPECT_TRUE(Linked(0, *items[0]));
  EXPECT_FALSE(Linked(0, *items[1]));
  EXPECT_TRUE(Linked(1, *items[1])) << "the second shape keeps its link";
  EXPECT_FALSE(Linked(1, *items[0]));
  // The ticks are as many as the first list has items, although the dialog shows three rows.
  EXPECT_EQ(dialog->Qry_Ticks(), (std::vector<bool>{true, false}));
  dialog->Destroy();
}

TEST_F(SelectCustomListDlg, WithoutListsItIsEmptyAndOkCancels)
{
  // The dialog must accept a null collection: it still makes its list control, but leaves it
  // empty.
  kSelectCustomListDlg* dialog = Dialog(nullptr);
  ASSERT_NE(dialog->Qry_ItemList(), nullptr);
  EXPECT_EQ(dialog->Qry_ItemList()->GetCount(), 0u);
  EXPECT_EQ(dialog->Qry_ChosenList(), nullptr);
  UserScript user({[](kSelectCustomListDlg& d) { d.Exec_OK(); }});
  EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
  // One step played shows that the cancel result came from the script's OK and not from a dialog
  // that closed by itself.
  EXPECT_EQ(user.StepsPlayed(), 1u);
  dialog->Destroy();
}

TEST_F(SelectCustomListDlg, ItKeepsItsSmallestSizeAndItsListFollowsAResize)
{
  kSelectCustomListDlg* dialog = Dialog(m_lists);
  // Smaller than the minimum in both directions, so the dialog has to refuse it.
  dialog->SetSize(200, 200);
  EXPECT_GE(dialog->GetSize().x, kSelectCustomListDlg::kMinWidth);
  EXPECT_GE(dialog->GetSize().y, kSelectCustomListDlg::kMinHeight);
  dialog->SetSize(500, 450);
  // Layout is called directly so that the list has its new size before it is measured.
  dialog->Layout();
  const wxSize before = dialog->Qry_ItemList()->GetSize();
  dialog->SetSize(600, 550);
  dialog->Layout();
  const wxSize after = dialog->Qry_ItemList()->GetSize();
  // Differences are compared because the borders and the other controls around the list need not
  // be known: 100 more for the dialog must be 100 more for the list.
  EXPECT_EQ(after.x - before.x, 100);
  EXPECT_EQ(after.y - before.y, 100);
  dialog->Destroy();
}

}  // namespace
}  // namespace select_custom_list_dlg_test
