// Where the light sequence puts its housing and lights, the shapes it builds for them, and its painting.
// Every division truncates toward zero, as the stored items were laid out; sums run in 64 bits.
#include "core/display/viColor.h"
#include "forms/graphics/fiLtSeq.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
// The text alignment code that centres both ways.
constexpr BYTE kCentredText = 1;
constexpr COLORREF kLetterColour = 0xFFFFFF;
// The arrow template points up from its tip at the origin and is 15000 high.
constexpr std::int32_t kArrowHeight = 15000;
const char* const kLetters[] = {"", "G", "Y", "R"};

std::int32_t Coordinate(std::int64_t value)
{
  return SaturateCoordinate(value);
}

// The turn of an arrow's shape code, counter-clockwise with y upwards; codes past 5 stay unturned.
double ArrowAngle(BYTE shape)
{
  constexpr double kQuarter = std::numbers::pi / 2;
  constexpr double kEighth = std::numbers::pi / 4;
  switch (shape) {
  case 1:
    return kQuarter;
  case 2:
    return kEighth;
  case 4:
    return -kEighth;
  case 5:
    return -kQuarter;
  default:
    return 0.0;
  }
}

// The arrow template scaled to the diameter's height, centred on the position and turned about it.
std::unique_ptr<cfPolyg> Arrow(std::int32_t diameter, const SPoint& position, BYTE shape)
{
  auto arrow = std::make_unique<cfPolyg>(
      SPointArray{SPoint(0, 0), SPoint(-5000, -5000), SPoint(-2500, -5000), SPoint(-2500, -15000), SPoint(0, -15000)});
  arrow->Exec_Scale(static_cast<double>(diameter) / kArrowHeight);
  arrow->Exec_MoveCenterTo(position);
  if (const double angle = ArrowAngle(shape); angle != 0.0)
    arrow->Exec_RotateAround(angle, position);
  return arrow;
}

// A white, centred letter on the rectangle, its font the height given.
std::unique_ptr<kCfTxt> LetterTemplate(const SRect& rect, std::int64_t height)
{
  auto letter = std::make_unique<kCfTxt>(rect);
  // The configured shape face and the default character set; a positive height is in world units.
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = Coordinate(height < 0 ? -height : height);
  letter->Qry_Style().SetTextStyle(font, kCentredText, kCentredText, viColor(kLetterColour),
                                   viColor(viColor::kTransparent), 0);
  return letter;
}
}  // namespace

fiLtSeq::Layout fiLtSeq::Qry_Layout() const
{
  Layout layout;
  const std::int64_t n = static_cast<std::int64_t>(m_lights.size());
  if (n == 0)
    return layout;
  const SRect bounds = Qry_Bounds();
  const std::int64_t width = std::int64_t{bounds.right} - bounds.left;
  const std::int64_t height = std::int64_t{bounds.top} - bounds.bottom;
  // The centre of the bounds, in integer halves.
  const std::int64_t cx = (std::int64_t{bounds.left} + bounds.right) / 2;
  const std::int64_t cy = (std::int64_t{bounds.top} + bounds.bottom) / 2;

  // Gap, diameter and housing size by layout.
  std::int64_t g = 0;
  std::int64_t d = 0;
  std::int64_t housingWidth = 0;
  std::int64_t housingHeight = 0;
  switch (m_layout) {
  case kHorizontal:
    g = n > 3 ? width / 40 : width / 20;
    d = (width - (n + 1) * g) / n;
    housingWidth = width;
    housingHeight = d + 2 * g;
    break;
  case kCluster:
    g = height / 30;
    d = (height - 4 * g) / 3;
    housingWidth = 3 * g + 2 * d;
    housingHeight = height;
    break;
  default:
    g = n > 3 ? height / 40 : height / 20;
    d = (height - (n + 1) * g) / n;
    housingWidth = d + 2 * g;
    housingHeight = height;
    break;
  }
  const std::int64_t top = cy + housingHeight / 2;

  // The light positions: down the column, along the row, or the cluster's three rows of which the
  // lower two split into a left and a right light.
  std::vector<std::pair<std::int64_t, std::int64_t>> positions;
  const auto columnY = [&](std::int64_t t) { return top - d / 2 - t * d - (t + 1) * g; };
  if (m_layout == kHorizontal) {
    const std::int64_t left = cx - width / 2;
    for (std::int64_t i = 0; i < n; ++i)
      positions.emplace_back(left + d * i + (i + 1) * g + d / 2, cy);
  } else if (m_layout == kCluster) {
    for (std::int64_t t = 0; t < 3; ++t)
      positions.emplace_back(cx, columnY(t));
    for (std::size_t i : {1u, 2u})
      positions[i].first -= d / 2 + g / 2;
    for (std::size_t i : {1u, 2u})
      positions.emplace_back(positions[i].first + g + d, positions[i].second);
  } else {
    for (std::int64_t t = 0; t < n; ++t)
      positions.emplace_back(cx, columnY(t));
  }

  // Alignment moves the housing and the positions together, across the layout's long side.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  if (m_alignment == kAlignStart || m_alignment == kAlignEnd) {
    const int sign = m_alignment == kAlignStart ? -1 : 1;
    if (m_layout == kHorizontal)
      dy = -sign * ((height - 2 * (housingHeight / 2)) / 2);
    else
      dx = sign * ((width - 2 * (housingWidth / 2)) / 2);
  }
  layout.gap = Coordinate(g);
  layout.diameter = Coordinate(d);
  layout.housing = SRect(Coordinate(cx - housingWidth / 2 + dx), Coordinate(cy + housingHeight / 2 + dy),
                         Coordinate(cx + housingWidth / 2 + dx), Coordinate(cy - housingHeight / 2 + dy));
  for (const auto& [x, y] : positions)
    layout.positions.emplace_back(Coordinate(x + dx), Coordinate(y + dy));
  return layout;
}

void fiLtSeq::Exec_ClearShapes()
{
  m_housing.reset();
  m_lightShapes.clear();
  m_letterShapes.clear();
}

void fiLtSeq::Exec_BuildShapes()
{
  Exec_ClearShapes();
  const SRect bounds = Qry_Bounds();
  m_builtCentre = SPoint(Coordinate((std::int64_t{bounds.left} + bounds.right) / 2),
                         Coordinate((std::int64_t{bounds.top} + bounds.bottom) / 2));
  const Layout layout = Qry_Layout();
  if (m_lights.empty())
    return;
  m_housing = std::make_unique<kCfWrap>(layout.housing);
  const std::int32_t d = layout.diameter;
  const std::unique_ptr<kCfTxt> ballLetter =
      LetterTemplate(SRect(-(d / 2), d / 2, d - d / 2, -(d - d / 2)), std::int64_t{d} * 3 / 5);
  const std::unique_ptr<kCfTxt> arrowLetter = LetterTemplate(bounds, d / 3);
  for (std::size_t i = 0; i < m_lights.size() && i < layout.positions.size(); ++i) {
    const SPoint& position = layout.positions[i];
    const BYTE shape = ShapeOf(m_lights[i]);
    const BYTE colour = ColourOf(m_lights[i]) <= kRed ? ColourOf(m_lights[i]) : kWhite;
    std::unique_ptr<kCfWrap> light;
    if (shape != 0)
      light = std::make_unique<kCfWrap>(Arrow(d, position, shape));
    else
      light = std::make_unique<kCfWrap>(std::make_unique<cfCirc>(position, d / 2));
    light->Qry_Style().SetFill(viColor(FillOf(colour)), kSolidFill);
    m_lightShapes.push_back(std::move(light));
    if (colour == kWhite)
      continue;
    auto letter = std::make_unique<kCfTxt>(shape != 0 ? *arrowLetter : *ballLetter);
    letter->Exec_MoveTo(position);
    letter->Qry_Style().Qry_Text()->SetText(kLetters[colour]);
    m_letterShapes.push_back(std::move(letter));
  }
}

void fiLtSeq::Exec_EnsureShapes()
{
  const SRect bounds = Qry_Bounds();
  const SPoint centre(Coordinate((std::int64_t{bounds.left} + bounds.right) / 2),
                      Coordinate((std::int64_t{bounds.top} + bounds.bottom) / 2));
  if (!m_housing || centre != m_builtCentre)
    Exec_BuildShapes();
}

void fiLtSeq::Draw(SDC& dc)
{
  if (dc.Qry_EditorFlag()) {
    formItem::Draw(dc);
    return;
  }
  if (m_lights.empty()) {
    if (dc.Qry_FormEntryFlag())
      formItem::Draw(dc);
    return;
  }
  Exec_EnsureShapes();
  kDCStateGuard guard(dc, Qry_Style());
  if (m_housing)
    m_housing->Draw(dc);
  for (const auto& light : m_lightShapes)
    light->Draw(dc);
  for (const auto& letter : m_letterShapes)
    letter->Draw(dc);
}
