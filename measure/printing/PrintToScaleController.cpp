#include "measure/printing/PrintToScaleController.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/LengthText.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/MarginTexts.h"
#include "geometry/kDgmScale.h"
#include "measure/printing/PrintSetupDialogs.h"
#include "print/PrinterDC.h"

#include <algorithm>
#include <utility>

namespace {
constexpr UINT kNoPrinterString = 5047;    // "Before you can print, you need to install a printer. ..."
constexpr UINT kPrinterString = 5145;      // "Printer (%1) cannot be accessed"
constexpr UINT kDialogScaleString = 5696;  // "Scale: "
constexpr UINT kSheetCountString = 5697;   // "Pages required: %1"
constexpr UINT kManySheetsString = 5833;   // "%1 pages will be printed. Do you wish to continue?"
constexpr const char* kDialogSection = "PrintToScale";

// Whether a printer device context can be made on the setup.
bool CanOpen(const PrinterSetup& setup)
{
  return CreatePrinterDC(setup) != nullptr;
}
}  // namespace

PrintToScaleController::PrintToScaleController(kDrawing& copy, std::string jobTitle, PrintToScaleVariant::Clock clock)
    : m_copy(copy), m_jobTitle(std::move(jobTitle)), m_clock(std::move(clock))
{
  const std::string stored = m_copy.Qry_Property(kPrintSettingsProperty);
  if (stored.empty() || m_settings.Parse(stored) == 0) {
    m_settings = kPrtSettingsEx();
    m_settings.LoadDefaults(kPrtSettingsEx::kModeToScale);
  }
  m_startSettings = m_settings.Format();
}

PrintToScaleController::~PrintToScaleController() = default;

bool PrintToScaleController::PrinterFromSettings()
{
  PrinterSetup setup;
  if (!m_settings.CreatePrinterHandles(setup) || !CanOpen(setup))
    return false;
  m_printer = std::move(setup);
  return true;
}

void PrintToScaleController::MakePrinter()
{
  if (PrinterFromSettings())
    return;
  // The default printer at its defaults, as the common print dialog offers it.
  m_printer.reset();
  std::string name;
  PrinterSetup setup;
  if (GetDefaultPrinterName(name) && GetPrinterDevModeAndNames(name, &setup) && CanOpen(setup))
    m_printer = std::move(setup);
}

void PrintToScaleController::Initialise()
{
  MakePrinter();
  if (!m_printer && IsMessageDisplayOn())
    AfxMessageBox(LoadResString(kNoPrinterString), MB_OK | MB_ICONEXCLAMATION);
  m_metric = GetUnitTypeSetting() == 1;
  const std::string scale = m_copy.Qry_Property(kScaleProperty);
  const std::string border = m_copy.Qry_Property(kBorderProperty);
  const std::string chosen = m_copy.Qry_Property(kChosenTextProperty);
  const std::string description = m_copy.Qry_Property(kDescriptionProperty);
  m_border = (border.empty() ? IniReadInt(kDialogSection, "Border", 1) : AtoiClamped(border)) != 0;
  m_scaleDescription =
      (description.empty() ? IniReadInt(kDialogSection, "ScaleDescrip", 1) : AtoiClamped(description)) != 0;
  // A stored number that is not above 0 would give the copy a scale of nothing: it counts as unset.
  if (const int stored = AtoiClamped(scale); stored > 0) {
    // 1:N in the copy's own units: N page units of paper stand for as many metres of world.
    m_scale = stored;
    kDgmScale own = m_copy.Qry_Scale();
    own.SetRatio(m_scale * kDgmScale::MetersPerPageUnit(own.Qry_PageUnit()) /
                 kDgmScale::MetersPerUnit(own.Qry_WorldUnit()));
    m_copy.Exec_SetScale(own);
  } else {
    m_scale = m_copy.Qry_Scale().Qry_ScaleDenominator();
  }
  m_settings.GetMarginsInches(m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);

  // The engine measures the tiles and builds its list as it is made.
  PrintToScaleVariant variant;
  // Without any printer an empty setup, which opens none, rather than the application's printer.
  variant.printer = m_printer.value_or(PrinterSetup{});
  variant.quarterInchInset = true;
  variant.alwaysProgress = true;
  variant.standardScales = true;
  variant.clock = m_clock;
  const WORD options = kPrintToScaleEngine::kTrimMarks | (m_border ? kPrintToScaleEngine::kBorder : 0) |
                       (m_scaleDescription ? kPrintToScaleEngine::kScaleDescription : 0);
  m_engine = std::make_unique<kPrintToScaleEngine>(m_copy, m_jobTitle, m_settings.leftMargin, m_settings.topMargin,
                                                   m_settings.rightMargin, m_settings.bottomMargin, options,
                                                   std::move(variant));
  Refill(m_scale, {});

  if (!chosen.empty() && std::any_of(m_list.begin(), m_list.end(), [&chosen](const PrintToScaleEntry& entry) {
        return TextUtil::EqualsNoCase(entry.text, chosen);
      }))
  {
    m_selection = FindPrefix(chosen);
    m_scale = m_list[static_cast<std::size_t>(m_selection)].scale;
    m_chosenText = m_list[static_cast<std::size_t>(m_selection)].text;
    Apply(static_cast<std::uint32_t>(m_scale));
  }
  if (m_selection < 0) {
    m_scale = m_engine->Qry_DefaultScale();
    m_chosenText = m_engine->Qry_DefaultDescription();
    m_selection = FindPrefix(m_chosenText);
    Apply(static_cast<std::uint32_t>(m_scale));
  }
}

std::int32_t PrintToScaleController::Qry_MinScale() const
{
  return m_engine ? m_engine->Qry_MinScale() : 36;
}

std::int32_t PrintToScaleController::Qry_MaxScale() const
{
  return m_engine ? m_engine->Qry_MaxScale() : 360;
}

std::int32_t PrintToScaleController::HoldToRange(std::uint32_t scale) const
{
  // Unsigned comparisons: a number beyond 31 bits counts as above the maximum.
  return static_cast<std::int32_t>(std::max(std::min(scale, static_cast<std::uint32_t>(Qry_MaxScale())),
                                            static_cast<std::uint32_t>(Qry_MinScale())));
}

int PrintToScaleController::FindPrefix(const std::string& text) const
{
  for (std::size_t index = 0; index < m_list.size(); ++index)
    if (TextUtil::StartsWithNoCase(m_list[index].text, text))
      return static_cast<int>(index);
  return -1;
}

int PrintToScaleController::FindScale(std::int32_t scale) const
{
  for (std::size_t index = 0; index < m_list.size(); ++index)
    if (m_list[index].scale == scale)
      return static_cast<int>(index);
  return -1;
}

void PrintToScaleController::Refill(std::int32_t remembered, const std::string& rememberedText)
{
  // The fitting scales come from the engine by increasing scale number and are listed the other way
  // round, "Fit to 1 page" first; the standard scales (no sheets counted) follow in their order.
  m_list.clear();
  const std::vector<kScaleFactor>& factors = m_engine->Qry_ScaleList();
  for (auto factor = factors.rbegin(); factor != factors.rend(); ++factor)
    if (factor->rows > 0)
      m_list.push_back({factor->description, factor->scale});
  for (const kScaleFactor& factor : factors)
    if (factor.rows == 0)
      m_list.push_back({factor.description, factor.scale});
  m_selection = -1;
  m_scale = HoldToRange(static_cast<std::uint32_t>(m_scale));
  if (!rememberedText.empty()) {
    m_selection = FindPrefix(rememberedText);
    if (m_selection >= 0)
      m_scale = m_list[static_cast<std::size_t>(m_selection)].scale;
  }
  if (m_selection < 0)
    m_selection = FindScale(m_scale);
  if (m_scale != remembered)
    m_engine->SetScale(m_scale);
}

void PrintToScaleController::Rebuild()
{
  const std::int32_t remembered = m_scale;
  const std::string text = m_selection >= 0 ? m_list[static_cast<std::size_t>(m_selection)].text : std::string();
  m_engine->SetPage(m_printer.value_or(PrinterSetup{}), m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin,
                    m_border);
  m_engine->Remeasure();
  Refill(remembered, text);
}

void PrintToScaleController::Apply(std::uint32_t typed)
{
  if (!m_engine)
    return;
  m_scale = HoldToRange(typed);
  m_engine->SetScale(m_scale);
  if (m_selection < 0 || m_list[static_cast<std::size_t>(m_selection)].scale != m_scale)
    m_selection = FindScale(m_scale);
}

void PrintToScaleController::SelectEntry(int index)
{
  if (index < 0 || static_cast<std::size_t>(index) >= m_list.size())
    return;
  m_selection = index;
  const PrintToScaleEntry& entry = m_list[static_cast<std::size_t>(index)];
  if (TextUtil::EqualsNoCase(entry.text, m_chosenText))
    return;
  m_chosenText = entry.text;
  m_scale = entry.scale;
  Apply(static_cast<std::uint32_t>(m_scale));
}

void PrintToScaleController::Spin(int delta, std::uint32_t typed)
{
  // Unsigned steps: 0 less 1 lies above every maximum and is held to it.
  m_scale = HoldToRange(delta < 0 ? typed + 1U : typed - 1U);
}

void PrintToScaleController::SetBorder(bool on)
{
  m_border = on;
  IniWriteInt(kDialogSection, "Border", on ? 1 : 0);
  if (m_engine)
    Rebuild();
}

void PrintToScaleController::SetScaleDescription(bool on)
{
  m_scaleDescription = on;
  IniWriteInt(kDialogSection, "ScaleDescrip", on ? 1 : 0);
  if (m_engine)
    m_engine->SetScaleDescription(on);
}

void PrintToScaleController::PrintSetup(IPrintSetupDialogs& dialogs)
{
  const std::optional<PrinterSetup> chosen = dialogs.ChoosePrinter(m_printer);
  if (!chosen) {
    if (!PrinterFromSettings())
      m_printer.reset();
    return;
  }
  // Another printer keeps the margins the user had.
  double left = 0, top = 0, right = 0, bottom = 0;
  m_settings.GetMarginsInches(left, top, right, bottom);
  m_printer = chosen;
  m_settings.SetFromHandles(*chosen, kPrtSettingsEx::kModeToScale);
  m_settings.SetMarginsInches(left, top, right, bottom);
  m_settings.GetMarginsInches(m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);
  if (m_engine)
    Rebuild();
}

void PrintToScaleController::PageSetup(IPrintSetupDialogs& dialogs)
{
  // The dialog's margins in its unit: thousandths of an inch, or hundredths of a millimetre (which
  // are thousandths of a centimetre) when metric; texts that do not read go over as inches.
  RECT margins{};
  int unit = kPageUnitInch;
  if (!ParseMarginTexts(m_settings.topMargin, m_settings.bottomMargin, m_settings.leftMargin, m_settings.rightMargin,
                        margins, unit))
  {
    unit = m_metric ? kPageUnitCentimetre : kPageUnitInch;
    const double perInch = unit == kPageUnitCentimetre ? 2540.0 : 1000.0;
    margins = RECT{RoundToInt(m_leftMargin * perInch), RoundToInt(m_topMargin * perInch),
                   RoundToInt(m_rightMargin * perInch), RoundToInt(m_bottomMargin * perInch)};
  }
  const std::optional<PageSetupResult> result = dialogs.ChoosePage(m_printer, margins, unit == kPageUnitCentimetre);
  if (!result) {
    if (!PrinterFromSettings())
      m_printer.reset();
    return;
  }
  if (!result->setup)
    return;
  m_printer = result->setup;
  m_settings = kPrtSettingsEx(*result);
  m_settings.GetMarginsInches(m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin);
  if (m_engine)
    Rebuild();
}

bool PrintToScaleController::Print()
{
  if (!m_engine)
    return false;
  // 64 bits: two sheet counts multiplied.
  const std::int64_t sheets = std::int64_t{m_engine->Qry_Columns()} * m_engine->Qry_Rows();
  if (sheets > kSheetsWithoutAsking) {
    // The question needs an answer: without message boxes nothing is printed.
    if (!IsMessageDisplayOn())
      return false;
    const std::string question = FormatNumberedMessage(kManySheetsString, {std::to_string(sheets)});
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  // A job the printer refuses leaves the dialog open, with the printer's reason.
  if (m_printer && CanOpen(*m_printer) && m_engine->Print() == 0) {
    QLOG(kLogError) << "Print to scale: printer " << m_engine->Qry_RefusingPrinter()
                    << " refused the job: " << m_engine->Qry_PrintRefusal();
    if (IsMessageDisplayOn())
      AfxMessageBox(FormatNumberedMessage(kPrinterString, {m_engine->Qry_RefusingPrinter()}) + "\n" +
                        m_engine->Qry_PrintRefusal(),
                    MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

std::string PrintToScaleController::Qry_ScaleText() const
{
  return LoadResString(kDialogScaleString) + m_copy.Qry_Scale().Qry_ScaleText();
}

std::string PrintToScaleController::Qry_SheetCountText() const
{
  const std::int64_t sheets = std::int64_t{Qry_Columns()} * Qry_Rows();
  return FormatNumberedMessage(kSheetCountString, {std::to_string(sheets)});
}

int PrintToScaleController::Qry_Columns() const
{
  return m_engine ? m_engine->Qry_Columns() : 1;
}

int PrintToScaleController::Qry_Rows() const
{
  return m_engine ? m_engine->Qry_Rows() : 1;
}

bool PrintToScaleController::Qry_CanPrint() const
{
  return m_engine && m_printer && !m_engine->Qry_Extent().IsEmpty();
}

void PrintToScaleController::Qry_MarginsInches(double& left, double& top, double& right, double& bottom) const
{
  left = m_leftMargin;
  top = m_topMargin;
  right = m_rightMargin;
  bottom = m_bottomMargin;
}

PrintPreviewLayout PrintToScaleController::Qry_PreviewLayout(const RECT& preview, int gap) const
{
  return m_engine ? m_engine->Qry_PreviewLayout(preview, gap) : PrintPreviewLayout{};
}

void PrintToScaleController::DrawPreview(CDC& dc, const RECT& preview, int gap)
{
  if (m_engine)
    m_engine->DrawPreview(dc, preview, gap);
}

PrintToScaleResults PrintToScaleController::Qry_Results() const
{
  return {m_scale, m_chosenText, m_border, m_scaleDescription, m_settings.Format(), m_startSettings};
}
