#pragma once
// The writers of field measurements as XML belong to field measurement, which installs them at
// start-up. Until then a diagram's field measurements hold no station lines and no triangulation nets.

#include <functional>
#include <string>

struct CRuntimeClass;
class XmlCursor;
class kDgmScale;
class kShape;

struct FieldMeasurementServices {
  // Writes a station line (kStationLn) into the document, whose cursor is inside
  // "FieldMeasurements", with the diagram's scale.
  std::function<void(kShape& stationLine, XmlCursor& document, const kDgmScale& scale)> writeStationLine;
  // The class of triangulation nets, and the writer of one net likewise.
  const CRuntimeClass* triangNetClass = nullptr;
  std::function<void(kShape& net, XmlCursor& document, const kDgmScale& scale)> writeTriangNet;
  // The class of station lines, and the measurement table of a station line or a triangulation net
  // under the title at the diagram's scale with the application's measurement option
  // (kStationLn/kTriangNet::Qry_MeasurementTable); empty when it has none.
  const CRuntimeClass* stationLineClass = nullptr;
  std::function<std::string(kShape& measurement, const std::string& title, const kDgmScale& scale)> measurementTable;
};

// Installs the services and returns the ones they replace.
FieldMeasurementServices SetFieldMeasurementServices(FieldMeasurementServices services);
// The installed services; empty while none are.
FieldMeasurementServices GetFieldMeasurementServices();
