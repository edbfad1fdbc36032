/*
 * Tests how margins in inches become a printable rectangle in device pixels, and how a drawing is
 * fitted to a print area. A fake printer answers capability queries from a table, counts saves and
 * restores, and hands out recording contexts. Each context copies itself into the printer when
 * destroyed, so a test can inspect it after the fitting function has released it.
 */
#include "geometry/PrintFit.h"

#include "gdi/dc/GdiConstants.h"
#include "geometry/kDgmScale.h"
#include "geometry/tests/RecordingDrawContext.h"

#include <gtest/gtest.h>
#include <map>

namespace {
// A 600-dpi letter printer with a quarter-inch unprintable border left and top and a smaller one
// right and bottom.
class FakePrinter : public PrintDevice {
public:
  std::map<int, int> caps{{LOGPIXELSX, 600},     {LOGPIXELSY, 600},      {PHYSICALOFFSETX, 150}, {PHYSICALOFFSETY, 150},
                          {PHYSICALWIDTH, 5100}, {PHYSICALHEIGHT, 6600}, {HORZRES, 4860},        {VERTRES, 6330}};
  int saves = 0;
  int restores = 0;
  double zoom = 0.25;
  int contexts = 0;
  RecordingDrawContext kept;  // the last drawing context, as it ended

  // at() throws for an index not in the table, so a query for another capability fails the test
  // instead of reading 0.
  int GetDeviceCaps(int index) const override { return caps.at(index); }
  int SaveDC() override { return ++saves; }
  void RestoreDC(int saved) override
  {
    // Expects the newest saved state to be the one restored.
    EXPECT_EQ(saved, saves);
    ++restores;
  }
  std::unique_ptr<DrawContext> CreateDrawContext(const kDgmScale&) override
  {
    auto dc = std::make_unique<KeptDrawContext>(*this);
    dc->zoom = zoom;
    ++contexts;
    return dc;
  }

private:
  class KeptDrawContext : public RecordingDrawContext {
  public:
    explicit KeptDrawContext(FakePrinter& printer) : m_printer(printer) {}
    // The caller owns the context through a unique_ptr, so this is the last chance to keep its
    // record. The printer must outlive it.
    ~KeptDrawContext() override { m_printer.kept = *this; }

  private:
    FakePrinter& m_printer;
  };
};

class FakeDrawing : public PrintableDrawing {
public:
  SRect bounds;
  kDgmScale scale;
  SRect Qry_Bounds() const override { return bounds; }
  const kDgmScale& Qry_Scale() const override { return scale; }
};

TEST(PrintFit, PrintableRectWidensNarrowMargins)
{
  FakePrinter printer;
  // Results are relative to the printable corner: 1 inch is 600 pixels, less the 150 offset,
  // giving 450. A 0.1 inch left margin is 60 pixels, narrower than the border, so it is widened to
  // 150 and yields 0. On the right the border is 5100 - 150 - 4860 = 90, so 0.2 inch (120) stands.
  const struct {
    double left, top, right, bottom;
    RECT expected;
  } cases[] = {
      {1.0, 1.0, 1.0, 1.0, {450, 450, 5100 - 600 - 150, 6600 - 600 - 150}},
      {0.1, 0.0, 0.0, 0.0, {0, 0, 150 + 4860 - 150, 150 + 6330 - 150}},  // right edge at the printable border
      {0.5, 0.25, 0.2, 0.3, {150, 0, 5100 - 120 - 150, 6600 - 180 - 150}},
  };
  for (const auto& c : cases) {
    const RECT r = CalcPrintableRect(printer, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right) << c.right;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.bottom;
  }
}

TEST(PrintFit, FitDrawingToPrintArea)
{
  FakePrinter printer;
  FakeDrawing drawing;
  drawing.bounds = SRect(0, 500, 1000, 0);
  // The result is the reciprocal of the context's zoom, 1 / 0.25. At 600 dpi, 8 by 10 inches
  // become 4800 by 6000 pixels and the 0.5 inch margin 300.
  EXPECT_DOUBLE_EQ(FitDrawingToPrintArea(drawing, printer, 8.0, 10.0, 0.5), 4.0);
  ASSERT_EQ(printer.contexts, 1);
  EXPECT_EQ(printer.kept.fittedDevice.right, 4800);
  EXPECT_EQ(printer.kept.fittedDevice.bottom, 6000);
  EXPECT_EQ(printer.kept.fittedMargin, 300);
  EXPECT_EQ(printer.kept.fittedWorld, drawing.bounds);
  EXPECT_EQ(printer.saves, 1);
  EXPECT_EQ(printer.restores, 1);

  // With an empty rectangle nothing is fitted and the result is 1.0, not the 4.0 the zoom would
  // give. A context is still created, and the device state is still restored.
  drawing.bounds = SRect();
  EXPECT_DOUBLE_EQ(FitDrawingToPrintArea(drawing, printer, 8.0, 10.0, 0.5), 1.0);
  EXPECT_EQ(printer.contexts, 2);
  EXPECT_TRUE(printer.kept.calls.empty());
  EXPECT_EQ(printer.restores, 2);
}
}  // namespace
