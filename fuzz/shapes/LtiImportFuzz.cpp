// Rangefinder raw files: any bytes read as the lines of an LTI file into a station line, whose
// points are then placed, formatted, bounded and stored.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/kDgmScale.h"
#include "shapes/stations/kStationLn.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const kDgmScale feet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
  kStationLn line;
  line.ImportLtiText(std::string_view(reinterpret_cast<const char*>(data), size), feet);
  line.Qry_Bounds();
  std::string text;
  SPoint position;
  line.Qry_NearestPoint(SPoint(0, 0), position, text);
  for (const auto& point : line.Qry_StationPoints()) {
    line.FormatStation(text, point->Qry_Station(), feet, false, true);
    point->Qry_DisplayText();
  }
  line.Exec_Scale(0.5);

  CMemFile out;
  CArchive storing(&out, CArchive::store);
  line.Serialize(storing);
  storing.Close();
  return 0;
}
