#include "shapes/dc/DCPrintDevice.h"

#include "gdi/dc/GdiConstants.h"
#include "geometry/kDgmScale.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace dc_print_device_test {
class Drawing : public PrintableDrawing {
public:
  SRect Qry_Bounds() const override { return SRect(0, 500, 1000, 0); }
  const kDgmScale& Qry_Scale() const override { return m_scale; }

private:
  // 1 in = 10 ft at 100 logical units per foot: the drawing is one page inch wide.
  kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
};

TEST(DCPrintDevice, APrintedDrawingFitsThroughTheDrawingContext)
{
  TempProfile profile;
  TempFolder folder;
  CDC pdf = CDC::ForDocument(DeviceKind::Pdf, (folder.Path() / "fit.pdf").string(), 8.5, 11, 600);
  ASSERT_TRUE(pdf.IsValid());
  DCPrintDevice printer(pdf);
  EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 600);
  // A one-inch-wide drawing in a four-inch area: four times its page size.
  EXPECT_NEAR(FitDrawingToPrintArea(Drawing(), printer, 4.0, 4.0, 0.0), 0.25, 0.001);
  EXPECT_EQ(pdf.GetMapMode(), MM_TEXT);  // the device state came back
}
}  // namespace dc_print_device_test
