/*
 * Fills and reads one set of proxy controls for whatever window holds them. Each entry point looks
 * its controls up by number below the given parent, and no state is kept between calls.
 * SetUpProxyControls must run before ShowProxySettings, which selects among the versions it puts
 * in the list. A missing control is skipped when values are shown; a missing text field reads as
 * empty.
 */
#include "attributes/ui/optionpages/ProxyServerControls.h"

#include <array>
#include <charconv>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace proxy_server_controls {

constexpr int kVersionList = 10020;
constexpr int kServerField = 10021;
constexpr int kPortField = 10022;
constexpr int kUserField = 10023;
constexpr int kPasswordField = 10024;
constexpr unsigned long kLongestText = 64;
constexpr std::array<const char*, 2> kVersions = {"1.0", "1.1"};

// The control below the parent: the proxy server dialog's own number is the version list's, so the
// parent itself is never the answer.
wxWindow* Control(const wxWindow& parent, int control)
{
  // The search goes depth-first, so controls nested in panels are found too; the first match wins.
  for (wxWindow* child : parent.GetChildren()) {
    if (child->GetId() == control)
      return child;
    if (wxWindow* found = Control(*child, control))
      return found;
  }
  return nullptr;
}

wxTextCtrl* Field(const wxWindow& parent, int control)
{
  return dynamic_cast<wxTextCtrl*>(Control(parent, control));
}

wxChoice* Versions(const wxWindow& parent)
{
  return dynamic_cast<wxChoice*>(Control(parent, kVersionList));
}

void SetField(const wxWindow& parent, int control, const std::string& text)
{
  // ChangeValue sends no text event, so filling a field does not look like typing to a handler.
  if (wxTextCtrl* field = Field(parent, control))
    field->ChangeValue(wxString::FromUTF8(text));
}

std::string FieldText(const wxWindow& parent, int control)
{
  const wxTextCtrl* field = Field(parent, control);
  return field != nullptr ? field->GetValue().utf8_string() : std::string();
}

}  // namespace proxy_server_controls

using namespace proxy_server_controls;

void SetUpProxyControls(wxWindow& parent)
{
  if (wxChoice* versions = Versions(parent)) {
    versions->Clear();
    for (const char* version : kVersions)
      versions->Append(version);
  }
  for (const int control : {kServerField, kPortField, kUserField, kPasswordField})
    if (wxTextCtrl* field = Field(parent, control))
      field->SetMaxLength(kLongestText);
  // This only filters input; ReadProxySettings still parses the text and does not rely on it.
  if (wxTextCtrl* port = Field(parent, kPortField))
    port->SetValidator(wxTextValidator(wxFILTER_DIGITS));
}

void ShowProxySettings(wxWindow& parent, const ProxyServerFields& proxy, const std::string& password)
{
  // A version outside the list gives wxNOT_FOUND, which clears the selection; ReadProxySettings
  // then leaves the stored version alone.
  if (wxChoice* versions = Versions(parent))
    versions->SetSelection(versions->FindString(wxString::FromUTF8(proxy.httpVersion)));
  SetField(parent, kServerField, proxy.serverName);
  SetField(parent, kPortField, std::to_string(proxy.serverPort));
  SetField(parent, kUserField, proxy.userId);
  SetField(parent, kPasswordField, password);
}

void ReadProxySettings(const wxWindow& parent, ProxyServerFields& proxy, std::string& password)
{
  if (const wxChoice* versions = Versions(parent))
    if (versions->GetSelection() != wxNOT_FOUND)
      proxy.httpVersion = versions->GetStringSelection().utf8_string();
  proxy.serverName = FieldText(parent, kServerField);
  const std::string port = FieldText(parent, kPortField);
  int number = 0;
  // The whole text must be one number that fits an int: "8080" is taken, while "80a", an empty
  // field and "99999999999" leave the port as it was.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (error == std::errc() && end == port.data() + port.size())
    proxy.serverPort = number;
  proxy.userId = FieldText(parent, kUserField);
  password = FieldText(parent, kPasswordField);
}
