#pragma once
// The decisions of the text page: the font (face, size, bold, italic, underline), the alignments,
// the width mode and the two colours of the edited object's text component, which the page creates
// when the object has none, and whether and how the text itself can be edited.

#include "afx/WinRecords.h"
#include "attributes/ui/shapepages/ShapePageTarget.h"
#include "core/display/viColor.h"

#include <string>

class ksText;

class TextStyleEditor {
public:
  static constexpr int kCommitOnLeave = 0;
  static constexpr int kStepUp = 3;
  static constexpr int kStepDown = 4;
  // "Enter the font size in inches, centimeters or points. ..."
  static constexpr UINT kSizeHelpMessage = 5494;
  // Pickers by their notification numbers.
  static constexpr int kTextPicker = 2;
  static constexpr int kBackgroundPicker = 4;
  static constexpr int kLargestPoints = 72;

  TextStyleEditor(ShapePageTarget& target, double* textZoom);

  // Gives the object a text component when it has none (the effective font and alignment), then
  // loads the values; false when the path no longer finds the object.
  bool Exec_Init();
  // The effective font, alignments and colours into the values the page shows.
  void Exec_Reload();

  // Commits the size text: a point size (4 to 72) or a length. False when neither parses; on
  // leaving the text that shows message 5494 while message display is on.
  bool Exec_CommitSize(int step);
  void Exec_SetFace(const std::string& face);
  void Exec_ToggleBold();
  void Exec_ToggleItalic();
  void Exec_ToggleUnderline();
  // 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom.
  void Exec_SetHorzAlign(BYTE align);
  void Exec_SetVertAlign(BYTE align);
  // "Constrain text to width of shape" toggles the width mode between 1 and 2.
  void Exec_ToggleWidthMode();
  void Exec_PickColour(int picker, COLORREF rgb);
  // Opens the simple or the formatted text dialog as [Visual] SimpleTextEdit says.
  void Exec_EditText();
  // Drops the object's text component and makes one from the parent's text style.
  void Exec_RestoreDefaults();

  bool Qry_EditTextEnabled() const;
  // "12 Pts" for a point height, the scale's length of a logical one.
  std::string Qry_SizeTextOf(LONG height) const;
  std::int32_t Qry_SizeUnit() const;

  const std::string& Qry_SizeText() const { return m_sizeText; }
  void SetSizeText(std::string text) { m_sizeText = std::move(text); }
  const LOGFONT& Qry_Font() const { return m_font; }
  BYTE Qry_HorzAlign() const { return m_horzAlign; }
  BYTE Qry_VertAlign() const { return m_vertAlign; }
  BYTE Qry_WidthMode() const { return m_widthMode; }
  COLORREF Qry_TextColour() const { return m_textColour; }
  COLORREF Qry_BackgroundColour() const { return m_backgroundColour; }

private:
  ksText* OwnText() const;
  // The font with the change made, stored on the object's text component.
  void StoreFont(const LOGFONT& font);
  void Changed();

  ShapePageTarget& m_target;
  double* m_textZoom;
  std::string m_sizeText;
  LOGFONT m_font{};
  BYTE m_horzAlign = 1;
  BYTE m_vertAlign = 1;
  BYTE m_widthMode = 2;
  COLORREF m_textColour = 0;
  COLORREF m_backgroundColour = viColor::kNotSet;
};
