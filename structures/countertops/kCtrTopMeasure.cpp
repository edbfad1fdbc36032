// The countertop's measurement text in the status line.
#include "core/language/LoadResString.h"
#include "geometry/kDgmScale.h"
#include "structures/countertops/kCtrTop.h"

namespace {
constexpr UINT kTimesText = 5693;  // " x "
}  // namespace

void kCtrTop::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (m_sections.size() != 1)
    return;
  // The band as drawn: the line's width (0 without a line) adds to both measures.
  const double lineWidth = Qry_Style().Qry_LineProfile();
  const kCtrSeg& section = *m_sections.front();
  out << scale.FormatLength(section.Qry_Depth() + lineWidth) << LoadResString(kTimesText)
      << scale.FormatLength(section.Qry_Length() + lineWidth);
}
