#pragma once
// The tool bar of the embedded print preview: the preview tool bar layout's seven buttons made flat
// owner-drawn buttons that light up under the mouse, Close and Print hidden. The remaining five
// (one or two pages, next, previous, zoom in, zoom out) send their commands to the bar's parent like
// any button; the view that owns the preview acts on them and shows the preview's state here.

#include "afx/WinTypes.h"

#include <array>
#include <wx/panel.h>

class CasebookPrintPreview;
class OwnerDrawnButton;

class CCasebookPrintPreviewBar : public wxPanel {
public:
  // The layout of the preview's tool bar.
  static constexpr UINT kLayout = 30723;
  // The bar's window identifier.
  static constexpr int kBarId = 59394;

  CCasebookPrintPreviewBar() = default;

  // Builds the layout over the parent and makes its buttons flat; false when the layout cannot be
  // built. A button the layout lacks is logged and left out.
  bool Create(wxWindow* parent);

  // Enables what the preview can do next and names the page count button after the other view.
  void ShowState(const CasebookPrintPreview& preview);

  // The button of that command; null when the layout had none.
  OwnerDrawnButton* Button(UINT command) const;

private:
  std::array<OwnerDrawnButton*, 7> m_buttons{};
};
