/*
 * Keeps one printer choice as plain codes and texts and moves it between three forms: a separated
 * text line, the application profile and a printer setup. Loading from a setup starts with a print
 * mode's profile defaults and lays the setup's marked values over them. Going back starts with the
 * named printer's own setup and lays this record's codes over that. Parse and Format are the two
 * directions of the text line, so their field orders must change together. Margins stay length
 * texts throughout and become inches only on request.
 */
#include "measure/printing/kPrtSettingsEx.h"

#include "core/base/StringHelpers.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "measure/printing/MarginInches.h"
#include "print/PaperSizes.h"
#include "print/PaperSources.h"
#include "print/PrinterBackend.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

IMPLEMENT_SERIAL(kPrtSettingsEx, CObject, SerialSchemaOf("kPrtSettingsEx"))

namespace {
constexpr std::size_t kFields = 8;
constexpr char kSeparator = '|';
constexpr std::int16_t kLeaveAsIs = -1;
constexpr const char* kDefaultMargin = "1 in";

// The views refer to string literals, so they stay valid after the return.
std::string_view ModeSection(int mode)
{
  switch (mode) {
  case kPrtSettingsEx::kModeStandard:
    return "PrintStd";
  case kPrtSettingsEx::kModeLasso:
    return "PrintLasso";
  case kPrtSettingsEx::kModeToScale:
    return "PrintToScale";
  case kPrtSettingsEx::kModeOnForm:
    return "PrintOnForm";
  default:
    return "Print";
  }
}

// A code as the device mode's 16-bit field holds it: the integer wraps as a short does.
std::int16_t Code(int value)
{
  // 65537 becomes 1, and 65535 becomes -1, which CreatePrinterHandles takes as "keep the printer's
  // value".
  return static_cast<std::int16_t>(value);
}

// A margin of a page setup rectangle: thousandths of an inch, or hundredths of a millimetre, as a
// length text with two decimals.
std::string MarginText(LONG value, bool hundredthsOfMillimetres)
{
  // Both units need the same divisor, as a centimetre is 1000 hundredths of a millimetre: 2540
  // gives "2.54 cm" and 500 gives "0.50 in". Dividing by a double keeps the decimals.
  return FormatFixed(value / 1000.0, 2) + (hundredthsOfMillimetres ? " cm" : " in");
}
}  // namespace

kPrtSettingsEx::kPrtSettingsEx(const PrinterSetup& setup)
{
  // Print mode 0 has no margins, so the four margin texts end up empty here.
  SetFromHandles(setup, kModeStandard);
}

kPrtSettingsEx::kPrtSettingsEx(const PageSetupResult& pageSetup)
{
  if (pageSetup.setup)
    SetFromHandles(*pageSetup.setup, kModeToScale);
  else
    LoadDefaults(kModeToScale);
  // These lines replace the margins that loading print mode 2 has just read from the profile, so
  // they must come after it.
  const bool metric = pageSetup.hundredthsOfMillimetres;
  leftMargin = MarginText(pageSetup.margins.left, metric);
  topMargin = MarginText(pageSetup.margins.top, metric);
  rightMargin = MarginText(pageSetup.margins.right, metric);
  bottomMargin = MarginText(pageSetup.margins.bottom, metric);
}

int kPrtSettingsEx::Parse(const std::string& text)
{
  // Field n lies between the n-th and the (n+1)-th separator; what follows an eighth is ignored.
  std::array<std::string_view, kFields> fields{};
  std::size_t found = 0;
  std::size_t at = 0;
  const std::string_view all(text);
  // For "A|2" the first pass stores "A", the second stores "2" and stops with found at 2; the
  // other six views stay empty. A trailing separator puts the start at the text's end, where
  // substr still gives an empty field.
  while (found < kFields) {
    const std::size_t end = all.find(kSeparator, at);
    fields[found++] = all.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (end == std::string_view::npos)
      break;
    at = end + 1;
  }
  printer = std::string(fields[0]);
  orientation = Code(AtoiClamped(fields[1]));
  paperSize = Code(AtoiClamped(fields[2]));
  paperSource = Code(AtoiClamped(fields[3]));
  topMargin = std::string(fields[4]);
  bottomMargin = std::string(fields[5]);
  leftMargin = std::string(fields[6]);
  rightMargin = std::string(fields[7]);
  return found == kFields ? 1 : 0;
}

std::string kPrtSettingsEx::Format() const
{
  if (printer.empty())
    return {};
  // Paper size comes before paper source in the text, the reverse of the fields' order.
  const std::string separator(1, kSeparator);
  return printer + separator + std::to_string(orientation) + separator + std::to_string(paperSize) + separator +
         std::to_string(paperSource) + separator + topMargin + separator + bottomMargin + separator + leftMargin +
         separator + rightMargin;
}

void kPrtSettingsEx::LoadDefaults(int mode)
{
  LoadMarginDefaults(mode);
  const std::string_view section = ModeSection(mode);
  orientation = Code(IniReadInt(section, "Orientation", 1));
  paperSize = Code(IniReadInt(section, "PaperSize", 1));
  paperSource = Code(IniReadInt(section, "PaperSource", 7));
  // The lookup's result is not checked, so clearing first keeps an earlier printer name from
  // surviving when there is no default printer.
  printer.clear();
  GetDefaultPrinterName(printer);
}

void kPrtSettingsEx::LoadMarginDefaults(int mode)
{
  if (mode != kModeToScale) {
    topMargin.clear();
    bottomMargin.clear();
    leftMargin.clear();
    rightMargin.clear();
    return;
  }
  topMargin = IniReadString("PrintToScale", "TopMargin", kDefaultMargin);
  bottomMargin = IniReadString("PrintToScale", "BottomMargin", kDefaultMargin);
  leftMargin = IniReadString("PrintToScale", "LeftMargin", kDefaultMargin);
  rightMargin = IniReadString("PrintToScale", "RightMargin", kDefaultMargin);
}

void kPrtSettingsEx::SetFromHandles(const PrinterSetup& setup, int mode)
{
  // The defaults must come first: the steps below overwrite a code only when its bit is set in the
  // setup.
  LoadDefaults(mode);
  if (setup.fields & kSetupOrientation)
    orientation = Code(setup.orientation);
  if (setup.fields & kSetupPaperSize)
    paperSize = Code(setup.paperSize);
  // A source the codes have no name for keeps the mode's default code.
  if (setup.fields & kSetupSource)
    if (const int code = PaperSourceCode(setup.source); code != 0)
      paperSource = Code(code);
  // Unlike the codes, the name has no presence bit and always replaces the default printer.
  printer = setup.printer;
}

bool kPrtSettingsEx::CreatePrinterHandles(PrinterSetup& setup) const
{
  if (printer.empty())
    return false;
  // The name must be listed exactly as it is, even where the print system ignores case.
  const std::vector<std::string> printers = CurrentPrinterBackend().ListPrinters();
  if (std::find(printers.begin(), printers.end(), printer) == printers.end())
    return false;
  // Built apart from the caller's setup, so that a failure below leaves that one untouched.
  PrinterSetup made;
  PrinterDescription description;
  // The description is needed for its list of paper sources, which turns the source code into a
  // name.
  if (!GetPrinterDevModeAndNames(printer, &made) || !CurrentPrinterBackend().Describe(printer, description))
    return false;
  if ((made.fields & kSetupOrientation) && orientation != kLeaveAsIs)
    made.orientation = orientation;
  // The setup holds the source as a name, so the code is looked up among this printer's own
  // sources, the reverse of the step in SetFromHandles.
  if ((made.fields & kSetupSource) && paperSource != kLeaveAsIs)
    made.source = PaperSourceName(paperSource, description.sources);
  if ((made.fields & kSetupPaperSize) && paperSize != kLeaveAsIs)
    made.paperSize = paperSize;
  setup = std::move(made);
  return true;
}

void kPrtSettingsEx::GetMarginsInches(double& left, double& top, double& right, double& bottom) const
{
  left = MarginInches(leftMargin);
  top = MarginInches(topMargin);
  right = MarginInches(rightMargin);
  bottom = MarginInches(bottomMargin);
}

void kPrtSettingsEx::SetMarginsInches(double left, double top, double right, double bottom)
{
  // Two decimals are all that is kept: 0.333 is stored as "0.33 in", so reading it back does not
  // give the exact value.
  leftMargin = FormatFixed(left, 2) + " in";
  topMargin = FormatFixed(top, 2) + " in";
  rightMargin = FormatFixed(right, 2) + " in";
  bottomMargin = FormatFixed(bottom, 2) + " in";
}

void kPrtSettingsEx::GetPaperSize(double& width, double& height) const
{
  GetPaperSizeInches(paperSize, orientation, width, height);
}
