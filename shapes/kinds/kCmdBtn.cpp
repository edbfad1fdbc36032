/*
 * Paints a push button around the closed-figure paint and switches turning off. The selected look
 * does not mark handles: it repaints the whole figure from a temporary copy with its own fill and
 * font weight.
 */
#include "shapes/kinds/kCmdBtn.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/closedFigure.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

IMPLEMENT_SERIAL(kCmdBtn, kCfWrap, SerialSchemaOf("kCmdBtn"))

kCmdBtn::kCmdBtn() = default;

kCmdBtn::kCmdBtn(const SRect& rect) : kCfWrap(rect)
{
  Qry_Style().SetLineColor(viColor::kTransparent, 0)->SetFill(kFaceColour, kSolidFill, 0);
}

void kCmdBtn::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kCfWrap::Serialize(ar);
}

std::unique_ptr<kShape> kCmdBtn::Clone() const
{
  const closedFigure* figure = Qry_Figure();
  if (figure == nullptr)
    return nullptr;
  return std::make_unique<kCmdBtn>(figure->Qry_BoundingRect());
}

bool kCmdBtn::Qry_RotateEnabled() const
{
  return false;
}

void kCmdBtn::Exec_Rotate(double) {}

void kCmdBtn::Exec_RotateAround(double, const SPoint&) {}

void kCmdBtn::Draw(SDC& dc)
{
  dc.Exec_DrawButtonFrame(Qry_Bounds());
  kCfWrap::Draw(dc);
}

void kCmdBtn::Draw_Handles(SDC& dc)
{
  // A plain kCfWrap, so the Draw call below runs the base paint and does not add the button frame
  // again.
  kCfWrap pressed(*this);
  kStyle& style = pressed.Qry_Style();
  if (ksText* text = style.Qry_Text()) {
    LOGFONT font;
    // A text without a font of its own gets the default record first, so the weight is set on a
    // filled structure.
    if (!text->Qry_Font(font))
      InitDefaultLogFont(font);
    font.lfWeight = kPressedWeight;
    text->SetFont(font);
  }
  style.SetFill(kFaceColour, kSolidFill, 0);
  pressed.Draw(dc);
}
