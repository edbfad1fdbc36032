// Operations every family shares: dispatching events under the object's identifier, giving the
// object a text, running its script handlers, and the rectangle and handle lines of special fills.
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/seams/model/IDrawing.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/kParentResources.h"
#include "geometry/kRect.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

namespace {
// Extends the machine's identifier path for its lifetime and cuts it back afterwards.
class IdPathExtension {
public:
  // Binds to the machine's own path vector, not to a copy, so the machine must outlive this
  // object. The length is taken before the insert: {3, 8} extended by {21} becomes {3, 8, 21} and
  // is later cut back to 2 entries.
  IdPathExtension(ICmdMachine& machine, const std::vector<DWORD>& ids)
      : m_path(machine.Qry_IdPath()), m_size(m_path.size())
  {
    m_path.insert(m_path.end(), ids.begin(), ids.end());
  }
  // Runs when a handler throws as well, so the path never keeps the identifiers of an unfinished
  // dispatch.
  ~IdPathExtension() { m_path.resize(m_size); }
  // A copy would cut the same path a second time, possibly while the original still needs it.
  IdPathExtension(const IdPathExtension&) = delete;
  IdPathExtension& operator=(const IdPathExtension&) = delete;

private:
  std::vector<DWORD>& m_path;
  std::size_t m_size;
};

template <class Event>
void DispatchUnderId(kShape& shape, Event& event, ICmdMachine& machine)
{
  // Must be a named local: a temporary would be destroyed at the end of this statement, before the
  // event is handled.
  IdPathExtension extension(machine, {shape.Qry_Id()});
  shape.Ntfy_event(event, machine);
}

}  // namespace

void kShape::Dispatch(event_keyboard& event, ICmdMachine& machine)
{
  DispatchUnderId(*this, event, machine);
}

void kShape::Dispatch(event_mouse& event, ICmdMachine& machine)
{
  DispatchUnderId(*this, event, machine);
}

void kShape::Dispatch(event_cmd& event, ICmdMachine& machine)
{
  DispatchUnderId(*this, event, machine);
}

void kShape::Dispatch(event_OLEDrag& event, ICmdMachine& machine)
{
  DispatchUnderId(*this, event, machine);
}

// Unlike the other overloads, this one does not add the object's own identifier. The path grows by
// exactly the given identifiers, so the caller has to include the object's own if the handler
// needs it.
void kShape::Dispatch(const std::vector<DWORD>& ids, event_shapeAttrib& event, ICmdMachine& machine)
{
  IdPathExtension extension(machine, ids);
  Ntfy_event(event, machine);
}

// Fills the outputs with defaults first, so they are usable even without a drawing or when the
// drawing has no text style for the path: the default font and 1 for both alignments.
void Qry_EffectiveTextStyle(IDrawing* drawing, const std::vector<DWORD>& path, LOGFONT& font, BYTE& horzAlign,
                            BYTE& vertAlign)
{
  InitDefaultLogFont(font);
  horzAlign = 1;
  vertAlign = 1;
  ksText effective;
  if (drawing == nullptr || !drawing->Qry_TextStyle(path, effective))
    return;
  // Read into a separate record, so that the default already in font stays when the style has no
  // font.
  LOGFONT effectiveFont;
  if (effective.Qry_Font(effectiveFont))
    font = effectiveFont;
  effective.Qry_HorzAlign(horzAlign);
  effective.Qry_VertAlign(vertAlign);
}

// An existing component is returned unchanged; drawing and path matter only when one has to be
// created, which then starts from the text style in effect at that path.
ksText* kShape::Exec_EnsureTextComponent(IDrawing* drawing, const std::vector<DWORD>& path)
{
  if (ksText* component = m_style.Qry_Text())
    return component;
  LOGFONT font;
  BYTE horzAlign = 1;
  BYTE vertAlign = 1;
  Qry_EffectiveTextStyle(drawing, path, font, horzAlign, vertAlign);
  return m_style.Exec_EnsureText(font, horzAlign, vertAlign);
}

void kShape::SetText(IDrawing* drawing, const std::vector<DWORD>& path, const std::string& text)
{
  if (ksText* component = Exec_EnsureTextComponent(drawing, path))
    component->SetText(text);
}

// The handler is looked up first, so the document's scripts are initialised only for an event this
// object handles. The resources are copied into a shared object, which can outlive the caller's
// reference.
void kShape::Exec_ScriptEvent(int eventNumber, const kParentResources& resources)
{
  const auto handler = m_scriptHandlers.find(eventNumber);
  if (handler == m_scriptHandlers.end() || resources.document == nullptr || !resources.document->Exec_InitDocScripts())
    return;
  if (IDocScripts* scripts = resources.document->GetScriptMgr())
    scripts->Exec_ScriptEvent(eventNumber, std::make_shared<kParentResources>(resources), *this, handler->second);
}

// Writes rect only when it returns true. A gradient takes the branch of the ellipse and ignores
// the fill angle; only a shaded gradient is turned by it.
bool kShape::Qry_FillRect(kRect& rect) const
{
  const ksFill* fill = m_style.Qry_Fill();
  if (fill == nullptr || !(fill->Qry_IsShadedGradient() || fill->Qry_IsGradient()))
    return false;
  const kRect unrotated(Qry_Bounds());
  if (fill->Qry_IsGradient()) {
    // The ellipse inscribed in the bounds gives the centre and the two axes.
    const std::unique_ptr<cfEllip> ellipse = EllipseInside(unrotated);
    if (ellipse == nullptr)
      return false;
    rect = kRect(ellipse->Qry_FigureCenter(), ellipse->Qry_Width(), ellipse->Qry_Height(), 0.0);
    return true;
  }
  const double angle = m_style.Qry_FillAngle();
  if (angle == 0.0) {
    rect = unrotated;
    return true;
  }
  // The bounds turned back by the fill angle, their axis-aligned box, turned forward by the angle
  // about the same centre: the shading covers the bounds whatever its direction.
  const kRect turnedBack(unrotated.Qry_Center(), unrotated.Qry_Width(), unrotated.Qry_Height(), -angle);
  // Bounds of 100 by 50 at an eighth of a turn give a box of about 106 by 106, since each side is
  // (100 + 50) / sqrt(2).
  const SRect box = turnedBack.Qry_BoundingRect();
  rect = kRect(unrotated.Qry_Center(), box.Width(), box.Height(), unrotated.Qry_Rotation() + angle);
  return true;
}

// The three lines are written only on true, so the caller must check the result before using them.
bool kShape::Qry_GradientLines(Line& middle, Line& first, Line& second) const
{
  kRect rect;
  if (!Qry_FillRect(rect))
    return false;
  const auto& corners = rect.Qry_Corners();
  middle = {rect.Qry_SideMid(0), rect.Qry_SideMid(2)};
  first = {corners[0], corners[3]};
  second = {corners[1], corners[2]};
  return true;
}

// Does nothing for a shaded gradient, although Qry_FillRect accepts one.
void kShape::Exec_SetGradientCentreAt(const SPoint& point)
{
  ksFill* fill = m_style.Qry_Fill();
  if (fill != nullptr && fill->Qry_IsGradient())
    fill->SetGradientCentreFromPoint(*this, point);
}
