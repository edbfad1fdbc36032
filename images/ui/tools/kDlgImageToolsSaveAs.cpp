/*
 * Offers the original or edited picture for saving through a link whose text follows the picture's
 * name. A click on the link posts the export request to the owner, with the radio button read at
 * that moment.
 */
#include "images/ui/tools/kDlgImageToolsSaveAs.h"

#include "core/commands/WindowMessages.h"
#include "core/ui/CLinkBtn.h"
#include "images/ui/tools/ImageSaveAsTools.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"

#include <wx/radiobut.h>

kDlgImageToolsSaveAs::kDlgImageToolsSaveAs(TargetId owner) : m_owner(owner) {}

bool kDlgImageToolsSaveAs::Create(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, kLayout))
    return false;
  tool_dialog_parts::PaintAsToolPage(*this);
  m_original = dynamic_cast<wxRadioButton*>(FindWindow(kOriginal));
  if (m_original == nullptr || FindWindow(kEdited) == nullptr)
    return false;
  auto* link = new CLinkBtn;
  if (!link->SubclassDlgItem(kLink, this)) {
    delete link;
    return false;
  }
  m_link = link;
  // Kept apart from the label, which loses its placeholder once a name is filled in; every later
  // name starts from this text again.
  m_template = m_link->GetLabel().ToStdString(wxConvUTF8);
  m_original->SetValue(true);
  Bind(EVT_POSTED_MESSAGE, &kDlgImageToolsSaveAs::OnMessage, this);
  return true;
}

void kDlgImageToolsSaveAs::OnMessage(MessageEvent& event)
{
  if (event.Message() == Messages::kSaveAsName) {
    const auto* name = reinterpret_cast<const std::string*>(event.LParam());
    // A null or empty name leaves the link as it was, yet the message still counts as handled.
    if (name != nullptr && !m_template.empty() && !name->empty()) {
      m_link->SetLabel(wxString::FromUTF8(image_save_as_tools::LinkText(m_template, *name)));
      m_link->Refresh();
    }
    return;
  }
  if (event.Message() == Messages::kLinkClicked && static_cast<int>(event.WParam()) == kLink) {
    image_save_as_tools::PostExport(m_owner, m_original->GetValue());
    return;
  }
  event.Skip();
}
