/*
 * Sets up four length fields and a print setup button for printing on a form. The printer choice
 * travels as text: a click parses m_printerSettings, lets the user choose, and formats the result
 * back into it.
 */
#include "attributes/ui/printpages/CPrintOnFormPage.h"

#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "measure/printing/PrintSetupDialogs.h"
#include "measure/printing/kPrtSettingsEx.h"
#include "measure/ui/printing/WxPrintSetupDialogs.h"

namespace print_on_form_page {

constexpr UINT kFormLeftField = 4085;
constexpr UINT kFormTopField = 4086;
constexpr UINT kFormWidthField = 4089;
constexpr UINT kFormHeightField = 4090;
constexpr UINT kPrintSetupButton = 4282;

// Pairs a length field with the arrows control bound to it.
struct FormRow {
  UINT field;
  UINT arrows;
};
constexpr FormRow kFormRows[] = {
    {kFormLeftField, 4577}, {kFormTopField, 4580}, {kFormWidthField, 5091}, {kFormHeightField, 5092}};

}  // namespace print_on_form_page

using namespace print_on_form_page;

CPrintOnFormPage::CPrintOnFormPage() : COptionPage(kPrintOnFormPageId) {}

CPrintOnFormPage::~CPrintOnFormPage() = default;

void CPrintOnFormPage::SetPrintSetupDialogs(std::unique_ptr<IPrintSetupDialogs> dialogs)
{
  m_dialogs = std::move(dialogs);
}

void CPrintOnFormPage::OnInitDialog()
{
  for (const FormRow& row : kFormRows)
    BindLengthField(*this, row.field, row.arrows);
  BindClick(*this, kPrintSetupButton, [this] { OnPrintSetup(); });
}

bool CPrintOnFormPage::CheckControls()
{
  return ValidateFourLengths(*this, kFormWidthField, kFormHeightField);
}

void CPrintOnFormPage::OnPrintSetup()
{
  // Dialogs handed in through SetPrintSetupDialogs before the click are used as they are;
  // otherwise the wx ones are made on the first click and kept.
  if (!m_dialogs)
    m_dialogs = std::make_unique<WxPrintSetupDialogs>(ControlParent());
  kPrtSettingsEx settings;
  settings.Parse(m_printerSettings);
  // Stays empty when the stored settings yield no printer handles, and the dialog then opens
  // without a preset.
  std::optional<PrinterSetup> preset;
  if (PrinterSetup setup; settings.CreatePrinterHandles(setup))
    preset = setup;
  const std::optional<PrinterSetup> chosen = m_dialogs->ChoosePrinter(preset);
  // Cancelling leaves the stored text untouched.
  if (!chosen)
    return;
  settings.SetFromHandles(*chosen, kPrtSettingsEx::kModeOnForm);
  m_printerSettings = settings.Format();
}
