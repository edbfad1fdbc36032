/*
 * Turns three texts of the layout into links and runs the matching rotation when one posts its
 * click to the panel.
 */
#include "images/ui/tools/kDlgImageToolsRotation.h"

#include "core/commands/WindowMessages.h"
#include "core/ui/CLinkBtn.h"
#include "images/ui/tools/ImageRotationTools.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

kDlgImageToolsRotation::kDlgImageToolsRotation(IWindowDrawing& drawing, kDrawWndContext& context)
    : m_drawing(drawing), m_context(context)
{}

bool kDlgImageToolsRotation::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  tool_dialog_parts::PaintAsToolPage(*this);
  for (const int id :
       {image_rotation_tools::kRotateLeft, image_rotation_tools::kRotateRight, image_rotation_tools::kRotate180})
  {
    auto* link = new CLinkBtn;
    // A link that could not attach to its control belongs to nobody yet, so it is deleted before
    // Create fails.
    if (!link->SubclassDlgItem(id, this)) {
      delete link;
      return false;
    }
  }
  Bind(EVT_POSTED_MESSAGE, &kDlgImageToolsRotation::OnMessage, this);
  return true;
}

void kDlgImageToolsRotation::OnMessage(MessageEvent& event)
{
  // The control id in WParam selects the rotation. A click that Exec_LinkClicked does not accept
  // is passed on like any other message.
  if (event.Message() != Messages::kLinkClicked ||
      !image_rotation_tools::Exec_LinkClicked(m_drawing, m_context, static_cast<int>(event.WParam())))
    event.Skip();
}
