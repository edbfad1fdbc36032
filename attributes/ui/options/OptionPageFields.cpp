/*
 * Connects the option pages' controls, found by number, to the length and folder rules that work
 * on plain text. The small accessors look up a control, check its kind and do nothing, or return a
 * neutral value, when it is missing or of another kind. Length fields go through CommitField or
 * StepField: the text is read, handed to the functions of LengthFields.h with the page's metric
 * flag, and put back. The Bind functions attach these steps to window events, and the Validate
 * functions run them with messages.
 */
#include "attributes/ui/options/OptionPageFields.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/COptionPage.h"
#include "attributes/ui/options/LengthFields.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/FolderPicker.h"
#include "wx/WxResources.h"

#include <filesystem>
#include <system_error>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace option_page_fields {

constexpr UINT kNotAFolderText = 40826;
constexpr UINT kFirstOfFour = 4085;
constexpr UINT kSecondOfFour = 4086;
// The host name the module sets when it runs as the embedded control.
constexpr char kEmbeddedHostName[] = "ActiveX";
// The shell browser's new dialog style.
constexpr unsigned kNewDialogStyle = 0x40;
constexpr UINT kBrowseIcon = 3001;

// The error_code overload keeps a malformed or unreachable path from throwing; it simply counts as
// no folder.
bool IsFolder(const std::string& path)
{
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(std::filesystem::u8path(path), error);
}

// A dynamic_cast of null yields null, so callers need one test for both a missing control and one
// that is not a text field.
wxTextCtrl* TextControl(const COptionPage& page, UINT control)
{
  return dynamic_cast<wxTextCtrl*>(page.FindControl(control));
}

// The message pointer doubles as the request for a range message: null commits silently. When
// given, it is overwritten on success too, so an old text does not linger. A rejected text stays
// in the field as typed.
bool CommitField(COptionPage& page, LengthFamily family, UINT control, std::string* message)
{
  const LengthCommit commit =
      CommitLengthText(family, control, GetControlText(page, control), page.IsMetric(), message != nullptr);
  if (commit.accepted)
    SetControlText(page, control, commit.text);
  if (message != nullptr)
    *message = commit.message;
  return commit.accepted;
}

// Steps from whatever the field holds now, committed or not.
void StepField(COptionPage& page, LengthFamily family, UINT control, bool up)
{
  if (TextControl(page, control) != nullptr)
    SetControlText(page, control, StepLengthText(family, control, GetControlText(page, control), page.IsMetric(), up));
}

}  // namespace option_page_fields

using namespace option_page_fields;

std::string GetControlText(const COptionPage& page, UINT control)
{
  const wxTextCtrl* field = TextControl(page, control);
  return field != nullptr ? field->GetValue().utf8_string() : std::string();
}

void SetControlText(COptionPage& page, UINT control, const std::string& text)
{
  if (wxTextCtrl* field = TextControl(page, control))
    field->ChangeValue(wxString::FromUTF8(text));
}

bool IsControlChecked(const COptionPage& page, UINT control)
{
  wxWindow* window = page.FindControl(control);
  if (const auto* box = dynamic_cast<wxCheckBox*>(window))
    return box->IsChecked();
  if (const auto* radio = dynamic_cast<wxRadioButton*>(window))
    return radio->GetValue();
  return false;
}

void SetControlChecked(COptionPage& page, UINT control, bool checked)
{
  wxWindow* window = page.FindControl(control);
  if (auto* box = dynamic_cast<wxCheckBox*>(window))
    box->SetValue(checked);
  else if (auto* radio = dynamic_cast<wxRadioButton*>(window))
    radio->SetValue(checked);
}

int GetControlSelection(const COptionPage& page, UINT control)
{
  const auto* list = dynamic_cast<wxChoice*>(page.FindControl(control));
  // The -1 for a missing list equals wxNOT_FOUND, which GetSelection returns when nothing is
  // selected, so callers cannot tell the two apart.
  return list != nullptr ? list->GetSelection() : -1;
}

void SetControlSelection(COptionPage& page, UINT control, int position)
{
  auto* list = dynamic_cast<wxChoice*>(page.FindControl(control));
  if (list == nullptr)
    return;
  // A position the list does not have selects nothing.
  list->SetSelection(position >= 0 && position < static_cast<int>(list->GetCount()) ? position : wxNOT_FOUND);
}

void ShowControls(COptionPage& page, std::initializer_list<UINT> controls, bool show)
{
  for (const UINT control : controls)
    if (wxWindow* window = page.FindControl(control))
      window->Show(show);
  // The sizers are laid out again once, after the whole loop, because hiding or showing a window
  // does not by itself move its neighbours.
  if (wxWindow* parent = page.ControlParent())
    parent->Layout();
}

void BindArrows(COptionPage& page, UINT arrows, std::function<void(bool up)> handler)
{
  wxWindow* window = page.FindControl(arrows);
  if (window == nullptr)
    return;
  // Each lambda keeps its own copy of the handler, so the caller's may go away, but whatever the
  // handler refers to must live as long as the window's bindings.
  window->Bind(wxEVT_SPIN_UP, [handler](wxSpinEvent&) { handler(true); });
  window->Bind(wxEVT_SPIN_DOWN, [handler](wxSpinEvent&) { handler(false); });
}

void BindFocusLoss(COptionPage& page, UINT control, std::function<void()> handler)
{
  if (wxWindow* window = page.FindControl(control))
    window->Bind(wxEVT_KILL_FOCUS, [handler](wxFocusEvent& event) {
      // Focus events have to be skipped so that the native control also handles the loss; without
      // this a text field can misbehave, for instance with its caret.
      event.Skip();
      handler();
    });
}

void BindClick(COptionPage& page, UINT control, std::function<void()> handler)
{
  wxWindow* window = page.FindControl(control);
  if (window == nullptr)
    return;
  // Each kind of control reports a click by a different event. Anything that is neither a check
  // box nor a radio button is bound as a button.
  if (dynamic_cast<wxCheckBox*>(window) != nullptr)
    window->Bind(wxEVT_CHECKBOX, [handler](wxCommandEvent&) { handler(); });
  else if (dynamic_cast<wxRadioButton*>(window) != nullptr)
    window->Bind(wxEVT_RADIOBUTTON, [handler](wxCommandEvent&) { handler(); });
  else
    window->Bind(wxEVT_BUTTON, [handler](wxCommandEvent&) { handler(); });
}

bool CommitLengthField(COptionPage& page, UINT control, std::string* message)
{
  return CommitField(page, LengthFamily::kPage, control, message);
}

void StepLengthField(COptionPage& page, UINT control, bool up)
{
  StepField(page, LengthFamily::kPage, control, up);
}

bool CommitFeetField(COptionPage& page, UINT control, std::string* message)
{
  return CommitField(page, LengthFamily::kWorld, control, message);
}

void StepFeetField(COptionPage& page, UINT control, bool up)
{
  StepField(page, LengthFamily::kWorld, control, up);
}

// Both handlers hold the page by reference, so it must outlive the bound windows.
void BindLengthField(COptionPage& page, UINT field, UINT arrows)
{
  BindArrows(page, arrows, [&page, field](bool up) { StepLengthField(page, field, up); });
  BindFocusLoss(page, field, [&page, field] {
    // Losing the focus while another page is active leaves the text alone. A wrong text is
    // rejected silently here and stays until ValidateLengthFields reports it.
    if (IsActiveOptionsPage(page))
      CommitLengthField(page, field, nullptr);
  });
}

// Fields before the failing one keep their newly formatted text, and those after it are not
// examined: if the second of four fails, the third and fourth stay as typed.
bool ValidateLengthFields(COptionPage& page, LengthFamily family, std::initializer_list<UINT> fields, UINT icon)
{
  for (const UINT control : fields) {
    std::string message;
    if (CommitField(page, family, control, &message))
      continue;
    // The message can be empty on failure: a text that does not parse counts as 0 for the limits,
    // so where 0 is within the row there is no range to report and only the focus shows the fault.
    if (!message.empty())
      page.ShowMessage(message, icon);
    page.FocusControlLater(control);
    return false;
  }
  return true;
}

bool ValidateFourLengths(COptionPage& page, UINT third, UINT fourth)
{
  return ValidateLengthFields(page, LengthFamily::kPage, {kFirstOfFour, kSecondOfFour, third, fourth},
                              MB_ICONINFORMATION);
}

std::string BrowseOptionFolder(const COptionPage& page, const std::string& title, const std::string& current)
{
  const CKVProperty* sheet = page.GetOptionsSheet();
  const OptionsEnvironment* environment = sheet != nullptr ? &sheet->Environment() : nullptr;
  // Without a sheet or a host name function the page counts as not embedded and takes the second
  // dialog.
  const bool embedded = environment != nullptr && environment->hostName &&
                        TextUtil::EqualsNoCase(environment->hostName(), kEmbeddedHostName);
  if (embedded)
    return BrowseForFolder(page.GetWindow(), title, kNewDialogStyle, IsFolder(current) ? current : std::string());
  return BrowseForFolder(page.GetWindow(), title, 0, current);
}

void ThemeBrowseButton(COptionPage& page, UINT button, const std::string& tip)
{
  auto* themed = dynamic_cast<wxBitmapButton*>(page.FindControl(button));
  if (themed == nullptr)
    return;
  wxBitmap icon;
  if (const wxIcon folder = LoadIcon(kBrowseIcon); folder.IsOk())
    icon.CopyFromIcon(folder);
  // If the icon does not load, the button keeps the bitmap it has; the tip is set either way.
  if (icon.IsOk())
    themed->SetBitmap(icon);
  themed->SetToolTip(wxString::FromUTF8(tip));
}

// The tip is a copy taken now, so this must be called again after the text changes.
void ShowTextAsTip(COptionPage& page, UINT field)
{
  if (wxWindow* window = page.FindControl(field))
    window->SetToolTip(wxString::FromUTF8(GetControlText(page, field)));
}

bool CheckFolder(const COptionPage& page, const std::string& path, bool showMessage)
{
  std::error_code error;
  // A path that names a file, or that cannot be queried, fails just like one that does not exist.
  if (path.empty() || std::filesystem::is_directory(std::filesystem::u8path(path), error))
    return true;
  if (showMessage)
    page.ShowMessage(FormatNumberedMessage(kNotAFolderText, {path}), MB_OK);
  return false;
}
