// Latent data: where and when the incident happened, gathered from the form items a zeruriz marks,
// and the casebook's position derived from it.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ClassicNumberText.h"
#include "casebook/document/SceneType.h"
#include "core/base/MathUtil.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "geotrans/Mgrs.h"
#include "markup/XmlCursor.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::uint16_t kPropItemLatentData = 1122;
// GEOTRANS's MGRS buffer: a reference that does not fit is no reference.
constexpr std::size_t kMgrsBufferSize = 64;

// The children of "LatentData" in their stored order, each with the item code that fills it.
struct LatentElement {
  const char* name;
  int code;
};
constexpr std::array<LatentElement, 6> kLatentElements = {{
    {"IncidentDate", 5},
    {"Location", 15},
    {"MGRS", 10},
    {"Latitude", 20},
    {"Longitude", 25},
    {"CompletionDate", 30},
}};

// Latitude and longitude in degrees of an MGRS reference; both empty when it does not convert.
void DerivePosition(const std::string& mgrs, std::string& latitude, std::string& longitude)
{
  if (mgrs.size() >= kMgrsBufferSize)
    return;
  double latitudeRadians = 0;
  double longitudeRadians = 0;
  if (Convert_MGRS_To_Geodetic(mgrs.c_str(), &latitudeRadians, &longitudeRadians) != MGRS_NO_ERROR)
    return;
  latitude = ClassicFixedText(RadToDeg(latitudeRadians));
  longitude = ClassicFixedText(RadToDeg(longitudeRadians));
}

}  // namespace

std::string CCasebookDoc::BuildLatentDataXml()
{
  if (GetDocType() != kDocTypeCasebook)
    return {};
  std::array<std::string, kLatentElements.size()> values;
  if (IWorkbook* workbook = GetWrkBk())
    for (std::uint32_t id : workbook->Qry_DrawingIds()) {
      IDrawing* drawing = workbook->Lookup(id);
      if (!drawing || !IsFormPage(*drawing))
        continue;
      for (const auto& [codeText, value] : drawing->Qry_FormItemValues(kPropItemLatentData)) {
        const int code = std::atoi(codeText.c_str());
        for (std::size_t i = 0; i < kLatentElements.size(); ++i)
          if (code == kLatentElements[i].code)
            values[i] = value;
      }
    }
  XmlCursor xml;
  xml.AddElement("LatentData");
  for (std::size_t i = 0; i < kLatentElements.size(); ++i)
    xml.AddChild(kLatentElements[i].name, values[i]);
  return xml.Text();
}

// Parses the latent data and stores its position as properties 34 and 35, a value left empty derived
// from the MGRS reference and written into the parsed data too. False when there is none to parse.
bool CCasebookDoc::StoreLatentPosition(XmlCursor& xml)
{
  if (GetDocType() != kDocTypeCasebook || !xml.Parse(BuildLatentDataXml()))
    return false;
  std::string derived[2];
  if (xml.FindPath("/LatentData/MGRS") && !xml.Data().empty())
    DerivePosition(xml.Data(), derived[0], derived[1]);
  const std::pair<const char*, std::uint16_t> positions[2] = {{"/LatentData/Latitude", kPropDocLatitude},
                                                              {"/LatentData/Longitude", kPropDocLongitude}};
  for (int i = 0; i < 2; ++i) {
    if (!xml.FindPath(positions[i].first))
      continue;
    const std::string text = xml.Data();
    if (!text.empty()) {
      SetDocProperty(positions[i].second, text);
    } else {
      SetDocProperty(positions[i].second, derived[i]);
      xml.SetData(derived[i]);
    }
  }
  return true;
}

void CCasebookDoc::UpdateLatLonProperties()
{
  XmlCursor xml;
  StoreLatentPosition(xml);
}

void CCasebookDoc::StoreLatentData()
{
  XmlCursor xml;
  if (StoreLatentPosition(xml))
    SetDocProperty(kPropLatentData, xml.Text());
}
