#pragma once
// The symbol browser's picture list: the symbols of the group selected in the tree as icons with
// their leaf names, their pictures taken from the dictionary's picture list into a wx image list that
// keeps the same indexes, and a tool tip that follows the mouse from item to item.

#include "symbols/browser/SymbolListContents.h"

#include <functional>
#include <memory>
#include <string>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

class CSymbolInfo;
class CSymbolMgr;
class SymbolPictureList;

class CSymbolListCtrl : public wxListCtrl {
public:
  // The label of an item is at most this wide and high on screen, in pixels.
  static constexpr int kLabelWidth = 97;
  static constexpr int kLabelHeight = 20;

  // `showLabelNumberRow` is message 1844: whether the browser shows its "Next Label #:" row. The
  // manager must outlive the list.
  CSymbolListCtrl(wxWindow* parent, CSymbolMgr& symbols, std::function<void(bool)> showLabelNumberRow = {});

  // Once, before the first fill: the image list and the tool tips.
  void InitializeList();
  // Lists the group of the tree's caret item under the wait cursor.
  void FillForTreeItem(const ISymbolTreeBuilder& tree, const SymbolTreeItemMap& map);
  // The symbol of the first selected item, or of an item; empty when none.
  std::shared_ptr<CSymbolInfo> GetSelectedSymbol() const;
  std::shared_ptr<CSymbolInfo> GetSymbolAt(int index) const { return m_contents.GetSymbolAt(index); }
  // Deletes the item with its symbol, so that the items after it still name theirs.
  void DeleteSymbolItem(long item);
  // The tool tip of an item as shown; empty for none.
  std::string GetToolTipAt(int item) const;
  // Whether the text, laid out in the font word-wrapped into 97 x 20 pixels, ends in an ellipsis.
  static bool IsLabelCut(const wxFont& font, const std::string& text);

private:
  // Adds to the wx image list the pictures the dictionary made since the last fill.
  void AddNewPictures();
  void OnMotion(wxMouseEvent& event);

  SymbolListContents m_contents;
  const SymbolPictureList& m_pictures;
  std::function<void(bool)> m_showLabelNumberRow;
  wxImageList m_images;
  long m_lastHit = -1;
  bool m_initialized = false;
};
