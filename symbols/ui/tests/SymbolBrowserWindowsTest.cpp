/*
 * Checks the symbol tree and list controls as real wx windows. The larger tests first add symbols
 * to the fixture's library, then call Populate, which builds the tree and records in a
 * SymbolTreeItemMap which symbols belong to which item. The list is filled from the tree's
 * selected item and that same map, so an item must be selected before FillForTreeItem. Callbacks
 * append what they are told to vectors, so the expected values are whole histories and depend on
 * the order of calls.
 */
#include "symbols/tests/SymbolBrowserCaptions.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "symbols/ui/CSymbolListCtrl.h"
#include "symbols/ui/CSymbolTreeCtrl.h"
#include "wx/WxRuntime.h"

#include <wx/frame.h>

namespace symbol_browser_windows_test {
namespace {

using namespace symbol_drawing_fixtures;
using Labels = std::vector<std::string>;

constexpr char kCars[] = "FDX\\Coll\\Street\\Symbols\\Cars\\";

class SymbolBrowserWindowsTest : public SymbolLibraryTest {
protected:
  static void SetUpTestSuite()
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  SymbolBrowserWindowsTest()
  {
    // The frame owns the tree and the list as child windows, so neither pointer is deleted by the
    // fixture.
    m_frame = new wxFrame(nullptr, wxID_ANY, "symbols", wxDefaultPosition, wxSize(500, 400));
    CSymbolTreeCtrl::Callbacks callbacks;
    callbacks.suppressSelection = [this](bool on) { m_suppressions.push_back(on); };
    m_tree = new CSymbolTreeCtrl(m_frame, m_symbols, callbacks);
    m_list = new CSymbolListCtrl(m_frame, m_symbols, [this](bool show) { m_labelRow.push_back(show); });
  }
  ~SymbolBrowserWindowsTest() override
  {
    // Destroy only queues a top-level window for deletion. Events are dispatched here so that the
    // deletion can run while the vectors that the callbacks write to, and the library the controls
    // use, still exist.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  // The labels of the tree's top-level items, or of an item's children.
  Labels Children(const wxTreeItemId& parent) const
  {
    Labels labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_tree->GetNextChild(parent, cookie))
      labels.push_back(m_tree->GetItemText(child).utf8_string());
    return labels;
  }
  Labels ListLabels() const
  {
    Labels labels;
    for (long item = 0; item < m_list->GetItemCount(); ++item)
      labels.push_back(m_list->GetItemText(item).utf8_string());
    return labels;
  }

  SymbolBrowserCaptions m_captions;
  wxFrame* m_frame = nullptr;
  CSymbolTreeCtrl* m_tree = nullptr;
  CSymbolListCtrl* m_list = nullptr;
  std::vector<bool> m_suppressions;
  std::vector<bool> m_labelRow;
};

TEST_F(SymbolBrowserWindowsTest, TreeAndListShowTheDictionarysGroups)
{
  const GlobalBlock icon = MarkedDib(56, 32);
  WriteDataFile({{"Sedan", SymbolDocument({"Sedan"}, &icon)}, {"Van", SymbolDocument({"Van"}, &icon)}});
  SetReads(true, false);
  Add(std::string(kCars) + "Van", "Van.zqt");
  Add(std::string(kCars) + "Sedan", "Sedan.zqt")->SetFavorite(true);
  Add(std::string(kCars) + "Compact\\Mini", "Mini.zqt")->GetSymbol()->SetType("increment");
  Add("FDX\\Coll\\Street\\Symbols\\Trees\\Oak", "Oak.zqt");

  SymbolTreeItemMap map;
  SymbolViewSet favourites;
  favourites.set(3);
  SymbolViewSet all;
  all.set(1);
  // The two calls build one tree: the second passes false as its last argument and the items of
  // the first stay, as the root labels below show. Both calls also write to the same map.
  EXPECT_EQ(m_tree->Populate("", 6, "Favorites\\My Favorites", favourites, map, true), 0);
  EXPECT_EQ(m_tree->Populate("", 4, "", all, map, false), 0);
  EXPECT_EQ(Children(m_tree->GetRootItem()), (Labels{" Favorites ", " Cars ", " Trees "}));
  // Items are numbered in the order made: "Favorites", "My Favorites", then "Cars".
  const SymbolTreeItem cars = 3;
  EXPECT_EQ(m_tree->ItemOf(m_tree->ItemId(cars)), cars);
  ASSERT_EQ(m_tree->GetItemLabel(cars), "Cars");
  EXPECT_EQ(Children(m_tree->ItemId(cars)), (Labels{" Compact "}));
  // A group's entries include those of its subgroups: Van and Sedan lie directly in Cars and Mini
  // lies in Compact, which gives three.
  EXPECT_EQ(map.count(cars), 3u);

  m_tree->SelectItem(m_tree->ItemId(cars));
  m_list->FillForTreeItem(*m_tree, map);
  EXPECT_EQ(ListLabels(), (Labels{"Mini", "Sedan", "Van"}));
  EXPECT_EQ(m_labelRow, std::vector<bool>{true});
  EXPECT_EQ(m_list->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 3);
  EXPECT_EQ(m_list->GetSymbolAt(2)->GetLeafName(), "Van");

  // Item 2 is "My Favorites", made second.
  m_tree->SelectItem(m_tree->ItemId(2));
  m_list->FillForTreeItem(*m_tree, map);
  EXPECT_EQ(ListLabels(), (Labels{"Sedan"}));
  // The history grows by one entry per fill: true for Cars, then false for the favourites.
  EXPECT_EQ(m_labelRow, (std::vector<bool>{true, false}));

  m_tree->DeleteAllItems();
  EXPECT_EQ(m_tree->GetCount(), 0u);
  // One on/off pair is the total for both Populate calls, both selections and the deletion.
  EXPECT_EQ(m_suppressions, (std::vector<bool>{true, false}));
}

TEST_F(SymbolBrowserWindowsTest, RightClickSelectsTheItemAndAsksForTheContextMenu)
{
  Add(std::string(kCars) + "Van", "Van.zqt");
  Add("FDX\\Coll\\Street\\Symbols\\Trees\\Oak", "Oak.zqt");
  SymbolTreeItemMap map;
  SymbolViewSet all;
  all.set(1);
  std::vector<bool> menus;
  CSymbolTreeCtrl::Callbacks callbacks;
  callbacks.suppressSelection = [this](bool on) { m_suppressions.push_back(on); };
  callbacks.contextMenu = [&menus](bool otherItem) { menus.push_back(otherItem); };
  // A second tree is needed because the callbacks are handed over at construction and the
  // fixture's tree got no contextMenu callback.
  auto* tree = new CSymbolTreeCtrl(m_frame, m_symbols, callbacks);
  ASSERT_EQ(tree->Populate("", 4, "", all, map, true), 0);
  tree->SelectItem(tree->ItemId(1));
  // The same item is clicked twice on purpose. Item 1 is selected beforehand, so the first click
  // moves the selection to 2 and reports true; the second finds 2 already selected and reports
  // false. Each click adds its own on/off pair.
  for (const SymbolTreeItem item : {SymbolTreeItem{2}, SymbolTreeItem{2}}) {
    wxTreeEvent click(wxEVT_TREE_ITEM_RIGHT_CLICK, tree, tree->ItemId(item));
    tree->ProcessWindowEvent(click);
  }
  EXPECT_EQ(tree->GetCaretItem(), 2u);
  EXPECT_EQ(menus, (std::vector<bool>{true, false}));
  EXPECT_EQ(m_suppressions, (std::vector<bool>{true, false, true, false}));

  // The highlighted item shows bold, and only one at a time.
  tree->SetHighlightedItem(1);
  tree->SetHighlightedItem(2);
  EXPECT_FALSE(tree->IsBold(tree->ItemId(1)));
  EXPECT_TRUE(tree->IsBold(tree->ItemId(2)));
  EXPECT_EQ(tree->GetHighlightedItem(), 2u);
}

TEST_F(SymbolBrowserWindowsTest, LongLeafNamesAreCutInTheirLabel)
{
  // The font is passed in because whether a label is cut depends on its measured width.
  EXPECT_FALSE(CSymbolListCtrl::IsLabelCut(m_list->GetFont(), "Van"));
  EXPECT_TRUE(
      CSymbolListCtrl::IsLabelCut(m_list->GetFont(), "Articulated tractor trailer with a very long name indeed"));
}

}  // namespace
}  // namespace symbol_browser_windows_test
