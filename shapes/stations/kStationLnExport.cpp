// The station line's points as tables: tab-separated text, SYLK, an RTF table and XML.

#include "afx/Codepage.h"
#include "core/base/ProductIdentity.h"
#include "core/base/TableCellText.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "markup/XmlCursor.h"
#include "shapes/stations/FmMarker.h"
#include "shapes/stations/FmTableText.h"
#include "shapes/stations/kStationLn.h"

#include <cmath>
#include <limits>

namespace {
constexpr UINT kIncrementText = 5587;  // "Station Line Increment: "
constexpr UINT kSylkTitles = 5588;     // "ID,Description,Station,Dir,Distance"
constexpr UINT kTabbedTitles = 5589;   // "ID\tDescription\tStation\tDir\tDistance\r\n"
constexpr UINT kRtfTitles = 5590;      // "ID,Description,Station,Direction,Distance"
constexpr std::size_t kExportColumns = 5;
constexpr char kStationRowDefinition[] =
    "\\trowd \\trgaph30\\trleft-30\\trrh262\\cellx500\\cellx5000\\cellx6250\\cellx7500\\cellx8750\\intbl ";

// The side text of a point: the left one when its offset is greater than 0, else the right one;
// empty without both.
std::string StationSideOf(std::int32_t offset, const std::vector<std::string>& sideTexts)
{
  if (sideTexts.size() < 2)
    return {};
  return offset > 0 ? sideTexts[0] : sideTexts[1];
}

// The offset's size; the most negative offset, whose size has no 32-bit form, gives the largest.
std::int32_t StationAbsOffset(std::int32_t offset)
{
  return offset == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                            : std::abs(offset);
}

// The first whole character of the UTF-8 text; empty for an empty text.
std::string StationFirstCharacter(const std::string& text)
{
  if (text.empty())
    return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.substr(0, length);
}

std::string StationIncrementText(WORD increment)
{
  return LoadResString(kIncrementText) + std::to_string(increment);
}
}  // namespace

std::vector<std::string> kStationLn::Qry_ExportCells(const kStationPt& point, const std::vector<std::string>& sideTexts,
                                                     const kDgmScale& scale, bool metric) const
{
  std::string station;
  FormatStation(station, point.Qry_Station(), scale, metric, true);
  return {point.GetId(), point.GetDescription(), station, StationSideOf(point.Qry_Offset(), sideTexts),
          FormatFmDistance(StationAbsOffset(point.Qry_Offset()), scale, metric, true)};
}

std::string kStationLn::ExportText(const kDgmScale& scale, bool metric) const
{
  std::string text = StationIncrementText(m_increment) + "\r\n\r\n" + LoadResString(kTabbedTitles);
  std::vector<std::string> sideTexts;
  Qry_SideTexts(sideTexts);
  for (const auto& point : m_points) {
    const std::vector<std::string> cells = Qry_ExportCells(*point, sideTexts, scale, metric);
    for (std::size_t column = 0; column < cells.size(); ++column)
      text += (column == 0 ? "" : "\t") + TabbedCellText(cells[column]);
    text += "\r\n";
  }
  return text;
}

std::string kStationLn::ExportSylk(const kDgmScale& scale, bool metric) const
{
  const kGlobals* globals = GetCurrentGlobals();
  // The product name is the program's own; it is escaped all the same, as it ends the ID record.
  std::string sheet = "ID;P" + SylkCellText(globals != nullptr ? globals->GetProductName() : kProductName) + "\r\n";
  sheet += "B;Y" + std::to_string(m_points.size() + 2) + ";X" + std::to_string(kExportColumns) + "\r\n";
  sheet += SylkCellRecord(1, 1, StationIncrementText(m_increment));
  const std::vector<std::string> titles = FmColumnTitles(kSylkTitles, kExportColumns);
  for (std::size_t column = 0; column < titles.size(); ++column)
    sheet += SylkCellRecord(2, static_cast<int>(column) + 1, titles[column]);
  std::vector<std::string> sideTexts;
  Qry_SideTexts(sideTexts);
  int row = 3;
  for (const auto& point : m_points) {
    const std::vector<std::string> cells = Qry_ExportCells(*point, sideTexts, scale, metric);
    for (std::size_t column = 0; column < cells.size(); ++column)
      sheet += SylkCellRecord(row, static_cast<int>(column) + 1, cells[column]);
    ++row;
  }
  sheet += "E\r\n";
  return Utf8ToCp1252(sheet);
}

std::string kStationLn::ExportRtf(const kDgmScale& scale, const std::string& title, bool metric) const
{
  std::string rtf = FmRtfHead(title);
  if (m_increment != 0)
    rtf += RtfCellText(StationIncrementText(m_increment)) + "\\par \\par ";
  AppendFmRtfRow(rtf, kStationRowDefinition, FmColumnTitles(kRtfTitles, kExportColumns));
  std::vector<std::string> sideTexts;
  Qry_SideTexts(sideTexts);
  for (const auto& point : m_points)
    AppendFmRtfRow(rtf, kStationRowDefinition, Qry_ExportCells(*point, sideTexts, scale, metric));
  rtf += "}";
  return rtf;
}

void kStationLn::ExportXml(XmlCursor& writer, const kDgmScale& scale) const
{
  std::vector<std::string> sideTexts;
  Qry_SideTexts(sideTexts);
  writer.AddElement("StationLine");
  writer.Enter();
  writer.AddElement("MarkerPoints");
  writer.Enter();
  for (const auto& point : m_points) {
    const double offset = std::fabs(static_cast<double>(point->Qry_Offset()));
    writer.AddElement("MarkerPt");
    writer.AddChild("ID", point->GetId());
    writer.AddChild("Description", point->GetDescription());
    writer.AddChild("Station", FmMetresText(FmLogicalToMetres(point->Qry_Station(), scale)));
    writer.AddChild("Distance", FmMetresText(FmLogicalToMetres(offset, scale)));
    writer.AddChild("Direction", StationFirstCharacter(StationSideOf(point->Qry_Offset(), sideTexts)));
  }
  // Out of the points, then out of the line: the writer stands on the line.
  writer.Leave();
  writer.Leave();
}
