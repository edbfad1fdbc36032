// The labelled tag's painting: the label in the tag's style showing the tag's Name (underlined while
// the row is left out of the casebook's XML), the selection polygon around the label, and the track
// rectangle.
#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"
#include "structures/formlayout/FormRowTypes.h"
#include "structures/formlayout/flInline.h"

#include <cmath>

namespace {
// The selection polygon keeps this many device pixels (rounded up) from the label's extents.
constexpr double kSelectionPixels = 2.5;
constexpr int kRowTypeWithBrackets = 10;

std::string Trimmed(const std::string& text)
{
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

void flInline::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  if (m_label != nullptr) {
    // The label always shows the tag's colours and font: its own components go first.
    m_label->Qry_Style().ResetFrom(Qry_Style());
    if (ksText* text = m_label->Qry_Style().Qry_Text()) {
      std::string name = Trimmed(Qry_Property(kTagName));
      if (Qry_PropertyInt(kTagFormRowType) == kRowTypeWithBrackets)
        name += " []";
      text->SetText(name);
      if (Qry_Flag(1, kIgnoreInXml) != 0) {
        LOGFONT font = text->Qry_LogFont();
        font.lfUnderline = 1;
        text->SetFont(font);
      }
    }
    m_label->Draw(dc);
  }
  guard.Restore();
}

void flInline::Draw_Handles(SDC& dc)
{
  if (m_label == nullptr)
    return;
  std::int32_t above = 0;
  std::int32_t below = 0;
  if (!m_label->Qry_SideExtents(above, below))
    above = below = 0;
  // The margin: two and a half device pixels rounded up, plus half the tag's thickness.
  const double d = std::ceil(kSelectionPixels * dc.Qry_WorldUnitsPerPixel()) + Qry_Thickness() / 2;
  const std::array<SPoint, 4> corners = Qry_LabelQuad(above + d, below - d);
  dc.Polygon(corners.data(), corners.size());
}

void flInline::Draw_Tracking(SDC& dc)
{
  const cfRect band = Qry_TrackRect(dc);
  dc.Polygon(band.Qry_Corners().data(), band.Qry_Corners().size());
}
