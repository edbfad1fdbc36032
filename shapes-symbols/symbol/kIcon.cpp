#include "shapes-symbols/symbol/kIcon.h"

#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes-symbols/symbol/SymbolHighlights.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

IMPLEMENT_SERIAL(kIcon, kRSymb, SerialSchemaOf("kIcon"))

namespace {
using symbol_highlights::LayoutBounds;
using symbol_highlights::PaintBox;
using symbol_highlights::PaintFrame;

// SymbSetPath, TimeStamp, S1, S2, DragCursor, ToolMsg.
constexpr WORD kIconAttribIds[] = {7, 29, 23, 24, 25, 11};
constexpr WORD kNoLineWidth = 0;
constexpr WORD kPictureFrameWidth = 2;
// Each side of the text box reaches this far beyond the text.
constexpr std::int64_t kTextBoxMargin = 2;
}  // namespace

kIcon::kIcon() = default;

kIcon::kIcon(std::vector<std::unique_ptr<kShape>>& members) : kRSymb(members) {}

void kIcon::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kRSymb::Serialize(ar);
}

void kIcon::Draw_Handles(SDC& dc)
{
  for (const auto& member : Qry_WorldCopyMembers().Qry_Members()) {
    const SRect r = member->Qry_Bounds();
    const ksText* text = member->Qry_Style().Qry_Text();
    if (text == nullptr) {
      PaintFrame(dc, r, kPictureFrameColour, kPictureFrameWidth);
      continue;
    }
    const ksTextLayout* layout = text->Qry_Layout();
    if (layout == nullptr || layout->lines.empty())
      continue;
    const SRect laidOut = LayoutBounds(*layout);
    // The box hangs from the member's top as deep as the text, and is as wide as the text centred on
    // the member (d is half the text's excess over the member's width), two units more each side.
    const std::int64_t d = (std::int64_t{r.left} + laidOut.Width() - r.right) / 2;
    const SRect box(SaturateCoordinate(r.left - d - kTextBoxMargin), r.top,
                    SaturateCoordinate(r.right + d + kTextBoxMargin),
                    SaturateCoordinate(std::int64_t{r.top} - laidOut.Height()));
    PaintBox(dc, box, kTextBoxColour, kNoLineWidth);
    member->Draw(dc);
    // The inverted area takes one more unit to the right and one further down (y up).
    dc.InvertRect(SRect(box.left, box.top, SaturateCoordinate(std::int64_t{box.right} + 1),
                        SaturateCoordinate(std::int64_t{box.bottom} - 1)));
  }
}

bool kIcon::Qry_RotateEnabled() const
{
  return false;
}

void kIcon::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                          std::vector<ShapeFlagRow>& flags) const
{
  kShape::Qry_AttribIds(layerName, properties, flags);
  properties.insert(properties.end(), std::begin(kIconAttribIds), std::end(kIconAttribIds));
}
