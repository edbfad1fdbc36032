/*
 * Supplies the text fragments from which a measurement table is assembled. RTF rows are appended
 * to the string that the head began, with titles and metre texts as cell contents. Nothing here
 * closes the brace the head opens, so the code that builds the document must do it after the last
 * row.
 */
#include "shapes/stations/FmTableText.h"

#include "core/base/GlobalUtil.h"
#include "core/base/StringHelpers.h"
#include "core/base/TableCellText.h"
#include "core/language/LoadResString.h"
#include "geometry/DivisorCheck.h"
#include "geometry/kDgmScale.h"

std::string FmRtfHead(std::string_view title)
{
  return "{\\rtf1\\par " + RtfCellText(title) + "\\par \\par ";
}

void AppendFmRtfRow(std::string& rtf, std::string_view definition, const std::vector<std::string>& cells)
{
  // The definition goes in unescaped.
  rtf += definition;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    rtf += column == 0 ? "\\qc \\f0\\fs20 \\cf " : column == 1 ? "\\ql " : "\\qc ";
    rtf += RtfCellText(cells[column]);
    rtf += "\\cell ";
  }
  rtf += "\\intbl \\row";
}

std::vector<std::string> FmColumnTitles(UINT number, std::size_t columns)
{
  std::vector<std::string> titles = GlobalUtil::SplitString(LoadResString(number), ",");
  // Also cuts surplus titles.
  titles.resize(columns);
  return titles;
}

double FmLogicalToMetres(double logical, const kDgmScale& scale)
{
  const double resolution = scale.Qry_Resolution();
  // A scale without resolution reports it and gives 0 rather than dividing by it.
  if (!Divisible(resolution, "SCALE", 1508))
    return 0.0;
  // With a metre world unit and resolution 100, 250 logical units give 2.5.
  return logical / resolution * kDgmScale::UnitRatio(scale.Qry_WorldUnit(), kDgmScale::kMetre);
}

std::string FmMetresText(double metres)
{
  return FormatFixed(metres, 2);
}
