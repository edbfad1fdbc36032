#pragma once
// The small dialog that asks for one width (a line, lane or stall width) as a length with units, with
// a spin button that steps it in the drawing's units. Its bottom-left corner sits at the bottom-left
// corner of the control that opened it; the caller puts the current width into its text before it
// runs and reads the parsed width after OK.

#include "geometry/kDgmScale.h"

#include <string>
#include <wx/dialog.h>

class wxTextCtrl;

class CGenericWidthDlg : public wxDialog {
public:
  // Kind 1 asks for a large width in feet or metres; any other kind a small one in inches or
  // centimetres.
  static constexpr int kLargeWidth = 1;
  static constexpr int kSmallWidth = 2;

  // The scale parses the text; left and bottom are screen pixels. Trailing colons of the caption are
  // dropped: the title is the caption, the label the caption and one colon.
  CGenericWidthDlg(const kDgmScale& scale, int left, int bottom, int kind, const std::string& caption,
                   wxWindow* parent);

  void SetWidthText(const std::string& text);
  std::string Qry_WidthText() const;
  // The text parsed with the scale, in its logical units; 0 when it does not parse.
  int GetWidthValue() const;
  const std::string& Qry_Caption() const { return m_caption; }
  // The step modes and unit the parser takes for this kind, and the message of an unreadable text.
  int Qry_UpStep() const { return m_spinUp; }
  int Qry_DownStep() const { return m_spinDown; }
  int Qry_Unit() const { return m_unit; }
  UINT Qry_Message() const { return m_message; }

  // One step of the spin button: the text becomes the stepped length as the parser writes it; an
  // unreadable text stays.
  void Spin(bool up);
  // OK: closes only over a readable text; otherwise tells the user (when messages are shown) and
  // stays open.
  void Exec_OK();

  int ShowModal() override;

private:
  void PlaceAtCorner();

  int m_spinUp = 0;
  int m_spinDown = 0;
  int m_unit = 0;
  UINT m_message = 0;
  int m_left = 0;
  int m_bottom = 0;
  kDgmScale m_scale;
  std::string m_caption;
  wxTextCtrl* m_edit = nullptr;
};
