#pragma once
// The in-place edit of the formatting text dialog: a multi-line spell-checking edit laid over the
// drawing picture where the shape's text stands. It grows with its lines from the text area it was
// built for (downwards for top-aligned text, upwards for bottom-aligned, both ways for centred),
// never beyond the picture, so that what the user types stays where the shape will show it.

#include "afx/WinRecords.h"
#include "core/ui/CSpellEditCtrl.h"

class kEditCtrl : public CSpellEditCtrl {
public:
  // The dialog's control whose rectangle the edit never leaves.
  static constexpr int kFrame = 4417;
  static constexpr int kDefaultLineHeight = 20;

  // The text area in the parent's client pixels; vertical alignment 0 top, 2 bottom, else centred.
  kEditCtrl(const RECT& textArea, int vertAlign);

  void SetLineHeight(int pixels) { m_lineHeight = pixels; }
  int Qry_LineHeight() const { return m_lineHeight; }
  const RECT& Qry_TextArea() const { return m_textArea; }
  int Qry_VertAlign() const { return m_vertAlign; }

  // Fits the edit to its line count, when that changed since the last fit: moved and sized inside
  // the parent's frame control, scrolled back to its first line, the parent repainted under it.
  void AdjustToLines();

private:
  void OnTextTyped(wxCommandEvent& event);

  int m_lineHeight = kDefaultLineHeight;
  int m_lastLines = -1;
  RECT m_textArea;
  int m_vertAlign = 0;
};
