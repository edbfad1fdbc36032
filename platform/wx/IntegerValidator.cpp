/*
 * Moves a 32-bit integer between a variable and a text field. On OK the toolkit calls Validate
 * first and TransferFromWindow after it; both rely on Parse, so they accept the same texts.
 */
#include "wx/IntegerValidator.h"

#include "afx/MessageBox.h"

#include <charconv>
#include <string>
#include <wx/textctrl.h>

namespace {
constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr std::string_view kBlanks = " \t";

wxTextCtrl* TextField(wxWindow* window)
{
  return dynamic_cast<wxTextCtrl*>(window);
}
}  // namespace

IntegerValidator::IntegerValidator(std::int32_t* value) : m_value(value) {}

IntegerValidator::IntegerValidator(const IntegerValidator& other) : wxValidator(), m_value(other.m_value)
{
  Copy(other);
}

// The toolkit keeps a clone of the validator it is given; the clone shares the value pointer and
// so writes to the same number.
wxObject* IntegerValidator::Clone() const
{
  return new IntegerValidator(*this);
}

std::optional<std::int32_t> IntegerValidator::Parse(std::string_view text)
{
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos)
    return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // std::from_chars takes no plus sign, so it is removed here. Without the second check "+-5"
  // would then read as -5.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-')
      return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "3.5" the parse stops at the point with 3, and the unread rest refuses it.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

bool IntegerValidator::TransferToWindow()
{
  wxTextCtrl* field = TextField(GetWindow());
  if (field == nullptr || m_value == nullptr)
    return false;
  // Unlike SetValue, ChangeValue sends no text event.
  field->ChangeValue(std::to_string(*m_value));
  return true;
}

bool IntegerValidator::TransferFromWindow()
{
  wxTextCtrl* field = TextField(GetWindow());
  if (field == nullptr || m_value == nullptr)
    return false;
  const auto value = Parse(field->GetValue().ToStdString());
  if (!value)
    return false;
  *m_value = *value;
  return true;
}

bool IntegerValidator::Validate(wxWindow*)
{
  wxTextCtrl* field = TextField(GetWindow());
  if (field == nullptr || Parse(field->GetValue().ToStdString()))
    return true;
  AfxMessageBox(kNotAnInteger, MB_OK | MB_ICONEXCLAMATION);
  field->SetFocus();
  field->SelectAll();
  return false;
}
