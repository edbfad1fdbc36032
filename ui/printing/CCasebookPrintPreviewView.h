#pragma once
// The print preview of a casebook view embedded in another window (the backstage Print page): a
// child window over a rectangle of its parent with the preview's own flat tool bar over the pages,
// on white. The object is not the window: its creator owns it and deletes it, and the window may go
// first (with its parent), leaving the object to answer that it has no window.
//
// The creator prepares the preview state (PreparePrintPreviewState over the view to preview) and
// hands it to Create, which takes it over once the window exists.

#include "afx/WinTypes.h"

#include <memory>
#include <wx/gdicmn.h>

class CCasebookPrintPreviewBar;
class CCasebookViewCommon;
class CasebookPrintPreview;
class wxPreviewCanvas;
class wxPrintout;
class wxWindow;

// What the creator of a preview prepares: the printout over the previewed view's print job.
struct CPrintPreviewState {
  std::unique_ptr<wxPrintout> printout;
};

// The view's job prepared for a preview; null when the view's preparation refused (nothing to print).
std::unique_ptr<CPrintPreviewState> PreparePrintPreviewState(CCasebookViewCommon& view);

class CCasebookPrintPreviewView {
public:
  // The window's identifier under its parent.
  static constexpr int kViewId = 40668;

  CCasebookPrintPreviewView();
  // Destroys the window when it is still there.
  ~CCasebookPrintPreviewView();
  CCasebookPrintPreviewView(const CCasebookPrintPreviewView&) = delete;
  CCasebookPrintPreviewView& operator=(const CCasebookPrintPreviewView&) = delete;

  // Makes the visible child window over `rect` of the parent (the style is the view's own) with its
  // tool bar, takes the state over (`state` is emptied) and shows its pages; TRUE when the preview
  // shows. When the window or its tool bar cannot be made the failure is logged and the state stays
  // with the caller; when the preview cannot be made of the state the window closes again.
  BOOL Create(wxWindow* parent, const wxRect& rect, long style, std::unique_ptr<CPrintPreviewState>& state);

  // Closes the preview: the window goes, and the job with it.
  void Close();

  // Null before Create and once the window is gone.
  wxWindow* Window() const { return m_window; }
  CCasebookPrintPreviewBar* Bar() const { return m_bar; }
  wxPreviewCanvas* Canvas() const { return m_canvas; }
  CasebookPrintPreview* Preview() const { return m_preview.get(); }

private:
  void OnWindowGone();
  void OnCommand(UINT command);

  wxWindow* m_window = nullptr;
  CCasebookPrintPreviewBar* m_bar = nullptr;
  wxPreviewCanvas* m_canvas = nullptr;
  std::unique_ptr<CasebookPrintPreview> m_preview;
};
