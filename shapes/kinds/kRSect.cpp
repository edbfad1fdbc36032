/*
 * Adds a pitch, a rise per 12 units of run, to the closed-figure shape and enlarges the displayed
 * area by it. The measurement string carries the pitch under its own key, and the SETDIMENSION
 * event with that key changes it and hands the machine a command holding a snapshot from before
 * the change.
 */
#include "shapes/kinds/kRSect.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/kDgmScale.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"

#include <cmath>
#include <ostream>

IMPLEMENT_SERIAL(kRSect, kCfWrap, SerialSchemaOf("kRSect"))

namespace {
constexpr const char* kPitchKey = "_pitch_";
constexpr WORD kSegmentHandleKind = 2;
constexpr double kRunPerPitch = 12.0;

struct AreaUnit {
  std::int32_t unit;
  int decimals;
  UINT plural;
  UINT singular;
};
constexpr AreaUnit kSquareFeet{kDgmScale::kFoot, 1, 5875, 5876};
constexpr AreaUnit kSquareMetres{kDgmScale::kMetre, 2, 5864, 5862};

// The number text without trailing zeros, and then without a trailing point.
std::string WithoutTrailingZeros(std::string text)
{
  // "12.50" becomes "12.5" and "3.00" becomes "3". The text needs a decimal part, which both area
  // units ask for: a bare "100" would shrink to "1".
  while (!text.empty() && text.back() == '0')
    text.pop_back();
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text;
}
}  // namespace

kRSect::kRSect() = default;

kRSect::kRSect(std::unique_ptr<closedFigure> figure) : kCfWrap(std::move(figure)) {}

kRSect::kRSect(const kRSect& other) : kCfWrap(other), m_pitch(other.m_pitch) {}

void kRSect::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kCfWrap::Serialize(ar);
  // The pitch follows the closed-figure data in both directions; storing and loading must keep the
  // same order.
  if (ar.IsStoring())
    ar << m_pitch;
  else
    ar >> m_pitch;
}

void kRSect::SerializeContents(CArchive& ar)
{
  kCfWrap::SerializeContents(ar);
  if (ar.IsStoring())
    ar << m_pitch;
  else
    ar >> m_pitch;
}

std::unique_ptr<kShape> kRSect::Clone() const
{
  return std::make_unique<kRSect>(*this);
}

UINT kRSect::Qry_TypeNameId() const
{
  return kTypeName;
}

std::string kRSect::Qry_Measurements(const std::string& request) const
{
  std::string text = kCfWrap::Qry_Measurements(request);
  // The separator is added only after existing text, so a pitch of 6 alone gives "_pitch_=6".
  if (!text.empty())
    text += ";";
  return text + kPitchKey + "=" + std::to_string(m_pitch);
}

std::string kRSect::Qry_AreaText(const kDgmScale& scale) const
{
  // A missing area entry counts as 0.
  const double area = AtofClassic(GetKeyValue(Qry_Measurements({}), "_area_", "0"));
  // The side of the square of that area, in logical units.
  double side = std::sqrt(area);
  if (m_pitch != 0) {
    // The sloped length of that side; the new side's square is the area times sqrt(1 + (p/12)^2).
    const double rise = m_pitch / kRunPerPitch * side;
    // For area 14400 and pitch 5, side is 120, rise 50 and sloped 130; the new side is sqrt(130 *
    // 120), about 124.9, and its square 15600 is 14400 * 13/12.
    const double sloped = std::sqrt(side * side + rise * rise);
    side = std::sqrt(sloped * side);
  }
  const kGlobals* globals = GetCurrentGlobals();
  const AreaUnit& unit = globals != nullptr && globals->IsMetric() ? kSquareMetres : kSquareFeet;
  // The side is rounded to whole logical units before squaring, so 124.9 counts as 125.
  const double length = scale.LogicalToUnits(RoundToInt(side), unit.unit);
  const std::string number = WithoutTrailingZeros(FormatFixed(length * length, unit.decimals));
  // Chosen from the formatted text, so 1.04 square feet, shown as "1", takes the singular.
  const std::string word = LoadResString(number == "1" ? unit.singular : unit.plural);
  return FormatNumberedMessage(kAreaText, {number, word});
}

void kRSect::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (Qry_IsCreating() || Qry_IsDragging())
    kCfWrap::Exec_WriteMeasurements(out, scale);
  else
    out << Qry_AreaText(scale);
}

void kRSect::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() != "SETDIMENSION" || event.Qry_Value2() != kPitchKey) {
    kCfWrap::Ntfy_event(event, machine);
    return;
  }
  // Taken before the assignment, so that it captures the shape with its old pitch.
  GlobalBlock snapshot = SaveToGlobalMem();
  // Only the low 16 bits are kept: 65542 becomes 6.
  m_pitch = static_cast<WORD>(event.integer1 & 0xFFFF);
  if (!snapshot)
    return;
  CmdRequest request = machine.MakeRequest("kCmdMorphPosition", 0);
  request.description = event.Qry_Value3();
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kRSect::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  kCfWrap::Qry_HandlePoints(dc, handles);
  if (dynamic_cast<const cfPolyg*>(Qry_Figure()) == nullptr)
    return;
  // Walks backwards while erasing. std::next(it).base() is the forward position of the current
  // handle; the reverse iterator made from erase's result points at the handle before it, so none
  // is skipped.
  for (auto it = handles.rbegin(); it != handles.rend();) {
    if (*it && (*it)->Qry_Priority() == kSegmentHandleKind)
      it = std::make_reverse_iterator(handles.erase(std::next(it).base()));
    else
      ++it;
  }
}
