#pragma once
// The casebook of the main job (scripts/run) and of its test: the diagram form "Diagram Form", a
// form page, and the diagram "Scene 1" at 1 in = 10 ft. The form holds, each captioned, the case
// number, location and date items bound to the case data a host passes in, the skid marks' stations
// and the skid length the form computes from them; and the scene's repeating row with its viewport,
// title and description, where the control's scene operations find them; below the row, the evidence
// item showing the attached photograph (a street scene the sample draws and stores as a JPEG) and the
// narrative; above them all, the selectors of the presentation's and the report's templates.
// Everything on the form belongs to one of its rows (the selectors', the case's, the scene's and the
// evidence's), and the form is a letter page below the world origin, as print and PDF pages are laid
// out. The scene holds, on its layer "Streets", the crossing of two paved streets of two lanes
// with shoulders and the curb returns at its corners; on "Symbols", a room of four walls with a door
// and a window north-east of the crossing, two vehicles of the sample's own symbol set and a measuring
// tape between them; on "Field Measurements", a station line along the south curb with three measured
// points.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sample_casebook {
// The scene's title and description, as its row on the diagram form shows them.
constexpr const char* kSceneTitle = "Main Street and Oak Avenue";
constexpr const char* kSceneDescription = "Eastbound sedan and southbound pickup at the crossing";
// The diagram form's items beside the case data: the skid marks' start and end stations in feet, as
// the station line measures them, and their length, computed by the form's formula over the two.
constexpr const char* kSkidStartItem = "SkidStart";
constexpr const char* kSkidEndItem = "SkidEnd";
constexpr const char* kSkidLengthItem = "SkidLength";
constexpr const char* kSkidLengthFormula = "=sub(SkidEnd,SkidStart)";
// Below the scene's row: the evidence item showing the photograph attached to the casebook, and the
// narrative. The photograph is a JPEG the sample draws itself and writes beside the casebook.
constexpr const char* kPhotoItem = "Photo";
constexpr const char* kPhotoFile = "Crossing.jpg";
constexpr int kPhotoWidth = 320;
constexpr int kPhotoHeight = 240;
constexpr const char* kNarrativeItem = "Narrative";
constexpr const char* kNarrative =
    "The sedan was eastbound on Main Street and braked before the crossing, leaving skid marks of 14 ft. "
    "The pickup was southbound on Oak Avenue and stopped north of the crossing. "
    "Debris lay along the south curb 64 ft east of the station line's origin.";
// World units: 762 to the foot, y upwards; the crossing's centre is the origin.
constexpr std::int32_t kUnitsPerFoot = 762;
// Each street: two lanes of 12 ft and a shoulder of 4 ft on each side, 32 ft across.
constexpr std::int32_t kLaneWidth = 12 * kUnitsPerFoot;
constexpr std::int32_t kShoulderWidth = 4 * kUnitsPerFoot;
constexpr std::int32_t kStreetHalfLength = 70 * kUnitsPerFoot;

// A vehicle of the sample's symbol set as the scene places it: the symbol, where its middle stands,
// its heading (radians, counter-clockwise from east) and its colour.
struct SampleCar {
  const char* symbolPath;
  SPoint centre;
  double heading;
  COLORREF colour;
};
const std::vector<SampleCar>& SampleCars();
// The middle of the vehicle's front.
SPoint SampleCarFront(const SampleCar& car);

// The room: its corners in order, walls 6 in thick.
const std::vector<SPoint>& SampleRoomCorners();
constexpr WORD kWallThickness = kUnitsPerFoot / 2;

// A measured point of the station line: its station and offset in feet, left of the line positive.
struct SamplePoint {
  const char* id;
  const char* description;
  int stationFeet;
  int offsetFeet;
};
const std::vector<SamplePoint>& SampleStationPoints();

// The zeruriz the casebook names as the one it was made from: a forms folder that holds it lets rows
// be added to the casebook's diagram form, each with a new scene.
constexpr const char* kSampleZerurizFile = "Sample.brfs";
}  // namespace sample_casebook

// Writes, into the folder, the symbol set "Symbols" (SampleSymbols.h), the zeruriz
// "forms/Sample.brfs" and the casebook "Sample.zqt", whose vehicles are placed from that set
// and whose diagram form is an instance of the zeruriz's, as new files; false with the reason in
// `error`.
bool WriteSampleFiles(const std::string& folder, std::string& error);
