/*
 * Drives a panel with a symbol tree above a symbol list, and an optional label-number row between
 * them. Tree clicks and selection changes only set pending flags; ProcessTreeSelection, usually
 * queued with CallAfter, reads them, then expands or collapses groups, fills the list and ends
 * with a layout. A search builds a second tree, list and item map and swaps them in, while a
 * library change normally refills the existing tree. The item map ties tree items to library
 * paths, so it must match the tree on show.
 */
#include "symbols/ui/CSymbolDialog.h"

#include "control/ui/transfer/WxDragAndDrop.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/language/LoadResString.h"
#include "core/tables/DiagramUtil.h"
#include "core/ui/CTransparentStatic.h"
#include "drawing/drawings/kDrawing.h"
#include "symbols/browser/DynamicSymbols.h"
#include "symbols/browser/ISymbolBar.h"
#include "symbols/browser/SymbolBrowserCommands.h"
#include "symbols/browser/SymbolBrowserTree.h"
#include "symbols/browser/SymbolDrag.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbolInfo.h"
#include "symbols/ui/CSymbolListCtrl.h"
#include "symbols/ui/CSymbolTreeCtrl.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace {

constexpr char kLogSource[] = "SymbolDialog";
constexpr UINT kStrNextLabel = 8888;
constexpr UINT kStrAddFavorite = 8890;
constexpr UINT kStrRemoveFavorite = 8891;
constexpr UINT kStrAddExcluded = 8894;
constexpr UINT kStrRemoveExcluded = 8895;
constexpr UINT kStrEditMetadata = 8904;
constexpr UINT kStrRemoveGroup = 8907;
// The search starts once typing pauses this long, in milliseconds.
constexpr int kSearchPause = 250;
const wxColour kSeparatorColour(192, 192, 192);

wxString ResString(UINT number)
{
  return wxString::FromUTF8(LoadResString(number));
}

}  // namespace

CSymbolDialog::CSymbolDialog(wxWindow* parent, ISymbolBar& bar, CSymbolMgr& symbols, Editor editor, std::string layer)
    : m_bar(bar),
      m_symbols(symbols),
      m_editor(std::move(editor)),
      m_layer(std::move(layer)),
      m_map(std::make_shared<SymbolTreeItemMap>()),
      m_labelNumber(m_editor.drawing),
      m_searchTimer(this)
{
  // The loader thread fills the library without locks: nothing here reads it before the thread ends.
  if (const CAppCommon* app = GetAppCommon())
    app->WaitForSymbolLoader();
  if (!m_symbols.IsLoaded())
    QLOG_SRC(kLogMessageBox, kLogSource) << "SymbolMgr - Initialization failure";
  if (!LoadPanel(*this, parent, kLayout)) {
    QLOG_SRC(kLogFatal, kLogSource) << "Unable to create Symbol Dialog for: " << m_layer;
    // Returning here leaves m_tree null, which is what IsCreated reports, and no event handler has
    // been bound yet.
    return;
  }
  CreateControls();
}

CSymbolDialog::~CSymbolDialog()
{
  m_searchTimer.Stop();
}

void CSymbolDialog::CreateControls()
{
  SetBackgroundColour(*wxWHITE);
  Move(0, 0);
  // The caption stands on the browser's white without a background of its own, and a shorter new
  // text leaves nothing of the old one behind.
  auto* caption = new CTransparentStatic;
  // A caption object that took over no control is deleted here. m_caption then stays null, and
  // LayoutControls keeps the whole label row hidden.
  if (caption->SubclassDlgItem(static_cast<int>(kLabelCaption), this))
    m_caption = caption;
  else
    delete caption;
  m_edit = dynamic_cast<wxTextCtrl*>(FindWindow(static_cast<long>(kLabelEdit)));
  m_spin = dynamic_cast<wxSpinButton*>(FindWindow(static_cast<long>(kLabelSpin)));
  // The light 8-point variant of the GUI font for tree and list.
  m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_font.SetPointSize(8);
  m_font.SetWeight(wxFONTWEIGHT_LIGHT);
  MakeTreeAndList(m_tree, m_list);
  m_tree->Show();
  m_list->Show();
  if (m_caption != nullptr)
    m_caption->SetLabel(ResString(kStrNextLabel));
  // With 0 to 2 as its range, the spin has one step free on either side of 1, which is all
  // OnLabelSpin needs to tell up from down.
  if (m_spin != nullptr)
    m_spin->SetRange(0, 2);
  // A next number of 0 is raised to 1; any other number is written back as it was. ChangeValue,
  // unlike SetValue, sends no text event, so filling the edit never comes back through
  // OnLabelText.
  const int number = m_labelNumber.Get();
  m_labelNumber.Set(number == 0 ? 1 : number);
  if (m_edit != nullptr)
    m_edit->ChangeValue(m_labelNumber.GetText());

  Bind(EVT_POSTED_MESSAGE, &CSymbolDialog::OnMessage, this);
  Bind(wxEVT_MENU, &CSymbolDialog::OnCommand, this);
  Bind(wxEVT_TEXT, &CSymbolDialog::OnLabelText, this, kLabelEdit);
  Bind(wxEVT_SPIN, &CSymbolDialog::OnLabelSpin, this, kLabelSpin);
  Bind(wxEVT_SIZE, &CSymbolDialog::OnSize, this);
  Bind(wxEVT_PAINT, &CSymbolDialog::OnPaint, this);
  Bind(wxEVT_TIMER, &CSymbolDialog::OnSearchTimer, this);

  // The dynamic symbols are loaded before the tree is filled for the first time. m_initialized is
  // set only after that, because size events and searches that come earlier must find
  // LayoutControls and OnSearchTextChanged closed.
  DynamicSymbols::LoadDynamicSymbols(m_symbols, m_editor.instance);
  UpdateSymbolTree();
  m_tree->SetHighlightedItem(FirstRootItem());
  DisplaySelectedItem();
  m_initialized = true;
  LayoutControls();
  Hide();
}

void CSymbolDialog::MakeTreeAndList(CSymbolTreeCtrl*& tree, CSymbolListCtrl*& list)
{
  // Runs once at creation and again for each search, so every handler a tree or list needs has to
  // be bound here, or it would be lost after the first search. The callbacks capture the dialog
  // and not the new controls, and so act on whatever m_tree and m_list point to when they are
  // called.
  CSymbolTreeCtrl::Callbacks callbacks;
  callbacks.suppressSelection = [this](bool on) { m_suppressSelection = on; };
  callbacks.contextMenu = [this](bool otherItem) { OnTreeContextMenu(otherItem); };
  tree = new CSymbolTreeCtrl(this, m_symbols, callbacks);
  tree->Hide();
  tree->SetFont(m_font);
  tree->Bind(wxEVT_TREE_SEL_CHANGED, &CSymbolDialog::OnTreeSelChanged, this);
  tree->Bind(wxEVT_LEFT_DOWN, &CSymbolDialog::OnTreeLeftDown, this);
  list = new CSymbolListCtrl(this, m_symbols, [this](bool show) {
    m_showLabelNumber = show;
    LayoutControls();
  });
  list->Hide();
  list->SetFont(m_font);
  list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CSymbolDialog::OnListRightClick, this);
  list->Bind(wxEVT_LIST_ITEM_SELECTED, &CSymbolDialog::OnListClick, this);
  list->Bind(wxEVT_LIST_BEGIN_DRAG, &CSymbolDialog::OnListBeginDrag, this);
  list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CSymbolDialog::OnListActivated, this);
}

// --- Filling ---

void CSymbolDialog::UpdateSymbolTree()
{
  // The item map is not cleared here: it is still empty at creation, and RefreshSymbolTree clears
  // it before calling.
  m_tree->DeleteAllItems();
  SymbolBrowserTree::PopulateBrowse(m_tree->Population(), m_layer, *m_map);
}

SymbolTreeItem CSymbolDialog::FirstRootItem() const
{
  wxTreeItemIdValue cookie;
  return m_tree->ItemOf(m_tree->GetFirstChild(m_tree->GetRootItem(), cookie));
}

std::size_t CSymbolDialog::RootItemCount() const
{
  // Passing false counts direct children only, so opening a group does not change the number of
  // rows LayoutControls reserves for the tree.
  return m_tree->GetChildrenCount(m_tree->GetRootItem(), false);
}

std::string CSymbolDialog::NodePathOf(SymbolTreeItem item) const
{
  // An item without a map entry gives an empty path, on which DisplaySelectedItem leaves the list
  // as it is.
  const auto entry = m_map->find(item);
  return entry == m_map->end() ? std::string() : entry->second.nodePath;
}

SymbolTreeItem CSymbolDialog::SelectedItem() const
{
  return m_tree->GetCaretItem();
}

void CSymbolDialog::DisplaySelectedItem()
{
  const std::string path = NodePathOf(SelectedItem());
  if (path.empty())
    return;
  const auto info = m_symbols.GetDictionary().GetSymbolInfo(path);
  if (info && info->IsValid()) {
    // A tree item that names a symbol shows no list; only its data file is checked.
    const std::string dataFile = m_symbols.GetContext()->GetSymbolDataFilePath();
    if (dataFile.empty())
      QLOG_SRC(kLogError, kLogSource) << "No SymbolFilepath";
    else if (!std::filesystem::is_regular_file(dataFile))
      QLOG_SRC(kLogError, kLogSource) << "ERROR: SymbolFilepath not found: " << dataFile;
    return;
  }
  ShowSymbolList();
}

void CSymbolDialog::ShowSymbolList()
{
  // In tree-only mode the list is filled but stays hidden; LayoutControls shows it once m_treeOnly
  // is cleared.
  m_list->InitializeList();
  m_list->FillForTreeItem(*m_tree, *m_map);
  if (!m_treeOnly)
    m_list->Show();
}

void CSymbolDialog::SelectQuietly(SymbolTreeItem item)
{
  const wxTreeItemId id = m_tree->ItemId(item);
  if (!id.IsOk())
    return;
  // SelectItem sends its change event before it returns, so the flag only has to cover this one
  // call. Without it OnTreeSelChanged would treat the program's own selection as the user's and
  // queue another ProcessTreeSelection.
  m_suppressSelection = true;
  m_tree->SelectItem(id);
  m_suppressSelection = false;
}

// --- Search ---

void CSymbolDialog::OnSearchTimer(wxTimerEvent&)
{
  OnSearchTextChanged();
}

void CSymbolDialog::OnSearchTextChanged()
{
  if (!m_initialized)
    return;
  m_treeOnly = false;
  m_searchText = m_bar.GetSearchText();
  const SymbolViewMode view = m_searchText.empty() ? SymbolViewMode::kBrowse : SymbolViewMode::kSearch;
  // Calling an empty std::function throws, hence the test before the call. Without a drawing the
  // manager keeps the diagram and layer it was last given.
  if (kDrawing* drawing = m_editor.drawing ? m_editor.drawing() : nullptr) {
    const int sceneType = std::atoi(drawing->Qry_Property(82).c_str());
    m_symbols.SetDiagram(LayerLabel(DiagramUtil::DiagramTypeToString(sceneType)));
    m_symbols.SetLayer(m_layer);
  }
  // The new tree, list and map are built beside the old ones, which stay on screen until they succeed.
  CSymbolTreeCtrl* tree = nullptr;
  CSymbolListCtrl* list = nullptr;
  MakeTreeAndList(tree, list);
  auto map = std::make_shared<SymbolTreeItemMap>();
  // Filling runs to its end on this thread: no key press can arrive meanwhile.
  const int result = SymbolBrowserTree::PopulateSearch(tree->Population(), m_searchText, m_layer, *map);
  // On any other result the new pair is destroyed, and the tree, list, map and view mode in use
  // stay untouched. Both are child windows of the panel by now, so they go through Destroy and not
  // delete.
  if (result != SymbolTreePopulation::kFilled) {
    tree->Destroy();
    list->Destroy();
    return;
  }
  m_viewMode = view;
  // The remembered item belongs to the tree about to be replaced and would mean nothing in the new
  // one.
  m_lastExpanded = kNoSymbolTreeItem;
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
  // SelectQuietly cannot be used here, because it works on m_tree, which is still the old tree.
  // The flag is therefore set by hand around the same kind of call.
  m_suppressSelection = true;
  if (first.IsOk())
    tree->SelectItem(first);
  m_suppressSelection = false;
  // With no entry or a single one there is nothing to open: the list is filled at once and the
  // tree text turns grey. From two entries on, the first group is expanded and the text takes the
  // normal window colour.
  if (map->size() < 2) {
    list->InitializeList();
    list->FillForTreeItem(*tree, *map);
    tree->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  } else {
    if (first.IsOk())
      tree->Expand(first);
    tree->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  }
  // After the swaps the local pointers hold the old pair, which is what the Destroy calls below
  // remove. The new controls were created hidden, and LayoutControls is what makes them visible.
  std::swap(tree, m_tree);
  std::swap(list, m_list);
  m_map = std::move(map);
  tree->Destroy();
  list->Destroy();
  LayoutControls();
  UpdateWindowUI();
}

// --- Selection ---

void CSymbolDialog::OnTreeSelChanged(wxTreeEvent& event)
{
  event.Skip();
  if (m_suppressSelection)
    return;
  // Processing is put off with CallAfter so that the tree has finished its own event before items
  // are changed or deleted. While a click is pending nothing is queued here, since ClickTreeItem
  // queues its own run and a second one would handle the same click twice.
  m_selectionPending = true;
  if (!m_clickPending)
    CallAfter([this] { ProcessTreeSelection(); });
}

void CSymbolDialog::OnTreeLeftDown(wxMouseEvent& event)
{
  event.Skip();
  int flags = 0;
  const wxTreeItemId hit = m_tree->HitTest(event.GetPosition(), flags);
  if (hit.IsOk())
    ClickTreeItem(m_tree->ItemOf(hit));
}

void CSymbolDialog::ClickTreeItem(SymbolTreeItem item)
{
  ClearDrawingSelection();
  // Set before SelectItem, whose change event reads it. A click on the item already selected sends
  // no change event, so m_selectionPending stays false, and that is how ProcessTreeSelection
  // recognises a repeated click.
  m_clickPending = true;
  m_rebuildPending = true;
  const wxTreeItemId id = m_tree->ItemId(item);
  if (id.IsOk() && m_tree->GetSelection() != id)
    m_tree->SelectItem(id);
  CallAfter([this] { ProcessTreeSelection(); });
}

void CSymbolDialog::ResetExpandedLabel()
{
  if (m_lastExpanded == kNoSymbolTreeItem)
    return;
  // A closing bracket is taken as the sign that a leaf was appended. A group whose own name ends
  // in one is simply given its name again.
  const std::string label = m_tree->GetItemLabel(m_lastExpanded);
  if (label.empty() || label.back() != ')')
    return;
  const std::string path = NodePathOf(m_lastExpanded);
  // For a path without a backslash rfind returns npos, and npos + 1 wraps to 0, so substr keeps
  // the whole path. For A\B the slash is at 1 and the result is B.
  const std::size_t slash = path.rfind('\\');
  m_tree->SetItemText(m_tree->ItemId(m_lastExpanded),
                      wxString::FromUTF8(SymbolTreePopulation::PadLabel(path.substr(slash + 1))));
}

void CSymbolDialog::ProcessTreeSelection()
{
  if (m_tree == nullptr)
    return;
  // Only the outermost run freezes, thaws and lays out. A run entered from within another would
  // otherwise thaw the window while the outer one is still changing it.
  ++m_depth;
  if (m_depth == 1)
    Freeze();
  const SymbolTreeItem selected = SelectedItem();
  const bool mainLayer = m_layer == SymbolBrowserTree::kMainSymbolLayer;
  // Only a click closes the group opened before; moving the selection by keyboard leaves it open.
  // m_skipCollapseOnce uses up one such collapse after a repeated click has reopened a group.
  const auto collapseLastExpanded = [&] {
    if (!m_clickPending || m_lastExpanded == kNoSymbolTreeItem)
      return;
    if (m_skipCollapseOnce)
      m_skipCollapseOnce = false;
    else if (m_lastExpanded != selected)
      m_tree->Collapse(m_tree->ItemId(m_lastExpanded));
  };
  bool done = false;
  if (!m_selectionPending) {
    // A second click on the open top-level group of the main layer closes it, a third opens it whole.
    if (mainLayer && selected == m_lastExpanded && selected != kNoSymbolTreeItem) {
      const wxTreeItemId id = m_tree->ItemId(selected);
      if (!m_tree->IsExpanded(id)) {
        // Reopening takes two runs. This one expands the group, marks the selection as pending and
        // queues the next; done keeps the click flags alive for it. The second run then takes the
        // branch for a changed selection, where a group with children switches to tree-only mode
        // again.
        m_tree->ExpandSubtree(selected);
        m_selectionPending = true;
        m_skipCollapseOnce = true;
        CallAfter([this] { ProcessTreeSelection(); });
        done = true;
      } else {
        m_tree->Collapse(id);
      }
    }
  } else {
    // Saved before any rebuild, because RefreshSymbolTree uses this path to find the selection
    // again among the new items.
    m_savedPath = NodePathOf(selected);
    bool rebuilt = false;
    if (!mainLayer || m_viewMode == SymbolViewMode::kSearch) {
      DisplaySelectedItem();
    } else if (IsFavoritesPath(m_savedPath)) {
      m_viewMode = ViewModeForPath(m_savedPath);
      // Only clicks and context menus set m_rebuildPending, so the tree is rebuilt at most once
      // for each of them. RefreshSymbolTree selects and displays by itself, which is why rebuilt
      // skips the group handling below.
      if (m_rebuildPending) {
        m_rebuildPending = false;
        RefreshSymbolTree();
        if (m_savedPath == LoadResString(kStrFavorites))
          m_tree->Expand(m_tree->GetSelection());
      }
      rebuilt = true;
    } else {
      m_viewMode = SymbolViewMode::kBrowse;
    }
    if (!rebuilt && mainLayer && m_viewMode != SymbolViewMode::kSearch) {
      const std::size_t slash = m_savedPath.rfind('\\');
      const std::string leaf = slash == std::string::npos ? m_savedPath : m_savedPath.substr(slash + 1);
      // The old leaf must go before a new one is added, or moving from Cars to Vans would give
      // "Vehicles (Cars) (Vans)". It also has to happen while m_lastExpanded still names the group
      // that carries the leaf.
      ResetExpandedLabel();
      if (slash == std::string::npos) {
        // A top-level group: opened whole on a click, the list hidden while it shows groups.
        if (!m_tree->ItemHasChildren(selected)) {
          // m_treeOnly may still be set from the previous group, in which case the filled list
          // appears only with the LayoutControls call at the end.
          DisplaySelectedItem();
          m_treeOnly = false;
        } else {
          if (m_clickPending || m_viewMode == SymbolViewMode::kFavorites)
            m_tree->ExpandSubtree(selected);
          m_treeOnly = true;
        }
        // The collapse has to come before the assignment; afterwards m_lastExpanded would equal
        // the selected item and the previous group would stay open.
        collapseLastExpanded();
        m_lastExpanded = selected;
      } else {
        // A deeper group: its top-level group names it, "Vehicles (Cars)".
        m_treeOnly = false;
        if (m_lastExpanded != kNoSymbolTreeItem) {
          const std::string label = m_tree->GetItemLabel(m_lastExpanded) + " (" + leaf + ")";
          m_tree->SetItemText(m_tree->ItemId(m_lastExpanded),
                              wxString::FromUTF8(SymbolTreePopulation::PadLabel(label)));
        }
        DisplaySelectedItem();
      }
    }
    m_selectionPending = false;
  }
  if (!done) {
    m_clickPending = false;
    // Read again instead of reusing selected, because a favourites rebuild replaces the items and
    // leaves the earlier one stale.
    const SymbolTreeItem now = SelectedItem();
    m_tree->SetHighlightedItem(now);
    SelectQuietly(now);
    m_rebuildPending = false;
  }
  if (m_depth == 1) {
    Thaw();
    LayoutControls();
    Refresh();
  }
  --m_depth;
}

void CSymbolDialog::RefreshSymbolTree()
{
  m_treeOnly = false;
  m_list->DeleteAllItems();
  m_map->clear();
  UpdateSymbolTree();
  // The saved path's deepest group that still exists is selected again.
  SymbolTreeItem deepest = kNoSymbolTreeItem;
  std::string prefix;
  std::size_t start = 0;
  // Tries each prefix of the saved path from the top down and keeps the last one found. For A\B\C
  // these are A, A\B and A\B\C; if C has been removed, A\B remains selected. At the last part find
  // returns npos, so substr yields the whole path and the loop ends. An empty path skips the loop
  // and falls back to the first group.
  while (start <= m_savedPath.size() && !m_savedPath.empty()) {
    const std::size_t end = m_savedPath.find('\\', start);
    prefix = m_savedPath.substr(0, end);
    for (const auto& [item, paths] : *m_map)
      if (paths.nodePath == prefix) {
        deepest = item;
        break;
      }
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  if (deepest == kNoSymbolTreeItem)
    deepest = FirstRootItem();
  if (deepest == kNoSymbolTreeItem)
    return;
  SelectQuietly(deepest);
  m_tree->EnsureVisible(m_tree->ItemId(deepest));
  m_tree->SetHighlightedItem(deepest);
  if (deepest != FirstRootItem() || m_savedPath.find('\\') == std::string::npos)
    m_lastExpanded = kNoSymbolTreeItem;
  DisplaySelectedItem();
}

void CSymbolDialog::RefreshAfterChange(SymbolChangeKind kind)
{
  // The leading :: picks the free function that turns view mode and change into a refresh. Without
  // it the name would resolve to this method.
  switch (::RefreshAfterChange(m_viewMode, kind)) {
  case SymbolRefresh::kNothing:
    return;
  case SymbolRefresh::kRebuildTree:
    RefreshSymbolTree();
    return;
  case SymbolRefresh::kDeleteSelectedListItem: {
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item >= 0)
      m_list->DeleteSymbolItem(item);
    return;
  }
  }
}

void CSymbolDialog::ClearDrawingSelection()
{
  kDrawing* drawing = m_editor.drawing ? m_editor.drawing() : nullptr;
  if (drawing == nullptr)
    return;
  drawing->Exec_ClearSelection();
  drawing->Exec_EndStreetConstruction();
}

// --- Messages ---

void CSymbolDialog::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kActivateTool:
    Suspend(event.WParam() != 0);
    break;
  case Messages::kSymbolsChanged:
    SymbolsChanged();
    break;
  case Messages::kSearchTextChanged:
    // StartOnce restarts a running timer. Keys at 0, 100 and 200 ms therefore lead to one search
    // at about 450 ms, not three.
    m_searchTimer.StartOnce(kSearchPause);
    break;
  case Messages::kSelectFirstGroup:
  case Messages::kSelectFirstGroupAlias:
    SelectFirstGroup();
    break;
  case Messages::kSelectStructures:
    SelectStructures();
    break;
  case Messages::kProcessSelection:
    ProcessTreeSelection();
    break;
  case Messages::kIdleUpdate:
    UpdateWindowUI(wxUPDATE_UI_RECURSE);
    break;
  default:
    event.Skip();
  }
}

void CSymbolDialog::Suspend(bool suspend)
{
  // The flag must change before SymbolsChanged is called below, or that call would only mark the
  // change as pending again. However many changes arrive during suspension, they end in a single
  // refresh, done before the panel is shown.
  m_suspended = suspend;
  if (suspend) {
    Hide();
    return;
  }
  if (m_changePending) {
    m_changePending = false;
    SymbolsChanged();
  }
  Show();
}

void CSymbolDialog::SymbolsChanged()
{
  if (m_suspended) {
    m_changePending = true;
    return;
  }
  // RefreshSymbolTree fills the tree for browsing and would wipe out the search results, so in
  // search view the choice is left to the view and change rules.
  if (m_viewMode == SymbolViewMode::kSearch)
    RefreshAfterChange(SymbolChangeKind::kHiddenAdded);
  else
    RefreshSymbolTree();
}

void CSymbolDialog::SelectFirstGroup()
{
  const SymbolTreeItem first = FirstRootItem();
  SelectQuietly(first);
  m_tree->SetHighlightedItem(first);
  DisplaySelectedItem();
}

void CSymbolDialog::SelectStructures()
{
  // If no group has this name, selection and list stay as they were.
  const std::string name = LayerLabel("Structures");
  for (const auto& [item, paths] : *m_map)
    if (paths.nodePath == name) {
      m_tree->SetHighlightedItem(item);
      SelectQuietly(item);
      DisplaySelectedItem();
      return;
    }
}

// --- Menus and commands ---

void CSymbolDialog::OnTreeContextMenu(bool otherItem)
{
  ClearDrawingSelection();
  m_clickPending = true;
  m_rebuildPending = true;
  // A different item goes through the changed-selection branch of ProcessTreeSelection. The same
  // item is opened or closed: on the main layer by that method's repeated-click branch, on other
  // layers right here, since that branch covers the main layer only.
  if (otherItem) {
    m_selectionPending = true;
  } else if (m_layer != SymbolBrowserTree::kMainSymbolLayer) {
    const wxTreeItemId id = m_tree->GetSelection();
    if (id.IsOk())
      m_tree->IsExpanded(id) ? m_tree->Collapse(id) : m_tree->Expand(id);
  } else {
    m_selectionPending = false;
  }
  // Runs directly, not queued, so that the selection is settled before the menu opens; RunCommand
  // later works on the selected item.
  ProcessTreeSelection();
  if (std::unique_ptr<wxMenu> menu{MakeTreeMenu()})
    PopupMenu(menu.get());
}

wxMenu* CSymbolDialog::MakeTreeMenu() const
{
  if (!m_symbols.GetConfig()->GetDeveloperMode())
    return nullptr;
  auto* menu = new wxMenu;
  menu->Append(SymbolBrowserCommands::kRemoveGroup, ResString(kStrRemoveGroup));
  return menu;
}

wxMenu* CSymbolDialog::MakeListMenu() const
{
  const std::shared_ptr<CSymbolInfo> symbol = m_list->GetSelectedSymbol();
  if (!symbol)
    return nullptr;
  using namespace SymbolBrowserCommands;
  const bool developer = m_symbols.GetConfig()->GetDeveloperMode();
  auto* menu = new wxMenu;
  if (m_layer == SymbolBrowserTree::kMainSymbolLayer) {
    menu->Append(kAddFavorite, ResString(kStrAddFavorite))->Enable(!symbol->IsFavorite());
    menu->Append(kRemoveFavorite, ResString(kStrRemoveFavorite))->Enable(symbol->IsFavorite());
    if (developer) {
      menu->AppendSeparator();
      menu->Append(kAddExcluded, ResString(kStrAddExcluded))->Enable(!symbol->IsExcluded());
      menu->Append(kRemoveExcluded, ResString(kStrRemoveExcluded))->Enable(symbol->IsExcluded());
    }
  }
  if (developer) {
    // The separator is needed only after the favourites entries; on other layers the metadata
    // entry stands first.
    if (menu->GetMenuItemCount() > 0)
      menu->AppendSeparator();
    menu->Append(kEditMetadata, ResString(kStrEditMetadata));
  }
  return menu;
}

void CSymbolDialog::OnListRightClick(wxListEvent&)
{
  std::unique_ptr<wxMenu> menu{MakeListMenu()};
  if (!menu)
    return;
  ClearDrawingSelection();
  PopupMenu(menu.get());
}

void CSymbolDialog::OnListClick(wxListEvent& event)
{
  event.Skip();
  ClearDrawingSelection();
}

void CSymbolDialog::OnListBeginDrag(wxListEvent&)
{
  DragSelectedSymbol();
}

void CSymbolDialog::OnListActivated(wxListEvent&)
{
  RunSelectedSymbol();
}

// --- Drag and double-click ---

void CSymbolDialog::DragSelectedSymbol()
{
  const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (item < 0)
    return;
  m_list->SetItemState(item, wxLIST_STATE_DROPHILITED, wxLIST_STATE_DROPHILITED);
  // The shared pointer keeps the symbol alive through the refresh below, which may delete its list
  // item.
  const std::shared_ptr<CSymbolInfo> symbol = m_list->GetSelectedSymbol();
  if (symbol) {
    const SymbolDrag::Offer offer = SymbolDrag::Prepare(m_symbols, *symbol);
    if (offer.kind != SymbolDrag::Offer::Kind::kNothing) {
      const DragFormats& formats = m_editor.formats;
      const UINT format = offer.kind == SymbolDrag::Offer::Kind::kDocument ? formats.shape : formats.record;
      if (m_editor.startDrag)
        m_editor.startDrag(*m_list, format, offer.block);
      else
        StartBlockDrag(*m_list, format, offer.block, formats);
    }
    // The drop may have placed a numbered label; the symbol counts as used once its layer was found.
    if (offer.layerFound) {
      m_symbols.RecordUse(symbol);
      if (m_edit != nullptr && m_labelNumber.Changed())
        m_edit->ChangeValue(m_labelNumber.GetText());
      RefreshAfterChange(SymbolChangeKind::kUsed);
    }
  }
  // A refresh may have rebuilt the list: the item is looked for again.
  if (item < m_list->GetItemCount())
    m_list->SetItemState(item, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_DROPHILITED);
}

void CSymbolDialog::RunSelectedSymbol()
{
  const std::shared_ptr<CSymbolInfo> symbol = m_list->GetSelectedSymbol();
  if (!symbol || !m_editor.runCommand)
    return;
  if (std::optional<SymbolDrag::QuickCommand> quick = SymbolDrag::QuickCommandOf(m_symbols, *symbol))
    m_editor.runCommand(quick->command, std::move(quick->texts));
}

void CSymbolDialog::OnCommand(wxCommandEvent& event)
{
  RunCommand(static_cast<unsigned>(event.GetId()));
}

void CSymbolDialog::RunCommand(unsigned command)
{
  using namespace SymbolBrowserCommands;
  // Editing metadata refreshes nothing. The other commands report what kind of change they made,
  // and RefreshAfterChange turns that into a rebuild, a single deleted list item or nothing.
  if (command == kEditMetadata) {
    if (const auto symbol = m_list->GetSelectedSymbol())
      EditMetadata(m_symbols, *symbol);
    return;
  }
  if (command == kRemoveGroup) {
    const SymbolTreeItem item = SelectedItem();
    const auto entry = m_map->find(item);
    if (entry == m_map->end())
      return;
    // A group with children is removed by its node path, one without by its symbol path. The
    // removal is complete before the refresh starts, which matters because a rebuild clears the
    // map that holds the entry.
    RefreshAfterChange(
        RemoveGroup(m_symbols, m_tree->ItemHasChildren(item) ? entry->second.nodePath : entry->second.symbolPath));
    return;
  }
  if (const auto kind = ApplyListCommand(m_symbols, command, m_list->GetSelectedSymbol()))
    RefreshAfterChange(*kind);
}

// --- Next label number ---

void CSymbolDialog::OnLabelText(wxCommandEvent&)
{
  if (m_edit != nullptr)
    m_labelNumber.TakeText(m_edit->GetValue().utf8_string());
}

void CSymbolDialog::OnLabelSpin(wxSpinEvent& event)
{
  if (m_edit == nullptr || m_spin == nullptr)
    return;
  m_edit->SetFocus();
  // The spin rests at 1: up moves to 2, down to 0; a step up adds one.
  const int delta = 1 - event.GetPosition();
  // Position 2 passes 1 - 2 = -1 to Step and position 0 passes 1. The spin then goes back to 1, so
  // that the next press can again move either way.
  m_edit->ChangeValue(m_labelNumber.Step(delta));
  m_spin->SetValue(1);
}

// --- Layout ---

void CSymbolDialog::OnSize(wxSizeEvent& event)
{
  event.Skip();
  LayoutControls();
}

void CSymbolDialog::LayoutControls()
{
  if (!m_initialized || m_tree == nullptr)
    return;
  const wxSize client = GetClientSize();
  const int scrollHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  const int scrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  const int itemHeight = m_tree->GetCharHeight() + 6;
  const std::size_t roots = RootItemCount();
  // Tree: from the top 6, as many rows as the view calls for.
  int height = 0;
  if (m_viewMode == SymbolViewMode::kSearch) {
    const wxTreeItemId first = m_tree->ItemId(FirstRootItem());
    const std::size_t children = first.IsOk() ? m_tree->GetChildrenCount(first, false) : 0;
    // Up to four children give 4 rows, five to eight give their own number, and more give 8 with
    // the rest reached by scrolling. With items 19 high and a scroll bar of 17, three children
    // make 19 * 4 + 17 + 8 = 101.
    const int rows = children < 5 ? 4 : static_cast<int>(std::min<std::size_t>(children, 8));
    height = itemHeight * rows + scrollHeight + 8;
  } else if (m_treeOnly) {
    height = client.y - 1 - 6;
  } else {
    height = itemHeight * static_cast<int>(std::min<std::size_t>(roots, 8)) + scrollHeight + 8;
  }
  // Heights are held at 0 or more because a panel smaller than its fixed margins would give
  // negative ones, and wx reads -1 as a request for a default size.
  const wxRect treeRect(0, 6, client.x, std::max(height, 0));
  if (m_tree->GetRect() != treeRect)
    m_tree->SetSize(treeRect);
  m_tree->Show(roots > 0);
  // GetBottom is the last row inside the rectangle, hence the 1 before the gap of 4. A tree 177
  // high ends at 6 + 177 - 1 = 182, so y is 187 and the list starts at 194, or at 216 below a
  // label row.
  int y = treeRect.GetBottom() + 1 + 4;
  // The label row: the spin at the right edge, the edit 25 wide beside it, the caption from the left.
  const bool labelRow = m_showLabelNumber && m_caption != nullptr && m_edit != nullptr && m_spin != nullptr;
  if (labelRow) {
    m_spin->SetSize(client.x - scrollWidth, y, scrollWidth, 20);
    m_edit->SetSize(client.x - scrollWidth - 25, y + 1, 25, 18);
    // The edit is rewritten only when the number has changed, so a mere resize does not disturb
    // text being typed.
    if (m_labelNumber.Changed())
      m_edit->ChangeValue(m_labelNumber.GetText());
    m_caption->SetSize(7, y + 7, std::max(client.x - scrollWidth - 25 - 2 - 7, 0), 13);
    y += 7 + 13 + 2;
  }
  for (wxWindow* control :
       {static_cast<wxWindow*>(m_caption), static_cast<wxWindow*>(m_edit), static_cast<wxWindow*>(m_spin)})
    if (control != nullptr)
      control->Show(labelRow);
  // The list fills the rest.
  m_list->SetSize(0, y + 7, client.x, std::max(client.y - y - 7, 0));
  m_list->Show(!m_treeOnly);
  Refresh();
}

void CSymbolDialog::OnPaint(wxPaintEvent&)
{
  // The paint DC has to be created even when no line is drawn: it validates the damaged area, and
  // without it the system would keep sending paint events.
  wxPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  if (m_treeOnly || m_tree == nullptr || RootItemCount() == 0)
    return;
  // Silver lines below the tree and, when it shows, below the label row.
  dc.SetPen(wxPen(kSeparatorColour));
  const int width = GetClientSize().x;
  const int below = m_tree->GetRect().GetBottom() + 7;
  dc.DrawLine(1, below, width - 1, below);
  if (m_showLabelNumber)
    dc.DrawLine(1, below + 32, width - 1, below + 32);
}
