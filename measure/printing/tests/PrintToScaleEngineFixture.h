/*
 * Sets up what the engine and controller tests share: temporary folders for jobs and spool files,
 * a profile, fake strings, two file printers and a one-layer drawing. The constructor fills the
 * strings and installs the printers, a test adds shapes, and Engine comes last, because the engine
 * works out its scale list on construction. The destructor puts back the printer backend that was
 * there before the first InstallPrinters.
 */
#pragma once
// The print-to-scale engine's tests on file printers: "Letter" (8.5 x 11 in, the default) and a
// drawing "Plan" in feet with one layer, shapes added by the tests.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "measure/printing/kPrintToScaleEngine.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

inline constexpr COLORREF kRed = 0x0000FF;
inline constexpr COLORREF kBlue = 0xFF0000;
inline constexpr WORD kQuiet = kPrintToScaleEngine::kQuiet;
// 1 in = 10 ft, 100 logical units per foot.
inline const kDgmScale kTenFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Fill and outline take the same colour, so a pixel test meets no other colour at a shape's edge.
inline void Fill(kShape& shape, COLORREF colour)
{
  shape.Qry_Style().SetFill(colour, 1, std::int16_t{0});
  shape.Qry_Style().SetLineColor(colour, std::int16_t{0});
}

// File printers "Letter" (8.5 x 11 in at `dpi`, the default) and "Tabloid" (11 x 17 in at 600 dpi)
// and a drawing "Plan" in feet with one layer.
class PrintToScaleEngineTest : public testing::Test {
protected:
  PrintToScaleEngineTest()
  {
    m_strings.Set(5696, "Scale: ");
    m_strings.Set(5830, "Fit to 1 page");
    m_strings.Set(5831, "Fit to %1 pages");
    m_strings.Set(5832, "Page %d of %d     Row %d, Column %d");
    m_strings.Set(5863, "m");
    m_strings.Set(5865, "cm");
    m_strings.Set(5870, "inch");
    m_strings.Set(5875, "feet");
    m_strings.Set(6635, "in");
    m_strings.Set(6636, "cm");
    m_strings.Set(6650, "m");
    m_strings.Set(6652, "ft");
    InstallPrinters("Letter", 600);
    m_layer = m_drawing.Exec_AddLayer("Layer");
  }
  ~PrintToScaleEngineTest() override
  {
    // This body runs before the members are destroyed, so the file backend is replaced while the
    // folder it writes to still exists.
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previousBackend));
  }

  void InstallPrinters(const std::string& defaultPrinter, int dpi)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, dpi});
    backend->AddPrinter("Tabloid", PrinterPage{11.0, 17.0, 600});
    m_backend = backend.get();
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // Only the first call keeps what it replaced. On later calls that is the fixture's own earlier
    // backend, which is destroyed when this function returns, so a pointer taken from m_backend
    // before the call must not be used after it.
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  kShape& Add(const SRect& rect, COLORREF colour)
  {
    auto shape = std::make_unique<kCfWrap>(rect);
    Fill(*shape, colour);
    kShape& added = *shape;
    m_layer->Exec_AddShape(std::move(shape), false);
    return added;
  }

  // 100 ft wide, 50 ft high.
  void AddField() { Add(SRect(0, 5000, 10000, 0), kRed); }

  std::unique_ptr<kPrintToScaleEngine> Engine(WORD options = kQuiet, const std::string& margin = "1 in")
  {
    return std::make_unique<kPrintToScaleEngine>(m_drawing, "Case 7", margin, margin, margin, margin, options);
  }

  std::unique_ptr<TempProfile> m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=10\n");
  FakeStringTable m_strings;
  TempFolder m_jobs{"quenda-scale-jobs"};
  TempFolder m_spool{"quenda-scale-spool"};
  // Declared after m_spool, whose path it needs: members are initialised in declaration order.
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  std::unique_ptr<PrinterBackend> m_previousBackend;
  FilePrinterBackend* m_backend = nullptr;
  kDrawing m_drawing{"Plan", kTenFeet};
  kLayer* m_layer = nullptr;
};
