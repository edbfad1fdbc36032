#pragma once
// What a layer's drop handling asks of the shapes of later subsystems: the streets of a street layer
// (kStrtLayer, kStrt, kCrbRet), station lines (kStationLn) and the triangulation net of reference
// points (kRefPt, kTriangNet). Their subsystems each install their part at start-up, in any order;
// until then no street lies under a point, no dropped shape is a station line or a reference point.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <functional>
#include <memory>
#include <vector>

class kDgmScale;
class kLayer;
class kShape;

// What the streets answer (installed by the streets).
struct StreetDropServices {
  // On a street layer: the front-most street containing the point, appended to the path as (street
  // layer id, street id); false when none does (kStrtLayer::Qry_StreetPathAt).
  std::function<bool(const kLayer& streetLayer, const SPoint& point, std::vector<DWORD>& path)> streetPathAt;
  // The rotation in radians the street gives a shape placed at the point; 0 when the point is
  // neither on the street nor projectable onto its axis (kStrt::Qry_SnapToStreet).
  std::function<int(const kShape& street, const SPoint& point, double& angle)> snapToStreet;
  // The points of the street layer's curb returns (kCrbRet), in drawing order.
  std::function<std::vector<SPoint>(const kLayer& streetLayer)> curbReturnPoints;
};

// What the field measurements answer (installed by the field-measurement shapes).
struct FieldMeasureDropServices {
  // Whether the shape is a station line; its field-measurement marker bits (2 and 4 of its display
  // flag byte) set or cleared together; its station increment; its start point.
  std::function<bool(const kShape& shape)> isStationLine;
  std::function<void(kShape& stationLine, bool markers)> setStationMarkers;
  std::function<void(kShape& stationLine, WORD increment)> setStationIncrement;
  std::function<SPoint(const kShape& stationLine)> stationStart;

  // Whether the shape is a reference point (kRefPt), or a triangulation net (kTriangNet).
  std::function<bool(const kShape& shape)> isReferencePoint;
  std::function<bool(const kShape& shape)> isTriangulationNet;
  // A new net holding the reference point, at the scale.
  std::function<std::unique_ptr<kShape>(std::unique_ptr<kShape> point, const kDgmScale& scale)> makeNet;
  // The net takes the reference point in and recomputes itself (kTriangNet::Exec_AddPoint).
  std::function<void(kShape& net, std::unique_ptr<kShape> point)> addToNet;
};

// Each installs its part and returns the one it replaces; each Get reads what is installed, empty
// while nothing is.
StreetDropServices InstallStreetDropServices(StreetDropServices drops);
StreetDropServices GetStreetDropServices();
FieldMeasureDropServices InstallFieldMeasureDropServices(FieldMeasureDropServices drops);
FieldMeasureDropServices GetFieldMeasureDropServices();
