#pragma once
// What the line, interior and text pages of the shape property sheet share: the preview drawing and
// the path of the edited object, the editor's zoom, the preview window that shows every change at
// once, the "Restore Defaults" button and, on OK, the repaint of the editor's drawing window.

#include "attributes/ui/shapepages/ShapePageTarget.h"
#include "core/ui/CMFCPropertyPage.h"

#include <functional>
#include <memory>
#include <vector>

class WindowDrawing;
class kDrawingWnd;
class wxButton;
class wxSizer;

class ShapePropPage : public CMFCPropertyPage {
public:
  // Control numbers the pages share.
  static constexpr int kRestoreDefaultsId = 4450;
  static constexpr int kPreviewId = 4417;

  ShapePropPage(std::string caption, kDrawing* drawing, std::vector<DWORD> path, double* zoom);
  ~ShapePropPage() override;

  // The frame's drawing window repaints: the command copies the preview into the document after it.
  void OnOK() override;

  ShapePageTarget& Target() { return m_target; }
  kDrawingWnd* Qry_Preview() const { return m_preview; }

protected:
  // The preview window of the drawing: white, margin 10, the editor's zoom; every change of the
  // target repaints it.
  void AddPreview(wxWindow& page, wxSizer& sizer);
  // "&Restore Defaults", enabled only when the path is not empty.
  wxButton* AddRestoreButton(wxWindow& page, wxSizer& sizer, std::function<void()> restore);

private:
  ShapePageTarget m_target;
  double* m_zoom;
  std::unique_ptr<WindowDrawing> m_shown;
  kDrawingWnd* m_preview = nullptr;
};
