#pragma once
// The print-to-scale engine belongs to field measurement and print to scale, which installs its
// maker at start-up. Where nothing installed one, a workbook prints nothing to scale.

#include "afx/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class kDrawing;

// One entry of the engine's scale list: the scale number N (1:N) and the sheets it needs.
struct PrintScaleChoice {
  std::int32_t scale = 0;
  std::int32_t columns = 1;
  std::int32_t rows = 1;
};

// Prints one drawing at a true scale on the application's printer, tiled over sheets.
class IPrintToScaleEngine {
public:
  virtual ~IPrintToScaleEngine() = default;
  // By increasing scale number; the last entry fits one sheet.
  virtual std::vector<PrintScaleChoice> Qry_ScaleChoices() const = 0;
  // The scale of the one-sheet entry.
  virtual std::int32_t Qry_DefaultScale() const = 0;
  // The range of scale numbers the engine prints at.
  virtual std::int32_t Qry_MinScale() const = 0;
  virtual std::int32_t Qry_MaxScale() const = 0;
  // Keeps the scale within the engine's range and applies it to the drawing.
  virtual void SetScale(std::int32_t scale) = 0;
  // Prints every sheet; the number printed, 0 without a printer.
  virtual int Print() = 0;
};

// Engine option bits.
inline constexpr WORD kPrintScaleAlways = 1;
inline constexpr WORD kPrintScaleBorder = 4;
inline constexpr WORD kPrintScaleMonochrome = 8;
inline constexpr WORD kPrintScaleDescription = 16;
inline constexpr WORD kPrintScaleTrimMarks = 32;

struct PrintToScaleServices {
  // An engine on the drawing (which it changes and does not own) with the job name, the left, top,
  // right and bottom margins as length texts ("0.5 in") and the option bits.
  std::function<std::unique_ptr<IPrintToScaleEngine>(kDrawing& drawing, const std::string& jobName,
                                                     const std::string& left, const std::string& top,
                                                     const std::string& right, const std::string& bottom, WORD flags)>
      makeEngine;
};

// Installs the services and returns the ones they replace.
PrintToScaleServices SetPrintToScaleServices(PrintToScaleServices services);
// The installed services; empty while none are.
PrintToScaleServices GetPrintToScaleServices();
// An engine on the drawing through the installed maker; null while none is installed.
std::unique_ptr<IPrintToScaleEngine> MakePrintToScaleEngine(kDrawing& drawing, const std::string& jobName,
                                                            const std::string& left, const std::string& top,
                                                            const std::string& right, const std::string& bottom,
                                                            WORD flags);
