#pragma once
// The backstage's Print page: the print preview of the frame's active view inside the page, right of
// a narrow white side bar with one large "Print..." button. Activating the tab builds a fresh preview
// (none without a printer: the printer message instead), leaving it closes the preview; the preview's
// own commands reach it, Close and Print closing the backstage first; the side bar's Print closes
// the preview and the backstage and sends Print (57607) to the frame, which hands it to the view.

#include "ui/backstage/BackstagePageBase.h"

#include <functional>
#include <memory>

class CCasebookPrintPreviewView;
class CCasebookViewCommon;
class BackstagePagePrint;
class wxButton;
class wxCommandEvent;
class wxSizeEvent;

// The side bar: white, docked on the page's left, holding the Print button.
class BackstagePagePrintSidebar : public wxPanel {
public:
  static constexpr int kBarId = 30724;
  static constexpr int kPrintButton = 40669;
  static constexpr int kIcon = 212;

  // Made under the page; false when the window cannot be made.
  bool Create(BackstagePagePrint& page);
  // Set by the first preview the page shows, and kept.
  BackstagePagePrint* Page() const { return m_page; }
  void SetPage(BackstagePagePrint* page) { m_page = page; }
  wxButton* PrintButton() const { return m_printButton; }

private:
  BackstagePagePrint* m_page = nullptr;
  wxButton* m_printButton = nullptr;
};

class BackstagePagePrint : public BackstagePageBase {
public:
  static constexpr unsigned kTemplateId = 820;
  static constexpr UINT kNoPrinterString = 5047;

  BackstagePagePrint();
  ~BackstagePagePrint() override;

  // Where the view to preview comes from (tests give their own); the frame's active view by default.
  void SetActiveViewSource(std::function<CCasebookViewCommon*()> source) { m_activeView = std::move(source); }

  // Builds the preview of the frame's active view: false without a printer (the message shown when
  // messages are on), without a frame or active casebook view, or when the preview cannot be made.
  bool OnSetActive() override;
  // Closes and releases the preview.
  bool OnKillActive() override;
  // A command of the page: the preview's (58112 to 58118) reach it, Close and Print closing the
  // backstage first; any other is swallowed. True in every case.
  bool OnCommand(UINT command);
  // The side bar's Print: the preview and the backstage close, then the frame gets Print.
  void Print();
  // The side bar on the left, the preview filling the rest.
  void LayOut();

  BackstagePagePrintSidebar* Sidebar() const { return m_sidebar; }
  CCasebookPrintPreviewView* PreviewView() const { return m_previewView.get(); }

protected:
  bool OnInitPage() override;

private:
  void ClosePreview();
  void OnSize(wxSizeEvent& event);

  std::function<CCasebookViewCommon*()> m_activeView;
  BackstagePagePrintSidebar* m_sidebar = nullptr;
  std::shared_ptr<CCasebookPrintPreviewView> m_previewView;
};
