#pragma once
// The integer exchange of a text field: the field shows the number, and on OK the text must be a
// whole number in the 32-bit range (blanks around it allowed). Any other text is refused with a
// message, the field is selected, and the dialog stays open.

#include <cstdint>
#include <optional>
#include <string_view>
#include <wx/validate.h>

class IntegerValidator : public wxValidator {
public:
  // The number lives in `value`, which outlives the validator's window.
  explicit IntegerValidator(std::int32_t* value);
  IntegerValidator(const IntegerValidator& other);
  IntegerValidator& operator=(const IntegerValidator&) = delete;

  wxObject* Clone() const override;
  bool TransferToWindow() override;
  bool TransferFromWindow() override;
  // Shows "Please enter an integer." through the message-box sink for text that is no whole number.
  bool Validate(wxWindow* parent) override;

  // The whole number the text holds; nullopt for a fraction, letters, nothing or a number out of range.
  static std::optional<std::int32_t> Parse(std::string_view text);

private:
  std::int32_t* m_value;
};
