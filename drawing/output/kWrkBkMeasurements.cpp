// A diagram's field measurements as XML: its station lines, then its triangulation nets.

#include "drawing/drawings/kDrawing.h"
#include "drawing/output/FieldMeasurementServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/stations/kStationLn.h"

#include <vector>

// Resets the caller's document and fills one root element with what the writer callbacks from
// GetFieldMeasurementServices produce. A missing writer or net class leaves its part out without
// an error. An unknown scene number returns before the document is touched.
kResult kWrkBk::Qry_FieldMeasurements(std::int16_t sceneNumber, const std::string& /*options*/, XmlCursor& document)
{
  kDrawing* scene = nullptr;
  kResult result = Qry_SceneByNbr(sceneNumber, scene);
  if (!result.m_ok)
    return result;
  document.Clear();
  document.AddElement("FieldMeasurements");
  document.SetAttribute("Units", "Meters");
  // Elements added from here on become children of the root, so the writers need the cursor left
  // inside it.
  document.Enter();
  const FieldMeasurementServices writers = GetFieldMeasurementServices();
  std::vector<kShape*> stationLines;
  scene->Qry_ShapesOfClass(kStationLn::GetThisClass(), stationLines);
  if (writers.writeStationLine)
    for (kShape* stationLine : stationLines)
      writers.writeStationLine(*stationLine, document, scene->Qry_Scale());
  if (writers.triangNetClass && writers.writeTriangNet) {
    std::vector<kShape*> nets;
    scene->Qry_ShapesOfClass(writers.triangNetClass, nets);
    for (kShape* net : nets)
      writers.writeTriangNet(*net, document, scene->Qry_Scale());
  }
  return result;
}
