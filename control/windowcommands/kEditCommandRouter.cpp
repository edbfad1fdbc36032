/*
 * Turns the commands of the drawing windows into command or attribute events and hands them to the
 * bound drawing. SendCommand gives its event the context menu point and m_parameter; the routes
 * that build their own event use neither. SendCropCommand and SendCalloutCommand choose a command
 * or parameter from the drawing's state and go on through SendCommandWithParameter, which keeps
 * both in the fields for the length of one call. Until SetDrawing has bound a drawing, no event is
 * sent.
 */
#include "control/windowcommands/kEditCommandRouter.h"

#include "control/windows/IInputWindow.h"
#include "control/windows/ISliderElement.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/ImageAdjustments.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/shape/kShape.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kImportPrefix = "import:";
// The fifth text that tells the import where the image comes from.
constexpr const char* kCameraSource = "CAMERA";

// The layer's rotation command for each rotation of the image page.
struct PageRotation {
  UINT command;
  UINT layerCommand;
};
constexpr PageRotation kPageRotations[]{{Commands::kRotateImage180, Commands::kRotate180},
                                        {Commands::kRotateImageLeft, Commands::kRotateLeft90},
                                        {Commands::kRotateImageRight, Commands::kRotateRight90}};

}  // namespace

kEditCommandRouter::kEditCommandRouter(kDrawWndContext& context, IInputWindow& window)
    : m_context(context), m_window(window)
{}

void kEditCommandRouter::SendCommand(UINT command)
{
  if (m_drawing == nullptr)
    return;
  std::array<std::string, 5> texts;
  // A parameter of 0 leaves the third text empty, so the drawing sees it like a command without a
  // parameter.
  if (m_parameter != 0)
    texts[2] = std::to_string(m_parameter);
  event_cmd event(&m_context, command, std::move(texts));
  event.SetPoint(m_context.Qry_ContextMenuPoint());
  m_drawing->Exec_Command(event);
  // One command uses the point up. Without the reset, a later command that comes from no menu
  // would still act where the last menu opened.
  m_context.SetContextMenuPoint(SPoint(0, 0));
}

void kEditCommandRouter::SendCommandWithParameter(UINT command, int parameter)
{
  if (command == 0)
    return;
  // SendCommand reads m_parameter, so the fields are set before the call. Afterwards both go to 0,
  // not back to earlier values, so a call made between BeginRouting and EndRouting also ends that
  // routing.
  m_routed = command;
  m_parameter = parameter;
  SendCommand(command);
  m_routed = 0;
  m_parameter = 0;
}

void kEditCommandRouter::SendCropCommand(int target)
{
  IWindowDrawing::ActiveTool tool;
  // The order counts: the null test guards the query, and the query fills tool before its fields
  // are read.
  const bool cropping = m_drawing != nullptr && m_drawing->Qry_ActiveTool(tool) && tool.underWay &&
                        tool.typeNameId == Commands::kCropTool;
  if (cropping)
    SendCommandWithParameter(Commands::kSelectionPointer, 0);
  else
    SendCommandWithParameter(Commands::kCropTool, target);
}

void kEditCommandRouter::SendRotateAll(UINT command)
{
  if (m_drawing == nullptr)
    return;
  // A command that is not in the table, such as the layer rotation 33150 itself, runs through the
  // loop and sends nothing.
  for (const PageRotation& rotation : kPageRotations)
    if (rotation.command == command) {
      event_cmd event(&m_context, rotation.layerCommand, {"APPLYTOALL", "ZOOMTOFIT", "", "", ""});
      m_drawing->Exec_Command(event);
      return;
    }
}

void kEditCommandRouter::SendCalloutCommand()
{
  if (m_drawing == nullptr)
    return;
  bool large = m_drawing->Qry_HasLayer(kMapLayer);
  if (!large) {
    // Half the area of the drawing's bounds, in 64 bits: world coordinates reach 2^31.
    const SRect bounds = m_drawing->Qry_Bounds();
    // The absolute values allow for edges in either order, and widening the left operand makes the
    // whole subtraction 64-bit. Bounds of 1000 by 800 give a half of 400000: an image of 700 by
    // 600 (420000) counts as large, one of exactly 400000 does not.
    const double half = static_cast<double>(std::llabs(std::int64_t{bounds.right} - bounds.left)) *
                        static_cast<double>(std::llabs(std::int64_t{bounds.top} - bounds.bottom)) * 0.5;
    for (const kShape* image : m_drawing->Qry_Images(false)) {
      const SRect r = image->Qry_Bounds();
      const double area = static_cast<double>(std::llabs(std::int64_t{r.right} - r.left)) *
                          static_cast<double>(std::llabs(std::int64_t{r.top} - r.bottom));
      if (area > half) {
        large = true;
        break;
      }
    }
  }
  SendCommandWithParameter(Commands::kCalloutTool, large ? 1 : 0);
}

LRESULT kEditCommandRouter::Exec_SliderChanged(UINT command, ISliderElement* slider, bool hasDevice)
{
  if (slider == nullptr)
    return 0;
  const char* keyword = image_adjustments::KeywordOf(command);
  if (!hasDevice || keyword == nullptr)
    return 1;
  // Integer division rounds toward 0, so -37 becomes -35.
  const int position = slider->Qry_Position();
  const int value = position / image_adjustments::kSliderStep * image_adjustments::kSliderStep;
  if (value != position)
    slider->SetPosition(value);
  // The keywords are compared as text. Moving sliders A, A, B, A in turn gives the modes 1, 3, 1,
  // 1.
  const int mode = keyword == m_lastSliderKeyword ? 3 : 1;
  event_shapeAttrib event(&m_context, keyword, "", "", "", value, mode, 0);
  std::vector<DWORD> path;
  if (m_drawing != nullptr && m_drawing->Qry_FirstShapePath(path))
    m_drawing->Exec_ShapeAttrib(event, path);
  if (m_drawing != nullptr)
    m_lastSliderKeyword = keyword;
  return 1;
}

int kEditCommandRouter::Exec_BaseCommand(WPARAM command)
{
  if (m_drawing == nullptr)
    return 0;
  // The cast keeps the low 32 bits, so a notification code above the low 16 bits stays part of the
  // command.
  event_cmd event(static_cast<UINT>(command), &m_context);
  return m_drawing->Exec_Command(event);
}

LRESULT kEditCommandRouter::Exec_ImportMessage(const std::string& parameter)
{
  if (m_drawing == nullptr)
    return 0;
  std::array<std::string, 5> texts;
  UINT command = Messages::kImportIntoDrawing;
  // The comparison is case-sensitive. substr stops at the end of the text, so an empty or shorter
  // parameter is merely unequal and goes on as message 1724.
  if (std::string_view(parameter).substr(0, kImportPrefix.size()) == kImportPrefix) {
    const int sceneType = m_drawing->Qry_SceneType();
    // Refused drawings return before the event state is cleared, so neither the context nor the
    // window's cursor changes.
    if (sceneType != kDrawing::kScenePerson && sceneType != kDrawing::kSceneSite &&
        sceneType != kDrawing::kSceneVehicle)
      return 0;
    command = Commands::kInsertImage;
    texts[0] = parameter.substr(kImportPrefix.size());
    texts[4] = kCameraSource;
  } else {
    texts[0] = parameter;
  }
  event_cmd event(&m_context, command, std::move(texts));
  m_context.ClearEventState();
  m_drawing->Exec_Command(event);
  m_window.ApplyCursor(m_context.Qry_Cursor());
  return 0;
}

int kEditCommandRouter::SendTextCommand(UINT command, std::array<std::string, 5> texts)
{
  if (m_drawing == nullptr)
    return 0;
  event_cmd event(&m_context, command, std::move(texts));
  // Without this, a cursor left by an earlier event would be applied to the window below when the
  // command sets none itself.
  m_context.ResetCursor();
  const int result = m_drawing->Exec_Command(event);
  m_window.ApplyCursor(m_context.Qry_Cursor());
  return result;
}
