#pragma once
// The symbol browser: the panel in the symbol side bar that shows the groups of the symbol library
// for one layer name in a tree above the pictures of the selected group, the favourites branch on
// the main symbol layer, the search results for the side bar's text, the context menus that change
// the user lists, and the drawing's next label number. The owner sends it its private messages as
// posted-message events: 1869 suspend or resume, 1850 symbols changed, 1849 search text changed,
// 1740 or 1741 select the first group, 1742 select the "Structures" group, 1725 update the controls.

#include "afx/GlobalBlock.h"
#include "control/transfer/DragData.h"
#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "symbols/browser/NextLabelNumber.h"
#include "symbols/browser/SymbolBrowserViews.h"
#include "symbols/paths/SymbolTreeItemMap.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <wx/font.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

class CEditorInstance;
class CSymbolListCtrl;
class CSymbolMgr;
class CSymbolTreeCtrl;
class ISymbolBar;
class kDrawing;
class MessageEvent;
class wxMouseEvent;
class wxSpinButton;
class wxSpinEvent;
class CTransparentStatic;
class wxTextCtrl;

class CSymbolDialog : public wxPanel {
public:
  // Layout 8653 and its controls.
  static constexpr unsigned kLayout = 8653;
  static constexpr unsigned kLabelEdit = 8682;
  static constexpr unsigned kLabelCaption = 8683;
  static constexpr unsigned kLabelSpin = 8688;

  // What the browser works for: the drawing the editor shows now (may answer null), the editor
  // instance that holds the casebook's lists (may be null), the command a double-clicked symbol runs
  // on that drawing through its window (none: nothing runs), the formats a dragged symbol goes under
  // (its document under the shape format, its command record under the record format), and the start
  // of the copy drag from the list (StartBlockDrag when empty; true when a drag started).
  struct Editor {
    std::function<kDrawing*()> drawing;
    CEditorInstance* instance = nullptr;
    std::function<void(UINT command, std::array<std::string, 5> texts)> runCommand;
    DragFormats formats = DragFormats::Current();
    std::function<bool(wxWindow& source, UINT format, const GlobalBlock& block)> startDrag;
  };

  // Waits for the symbol loader, then builds the panel in the side bar's window, hidden and suspended
  // until sent 1869 with 0. The bar and the manager must outlive the browser.
  CSymbolDialog(wxWindow* parent, ISymbolBar& bar, CSymbolMgr& symbols, Editor editor, std::string layer);
  ~CSymbolDialog() override;

  // False when the layout did not load: the panel has no window.
  bool IsCreated() const { return m_tree != nullptr; }
  const std::string& GetLayerName() const { return m_layer; }
  SymbolViewMode GetViewMode() const { return m_viewMode; }
  bool IsSuspended() const { return m_suspended; }
  bool IsTreeOnly() const { return m_treeOnly; }
  bool IsLabelRowShown() const { return m_showLabelNumber; }
  CSymbolTreeCtrl& GetTree() const { return *m_tree; }
  CSymbolListCtrl& GetList() const { return *m_list; }
  const SymbolTreeItemMap& GetItemMap() const { return *m_map; }

  // A left click on the tree item, as the user makes it.
  void ClickTreeItem(SymbolTreeItem item);
  // Runs a context-menu command as if chosen.
  void RunCommand(unsigned command);
  // The list's context menu for its selected item; null without one. Owned by the caller.
  wxMenu* MakeListMenu() const;
  // The tree's context menu; null outside developer mode. Owned by the caller.
  wxMenu* MakeTreeMenu() const;
  // The list's selected symbol is dragged, as the user starts it: the drag offers the symbol's document
  // or its command record, and the symbol's use is recorded.
  void DragSelectedSymbol();
  // The list's selected symbol is double-clicked: a pattern or paint symbol runs its command.
  void RunSelectedSymbol();
  // The search is run at once instead of after the typing pause.
  void RunSearch() { OnSearchTextChanged(); }

private:
  void CreateControls();
  // A tree and a list bound to this browser; hidden until LayoutControls shows them.
  void MakeTreeAndList(CSymbolTreeCtrl*& tree, CSymbolListCtrl*& list);
  void UpdateSymbolTree();
  void DisplaySelectedItem();
  void ShowSymbolList();
  void OnSearchTextChanged();
  void RefreshSymbolTree();
  void RefreshAfterChange(SymbolChangeKind kind);
  void ProcessTreeSelection();
  void LayoutControls();
  void ClearDrawingSelection();
  void SelectQuietly(SymbolTreeItem item);
  void SelectFirstGroup();
  void SelectStructures();
  void Suspend(bool suspend);
  void SymbolsChanged();

  SymbolTreeItem FirstRootItem() const;
  std::size_t RootItemCount() const;
  std::string NodePathOf(SymbolTreeItem item) const;
  SymbolTreeItem SelectedItem() const;
  // Resets a label that shows the leaf of its selection ("Vehicles (Cars)") to its own name.
  void ResetExpandedLabel();

  void OnMessage(MessageEvent& event);
  void OnTreeSelChanged(wxTreeEvent& event);
  void OnTreeLeftDown(wxMouseEvent& event);
  void OnTreeContextMenu(bool otherItem);
  void OnListRightClick(wxListEvent& event);
  void OnListClick(wxListEvent& event);
  void OnListBeginDrag(wxListEvent& event);
  void OnListActivated(wxListEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnLabelText(wxCommandEvent& event);
  void OnLabelSpin(wxSpinEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSearchTimer(wxTimerEvent& event);

  ISymbolBar& m_bar;
  CSymbolMgr& m_symbols;
  Editor m_editor;
  std::string m_layer;
  SymbolViewMode m_viewMode = SymbolViewMode::kBrowse;
  // Child windows of this panel; a search swaps them whole and destroys the old ones.
  CSymbolTreeCtrl* m_tree = nullptr;
  CSymbolListCtrl* m_list = nullptr;
  std::shared_ptr<SymbolTreeItemMap> m_map;
  std::string m_searchText;
  CTransparentStatic* m_caption = nullptr;
  wxTextCtrl* m_edit = nullptr;
  wxSpinButton* m_spin = nullptr;
  NextLabelNumber m_labelNumber;
  SymbolTreeItem m_lastExpanded = kNoSymbolTreeItem;
  std::string m_savedPath;
  wxFont m_font;
  wxTimer m_searchTimer;
  bool m_suspended = true;
  bool m_treeOnly = false;
  bool m_showLabelNumber = false;
  bool m_selectionPending = true;
  bool m_skipCollapseOnce = false;
  bool m_suppressSelection = false;
  bool m_initialized = false;
  bool m_clickPending = false;
  bool m_rebuildPending = false;
  bool m_changePending = false;
  int m_depth = 0;
};
