#pragma once
// The decisions of the annotation tool dialog, without its window: the column of drawing tools it
// offers, and what a click on one asks of the image window that owns the dialog.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

#include <set>
#include <string>
#include <vector>

class IWindowDrawing;

// One button of the column: the tool's command, its icon and the string its text comes from.
struct AnnotationTool {
  UINT command = 0;
  UINT icon = 0;
  UINT textString = 0;
};

class ImageAnnotationTools {
public:
  // The owner receives the tool requests as posted messages.
  ImageAnnotationTools(IWindowDrawing& drawing, TargetId owner);

  // The buttons from top to bottom.
  static const std::vector<AnnotationTool>& Tools();
  // A button's text: its command string up to the line break.
  static std::string ButtonText(const AnnotationTool& tool);

  // A click on the tool's button: the current tool goes back to the selection pointer, any other
  // tool is chosen and its button checked. False for a command without a button.
  bool Ntfy_Clicked(UINT command);
  // The idle update: exactly the current tool's button is checked.
  void Ntfy_Idle();

  const std::set<UINT>& Qry_Checked() const { return m_checked; }

private:
  // The command of the active layer's current tool; 0 without one.
  UINT CurrentTool() const;

  IWindowDrawing& m_drawing;
  TargetId m_owner;
  std::set<UINT> m_checked;
};
