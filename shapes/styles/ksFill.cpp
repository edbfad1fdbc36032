/*
 * Keeps a fill as a type number with two keyed maps, colours and 16-bit parameters, whose entries
 * are read according to the type. Methods that start a new fill empty both maps first, so the
 * angle, centre and stops have to be set after the type; their setters also check it. Queries look
 * up the keys they need and answer false when one is absent. Angle steps and shading read the
 * gradient through those queries and write it back through the setters. The archive code stores
 * both maps whole and converts older schemas while loading.
 */
#include "shapes/styles/ksFill.h"

#include "afx/CArchive.h"
#include "core/base/GlobalUtil.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SPoint.h"
#include "geometry/figures/dc/GradientTransition.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(ksFill, kBaseStyle, SerialSchemaOf("ksFill"))

namespace {
bool IsLinearGradient(WORD type)
{
  return type >= 5 && type <= 7;
}

bool IsCentreGradient(WORD type)
{
  return type == 21 || type == 22;
}

constexpr WORD kSolid = 1;
// The degree of the angle steps, as the stepping rule states it.
constexpr double kDegree = 0.017453293;
// Angle steps of centre gradients: by segments above this many degrees, by degrees up to it.
constexpr int kSegmentStepsAbove = 17;
// Limits for the number of segments in a full turn: 4 segments are 90 degrees each, 48 are 7.5,
// which SetFillAngle then raises to 15.
constexpr int kMinSegments = 4;
constexpr int kMaxSegments = 48;
constexpr int kMinDegreeStep = 8;
// The brightness of the start (ring) and second (centre) colour of a gradient that follows a symbol.
constexpr std::int16_t kInheritedStartBrightness = -15;
constexpr std::int16_t kInheritedSecondBrightness = 10;
constexpr const char* kInheritBroadcast = "SYMB_COLOR_INHERIT";
constexpr WORD kFirstPattern = 102;

// A position of 0..1 as stored: times 10000, rounded.
std::int16_t StoredPosition(double position)
{
  // 0.25 is stored as 2500 and 1.0 as 10000. The 16-bit result has room for positions up to about
  // 3.27 either side of zero.
  return static_cast<std::int16_t>(RoundToInt(position * 10000.0));
}

// Older pattern codes (2000 and up) and the pattern numbers they became; other codes are solid.
constexpr std::array<std::pair<WORD, WORD>, 11> kLegacyPatterns{{{2000, 112},
                                                                 {2002, 103},
                                                                 {2003, 104},
                                                                 {2007, 106},
                                                                 {2009, 114},
                                                                 {2011, 117},
                                                                 {2012, 115},
                                                                 {2013, 119},
                                                                 {2014, 118},
                                                                 {2015, 107},
                                                                 {2016, 111}}};

// Codes below 2000 pass through as they are; 2007 turns into 106, while 2001 has no entry and ends
// up solid.
WORD LegacyFillType(WORD type)
{
  if (type < 2000)
    return type;
  for (const auto& [code, pattern] : kLegacyPatterns)
    if (code == type)
      return pattern;
  return kSolid;
}
}  // namespace

ksFill::ksFill() : m_colours{{kFillColour, viColor(0)}} {}

kBaseStyle* ksFill::ClearFill()
{
  m_type = 0;
  m_colours.clear();
  m_parameters.clear();
  return this;
}

kBaseStyle* ksFill::SetFill(viColor colour, WORD type)
{
  // Transparency is held as type 0, so the requested type is ignored and a pattern colour goes as
  // well.
  if (colour.Qry_RGB() == viColor::kTransparent)
    return ClearFill();
  viColor old;
  // A gradient built by BeginGradient or SetShadedGradient has no entry under key 0, so the colour
  // found here is its start colour.
  if (type == m_type && (IsLinearGradient(type) || IsCentreGradient(type)) && Qry_FillColor(old)) {
    bool allMatched = true;
    bool sameBrightness = true;
    for (auto& [key, entry] : m_colours) {
      // With a red start and a white end, setting blue turns the start blue and leaves the white
      // end, which keeps the fill a gradient.
      if (entry.Qry_RGB() != old.Qry_RGB()) {
        allMatched = false;
        continue;
      }
      entry = viColor(colour.Qry_RGB(), entry.Qry_Brightness());
      // The entry has kept its own brightness, so this asks whether it equals the requested one.
      // Two entries of one rgb at -15 and 10 still differ after recolouring and remain a gradient.
      sameBrightness = sameBrightness && entry.Qry_Brightness() == colour.Qry_Brightness();
    }
    if (!m_colours.empty() && (!allMatched || !sameBrightness))
      return this;  // recoloured in place
    type = kSolid;  // the gradient had become one colour
  }
  const auto pattern = m_colours.find(kPatternColour);
  const bool hadPattern = pattern != m_colours.end();
  // Taken by value because clearing the map below invalidates the iterator.
  const viColor patternColour = hadPattern ? pattern->second : viColor();
  m_colours.clear();
  m_parameters.clear();
  m_colours[kFillColour] = colour;
  const COLORREF rgb = colour.Qry_RGB();
  // A visible pattern colour survives only into types from 102 up. A transparent one also survives
  // a change to solid red, but not to solid black (0) or white (0xFFFFFF).
  if (hadPattern && (type >= kFirstPattern || (type == kSolid && patternColour.Qry_RGB() == viColor::kTransparent &&
                                               rgb != 0xFFFFFF && rgb != 0)))
    m_colours[kPatternColour] = patternColour;
  m_type = type;
  return this;
}

kBaseStyle* ksFill::SetFill(COLORREF rgb, WORD type, std::int16_t brightness)
{
  return SetFill(viColor(rgb, brightness), type);
}

// A colour that does not suit the current type is dropped silently, so the type has to be set
// first: a visible colour given to a solid fill changes nothing.
kBaseStyle* ksFill::SetFillPatternColor(COLORREF rgb, std::int16_t brightness)
{
  if (rgb == viColor::kNotSet)
    m_colours.erase(kPatternColour);
  else if (m_type >= kFirstPattern)
    m_colours[kPatternColour] = viColor(rgb, brightness);
  else if (m_type == kSolid && rgb == viColor::kTransparent)
    m_colours[kPatternColour] = viColor(viColor::kTransparent);
  return this;
}

kBaseStyle* ksFill::SetFillAngle(double radians)
{
  // Removal comes before the type checks, so 0 works for every type; a centre gradient then reads
  // as 15 degrees again.
  if (radians == 0.0) {
    m_parameters.erase(kAngle);
    return this;
  }
  if (IsCentreGradient(m_type))
    radians = std::clamp(radians, kPi / 12.0, 2.0 * kPi / 3.0);
  else if (!IsLinearGradient(m_type))
    return this;
  // Degrees in sixtieths; a full turn is stored as 0.
  const int sixtieths = RoundToInt(radians / (kPi / 180.0) * 60.0);
  // 90 degrees is stored as 5400 and 359 as 21540. A full turn, 21600, leaves an entry of 0
  // instead of removing it. The 16 bits reach to about 546 degrees.
  m_parameters[kAngle] = static_cast<std::int16_t>(sixtieths == 360 * 60 ? 0 : sixtieths);
  return this;
}

bool ksFill::Qry_FillColor(viColor& colour) const
{
  for (const WORD key : {kFillColour, kStartColour}) {
    if (const auto found = m_colours.find(key); found != m_colours.end()) {
      colour = found->second;
      return true;
    }
  }
  // A fill of another type that lacks both keys leaves the caller's colour untouched.
  if (m_type != 0)
    return false;
  colour = viColor(viColor::kTransparent);
  return true;
}

bool ksFill::Qry_FillType(WORD& type) const
{
  type = m_type;
  return true;
}

bool ksFill::Qry_FillPatternColor(viColor& colour) const
{
  const auto found = m_colours.find(kPatternColour);
  if (found == m_colours.end())
    return false;
  colour = found->second;
  return true;
}

double ksFill::Qry_FillAngle() const
{
  if (const auto found = m_parameters.find(kAngle); found != m_parameters.end())
    return found->second / 60.0 * (kPi / 180.0);
  return IsCentreGradient(m_type) ? kPi / 12.0 : 0.0;
}

void ksFill::Exec_CopyTo(kBaseStyle& target) const
{
  // A target without a fill component gets one through its setters. White and solid are only
  // placeholders, replaced by the assignments below.
  if (!target.Qry_Fill()) {
    if (m_type == 0)
      target.ClearFill();
    else
      target.SetFill(0xFFFFFF, kSolid, 0);
  }
  // Relies on the target having a fill component by now, as the pointer is used unchecked.
  ksFill& fill = *target.Qry_Fill();
  fill.m_type = m_type;
  // Cleared first so that the target ends up with this component's bits and not a mixture of both.
  fill.ClearFlagByte();
  fill.SetFlagBits(Qry_FlagBits());
  fill.m_colours = m_colours;
  fill.m_parameters = m_parameters;
  fill.m_placement = m_placement;
  kBaseStyle::Exec_CopyTo(target);
}

void ksFill::ApplyInheritedColour(const viColor& colour)
{
  for (auto& [key, entry] : m_colours)
    entry.ApplyInheritedRGB(colour.Qry_RGB());
}

void ksFill::SetShadedGradient(const viColor& start, const viColor& second, double position, WORD kind)
{
  if (kind != 5 && kind != 6)
    return;
  m_colours.clear();
  // This drops the angle too. A caller that wants to keep it must read it beforehand and set it
  // again afterwards, as Exec_ShadeGradient does.
  m_parameters.clear();
  m_type = kind;
  m_colours[kStartColour] = start;
  if (kind == 5) {
    m_colours[kEndColour] = second;
    return;
  }
  m_colours[kMiddleColour] = second;
  m_parameters[kMiddlePosition] = StoredPosition(position);
}

// First step of building a gradient; AddGradientStop then supplies the other colours according to
// the kind. Until a type 5 or 7 has its end colour, or a type 6 its middle one, Qry_GradientStops
// answers false. The kind itself is not checked.
void ksFill::BeginGradient(const viColor& colour, WORD kind)
{
  m_colours.clear();
  m_parameters.clear();
  m_type = kind;
  m_colours[kStartColour] = colour;
}

void ksFill::AddGradientStop(const viColor& colour, double position)
{
  switch (m_type) {
  case 5:
    m_colours[kEndColour] = colour;
    return;
  case 6:
    m_colours[kMiddleColour] = colour;
    m_parameters[kMiddlePosition] = StoredPosition(position);
    return;
  case 7: {
    // The comparison is exact: 1.0 replaces the end colour, whereas 0.9999 becomes another
    // intermediate stop.
    if (position == 1.0) {
      m_colours[kEndColour] = colour;
      return;
    }
    WORD key = kFirstStopKey;
    // Keys record the order of adding, not the position. Adding 0.7 and then 0.3 gives keys 101
    // and 102, and Qry_GradientStops returns them in that order, so callers should add stops by
    // ascending position.
    while (m_colours.contains(key))
      ++key;
    m_colours[key] = colour;
    m_parameters[key] = StoredPosition(position);
    return;
  }
  default:
    return;
  }
}

// No colour has to exist under the key, but for type 7 a position without a colour ends the walk
// in Qry_GradientStops. The key shares its map with the angle, so it must be a position key: 4 for
// type 6, 101 upwards for type 7.
void ksFill::SetStopPosition(WORD key, double position)
{
  if (IsLinearGradient(m_type))
    m_parameters[key] = StoredPosition(position);
}

void ksFill::SetCentreGradient(double x, double y, double angle, const viColor& ring, const viColor& centre)
{
  m_colours.clear();
  m_parameters.clear();
  // Must precede the two calls at the end, which do nothing unless the type is already a centre
  // gradient.
  m_type = 21;
  m_colours[kStartColour] = ring;
  m_colours[kMiddleColour] = centre;
  SetGradientCentre(x, y);
  SetFillAngle(angle);
}

void ksFill::SetGradientCentre(double x, double y)
{
  if (!IsCentreGradient(m_type))
    return;
  m_parameters[kCentreX] = StoredPosition(x);
  m_parameters[kCentreY] = StoredPosition(y);
}

void ksFill::SetGradientCentreFromPoint(const kShape& shape, const SPoint& point)
{
  kRect area;
  if (!IsCentreGradient(m_type) || !shape.Qry_FillRect(area))
    return;
  // The point in the frame of the unrotated area.
  SPoint p = point;
  if (area.Qry_Rotation() != 0.0)
    p.RotateAbout(-area.Qry_Rotation(), area.Qry_Center());
  const kRect unrotated(area.Qry_Center(), area.Qry_Width(), area.Qry_Height(), 0.0);
  // Both sizes are divisors below, so an empty area has to leave here.
  if (unrotated.Qry_Width() <= 0 || unrotated.Qry_Height() <= 0)
    return;
  const SPoint m = unrotated.Qry_SideMid(0);
  // Widths from the middle of the left side; half heights from the middle line (64-bit differences).
  const double x = static_cast<double>(std::int64_t{p.x} - m.x) / unrotated.Qry_Width();
  // In an area 200 wide and 100 high, a point 50 in x and 25 in y away from m gives x = 0.25 and y
  // = 0.5, stored as 2500 and 5000.
  const double y = static_cast<double>(std::int64_t{p.y} - m.y) / (unrotated.Qry_Height() * 0.5);
  SetGradientCentre(x, y);
}

bool ksFill::Qry_GradientCentrePoint(const kShape& shape, SPoint& point) const
{
  viColor ring;
  viColor centre;
  double x = 0.0;
  double y = 0.0;
  kRect area;
  if (!Qry_GradientColors(ring, centre, x, y) || !shape.Qry_FillRect(area))
    return false;
  const olLn middle(area.Qry_SideMid(0), area.Qry_SideMid(2));
  // The reverse of SetGradientCentreFromPoint: x = 0.25 and y = 0.5 on a 200 by 100 area go 50
  // along the middle line and 25 across it. The line runs between the sides of the rotated area,
  // so no separate rotation is needed.
  point = middle.Qry_PointAndAngleAtDistance(x * middle.Qry_Length(), y * area.Qry_Height() * 0.5, nullptr);
  return true;
}

void ksFill::Exec_IncreaseFillAngle()
{
  StepFillAngle(1);
}

void ksFill::Exec_DecreaseFillAngle()
{
  StepFillAngle(-1);
}

void ksFill::StepFillAngle(int step)
{
  const double current = Qry_FillAngle();
  int degrees = RoundToInt(current / kDegree);
  if (degrees == 360)
    degrees = 0;
  const auto setDegrees = [this](int d) { SetFillAngle(d * kPi / 180.0); };
  if (IsLinearGradient(m_type)) {
    degrees += step;
    // From 359 an increase reaches 360 and wraps to 0. Decreasing from 0 gives -1, and negative
    // angles are kept down to -359 before they return to 0.
    setDegrees(degrees > 359 || degrees < -359 ? 0 : degrees);
  } else if (IsCentreGradient(m_type) && degrees > kSegmentStepsAbove) {
    // One segment fewer widens each segment; one more narrows it.
    const int segments = std::clamp(RoundToInt(kFullTurn / std::abs(current)) - step, kMinSegments, kMaxSegments);
    SetFillAngle(kFullTurn / segments);
  } else if (IsCentreGradient(m_type)) {
    // A decrease at 17 degrees gives 16. At 15 it asks for 14, which SetFillAngle raises back to
    // 15.
    setDegrees(step > 0 ? degrees + 1 : std::max(degrees - 1, kMinDegreeStep));
  }
}

bool ksFill::Exec_MarkInheritedColour(const std::string& name, const std::string& text, kBroadcastResources& record)
{
  if (name != kInheritBroadcast)
    return false;
  if (!text.empty() && text.front() == '#') {
    const COLORREF rgb = GlobalUtil::ParseHtmlColor(text);
    for (auto& [key, colour] : m_colours) {
      // Colours already marked are passed over, so repeating the broadcast does not report a
      // change from this loop.
      if (colour.Qry_RGB() != rgb || colour.Qry_IsInherited())
        continue;
      colour.SetBrightness(rgb == viColor::kTransparent ? 0 : colour.Qry_Brightness());
      colour.SetFlags(viColor::kFlagInherited);
      record.changed = 1;
    }
  }
  if (Exec_ShadeGradient())
    record.changed = 1;
  // True means the message was recognised, even if nothing changed; whether the fill changed is
  // told by the record alone.
  return true;
}

bool ksFill::Exec_ShadeGradient()
{
  // Recognises a gradient that already has both brightness values, so that a second run changes
  // nothing and answers false.
  const auto shaded = [](const viColor& first, const viColor& second) {
    return first.Qry_Brightness() == kInheritedStartBrightness && second.Qry_Brightness() == kInheritedSecondBrightness;
  };
  viColor first;
  viColor second;
  double position = 0.0;
  WORD type = 0;
  double x = 0.0;
  double y = 0.0;
  if (Qry_LinearGradient(first, second, position, type)) {
    if (shaded(first, second))
      return false;
    // Read before SetShadedGradient empties the parameters, and set again after it. For type 5 the
    // position passed along is 100.0, which that method ignores.
    const double angle = Qry_FillAngle();
    first.SetBrightness(kInheritedStartBrightness);
    second.SetBrightness(kInheritedSecondBrightness);
    SetShadedGradient(first, second, position, type);
    SetFillAngle(angle);
    return true;
  }
  if (Qry_GradientColors(first, second, x, y)) {
    if (shaded(first, second))
      return false;
    first.SetBrightness(kInheritedStartBrightness);
    second.SetBrightness(kInheritedSecondBrightness);
    // The angle is evaluated as an argument, hence before the call clears the map that holds it.
    SetCentreGradient(x, y, Qry_FillAngle(), first, second);
    return true;
  }
  return false;
}

// Undoes the marks of Exec_MarkInheritedColour but not the shading: visible colours keep the
// brightness Exec_ShadeGradient gave them.
void ksFill::Exec_ClearInheritMarks()
{
  for (auto& [key, colour] : m_colours) {
    if (!colour.Qry_IsInherited())
      continue;
    colour.SetFlags(0);
    if (colour.Qry_RGB() == viColor::kTransparent)
      colour.ResetBrightness();
  }
}

bool ksFill::Qry_GradientStops(std::vector<GradientTransition>& stops) const
{
  // Both lookups return pointers into the maps, null for an absent key; they stay valid because
  // nothing here changes the maps.
  const auto colour = [this](WORD key) {
    const auto found = m_colours.find(key);
    return found != m_colours.end() ? &found->second : nullptr;
  };
  const auto parameter = [this](WORD key) {
    const auto found = m_parameters.find(key);
    return found != m_parameters.end() ? &found->second : nullptr;
  };
  const viColor* start = colour(kStartColour);
  switch (m_type) {
  case 5:
  case 7: {
    const viColor* end = colour(kEndColour);
    if (!start || !end)
      return false;
    // Stops are appended to whatever the vector holds, so a caller wanting only this gradient
    // passes an empty one.
    stops.emplace_back(kStartColour, 0.0, *start);
    if (m_type == 7) {
      // The first gap ends the walk: with keys 101, 102 and 104 the stop under 104 is left out.
      for (WORD key = kFirstStopKey; colour(key) && parameter(key); ++key)
        stops.emplace_back(key, *parameter(key) / 10000.0, *colour(key));
    }
    stops.emplace_back(kEndColour, 1.0, *end);
    return true;
  }
  case 6: {
    const viColor* middle = colour(kMiddleColour);
    const std::int16_t* position = parameter(kMiddlePosition);
    if (!start || !middle || !position)
      return false;
    stops.emplace_back(kStartColour, 0.0, *start);
    stops.emplace_back(kMiddleColour, *position / 10000.0, *middle);
    // Repeating the start colour at 1.0 makes the mirrored course, for example start at 0, middle
    // at 0.5 and start again at 1.
    stops.emplace_back(kStartColour, 1.0, *start);
    return true;
  }
  default:
    return false;
  }
}

bool ksFill::Qry_LinearGradient(viColor& start, viColor& second, double& position, WORD& type) const
{
  if (m_type != 5 && m_type != 6)
    return false;
  // Every lookup is checked before an output is written, so a false answer leaves all four
  // arguments unchanged.
  const auto startFound = m_colours.find(kStartColour);
  const auto secondFound = m_colours.find(m_type == 5 ? kEndColour : kMiddleColour);
  if (startFound == m_colours.end() || secondFound == m_colours.end())
    return false;
  if (m_type == 5) {
    position = 100.0;
  } else {
    const auto found = m_parameters.find(kMiddlePosition);
    if (found == m_parameters.end())
      return false;
    position = found->second / 10000.0;
  }
  start = startFound->second;
  second = secondFound->second;
  type = m_type;
  return true;
}

// The presence of the keys decides, not the type. A gradient made by SetShadedGradient with kind 6
// also uses key 4 in both maps, but has no centre y under key 5 and so fails here.
bool ksFill::Qry_GradientColors(viColor& ring, viColor& centre, double& x, double& y) const
{
  const auto ringFound = m_colours.find(kStartColour);
  const auto centreFound = m_colours.find(kMiddleColour);
  const auto xFound = m_parameters.find(kCentreX);
  const auto yFound = m_parameters.find(kCentreY);
  if (ringFound == m_colours.end() || centreFound == m_colours.end() || xFound == m_parameters.end() ||
      yFound == m_parameters.end())
    return false;
  ring = ringFound->second;
  centre = centreFound->second;
  x = xFound->second / 10000.0;
  y = yFound->second / 10000.0;
  return true;
}

bool ksFill::Qry_Placement(kRect& placement) const
{
  // Written even when the answer is false, so the caller's rectangle is overwritten either way.
  placement = m_placement;
  return !m_placement.IsEmpty();
}

void ksFill::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar << m_type;
    ar.WriteCount(m_colours.size());
    for (auto& [key, colour] : m_colours) {
      ar << key;
      colour.Serialize(ar);
    }
    ar.WriteCount(m_parameters.size());
    for (const auto& [key, value] : m_parameters)
      ar << key << value;
  } else {
    // A newly constructed fill already holds black under key 0, and a reused one its old entries;
    // without clearing, they would mix with the loaded ones. The placement is not archived and
    // starts empty again.
    m_colours.clear();
    m_parameters.clear();
    m_placement = kRect();
    if (schema <= 1)
      LoadSchema1(ar);
    else
      LoadMaps(ar);
    if (schema == 2) {
      // Older units: positions and the centre in hundredths, the angle in degrees.
      for (auto& [key, value] : m_parameters) {
        // A middle position of 50 becomes 5000 and an angle of 45 becomes 2700. Keys with no known
        // unit keep their value.
        const int factor = key == kAngle ? 60 : (key == 4 || key == 5 || key > 100 ? 100 : 1);
        value = static_cast<std::int16_t>(value * factor);
      }
    }
  }
  kBaseStyle::Serialize(ar);
}

void ksFill::LoadMaps(CArchive& ar)
{
  ar >> m_type;
  // Each colour entry is a 2-byte key and an 8-byte colour record; each parameter 2 and 2 bytes.
  const ULONGLONG colours = ar.ReadCount();
  // The size is demanded before the loop starts: three colours ask for 30 bytes.
  ar.RequireBytes(colours * 10);
  for (ULONGLONG i = 0; i < colours; ++i) {
    WORD key = 0;
    ar >> key;
    m_colours[key].Serialize(ar);
  }
  const ULONGLONG parameters = ar.ReadCount();
  ar.RequireBytes(parameters * 4);
  for (ULONGLONG i = 0; i < parameters; ++i) {
    WORD key = 0;
    std::int16_t value = 0;
    ar >> key >> value;
    // Should a key occur twice, the later value replaces the earlier one.
    m_parameters[key] = value;
  }
}

void ksFill::LoadSchema1(CArchive& ar)
{
  std::int32_t rgb = 0;
  WORD type = 0;
  std::int32_t second = 0;
  // All three values are read whatever the type, since the base part follows them in the archive.
  ar >> rgb >> type >> second;
  // Converted before any setter runs, because the setters recognise patterns by numbers from 102
  // up.
  type = LegacyFillType(type);
  if (static_cast<COLORREF>(rgb) == viColor::kTransparent)
    ClearFill();
  else
    SetFill(static_cast<COLORREF>(rgb), type, 0);
  // Tests the member, not the value read: a transparent first colour has left type 0, and the
  // second colour is then ignored.
  if (m_type > 101)
    SetFillPatternColor(static_cast<COLORREF>(second), 0);
  else if (m_type == kSolid && static_cast<COLORREF>(second) == viColor::kTransparent)
    SetFillPatternColor(viColor::kTransparent, 0);
}
