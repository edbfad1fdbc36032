/*
 * Gives the shape pages their common parts: a preview window, a restore button and an editor
 * repaint on OK. AddPreview also hands the target its repaint callback, so until it runs, edits
 * through the target repaint nothing.
 */
#include "attributes/ui/shapepages/ShapePropPage.h"

#include "control/ui/windows/kDrawingWnd.h"
#include "control/windows/WindowDrawing.h"
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/drawings/kDrawing.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace {
constexpr int kPreviewMargin = 10;
constexpr int kPreviewSide = 160;
}  // namespace

ShapePropPage::ShapePropPage(std::string caption, kDrawing* drawing, std::vector<DWORD> path, double* zoom)
    : CMFCPropertyPage(std::move(caption)), m_target(drawing, std::move(path)), m_zoom(zoom)
{}

ShapePropPage::~ShapePropPage() = default;

void ShapePropPage::OnOK()
{
  const CAppCommon* app = GetAppCommon();
  // Without an application or an active frame, OK passes with no repaint.
  if (IEditorFrame* frame = app != nullptr ? app->GetActiveFrame() : nullptr)
    frame->InvalidateDrawingWindow();
}

void ShapePropPage::AddPreview(wxWindow& page, wxSizer& sizer)
{
  m_preview = new kDrawingWnd;
  m_preview->Create(&page, kPreviewId, wxDefaultPosition, wxSize(kPreviewSide, kPreviewSide));
  if (m_target.Qry_Drawing() != nullptr) {
    // The page owns this wrapper, and the window gets only a raw pointer to it.
    m_shown = std::make_unique<WindowDrawing>(*m_target.Qry_Drawing());
    m_preview->SetDrawing(m_shown.get(), kPreviewMargin, true, false, true, true);
  }
  // The zoom is read once here; a null pointer means 1.0.
  m_preview->Preview().zoom = m_zoom != nullptr ? *m_zoom : 1.0;
  sizer.Add(m_preview, 1, wxEXPAND | wxALL, 4);
  // The callback holds the window pointer, not the page, so it may run only while that window
  // exists.
  kDrawingWnd* preview = m_preview;
  m_target.SetRepaint([preview] { preview->Refresh(); });
}

wxButton* ShapePropPage::AddRestoreButton(wxWindow& page, wxSizer& sizer, std::function<void()> restore)
{
  auto* button = new wxButton(&page, kRestoreDefaultsId, "&Restore Defaults");
  button->Enable(m_target.Qry_CanRestoreDefaults());
  button->Bind(wxEVT_BUTTON, [restore = std::move(restore)](wxCommandEvent&) { restore(); });
  sizer.Add(button, 0, wxALL, 4);
  return button;
}
