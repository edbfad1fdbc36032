#pragma once
// The simple text dialog: the text of one shape in a multi-line spell-checking edit, stored into the
// shape's text component on OK (found, or made from the shape's merged text style, when the dialog
// opens). Cancel stores nothing.

#include "afx/WinTypes.h"

#include <cstdint>
#include <vector>
#include <wx/dialog.h>

class CSpellEditCtrl;
class kDrawing;
class kShape;
class ksText;

class kEditShapeTextDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1130;
  static constexpr int kEdit = 4120;

  // The shape at the identifier path of the drawing.
  kEditShapeTextDlg(kDrawing& drawing, kShape& shape, std::vector<DWORD> path);

  // Loads the layout over the parent and shows the component's text, the caret at its start; false
  // when the layout or its edit is missing, or the shape can have no text component.
  bool Create(wxWindow* parent);

  CSpellEditCtrl& Edit() const { return *m_edit; }
  // Stores the edit's text and ends the dialog with OK.
  void StoreAndClose();

private:
  void OnOk(wxCommandEvent& event);

  CSpellEditCtrl* m_edit = nullptr;
  kDrawing& m_drawing;
  kShape& m_shape;
  std::vector<DWORD> m_path;
  ksText* m_text = nullptr;
};

// Runs the dialog modally over the parent; true when it ended with OK.
bool RunEditShapeTextDialog(wxWindow* parent, kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path);
