#pragma once
// What the "Print to Scale" dialog does, without its window: it prints a copy of one drawing at a
// scale the user picks from a list (the scales that fit a number of sheets, "Fit to 1 page" first,
// then the standard engineering scales) or types, on a printer and with margins the user chooses,
// through the print-to-scale engine's tiling and sheet layout. The window shows the list, the texts
// and the preview this keeps, and hands it the user's actions.
//
// The drawing's stored choice comes from its properties 45 to 48 (scale number, chosen entry's
// text, border, scale description) and its printer settings text from property 1006; after a print
// the caller stores the results back on the drawing the copy was made of.

#include "afx/WinRecords.h"
#include "measure/printing/PrintToScaleVariant.h"
#include "measure/printing/kPrintToScaleEngine.h"
#include "measure/printing/kPrtSettingsEx.h"
#include "print/PrinterHelpers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDC;
class IPrintSetupDialogs;
class kDrawing;

// One entry of the scale list: its text and its scale number N (1:N).
struct PrintToScaleEntry {
  std::string text;
  std::int32_t scale = 0;
  friend bool operator==(const PrintToScaleEntry&, const PrintToScaleEntry&) = default;
};

// What the caller stores on the drawing after a print.
struct PrintToScaleResults {
  std::int32_t scale = 0;          // property 45 "PrtScale"
  std::string chosenText;          // property 46 "PrtScaleSel"
  bool border = false;             // property 47 "PrtBorder"
  bool scaleDescription = false;   // property 48 "PrtScaleDescrip"
  std::string printSettings;       // the printer settings text, for property 1006
  std::string startPrintSettings;  // the text the dialog started with
};

class PrintToScaleController {
public:
  // Drawing properties of the stored choice.
  static constexpr WORD kScaleProperty = 45;
  static constexpr WORD kChosenTextProperty = 46;
  static constexpr WORD kBorderProperty = 47;
  static constexpr WORD kDescriptionProperty = 48;
  static constexpr WORD kPrintSettingsProperty = 1006;
  // More sheets than this are printed only after the user confirmed them.
  static constexpr std::int64_t kSheetsWithoutAsking = 16;

  // The printer settings from the copy's property 1006, or the [PrintToScale] defaults and the
  // default printer when it is empty or does not parse. The copy (not owned) changes scale while the
  // user chooses; the job title names the print job. The clock times the progress of long list
  // builds (empty: the steady clock).
  PrintToScaleController(kDrawing& copy, std::string jobTitle, PrintToScaleVariant::Clock clock = {});
  ~PrintToScaleController();
  PrintToScaleController(const PrintToScaleController&) = delete;
  PrintToScaleController& operator=(const PrintToScaleController&) = delete;

  // The dialog opening: the printer from the settings (the default printer when they name none
  // that can be set up; string 5047 when there is none at all), the stored choice, the margins, the
  // list, and the entry of the stored chosen text, else the one-sheet entry, applied.
  void Initialise();

  // Apply with the typed scale number: held to minimum..maximum (unsigned, so a number that does not
  // fit 31 bits is above the maximum), set on the copy, tiles, texts and list selection following.
  void Apply(std::uint32_t typed);
  // The list selection moved to `index`: its scale is applied unless its text is the chosen one.
  void SelectEntry(int index);
  // The spin control stepped from the typed scale number: a negative delta adds 1, any other
  // subtracts 1, held to the range; nothing is applied until Apply.
  void Spin(int delta, std::uint32_t typed);
  // The border option, written as [PrintToScale] "Border": tiles and list are rebuilt with the
  // quarter-inch inset, the chosen entry kept by its text.
  void SetBorder(bool on);
  // The scale description option, written as [PrintToScale] "ScaleDescrip"; nothing recomputed.
  void SetScaleDescription(bool on);
  // Print Setup: another printer keeps the margins; Cancel makes the printer again from the settings.
  void PrintSetup(IPrintSetupDialogs& dialogs);
  // Page Setup: the printer and the dialog's margins replace the settings; Cancel as Print Setup's.
  void PageSetup(IPrintSetupDialogs& dialogs);
  // Print: more than 16 sheets only after the user answered Yes to 5833 (never while message
  // boxes are off). True when the dialog closes with OK, false when it stays open: also when the
  // printer refuses the job, which 5145 with the printer's reason tells the user.
  bool Print();

  const std::vector<PrintToScaleEntry>& Qry_List() const { return m_list; }
  // The selected entry's index; -1 for none.
  int Qry_Selection() const { return m_selection; }
  std::int32_t Qry_Scale() const { return m_scale; }
  std::int32_t Qry_MinScale() const;
  std::int32_t Qry_MaxScale() const;
  const std::string& Qry_ChosenText() const { return m_chosenText; }
  // "Scale: " and the copy's scale text.
  std::string Qry_ScaleText() const;
  // "Pages required: " and columns x rows.
  std::string Qry_SheetCountText() const;
  bool Qry_Border() const { return m_border; }
  bool Qry_ScaleDescription() const { return m_scaleDescription; }
  // False without a printer or with an empty drawing.
  bool Qry_CanPrint() const;
  // The printer the dialog prints on (empty without one).
  const std::optional<PrinterSetup>& Qry_Printer() const { return m_printer; }
  const kPrtSettingsEx& Qry_Settings() const { return m_settings; }
  void Qry_MarginsInches(double& left, double& top, double& right, double& bottom) const;
  int Qry_Columns() const;
  int Qry_Rows() const;

  // The preview's sheets in the preview rectangle `gap` pixels apart, and their painting with the
  // copy's tiles as the printed sheets show them, always in colour.
  PrintPreviewLayout Qry_PreviewLayout(const RECT& preview, int gap) const;
  void DrawPreview(CDC& dc, const RECT& preview, int gap);

  PrintToScaleResults Qry_Results() const;

private:
  // The printer of the settings; the default printer when they name none that can be set up.
  void MakePrinter();
  bool PrinterFromSettings();
  // The engine's page from the printer, the margins and the border option, measured again.
  void Rebuild();
  // The list from the engine's, the scale held to the new range and reselected by the remembered
  // text or else by scale number; the copy follows a scale that changed.
  void Refill(std::int32_t remembered, const std::string& rememberedText);
  // The first entry beginning with the text, ignoring case; -1 for none.
  int FindPrefix(const std::string& text) const;
  int FindScale(std::int32_t scale) const;
  std::int32_t HoldToRange(std::uint32_t scale) const;

  kDrawing& m_copy;
  std::string m_jobTitle;
  PrintToScaleVariant::Clock m_clock;
  std::int32_t m_scale = 120;
  bool m_border = false;
  bool m_scaleDescription = true;
  std::string m_chosenText;
  kPrtSettingsEx m_settings;
  std::string m_startSettings;
  double m_leftMargin = 1.0;
  double m_rightMargin = 1.0;
  double m_topMargin = 1.0;
  double m_bottomMargin = 1.0;
  bool m_metric = false;
  std::optional<PrinterSetup> m_printer;
  std::unique_ptr<kPrintToScaleEngine> m_engine;
  std::vector<PrintToScaleEntry> m_list;
  int m_selection = -1;
};
