/*
 * Holds the line values of the edited object as the page shows them, with width and corner radius
 * as text. Exec_Init or Exec_Reload fills them from the drawing. Colour and pattern changes go
 * straight into the object's style, while a typed length is first parsed and limited by Parse and
 * then stored by its commit method. The width belongs to the style but the corner radius belongs
 * to the figure, so a new radius means a new figure.
 */
#include "attributes/ui/shapepages/LineStyleEditor.h"

#include "afx/MessageBox.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/SceneTypeProperty.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/kDgmScale.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <memory>

namespace {

// The profile is a 16-bit value; a typed width beyond it is held there rather than wrapped.
constexpr int kLargestProfile = 32767;

// Switching messages off silences only the box; the commit still fails.
void ShowWidthHelp()
{
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(LineStyleEditor::kWidthHelpMessage));
}

// The rectangle of the closed-figure shape, plain or rounded; null for anything else.
cfRect* RectangleOf(kShape& object)
{
  // The cast to cfRect also accepts a rounded rectangle, which derives from it, and gives null
  // when there is no figure.
  kCfWrap* wrap = object.Qry_AsCfWrap();
  return wrap != nullptr ? dynamic_cast<cfRect*>(wrap->Qry_Figure()) : nullptr;
}

}  // namespace

LineStyleEditor::LineStyleEditor(ShapePageTarget& target) : m_target(target) {}

bool LineStyleEditor::Exec_Init()
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return false;
  Exec_Reload();
  // The corner text is filled only for rectangles, and a plain one shows a radius of 0.
  if (const cfRect* rect = RectangleOf(*object)) {
    const auto* rounded = dynamic_cast<const cfRndRect*>(rect);
    m_cornerText =
        m_target.Qry_Drawing()->Qry_Scale().FormatLength(rounded != nullptr ? rounded->Qry_CornerRadius() : 0);
  }
  return true;
}

// Reads the effective values, inherited ones included. The corner text is not touched, since it
// comes from the figure and not from the line style.
void LineStyleEditor::Exec_Reload()
{
  if (m_target.Qry_Object() == nullptr)
    return;
  kDrawing& drawing = *m_target.Qry_Drawing();
  bool inherited = false;
  viColor colour;
  drawing.Qry_PathLineColor(colour, m_target.Qry_Path(), inherited);
  // A colour that is not set shows as black.
  m_colour = colour.Qry_RGB() == viColor::kNotSet ? 0 : colour.Qry_RGB();
  m_pattern = drawing.Qry_PathLinePattern(m_target.Qry_Path(), inherited);
  m_widthText = drawing.Qry_Scale().FormatLengthAuto(drawing.Qry_PathProfile(m_target.Qry_Path(), inherited));
}

void LineStyleEditor::Exec_SetColour(COLORREF rgb)
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return;
  m_colour = rgb;
  object->Qry_Style().SetLineColor(rgb, 0);
  m_target.Exec_Repaint();
}

void LineStyleEditor::Exec_SetPattern(WORD pattern)
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return;
  m_pattern = pattern;
  object->Qry_Style().SetLinePattern(pattern);
  m_target.Exec_Repaint();
}

// Parse uses this unit for the corner radius as well as the width. On scene type 1 a bare "2"
// therefore means two points in either field.
std::int32_t LineStyleEditor::Qry_WidthUnit() const
{
  const int sceneType = m_target.Qry_Drawing()->Qry_PropertyInt(kPropSceneType);
  if (sceneType == 1 || sceneType == 4)
    return kDgmScale::kPoint;
  return Qry_TypedLengthUnit();
}

bool LineStyleEditor::Qry_HasCorners() const
{
  kShape* object = m_target.Qry_Object();
  return object != nullptr && RectangleOf(*object) != nullptr;
}

// On failure neither output is written, so callers can return without undoing anything. The step
// mode goes to the parser, which handles the arrows together with the text.
bool LineStyleEditor::Parse(int step, const std::string& text, int& logical, std::string& normalised) const
{
  kDgmScale::ParsedLength parsed;
  const kDgmScale& scale = m_target.Qry_Drawing()->Qry_Scale();
  if (!scale.ParseLength(step, text, Qry_WidthUnit(), parsed, true, kDgmScale::TypedUnitWords())) {
    ShowWidthHelp();
    return false;
  }
  // Holds the value between 0 and 32767: -5 becomes 0 and 40000 becomes 32767. This also lets
  // Exec_CommitWidth cast it to WORD without loss.
  logical = std::clamp(parsed.logical, 0, kLargestProfile);
  normalised = parsed.displayText;
  return true;
}

// A missing object counts as success, because false means the text was refused.
bool LineStyleEditor::Exec_CommitWidth(int step)
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return true;
  int width = 0;
  std::string normalised;
  if (!Parse(step, m_widthText, width, normalised))
    return false;
  if (normalised != m_widthText)
    m_widthText = normalised;
  kStyle& style = object->Qry_Style();
  // While the line is off the width counts as 0, so typing any width switches it on again.
  const int current = style.Qry_FlagBits(kStyle::kFlagNoLine) ? 0 : style.Qry_RawProfile();
  // The style is written only on a real change. With the line off and a stored profile of 20,
  // typing 20 is compared with 0 and so is stored again. The text is then rebuilt from the stored
  // profile, so it shows the width as kept.
  if (width != current) {
    style.SetProfile(static_cast<WORD>(width));
    object->Exec_ApplyStyleToParts();
    m_widthText = m_target.Qry_Drawing()->Qry_Scale().FormatLengthAuto(style.Qry_RawProfile());
    m_target.Exec_Repaint();
  }
  return true;
}

// An object that is not a rectangle has no radius to commit and reports success.
bool LineStyleEditor::Exec_CommitCorners(int step)
{
  kShape* object = m_target.Qry_Object();
  cfRect* rect = object != nullptr ? RectangleOf(*object) : nullptr;
  if (rect == nullptr)
    return true;
  int radius = 0;
  std::string normalised;
  if (!Parse(step, m_cornerText, radius, normalised))
    return false;
  // At most half the shorter side, and never below 0 (64-bit so that huge sides cannot overflow).
  const std::int64_t shorter = std::min<std::int64_t>(rect->Qry_Width(), rect->Qry_Height());
  // For sides of 300 and 200 the limit is 100, so a typed 150 becomes 100. A shorter side of 5
  // allows 2.
  const std::int64_t limit = std::max<std::int64_t>(shorter / 2, 0);
  radius = static_cast<int>(std::min<std::int64_t>(radius, limit));
  m_cornerText = m_target.Qry_Drawing()->Qry_Scale().FormatLength(radius);
  // The new figure takes over centre, size and rotation. They are copied out before
  // Exec_AdoptFigure, since rect points to the figure being replaced.
  const SPoint centre = rect->Qry_FigureCenter();
  const std::int32_t width = rect->Qry_Width();
  const std::int32_t height = rect->Qry_Height();
  const double rotation = rect->Qry_Rotation();
  std::unique_ptr<closedFigure> figure;
  // A radius of 0 gives a plain rectangle again and not a rounded one with no rounding.
  // RectangleOf accepts both, so the corners can be edited again later.
  if (radius == 0)
    figure = std::make_unique<cfRect>(centre, width, height, rotation);
  else
    figure = std::make_unique<cfRndRect>(centre, width, height, radius, rotation);
  object->Qry_AsCfWrap()->Exec_AdoptFigure(std::move(figure));
  m_target.Exec_Repaint();
  return true;
}

// Needs a parent to inherit from and does nothing without one. The corner radius stays as it is,
// because only the style is reset. Exec_Reload follows the reset so that the texts show the
// inherited values.
void LineStyleEditor::Exec_RestoreDefaults()
{
  kShape* object = m_target.Qry_Object();
  kShape* parent = m_target.Qry_Parent();
  if (object == nullptr || parent == nullptr)
    return;
  object->Qry_Style().Exec_ResetLine(parent->Qry_Style());
  object->Exec_ApplyStyleToParts();
  Exec_Reload();
  m_target.Exec_Repaint();
}
