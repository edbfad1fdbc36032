#pragma once
// Print settings as the casebook document keeps them in its property 27: one text
// "%s|%d|%d|%d|%s|%s|%s|%s" (printer name, orientation, paper size, paper source, four margins). The
// print-to-scale subsystem's settings implement it.

#include <string>

class IPrintSettingsText {
public:
  virtual ~IPrintSettingsText() = default;

  // Reads the settings from the text; returns the parser's result (0 when it took nothing).
  virtual int Parse(const std::string& text) = 0;
  // The settings as that text; empty when there is no printer name.
  virtual std::string Format() const = 0;
};
