#include "shapes-symbols/lines/LineTriangulation.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/intersections/IntersectCircles.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/seams/ICmdMachine.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {
constexpr UINT kNoIntersectionMessage = 5485;
constexpr UINT kAddShapeTitle = 5559;

// The two lengths of "a,b" after every "=" is removed; false when there is no "," or either length
// does not parse.
bool ParseDistances(const std::string& text, const kDgmScale& scale, int& first, int& second)
{
  std::string plain = text;
  plain.erase(std::remove(plain.begin(), plain.end(), '='), plain.end());
  const std::size_t comma = plain.find(',');
  if (comma == std::string::npos)
    return false;
  const std::int32_t unit = GetUnitTypeSetting() == 1 ? kDgmScale::kMetre : kDgmScale::kFoot;
  const kDgmScale::UnitWords words = kDgmScale::TypedUnitWords();
  kDgmScale::ParsedLength a;
  kDgmScale::ParsedLength b;
  if (!scale.ParseLength(0, plain.substr(0, comma), unit, a, true, words) ||
      !scale.ParseLength(0, plain.substr(comma + 1), unit, b, true, words))
    return false;
  first = a.logical;
  second = b.logical;
  return true;
}

// The layer the groups go to: "Field Measurements" when the drawing has one, else the machine's.
DWORD TargetLayerId(kDrawing* drawing, ICmdMachine& machine)
{
  kLayer* measurements = nullptr;
  if (drawing != nullptr && drawing->Qry_FieldMeasurementsLayer(measurements))
    return measurements->Qry_Id();
  const std::vector<DWORD>& path = machine.Qry_IdPath();
  return path.empty() ? 0 : path.front();
}

// A dimension line of the layer from one point to the other.
std::unique_ptr<kShape> DimensionLine(const SPoint& from, const SPoint& to, kDrawing* drawing, DWORD layerId)
{
  auto line = std::make_unique<kLnWrap>(from, to, false, SPoint(0, 0));
  if (drawing != nullptr)
    line->Exec_MakeDimensionLine(*drawing, layerId);
  else
    line->SetDimensionFlag(1);
  return line;
}
}  // namespace

bool IsTriangulationText(const std::string& text)
{
  return !text.empty() && text.front() == '=' && text.back() == '=';
}

void Exec_TriangulateFromLine(const kLnWrap& line, const std::string& text, ICmdMachine& machine)
{
  auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing());
  const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
  int fromStart = 0;
  int fromEnd = 0;
  if (!ParseDistances(text, scale, fromStart, fromEnd))
    return;

  // 1. Where the circle of the first distance about the start crosses that of the second about the
  //    end.
  const SPoint start = line.Qry_FigurePoint();
  const SPoint end = line.Qry_End();
  SPoint first;
  SPoint second;
  const int crossings = IntersectCircles(start, fromStart, end, fromEnd, first, second);
  if (crossings == 0) {
    if (CAppCommon* app = GetAppCommon())
      app->ShowMessageId(kNoIntersectionMessage, MB_OK);
    return;
  }

  // 2. The reference point: one line length from the midpoint, square to the line on its positive
  //    side. The crossing nearer to it comes first.
  const SPoint reference = line.Qry_Figure().Qry_PerpendicularPoint(line.Qry_MidPoint(), line.Qry_Length());
  if (SPoint::DistanceSquared(second, reference) < SPoint::DistanceSquared(first, reference))
    std::swap(first, second);
  // 3. Crossings that round to one point make one group.
  std::vector<SPoint> points = {first};
  if (crossings == 2)
    points.push_back(second);

  // 4. Each group: the two dimension lines and the field-measurement point, grouped into a symbol
  //    without a line width of its own, added to the target layer under identifier 0.
  const DWORD layerId = TargetLayerId(drawing, machine);
  for (const SPoint& point : points) {
    std::vector<std::unique_ptr<kShape>> members;
    members.push_back(DimensionLine(start, point, drawing, layerId));
    members.push_back(DimensionLine(point, end, drawing, layerId));
    if (std::unique_ptr<kShape> marker = MakeToolFieldPoint(point))
      members.push_back(std::move(marker));
    auto group = std::make_unique<kRSymb>(members);
    group->Qry_Style().SetProfile(0);
    CmdRequest request = machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
    request.path = {layerId, 0};
    request.made = std::move(group);
    request.shape = request.made.get();
    request.inserted = 1;
    machine.Exec_AddCmd(std::move(request));
  }
}
