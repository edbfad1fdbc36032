#pragma once
// What the application core reads of a form item: its current value as text, and for a rich-text item
// its whole rich text.

#include <string>

class IFormItemText {
public:
  virtual ~IFormItemText() = default;

  virtual std::string GetValueText() const = 0;
  // The item's stored text; for a rich-text item the RTF of its whole content.
  virtual std::string GetText() const = 0;
};
