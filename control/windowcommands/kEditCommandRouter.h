#pragma once
// How the drawing windows turn commands into command events for their drawing: the edit window's
// routed commands carry the point where the last context menu opened and the command parameter as
// third text; the base window passes a command it does not handle as it came, at (0, 0); message
// 1766 runs one command with a parameter; message 1724 imports a file by path. The image page's
// sliders, crop targets and rotations and the Callout tool prepare their event here.

#include "afx/WinTypes.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"

#include <array>
#include <string>

class IInputWindow;
class ISliderElement;
class IWindowDrawing;
class kDrawWndContext;

class kEditCommandRouter {
public:
  // The layer that makes the Callout tool a callout over a map.
  static constexpr const char* kMapLayer = "Map";

  kEditCommandRouter(kDrawWndContext& context, IInputWindow& window);

  void SetDrawing(IWindowDrawing* drawing) { m_drawing = drawing; }

  // The command under standard routing, 0 outside it; the generic handler reads it back.
  void BeginRouting(UINT command) { m_routed = command; }
  void EndRouting() { m_routed = 0; }
  UINT Qry_RoutedCommand() const { return m_routed; }
  int Qry_Parameter() const { return m_parameter; }

  // Builds the command event with the parameter as third text ("%d" when nonzero) and the context
  // point, hands it to the drawing, then sets the context point to (0, 0). Nothing unbound.
  void SendCommand(UINT command);
  // Message 1766: a zero command is ignored; otherwise the command runs with the parameter, which
  // (with the routed command) is reset afterwards.
  void SendCommandWithParameter(UINT command, int parameter);
  // A crop target's command: while the crop tool is the active layer's tool object the selection
  // pointer without parameter, which ends cropping; otherwise the crop tool with the target (0 new
  // attachment, 1 clipboard, 2 current attachment) as parameter.
  void SendCropCommand(int target);
  // A rotation command of the image page (Commands::kRotateImage180, Commands::kRotateImageLeft,
  // Commands::kRotateImageRight) as the layer's rotation 33150, 33153 or 33156 with the texts "APPLYTOALL",
  // "ZOOMTOFIT", "", "", ""; nothing unbound or for another command.
  void SendRotateAll(UINT command);
  // The Callout tool with parameter 1 when the drawing has a "Map" layer or an image covering more
  // than half the drawing's bounds, else without one; nothing unbound.
  void SendCalloutCommand();
  // An image slider of the command moved: with a device, its position rounded toward 0 to a step
  // (the slider set to it when it was between steps) goes to the active layer's first shape as the
  // slider's attribute, mode 1 for a new slider and 3 while the same one keeps moving. 1 when the
  // element is a slider, else 0.
  LRESULT Exec_SliderChanged(UINT command, ISliderElement* slider, bool hasDevice);
  // The base window's command: the message's first parameter as it came, five empty texts and the
  // point (0, 0); 0 unbound, else the drawing's result.
  int Exec_BaseCommand(WPARAM command);
  // Message 1724: "import:" and a path imports the path as an image on person, site and military
  // vehicle drawings and is ignored on others; any other text goes as command 1724 with the text
  // first. The context's event state is cleared before and its cursor applied after. Always 0.
  LRESULT Exec_ImportMessage(const std::string& parameter);
  // A command with its five texts at the point (0, 0), as a double-clicked symbol runs it: the
  // context's cursor is reset before and applied after. 0 unbound, else the drawing's result.
  int SendTextCommand(UINT command, std::array<std::string, 5> texts);

private:
  kDrawWndContext& m_context;
  IInputWindow& m_window;
  IWindowDrawing* m_drawing = nullptr;
  UINT m_routed = 0;
  int m_parameter = 0;
  // The keyword of the slider moved last while a drawing was bound.
  std::string m_lastSliderKeyword;
};
