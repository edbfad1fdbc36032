#pragma once
// One page of the program's property sheet (CMFCPropertySheet). The page object lives as long as its
// owner wants; its window is made the first time the page is shown, inside the frame the sheet keeps
// for it in its book, and goes with the sheet's window.

#include <string>

class CMFCPropertySheet;
class wxWindow;

class CMFCPropertyPage {
public:
  explicit CMFCPropertyPage(std::string caption = {});
  virtual ~CMFCPropertyPage() = default;
  CMFCPropertyPage(const CMFCPropertyPage&) = delete;
  CMFCPropertyPage& operator=(const CMFCPropertyPage&) = delete;

  const std::string& GetCaption() const { return m_caption; }
  void SetCaption(std::string caption) { m_caption = std::move(caption); }
  // The sheet the page is in; null before it is added.
  CMFCPropertySheet* GetSheet() const { return m_sheet; }
  // The page's window; null until the page was first shown, and again once the sheet's window is gone.
  wxWindow* GetWindow() const { return m_window; }

  // The page becomes the active one; false keeps the page shown but reports the refusal.
  virtual bool OnSetActive() { return true; }
  // The page is about to be left (another page chosen, or OK pressed); false keeps it active, the
  // page having put the focus where the user must correct.
  virtual bool OnKillActive() { return true; }
  // The sheet closes with OK (every page whose window exists) or Cancel.
  virtual void OnOK() {}
  virtual void OnCancel() {}

protected:
  // Makes the page's window as a child of `parent`; a plain panel unless the page has its own.
  virtual wxWindow* CreatePageWindow(wxWindow* parent);

private:
  friend class CMFCPropertySheet;
  void AttachSheet(CMFCPropertySheet* sheet) { m_sheet = sheet; }
  wxWindow* MakeWindow(wxWindow* parent);
  void ForgetWindow() { m_window = nullptr; }

  std::string m_caption;
  CMFCPropertySheet* m_sheet = nullptr;
  wxWindow* m_window = nullptr;
};
