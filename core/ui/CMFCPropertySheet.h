#pragma once
// The program's property sheet: a dialog over a book of pages, shown as tabs or as a navigation tree
// whose category nodes show their first page, with an optional header band drawn above each page and
// the button row OK, Cancel, Apply and Help. A page that refuses to be left keeps the selection.
// The sheet object is built first and its pages added; its window is made when it runs.

#include "core/ui/CMFCPropertyPage.h"

#include <string>
#include <vector>
#include <wx/dialog.h>

class wxBookCtrlBase;
class wxBookCtrlEvent;
class wxBoxSizer;
class wxButton;
class wxDC;
class wxTreeCtrl;

class CMFCPropertySheet : public wxDialog {
public:
  enum class Look { kTabs, kTree };
  // The buttons of the row by their numbers.
  enum Button : int { kOkButton = 1, kCancelButton = 2, kHelpButton = 9, kApplyButton = 12321 };
  // A tree category as AddTreeCategory returns it.
  using Category = int;
  static constexpr Category kNoCategory = -1;

  explicit CMFCPropertySheet(std::string caption = {});
  ~CMFCPropertySheet() override;

  void SetCaption(std::string caption) { m_caption = std::move(caption); }
  const std::string& GetCaption() const { return m_caption; }
  // Tabs, or a tree of the given width; set before the window is made.
  void SetLook(Look look, int navigationWidth = 0);
  Look GetLook() const { return m_look; }
  // A band of that height above every page, drawn by OnDrawPageHeader; 0 for none.
  void EnablePageHeader(int height) { m_headerHeight = height; }
  int GetHeaderHeight() const { return m_headerHeight; }

  // Adds a page at the top level (under no category).
  void AddPage(CMFCPropertyPage* page);
  // Tree look: a category node with its caption, and a page under it. In tab look categories are
  // not shown and their pages follow one another as tabs.
  Category AddTreeCategory(const std::string& caption);
  void AddPageToTree(Category category, CMFCPropertyPage* page);

  // Pages in the order they are shown.
  int GetPageCount() const { return static_cast<int>(m_order.size()); }
  CMFCPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CMFCPropertyPage* page) const;
  // The category caption of the page; empty for a page under none.
  std::string GetPageCategory(int index) const;
  // The active page; null before the window is made.
  CMFCPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Shows the page, asking the active one to let go first; false when refused or out of range.
  bool SetActivePage(int index);
  bool SetActivePage(CMFCPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

  // Makes the window over the parent (which may be null), without showing it; then OnInitDialog.
  bool CreateSheet(wxWindow* parent);
  // Makes the window and runs it modally: wxID_OK or wxID_CANCEL.
  int DoModal(wxWindow* parent);

  // The button row.
  wxButton* GetButton(Button button) const;
  void ShowButton(Button button, bool show);
  void EnableButton(Button button, bool enable);
  void SetButtonCaption(Button button, const std::string& caption);
  // Swaps the two buttons' places in the row; swapping again restores them.
  void MoveButtonToPlaceOf(Button button, Button place);

  wxBookCtrlBase* GetBook() const { return m_book; }
  // The navigation tree in tree look; null otherwise or before the window is made.
  wxTreeCtrl* GetNavigationTree() const;
  // Presses OK or Cancel as the buttons do.
  void PressOk();
  void PressCancel();

protected:
  // After the window and its pages are made, before it is shown: activates the first page.
  virtual void OnInitDialog();
  // Draws the header band of the page in `rect`; nothing by default.
  virtual void OnDrawPageHeader(wxDC& dc, int page, const wxRect& rect);
  // Expands every category of the tree.
  void ExpandCategories();
  // Destroys the page windows and lets go of the pages; a sheet that owns its pages calls it before
  // they are destroyed.
  void ReleasePages();

private:
  struct Node {
    std::string caption;     // a category's caption
    CMFCPropertyPage* page;  // null for a category
    Category category;       // of a page; kNoCategory at the top level
  };
  struct Frame;

  void BuildBook();
  void BuildButtons(wxBoxSizer* column);
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  int BookIndexOf(int pageIndex) const;
  int PageIndexOfBook(int bookIndex) const;
  void ShowPageWindow(int pageIndex);
  int ButtonId(Button button) const;

  std::string m_caption;
  Look m_look = Look::kTabs;
  int m_navigationWidth = 0;
  int m_headerHeight = 0;
  std::vector<Node> m_nodes;
  // Indices into m_nodes of the pages in shown order, and the book index of every node.
  std::vector<int> m_order;
  std::vector<int> m_bookIndex;
  std::vector<Frame*> m_frames;
  wxBookCtrlBase* m_book = nullptr;
  wxBoxSizer* m_buttonRow = nullptr;
  int m_active = -1;
};
