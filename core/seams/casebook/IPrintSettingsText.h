#pragma once
// Print settings as the casebook document keeps them in its property 27: one text
// "%s|%d|%d|%d|%s|%s|%s|%s" (printer name, orientation, paper size, paper source, four margins). The
// print-to-scale subsystem's settings implement it and install their maker at start-up; the casebook
// views' print jobs take their default page from it.

#include <functional>
#include <memory>
#include <string>

class IPrintSettingsText {
public:
  virtual ~IPrintSettingsText() = default;

  // Reads the settings from the text; returns the parser's result (0 when it took nothing).
  virtual int Parse(const std::string& text) = 0;
  // The settings as that text; empty when there is no printer name.
  virtual std::string Format() const = 0;
  // The page size in inches of the settings' paper code, turned by their orientation (an unknown
  // code gives 8.5 x 11).
  virtual void GetPaperSize(double& width, double& height) const = 0;
};

// New, empty print settings.
using PrintSettingsTextMaker = std::function<std::unique_ptr<IPrintSettingsText>()>;
// Installs the maker and returns the one it replaces.
PrintSettingsTextMaker InstallPrintSettingsTextMaker(PrintSettingsTextMaker maker);
PrintSettingsTextMaker GetPrintSettingsTextMaker();
// The installed maker's settings; null while none is installed.
std::unique_ptr<IPrintSettingsText> MakePrintSettingsText();
