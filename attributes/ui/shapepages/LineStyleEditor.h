#pragma once
// The decisions of the line page: the line colour, pattern and width of the edited object and, for a
// rectangular closed figure, its corner radius. Width and corner texts are typed lengths committed
// when the text is left, stepped by the arrows, or when the page is left.

#include "attributes/ui/shapepages/ShapePageTarget.h"

#include <cstdint>
#include <string>

class LineStyleEditor {
public:
  // The step modes of a commit: the text was left, the up arrow, the down arrow.
  static constexpr int kCommitOnLeave = 0;
  static constexpr int kStepUp = 3;
  static constexpr int kStepDown = 4;
  // "Enter the width in inches or centimeters. ..."
  static constexpr UINT kWidthHelpMessage = 5498;

  explicit LineStyleEditor(ShapePageTarget& target);

  // Reads the effective values into the texts and the colour; false when the object is gone.
  bool Exec_Init();
  void Exec_Reload();

  // The picker's colour (brightness 0); the pattern list's number.
  void Exec_SetColour(COLORREF rgb);
  void Exec_SetPattern(WORD pattern);
  // Parses the width text and, when it changed the width, stores it as the profile. False (with
  // message 5498 while message display is on) when the text is no length; nothing changes then.
  bool Exec_CommitWidth(int step);
  // Parses the corner text and replaces the figure by a rounded or plain rectangle of that radius.
  bool Exec_CommitCorners(int step);
  // Drops the object's own line settings and takes the parent's width.
  void Exec_RestoreDefaults();

  // The unit a bare number means: points on scene types 1 and 4, else inches or centimetres.
  std::int32_t Qry_WidthUnit() const;
  // The object is a closed-figure shape of a plain or rounded rectangle.
  bool Qry_HasCorners() const;

  const std::string& Qry_WidthText() const { return m_widthText; }
  void SetWidthText(std::string text) { m_widthText = std::move(text); }
  const std::string& Qry_CornerText() const { return m_cornerText; }
  void SetCornerText(std::string text) { m_cornerText = std::move(text); }
  COLORREF Qry_Colour() const { return m_colour; }
  WORD Qry_Pattern() const { return m_pattern; }

private:
  bool Parse(int step, const std::string& text, int& logical, std::string& normalised) const;

  ShapePageTarget& m_target;
  std::string m_widthText;
  std::string m_cornerText;
  COLORREF m_colour = 0;
  WORD m_pattern = 0;
};
