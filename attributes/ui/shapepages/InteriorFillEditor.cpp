/*
 * Keeps the working values of an interior fill (a type, two colours and an angle in degrees) and
 * translates between them and the object's ksFill. Exec_Read fills the values from the object, the
 * user's actions change them, and Exec_Apply writes them back and repaints. Choosing a pattern
 * goes through a Prepare method first, which supplies colours and an angle the new type can use.
 * Exec_Init should run first, because the Prepare methods fall back on the parent colour it
 * stores.
 */
#include "attributes/ui/shapepages/InteriorFillEditor.h"

#include "afx/TextUtil.h"
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/dc/GradientTransition.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksFill.h"

#include <boost/algorithm/string/replace.hpp>
#include <vector>

namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
// The shades a solid black or white fill turns into when it becomes a blend.
constexpr COLORREF kGrey = 8421504;
constexpr COLORREF kPaleGrey = 15790320;
// These two steps pull a blend's colours apart in brightness when both start from the same shade.
constexpr std::int16_t kDarker = -15;
constexpr std::int16_t kLighter = 10;
// A second colour equal to the first is told apart by this brightness step.
constexpr std::int16_t kDistinctStep = 35;
// The rotation arrows' step and the sweep range of focus-point blends, in degrees.
constexpr int kRotationStep = 5;
constexpr int kSweepStart = 15;
constexpr int kSweepMin = 15;
constexpr int kSweepMax = 120;
// Where a new focus point sits: the middle of the fill area.
constexpr double kFocusMiddleX = 0.5;
constexpr double kFocusMiddleY = 0.0;
// Property numbers of the object's class and subclass.
constexpr WORD kClassProperty = 21;

constexpr UINT kFillColourCaption = 5928;
constexpr UINT kPatternColourCaption = 5929;
constexpr UINT kBorder1Caption = 5920;
constexpr UINT kBorder2Caption = 5921;
constexpr UINT kBorderFillCaption = 5922;
constexpr UINT kFocusLineCaption = 5923;
constexpr UINT kTransitionCaption = 5924;
constexpr UINT kFocusPointCaption = 5925;
constexpr UINT kBlendRotationText = 5926;
constexpr UINT kSweepAngleText = 5927;

// Compares the base colour only, whatever brightness is stored beside it.
bool IsBlackOrWhite(const viColor& colour)
{
  return colour.Qry_RGB() == kBlack || colour.Qry_RGB() == kWhite;
}

// True for anything that is not a real colour, which is wider than a test for kNotSet alone.
bool IsMissing(const viColor& colour)
{
  return !colour.Qry_IsColour();
}

double Radians(int degrees)
{
  return degrees * kOneDegree;
}

}  // namespace

InteriorFillEditor::InteriorFillEditor(ShapePageTarget& target) : m_target(target) {}

// The parent colour is read once here and not refreshed by later reads. Without a parent it stays
// kNotSet.
bool InteriorFillEditor::Exec_Init()
{
  if (m_target.Qry_Object() == nullptr)
    return false;
  m_parentFill = viColor(viColor::kNotSet);
  if (m_target.Qry_Parent() != nullptr) {
    bool inherited = false;
    m_target.Qry_Drawing()->Qry_PathFillColor(m_parentFill, m_target.Qry_ParentPath(), inherited);
  }
  Exec_Read();
  return true;
}

// Starts from the effective values found along the path, so an object without a fill of its own
// shows what it inherits. The object's own fill, if there is one, then overrides them.
void InteriorFillEditor::Exec_Read()
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return;
  kDrawing& drawing = *m_target.Qry_Drawing();
  bool inherited = false;
  drawing.Qry_PathFillColor(m_first, m_target.Qry_Path(), inherited);
  m_second = viColor(viColor::kNotSet);
  m_type = drawing.Qry_PathFillType(m_target.Qry_Path(), inherited);
  m_angle = 0;
  const ksFill* fill = object->Qry_Style().Qry_Fill();
  // No fill of its own: the effective type and colour stand, except that type 0 is presented as a
  // solid fill in the transparent colour.
  if (fill == nullptr) {
    if (m_type == 0) {
      m_type = kSolid;
      m_first = viColor(viColor::kTransparent);
    }
    return;
  }
  const WORD type = fill->Qry_Type();
  m_type = type;
  // An own fill of type 0 means no fill, and is shown the same way. Exec_Apply turns that pair
  // back into ClearFill.
  if (type == 0) {
    m_type = kSolid;
    m_first = viColor(viColor::kTransparent);
    return;
  }
  if (type == kSolid) {
    fill->Qry_FillColor(m_first);
    viColor pattern;
    // With a white fill, or one without a pattern colour, the second colour stays kNotSet.
    if (m_first.Qry_RGB() != kWhite && fill->Qry_FillPatternColor(pattern))
      m_second = pattern;
    return;
  }
  if (IsBorderBlend(type)) {
    std::vector<GradientTransition> stops;
    // The blends written here start with the first colour and continue with the second, so two
    // stops are enough to recover both. With fewer, the effective first colour is kept.
    if (fill->Qry_GradientStops(stops) && stops.size() >= 2) {
      m_first = stops[0].Qry_Colour();
      m_second = stops[1].Qry_Colour();
    }
    m_angle = RadToDegInt(fill->Qry_FillAngle());
  } else if (IsFocusBlend(type)) {
    double x = 0.0;
    double y = 0.0;
    viColor ring;
    viColor centre;
    if (fill->Qry_GradientColors(ring, centre, x, y)) {
      m_first = ring;
      m_second = centre;
    }
    m_angle = RadToDegInt(fill->Qry_FillAngle());
  } else if (IsHatch(type)) {
    fill->Qry_FillColor(m_first);
    fill->Qry_FillPatternColor(m_second);
  } else {
    return;
  }
  // Blends and hatches need two colours; a missing second one is shown equal to the first.
  if (m_second.Qry_RGB() == viColor::kNotSet)
    m_second = m_first;
}

// The Prepare methods compare the new pattern with the one being left, so they must run while
// m_type still holds the old value.
void InteriorFillEditor::Exec_SelectPattern(WORD pattern)
{
  if (m_target.Qry_Object() == nullptr)
    return;
  if (pattern == kSolid)
    PrepareSolid();
  else if (pattern >= 5 && pattern <= 22)
    PrepareBlend(pattern);
  else if (IsHatch(pattern))
    PrepareHatch();
  // Moving this above the preparation would make every change look like choosing the same pattern
  // again, and angles would no longer be reset.
  m_type = pattern;
  Exec_Apply();
}

// Only a colour that is not set is replaced by the parent's. A transparent first colour is kept,
// so choosing solid on an unfilled object leaves it unfilled.
void InteriorFillEditor::PrepareSolid()
{
  if (m_first.Qry_RGB() == viColor::kNotSet)
    m_first = m_parentFill;
  // The brightness of a blend's first colour means nothing to a solid fill.
  if (m_type != kSolid)
    m_first.ResetBrightness();
  m_second.ResetBrightness();
  m_angle = 0;
}

// Fills in missing colours so that the blend is visible, then settles the angle. For example, with
// both colours missing and a plain red parent, the first becomes red at brightness -15 and the
// second red at 0.
void InteriorFillEditor::PrepareBlend(WORD pattern)
{
  const WORD current = m_type;
  if (IsMissing(m_first)) {
    // White stands in when the parent has no colour either. Black and white get brightness 0, and
    // the next step finds them a partner.
    const COLORREF rgb = m_parentFill.Qry_RGB() != viColor::kNotSet ? m_parentFill.Qry_RGB() : kWhite;
    m_first = viColor(rgb, rgb == kBlack || rgb == kWhite ? 0 : kDarker);
  }
  if (IsMissing(m_second)) {
    const COLORREF c = m_first.Qry_RGB();
    if (c == kBlack) {
      // From solid black both colours become grey, at -15 and +10, giving a soft blend. From any
      // other type the black is kept and white is set against it. White is treated the same way,
      // with pale grey or black.
      if (current == kSolid) {
        m_first = viColor(kGrey, kDarker);
        m_second = viColor(kGrey, kLighter);
      } else {
        m_second = viColor(kWhite);
      }
    } else if (c == kWhite) {
      if (current == kSolid) {
        m_first = viColor(kPaleGrey, kDarker);
        m_second = viColor(kPaleGrey, kLighter);
      } else {
        m_second = viColor(kBlack);
      }
    } else {
      // The second colour takes the plain shade and the first must be darker than it. A first
      // colour at 0 or +20 drops to -15, while one already at -40 keeps that.
      m_second = viColor(c, 0);
      if (m_first.Qry_Brightness() >= 0)
        m_first.SetBrightness(kDarker);
    }
  }
  if (IsBorderBlend(pattern)) {
    // Moving between border blends keeps the user's angle. Coming from another type starts at 0,
    // or at 90 for an object whose two properties read "Unit" and "side".
    if (!IsBorderBlend(current)) {
      kShape* object = m_target.Qry_Object();
      const bool unitSide = TextUtil::EqualsNoCase(object->Qry_Property(kClassProperty), "Unit") &&
                            TextUtil::EqualsNoCase(object->Qry_Property(kPropSubclass), "side");
      m_angle = unitSide ? 90 : 0;
    }
  } else if (IsFocusBlend(pattern)) {
    // The angle is a sweep here, so an angle from any other type, even the other focus blend, is
    // replaced. Choosing the same pattern again keeps it.
    if (pattern != current)
      m_angle = kSweepStart;
  }
}

// A hatch needs a real first colour and a second one that is set. If the parent has no colour to
// lend, the first stays unset and Exec_Apply writes no hatch.
void InteriorFillEditor::PrepareHatch()
{
  if (IsMissing(m_first))
    m_first = viColor(m_parentFill.Qry_RGB(), 0);
  if (m_second.Qry_RGB() == viColor::kNotSet)
    m_second = viColor(kBlack);
  m_angle = 0;
}

// Picker numbers other than the two known ones are ignored. The colour is adjusted before
// Exec_Apply so that the object never receives an intermediate state.
void InteriorFillEditor::Exec_PickColour(int picker, COLORREF rgb)
{
  if (m_target.Qry_Object() == nullptr || (picker != kFirstPicker && picker != kSecondPicker))
    return;
  viColor& colour = ColourOf(picker == kFirstPicker ? 0 : 1);
  colour.SetRGB(rgb);
  // Keeps to the rule in Qry_BrightnessEnabled: a colour whose brightness control is disabled
  // should not carry a hidden brightness.
  if (!colour.Qry_IsColour() || IsBlackOrWhite(colour))
    colour.ResetBrightness();
  // Two identical colours would give an invisible blend or hatch. If both are the same blue at 0
  // the second goes to +35; if both are at +10 it goes to -35.
  if (picker == kSecondPicker && m_second.Qry_RGB() == m_first.Qry_RGB() &&
      m_second.Qry_Brightness() == m_first.Qry_Brightness())
    m_second.SetBrightness(m_second.Qry_Brightness() <= 0 ? kDistinctStep : -kDistinctStep);
  Exec_Apply();
  if (picker == kFirstPicker && m_first.Qry_RGB() == viColor::kTransparent)
    m_target.Exec_Repaint();
}

void InteriorFillEditor::Exec_SetBrightness(int which, int brightness)
{
  if (m_target.Qry_Object() == nullptr)
    return;
  // Clamped before the cast, so 300 becomes 100 and cannot wrap in 16 bits. Any index other than 0
  // means the second colour.
  ColourOf(which == 0 ? 0 : 1).SetBrightness(static_cast<std::int16_t>(std::clamp(brightness, -100, 100)));
  Exec_Apply();
}

// The added 360 handles the negative remainder in C++: 0 stepped down gives -5, then 355, and 355
// stepped up gives 0. For a focus blend, 120 stepped up returns to 120 and 15 stepped down returns
// to 15.
void InteriorFillEditor::Exec_StepRotation(bool up)
{
  if (m_target.Qry_Object() == nullptr)
    return;
  // Modulo 360 either way, then a focus-point blend's sweep is held to its range.
  m_angle = ((m_angle + (up ? kRotationStep : -kRotationStep)) % 360 + 360) % 360;
  if (IsFocusBlend(m_type))
    m_angle = up ? std::min(m_angle, kSweepMax) : std::max(m_angle, kSweepMin);
  Exec_Apply();
}

// Writes the values according to m_type, then passes the style on to the object's parts and
// repaints, so callers need not do either.
void InteriorFillEditor::Exec_Apply()
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return;
  kStyle& style = object->Qry_Style();
  // The blend methods work on an existing fill component, so a plain white one is made first if
  // there is none.
  if (style.Qry_Fill() == nullptr)
    style.SetFill(viColor(kWhite), kSolid);
  if (m_type == kSolid) {
    if (m_first.Qry_RGB() == viColor::kTransparent) {
      style.ClearFill();
    } else if (m_first.Qry_RGB() != viColor::kNotSet) {
      style.SetFill(m_first, kSolid);
      style.SetFillPatternColor(m_second.Qry_RGB(), m_second.Qry_Brightness());
    }
  } else if (IsBorderBlend(m_type)) {
    ApplyBorderBlend();
  } else if (IsFocusBlend(m_type)) {
    ApplyFocusBlend();
  } else if (IsHatch(m_type) && m_first.Qry_IsColour() && m_second.Qry_RGB() != viColor::kNotSet) {
    style.SetFill(m_first, m_type);
    style.SetFillPatternColor(m_second.Qry_RGB(), m_second.Qry_Brightness());
  }
  object->Exec_ApplyStyleToParts();
  m_target.Exec_Repaint();
}

// Both colours must be real, otherwise the fill is left as it was.
void InteriorFillEditor::ApplyBorderBlend()
{
  if (!m_first.Qry_IsColour() || !m_second.Qry_IsColour())
    return;
  kStyle& style = m_target.Qry_Object()->Qry_Style();
  // The positions an existing blend of the same kind already has are kept.
  std::vector<GradientTransition> stops;
  // All that is needed from the old fill is read before SetFill below, which may change or replace
  // it. For the same reason the fill is fetched again afterwards.
  const ksFill* current = style.Qry_Fill();
  const bool hadStops = current != nullptr && current->Qry_GradientStops(stops);
  const WORD currentType = current != nullptr ? current->Qry_Type() : 0;
  double middle = 0.5;
  double positions[3] = {0.25, 0.5, 0.75};
  if (hadStops && currentType == 6 && stops.size() == 3)
    middle = stops[1].Qry_Position();
  // The three inner positions are reused only if the old fill was also type 7 with all five stops.
  // Coming from another type, the stops sit at 0.25, 0.5 and 0.75.
  if (hadStops && currentType == 7 && stops.size() == 5) {
    for (int i = 0; i < 3; ++i)
      positions[i] = stops[i + 1].Qry_Position();
  }
  // The head's solid fill first, so that the no-fill state is cleared and the fill counts as set.
  style.SetFill(m_first, kSolid);
  ksFill* fill = style.Qry_Fill();
  fill->BeginGradient(m_first, m_type);
  switch (m_type) {
  case 5:
    fill->AddGradientStop(m_second, 1.0);
    break;
  case 6:
    fill->AddGradientStop(m_second, middle);
    break;
  // Type 7 alternates the colours, first, second, first, second, first, ending at 1.0 with the
  // colour it began with.
  default:
    fill->AddGradientStop(m_second, positions[0]);
    fill->AddGradientStop(m_first, positions[1]);
    fill->AddGradientStop(m_second, positions[2]);
    fill->AddGradientStop(m_first, 1.0);
    break;
  }
  fill->SetFillAngle(Radians(m_angle));
}

// The first colour is the ring and the second the centre, the same pairing Exec_Read uses.
void InteriorFillEditor::ApplyFocusBlend()
{
  if (!m_first.Qry_IsColour() || !m_second.Qry_IsColour())
    return;
  kStyle& style = m_target.Qry_Object()->Qry_Style();
  double x = kFocusMiddleX;
  double y = kFocusMiddleY;
  viColor ring;
  viColor centre;
  const ksFill* current = style.Qry_Fill();
  // The focus point stays where the user put it; a new blend starts from the middle.
  if (current == nullptr || !current->Qry_IsGradient() || !current->Qry_GradientColors(ring, centre, x, y)) {
    // Set again because the failed query may have written to x and y.
    x = kFocusMiddleX;
    y = kFocusMiddleY;
  }
  style.SetFill(m_first, kSolid);
  style.Qry_Fill()->SetCentreGradient(x, y, Radians(m_angle), m_first, m_second);
}

// Inheritance needs a parent, so without one nothing happens. The values are read again after the
// reset because the effective fill may now come from further up the path.
void InteriorFillEditor::Exec_RestoreDefaults()
{
  kShape* object = m_target.Qry_Object();
  kShape* parent = m_target.Qry_Parent();
  if (object == nullptr || parent == nullptr)
    return;
  object->Qry_Style().Exec_ResetFill(parent->Qry_Style());
  object->Exec_ApplyStyleToParts();
  Exec_Read();
  m_angle = 0;
  m_target.Exec_Repaint();
}

BlendOffers InteriorFillEditor::Qry_Offers() const
{
  kShape* object = m_target.Qry_Object();
  return object != nullptr ? Qry_BlendOffers(*object) : BlendOffers{};
}

// Types 6, 7, 21 and 22 share one caption for the first colour; what sets them apart is the
// caption of the second.
UINT InteriorFillEditor::Qry_FirstCaption() const
{
  switch (m_type) {
  case 5:
    return kBorder1Caption;
  case 6:
  case 7:
  case 21:
  case 22:
    return kBorderFillCaption;
  default:
    return kFillColourCaption;
  }
}

UINT InteriorFillEditor::Qry_SecondCaption() const
{
  switch (m_type) {
  case 5:
    return kBorder2Caption;
  case 6:
    return kFocusLineCaption;
  case 7:
    return kTransitionCaption;
  case 21:
  case 22:
    return kFocusPointCaption;
  default:
    return kPatternColourCaption;
  }
}

bool InteriorFillEditor::Qry_SecondEnabled() const
{
  return m_type == kSolid || IsBorderBlend(m_type) || IsFocusBlend(m_type) || IsHatch(m_type);
}

bool InteriorFillEditor::Qry_RotationVisible() const
{
  return IsBorderBlend(m_type) || IsFocusBlend(m_type);
}

// The text resource carries a %1 where the angle goes, so an angle of 30 replaces it with "30".
std::string InteriorFillEditor::Qry_RotationText() const
{
  if (!Qry_RotationVisible())
    return {};
  const UINT text = IsBorderBlend(m_type) ? kBlendRotationText : kSweepAngleText;
  return boost::algorithm::replace_all_copy(LoadResString(text), "%1", std::to_string(m_angle));
}

// Black and white are excluded by their base colour, in line with Exec_PickColour, which clears
// their brightness.
bool InteriorFillEditor::Qry_BrightnessEnabled(int which) const
{
  const viColor& colour = ColourOf(which == 0 ? 0 : 1);
  return colour.Qry_IsColour() && !IsBlackOrWhite(colour);
}

int InteriorFillEditor::Qry_BrightnessShown(int which) const
{
  return Qry_BrightnessEnabled(which) ? ColourOf(which == 0 ? 0 : 1).Qry_Brightness() : 0;
}
