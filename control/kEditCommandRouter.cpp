/*
 * Turns command numbers and import messages into command events and passes them to the bound
 * drawing, doing nothing while none is bound. Menu commands go through SendCommand, which adds the
 * optional parameter and the context menu point; the other paths build their own events.
 */
#include "control/kEditCommandRouter.h"

#include "control/IInputWindow.h"
#include "control/IWindowDrawing.h"
#include "drawing/kDrawing.h"
#include "geometry/figures/InputEvents.h"
#include "geometry/figures/kDrawWndContext.h"

#include <array>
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
constexpr PageRotation kPageRotations[]{{kEditCommandRouter::kRotate180, 33150},
                                        {kEditCommandRouter::kRotateLeft, 33153},
                                        {kEditCommandRouter::kRotateRight, 33156}};

}  // namespace

kEditCommandRouter::kEditCommandRouter(kDrawWndContext& context, IInputWindow& window)
    : m_context(context), m_window(window)
{}

void kEditCommandRouter::SendCommand(UINT command)
{
  if (m_drawing == nullptr)
    return;
  std::array<std::string, 5> texts;
  // Zero stands for no parameter and leaves the third text empty; 90 would arrive there as "90".
  if (m_parameter != 0)
    texts[2] = std::to_string(m_parameter);
  event_cmd event(&m_context, command, std::move(texts));
  event.SetPoint(m_context.Qry_ContextMenuPoint());
  m_drawing->Exec_Command(event);
  // The point serves one command only. Left in place, it would also be handed to the next command,
  // which may not come from the context menu.
  m_context.SetContextMenuPoint(SPoint(0, 0));
}

void kEditCommandRouter::SendCommandWithParameter(UINT command, int parameter)
{
  if (command == 0)
    return;
  // Both members hold their values just while the command runs, because SendCommand reads the
  // parameter from the member.
  m_routed = command;
  m_parameter = parameter;
  SendCommand(command);
  m_routed = 0;
  m_parameter = 0;
}

// Works as a toggle: a crop already under way is ended by choosing the selection pointer,
// otherwise the crop tool starts with the target as its parameter.
void kEditCommandRouter::SendCropCommand(int target)
{
  IWindowDrawing::ActiveTool tool;
  const bool cropping =
      m_drawing != nullptr && m_drawing->Qry_ActiveTool(tool) && tool.underWay && tool.typeNameId == kCropTool;
  if (cropping)
    SendCommandWithParameter(kSelectionPointer, 0);
  else
    SendCommandWithParameter(kCropTool, target);
}

void kEditCommandRouter::SendRotateAll(UINT command)
{
  if (m_drawing == nullptr)
    return;
  // A command missing from the table sends nothing.
  for (const PageRotation& rotation : kPageRotations)
    if (rotation.command == command) {
      event_cmd event(&m_context, rotation.layerCommand, {"APPLYTOALL", "ZOOMTOFIT", "", "", ""});
      m_drawing->Exec_Command(event);
      return;
    }
}

int kEditCommandRouter::Exec_BaseCommand(WPARAM command)
{
  if (m_drawing == nullptr)
    return 0;
  event_cmd event(static_cast<UINT>(command), &m_context);
  return m_drawing->Exec_Command(event);
}

LRESULT kEditCommandRouter::Exec_ImportMessage(const std::string& parameter)
{
  if (m_drawing == nullptr)
    return 0;
  std::array<std::string, 5> texts;
  UINT command = kImportMessage;
  // "import:a.jpg" becomes the image import command with "a.jpg" as first text, and only in the
  // three listed scene types. Other text passes unchanged under the message's own number.
  if (std::string_view(parameter).substr(0, kImportPrefix.size()) == kImportPrefix) {
    const int sceneType = m_drawing->Qry_SceneType();
    if (sceneType != kDrawing::kScenePerson && sceneType != kDrawing::kSceneSite &&
        sceneType != kDrawing::kSceneVehicle)
      return 0;
    command = kImportImage;
    texts[0] = parameter.substr(kImportPrefix.size());
    texts[4] = kCameraSource;
  } else {
    texts[0] = parameter;
  }
  event_cmd event(&m_context, command, std::move(texts));
  // Cleared first, so that the cursor applied below isn't left over from an earlier event.
  m_context.ClearEventState();
  m_drawing->Exec_Command(event);
  m_window.ApplyCursor(m_context.Qry_Cursor());
  return 0;
}
