/*
 * Connects the dialog's controls to its model: typing goes into the model, the buttons have it
 * contact the server, and ShowModel copies its texts back into the window. The controls must be
 * loaded before they are filled and bound.
 */
#include "exchange/ui/CDlgExplorerConnect.h"

#include "core/seams/desktop/BusyIndicator.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/textctrl.h>

CDlgExplorerConnect::CDlgExplorerConnect(CCasebookCloud& client) : m_model(client) {}

bool CDlgExplorerConnect::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kTemplate))
    return false;
  m_model.Start();
  // The window shows the status before the server is asked, which may take a while.
  m_model.repaint = [this] {
    ShowModel();
    // Paints at once, because no paint event is handled while the server call blocks the window's
    // thread.
    Update();
  };
  ShowModel();
  BindControls();
  return true;
}

void CDlgExplorerConnect::BindControls()
{
  Bind(
      wxEVT_TEXT,
      [this](wxCommandEvent& event) {
        m_model.EditServerId(event.GetString().ToStdString(wxConvUTF8));
        // Editing the id can change the model's server name, so that field is refreshed too.
        SetText(kServerName, m_model.serverName);
      },
      kServerId);
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent& event) { m_model.EditUserId(event.GetString().ToStdString(wxConvUTF8)); },
      kUserId);
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent& event) { m_model.EditPassword(event.GetString().ToStdString(wxConvUTF8)); },
      kPassword);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnVerify(); }, kVerify);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

void CDlgExplorerConnect::SetText(int control, const std::string& text)
{
  if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(control)))
    if (edit->GetValue().ToStdString(wxConvUTF8) != text)
      edit->ChangeValue(wxString::FromUTF8(text));
}

void CDlgExplorerConnect::ShowModel()
{
  SetText(kServerId, m_model.serverId);
  SetText(kServerName, m_model.serverName);
  SetText(kUserId, m_model.userId);
  SetText(kPassword, m_model.password);
  SetText(kStatus, m_model.status);
}

void CDlgExplorerConnect::OnVerify()
{
  const ScopedBusyIndicator busy(true);
  m_model.Connect();
  ShowModel();
}

void CDlgExplorerConnect::OnOk()
{
  bool connected = false;
  {
    // The inner scope ends the busy indicator before the dialog is updated or closed.
    const ScopedBusyIndicator busy(true);
    connected = m_model.Ok();
  }
  ShowModel();
  if (connected)
    EndModal(wxID_OK);
}
