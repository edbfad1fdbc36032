#pragma once
// The command states of the drawing edit window: which rule answers which command id, and the rules.
// The window asks them while a command is routed (kEditCommandRouter::BeginRouting) and hands over
// what only it knows (EditWindowFacts).

#include "afx/WinTypes.h"

class ICommandState;
class IWindowDrawing;
class kDrawWndContext;

class kEditCommandStates {
public:
  enum class Rule {
    kNone,
    kGeneral,  // the drawing decides (Qry_CommandState)
    kAlwaysEnabled,
    kDocumentShapes,  // 33832, 33833: with a device context on a writable document
    kTool,            // 33800 to 33899
    kShowGrid,        // 33121
    kStatusPane,      // 33134: the measurement readout
    kZoomIn,          // 33419
    kZoomOut,         // 33420
    kWithDevice,      // 33423 and the image page's rotations 33150, 33153, 33156: with a device context
    kImageSlider,     // 40513 to 40515: with a device context; a slider shows the image's value
  };
  // The longest measurement readout the status pane shows, in characters.
  static constexpr int kReadoutLength = 256;

  // What the window knows beyond the drawing.
  struct WindowFacts {
    bool hasDC = false;
    bool readOnly = false;
    bool gridExists = false;
    bool gridVisible = false;
    double worldUnitsPerPixel = 1.0;
    // The visible world rectangle lies inside the limit square.
    bool visibleInsideLimit = false;
  };

  static Rule RuleFor(UINT command);

  // Applies the rule of the state's id while `routed` is nonzero; a null drawing is an unbound window.
  static void Update(ICommandState& state, UINT routed, IWindowDrawing* drawing, kDrawWndContext& context,
                     const WindowFacts& facts);
  // Unbound: 40809 and 40810 disabled, others untouched; bound: the drawing's state and text (undo
  // and redo: their description without "&"). Only while a command is routed.
  static void UpdateGeneral(ICommandState& state, UINT routed, IWindowDrawing* drawing);
  // The tool rule of 33800 to 33899.
  static void UpdateTool(ICommandState& state, UINT routed, IWindowDrawing* drawing);
  // The stripe eraser's rule (33809) on any state: checked while the active street layer's eraser is
  // on, disabled unless the active layer is a street layer.
  static void UpdateStripeEraser(ICommandState& state, IWindowDrawing& drawing);
};
