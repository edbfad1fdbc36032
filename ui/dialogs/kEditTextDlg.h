#pragma once
// The formatting text dialog: over the editing area of the main window, a live picture of the drawing
// centred on the shape, with an edit laid exactly over the shape in the shape's font, size and
// alignment; above it a font list, a point-size list, text and background colour pickers and a tool
// bar for bold, italic, underline and the six alignments. Every format change goes to the shape's
// text component at once (the text command restores the style on Cancel) and rebuilds the edit; OK
// stores the text typed, in full.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>
#include <wx/dialog.h>

class kColorPicker;
class kDrawing;
class kDrawingWnd;
class kEditCtrl;
class kShape;
class kToolBar;
class ksText;
class WindowDrawing;
class wxChoice;
class wxComboBox;
class wxMouseEvent;
class wxUpdateUIEvent;

class kEditTextDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1131;
  static constexpr std::uint32_t kToolBarBitmap = 2559;
  static constexpr int kPicture = 4417;
  static constexpr int kFontNames = 4145;
  static constexpr int kPointSizes = 4153;
  static constexpr int kTextColour = 4679;
  static constexpr int kBackground = 4673;
  static constexpr int kEditId = 4121;
  static constexpr int kTextPicker = 2;
  static constexpr int kBackgroundPicker = 4;

  // The shape at the identifier path of the drawing, shown at the drawing window's text zoom.
  kEditTextDlg(kDrawing& drawing, kShape& shape, std::vector<DWORD> path, double zoom);
  ~kEditTextDlg() override;

  // Loads the layout over the parent and sets it up; false when the layout is missing. A shape that
  // can have no text component leaves the dialog without its tool bar and edit.
  bool Create(wxWindow* parent);

  // The merged text style of the shape: alignments (1 when not set), font (the default font when
  // not set) and text colour (0 when not set).
  BYTE Qry_HorzAlign() const;
  BYTE Qry_VertAlign() const;
  LOGFONT Qry_LogFont() const;
  COLORREF Qry_TextColor() const;
  // The font list, size list and pickers from the merged style.
  void InitFormatControls();
  // Builds the edit anew over the shape in the current format, keeping the text and selection.
  void RebuildEdit();
  // Stores the edit's text and ends the dialog with OK.
  void StoreAndClose();

  kEditCtrl* Edit() const { return m_edit; }
  kToolBar* ToolBar() const { return m_toolBar; }
  kDrawingWnd* Picture() const { return m_picture; }
  wxComboBox* FontNames() const { return m_fontNames; }
  wxChoice* PointSizes() const { return m_pointSizes; }
  kColorPicker* TextColourPicker() const { return m_textPicker; }
  kColorPicker* BackgroundPicker() const { return m_backgroundPicker; }

private:
  // The merged text style for the path; false when no object on it has a text component.
  bool MergedStyle(ksText& merged) const;
  void CoverEditingArea();
  void CreateToolBar();
  void CreatePicture();
  void PlaceButtons();
  void UpdateToolBar();
  // Writes the font into the component, then rebuilds the edit and updates the tool bar.
  void ApplyFont(const LOGFONT& font);
  void AfterFormatChange();

  void OnFontChosen(wxCommandEvent& event);
  void OnSizeChosen(wxCommandEvent& event);
  void OnTool(wxCommandEvent& event);
  void OnColourPicked(int picker);
  void OnEditCommand(wxCommandEvent& event);
  void OnUpdateEditCommand(wxUpdateUIEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnPressOutside(wxMouseEvent& event);

  wxChoice* m_pointSizes = nullptr;
  wxComboBox* m_fontNames = nullptr;
  kDrawing& m_drawing;
  kShape& m_shape;
  double m_zoom = 1.0;
  ksText* m_text = nullptr;
  kDrawingWnd* m_picture = nullptr;
  kEditCtrl* m_edit = nullptr;
  kColorPicker* m_textPicker = nullptr;
  kColorPicker* m_backgroundPicker = nullptr;
  std::vector<DWORD> m_path;
  kToolBar* m_toolBar = nullptr;
  std::unique_ptr<WindowDrawing> m_windowDrawing;
};

// Runs the dialog modally over the parent; true when it ended with OK.
bool RunEditTextDialog(wxWindow* parent, kDrawing& drawing, kShape& shape, const std::vector<DWORD>& path, double zoom);
