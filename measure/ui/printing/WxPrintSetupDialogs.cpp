/*
 * Shows the toolkit's print and page setup dialogs and translates their data from and to
 * PrinterSetup. Both choosers send the preset through ToPrintData, run the dialog and read the
 * answer back through FromPrintData; a cancelled dialog gives nullopt. Margins pass through whole
 * millimetres on the way, so ChoosePage compares them with the preset before converting them back.
 */
#include "measure/ui/printing/WxPrintSetupDialogs.h"

#include "core/base/MathUtil.h"
#include "print/PaperSizes.h"
#include "print/PaperSources.h"
#include "print/PrinterBackend.h"

#include <wx/paper.h>
#include <wx/printdlg.h>

namespace {
// The paper database measures in tenths of a millimetre.
constexpr double kTenthsPerInch = 254.0;
// Codes from wxPRINTBIN_USER upwards belong to the printer's driver, so the named ones end just
// below it.
constexpr int kLastNamedBin = wxPRINTBIN_USER - 1;
}  // namespace

wxPrintData ToPrintData(const std::optional<PrinterSetup>& setup)
{
  wxPrintData data;
  if (!setup)
    return data;
  data.SetPrinterName(wxString::FromUTF8(setup->printer));
  data.SetOrientation(setup->orientation == 2 ? wxLANDSCAPE : wxPORTRAIT);
  // Without a positive paper code the toolkit's default paper stays.
  if (setup->paperSize > 0) {
    double width = 0, height = 0;
    GetPaperSizeInches(setup->paperSize, 1, width, height);
    // Letter, 8.5 by 11 inches, becomes 2159 by 2794 tenths. Were no such paper in the database,
    // the size would be set in whole millimetres, 215 by 279.
    const wxSize tenths(RoundToInt(width * kTenthsPerInch), RoundToInt(height * kTenthsPerInch));
    if (const wxPrintPaperType* paper =
            wxThePrintPaperDatabase ? wxThePrintPaperDatabase->FindPaperType(tenths) : nullptr)
      data.SetPaperId(paper->GetId());
    else
      data.SetPaperSize(wxSize(tenths.x / 10, tenths.y / 10));
  }
  // The bin codes below the user's are the device mode's codes.
  const int bin = PaperSourceCode(setup->source);
  if (bin > 0 && bin <= kLastNamedBin)
    data.SetBin(static_cast<wxPrintBin>(bin));
  return data;
}

std::optional<PrinterSetup> FromPrintData(const wxPrintData& data)
{
  std::string name = data.GetPrinterName().ToStdString(wxConvUTF8);
  if (name.empty())
    name = CurrentPrinterBackend().DefaultPrinter();
  PrinterSetup setup;
  // Starting from the printer's own setup means that whatever the print data cannot supply keeps
  // the printer's value.
  if (name.empty() || !GetPrinterDevModeAndNames(name, &setup))
    return std::nullopt;
  setup.orientation = data.GetOrientation() == wxLANDSCAPE ? 2 : 1;
  // The paper by its size: the database's for a named paper, else the data's own in millimetres.
  wxSize millimetres = data.GetPaperSize();
  // wxPAPER_NONE marks a custom size, which only the data itself knows. For a named paper the
  // tenths are divided down: A4, 2100 by 2970, gives 210 by 297.
  if (data.GetPaperId() != wxPAPER_NONE && wxThePrintPaperDatabase)
    if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(data.GetPaperId()))
      millimetres = wxSize(paper->GetWidth() / 10, paper->GetHeight() / 10);
  // A size without a paper code leaves the printer's paper in place.
  if (const std::optional<int> code = PaperCodeOfSize(millimetres.x, millimetres.y))
    setup.paperSize = *code;
  // The source changes only when a bin was chosen and the printer's description yields a name for
  // it.
  if (data.GetBin() != wxPRINTBIN_DEFAULT) {
    PrinterDescription description;
    if (CurrentPrinterBackend().Describe(name, description))
      if (const std::string source = PaperSourceName(data.GetBin(), description.sources); !source.empty())
        setup.source = source;
  }
  return setup;
}

// 1000 thousandths of an inch are 25.4 mm and give 25; 1270 hundredths of a millimetre are 12.7 mm
// and give 13.
int MarginMillimetres(int value, bool hundredthsOfMillimetres)
{
  return RoundToInt(hundredthsOfMillimetres ? value / 100.0 : value * kMillimetresPerInch / 1000.0);
}

// Does not restore a rounded margin: 25 mm gives 984 thousandths, not the 1000 it may have come
// from.
int MarginFromMillimetres(int millimetres, bool hundredthsOfMillimetres)
{
  return RoundToInt(hundredthsOfMillimetres ? millimetres * 100.0 : millimetres * 1000.0 / kMillimetresPerInch);
}

std::optional<PrinterSetup> WxPrintSetupDialogs::ChoosePrinter(const std::optional<PrinterSetup>& preset)
{
  wxPrintDialogData dialogData(ToPrintData(preset));
  // The dialog only chooses a printer here, so its choices of what to print and of printing to a
  // file are switched off.
  dialogData.EnableSelection(false);
  dialogData.EnablePageNumbers(false);
  dialogData.EnablePrintToFile(false);
  wxPrintDialog dialog(m_parent, &dialogData);
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  return FromPrintData(dialog.GetPrintDialogData().GetPrintData());
}

std::optional<PageSetupResult> WxPrintSetupDialogs::ChoosePage(const std::optional<PrinterSetup>& preset,
                                                               const RECT& margins, bool hundredthsOfMillimetres)
{
  wxPageSetupDialogData dialogData(ToPrintData(preset));
  dialogData.EnableMargins(true);
  dialogData.SetMarginTopLeft(wxPoint(MarginMillimetres(margins.left, hundredthsOfMillimetres),
                                      MarginMillimetres(margins.top, hundredthsOfMillimetres)));
  dialogData.SetMarginBottomRight(wxPoint(MarginMillimetres(margins.right, hundredthsOfMillimetres),
                                          MarginMillimetres(margins.bottom, hundredthsOfMillimetres)));
  wxPageSetupDialog dialog(m_parent, &dialogData);
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  const wxPageSetupDialogData& chosen = dialog.GetPageSetupDialogData();
  PageSetupResult result;
  // Empty when the printer is not known; the margins are returned all the same.
  result.setup = FromPrintData(chosen.GetPrintData());
  result.hundredthsOfMillimetres = hundredthsOfMillimetres;
  // The toolkit keeps whole millimetres: a margin the user left as it was keeps its finer value.
  const auto margin = [hundredthsOfMillimetres](int millimetres, LONG preset) {
    // A preset of 1000 thousandths is shown as 25. If 25 comes back the margin stays 1000 instead
    // of shrinking to 984; if 26 comes back it becomes 1024.
    return millimetres == MarginMillimetres(preset, hundredthsOfMillimetres)
               ? preset
               : MarginFromMillimetres(millimetres, hundredthsOfMillimetres);
  };
  result.margins = RECT{
      margin(chosen.GetMarginTopLeft().x, margins.left), margin(chosen.GetMarginTopLeft().y, margins.top),
      margin(chosen.GetMarginBottomRight().x, margins.right), margin(chosen.GetMarginBottomRight().y, margins.bottom)};
  return result;
}
