/*
 * Implements the links of a style chain and the default behaviour a component falls back on for a
 * request it does not own. Apart from SetProfile, setters and queries pass to the next component
 * through virtual calls, so the first override on the way takes them. Trackers, the handle cache
 * and text instead go directly after the component called on and leave through
 * Exec_RemoveComponent. Raw pointers handed out last until their component is removed or the chain
 * is deleted or reloaded.
 */
#include "shapes/styles/kBaseStyle.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/styles/ksCmd.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"

IMPLEMENT_SERIAL(kBaseStyle, CObject, SerialSchemaOf("kBaseStyle"))

kBaseStyle::kBaseStyle() = default;

kBaseStyle::~kBaseStyle()
{
  DeleteRest();
}

void kBaseStyle::DeleteRest(bool clearBytes)
{
  // Unlinks one component at a time, so a long chain is not deleted by deep recursion.
  std::unique_ptr<kBaseStyle> rest = std::move(m_next);
  // Move assignment empties the old component's m_next before deleting that component, so its
  // destructor finds no chain left to delete.
  while (rest)
    rest = std::move(rest->m_next);
  if (clearBytes) {
    m_includeBits = 0;
    m_flagBits = 0;
  }
}

// Inserting X, Y after A in the chain A, B gives A, X, Y, B. The component must not be null,
// because its last link is looked up before anything else.
void kBaseStyle::InsertNext(std::unique_ptr<kBaseStyle> component)
{
  kBaseStyle* last = component.get();
  while (last->m_next)
    last = last->m_next.get();
  // The old rest must be hooked on first: assigning m_next while it still held that chain would
  // delete it.
  last->m_next = std::move(m_next);
  m_next = std::move(component);
}

const kBaseStyle* kBaseStyle::Qry_NextSerializable() const
{
  const kBaseStyle* next = m_next.get();
  while (next && !next->IsSerializable())
    next = next->m_next.get();
  return next;
}

void kBaseStyle::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar << m_includeBits << m_flagBits;
    ar.WriteCString(m_name);
    ar.WriteObject(Qry_NextSerializable());
    return;
  }
  ar >> m_includeBits >> m_flagBits;
  m_name = schema > 1 ? ar.ReadCString() : std::string();
  // Runs with clearBytes false, since the two bytes have just been read from the archive and must
  // stay.
  DeleteRest();
  // Each component owns its successor, so a reference back to an object read before is refused.
  m_next = ReadOwned<kBaseStyle>(ar);
}

// Only the last component creates anything. If a head is followed by one component without an
// override for line colours, SetLineColor reaches that component, which appends a ksLn and calls
// it. Component must therefore override the forwarded setter without coming back here, or each new
// one would append another.
template <class Component>
kBaseStyle& kBaseStyle::EnsuredNext()
{
  if (!m_next)
    m_next = std::make_unique<Component>();
  return *m_next;
}

// The base neither stores nor forwards the profile, unlike the setters below; the head's override
// keeps it.
kBaseStyle* kBaseStyle::SetProfile(WORD)
{
  return this;
}

kBaseStyle* kBaseStyle::SetLineColor(const viColor& colour)
{
  EnsuredNext<ksLn>().SetLineColor(colour);
  return this;
}

kBaseStyle* kBaseStyle::SetLineColor(COLORREF rgb, std::int16_t brightness)
{
  EnsuredNext<ksLn>().SetLineColor(rgb, brightness);
  return this;
}

kBaseStyle* kBaseStyle::SetLinePattern(WORD pattern)
{
  EnsuredNext<ksLn>().SetLinePattern(pattern);
  return this;
}

kBaseStyle* kBaseStyle::SetLineDash(WORD dash, WORD gap)
{
  EnsuredNext<ksLn>().SetLineDash(dash, gap);
  return this;
}

kBaseStyle* kBaseStyle::ClearFill()
{
  EnsuredNext<ksFill>().ClearFill();
  return this;
}

kBaseStyle* kBaseStyle::SetFill(viColor colour, WORD type)
{
  EnsuredNext<ksFill>().SetFill(colour, type);
  return this;
}

kBaseStyle* kBaseStyle::SetFill(COLORREF rgb, WORD type, std::int16_t brightness)
{
  EnsuredNext<ksFill>().SetFill(rgb, type, brightness);
  return this;
}

kBaseStyle* kBaseStyle::SetFillPatternColor(COLORREF rgb, std::int16_t brightness)
{
  EnsuredNext<ksFill>().SetFillPatternColor(rgb, brightness);
  return this;
}

kBaseStyle* kBaseStyle::SetFillAngle(double radians)
{
  EnsuredNext<ksFill>().SetFillAngle(radians);
  return this;
}

kBaseStyle* kBaseStyle::SetBkMode(int mode)
{
  EnsuredNext<ksDrwMod>().SetBkMode(mode);
  return this;
}

kBaseStyle* kBaseStyle::SetBkColor(const viColor& colour)
{
  EnsuredNext<ksDrwMod>().SetBkColor(colour);
  return this;
}

kBaseStyle* kBaseStyle::SetRop2(int rop)
{
  EnsuredNext<ksDrwMod>().SetRop2(rop);
  return this;
}

void kBaseStyle::Exec_Scale(double factor)
{
  if (m_next)
    m_next->Exec_Scale(factor);
}

// At the end of the chain this returns false without writing to colour, so callers must check the
// result before using it.
bool kBaseStyle::Qry_LineColor(viColor& colour) const
{
  return m_next && m_next->Qry_LineColor(colour);
}

bool kBaseStyle::Qry_LinePattern(WORD& pattern) const
{
  return m_next && m_next->Qry_LinePattern(pattern);
}

bool kBaseStyle::Qry_LineDash(WORD& dash, WORD& gap) const
{
  return m_next && m_next->Qry_LineDash(dash, gap);
}

bool kBaseStyle::Qry_FillColor(viColor& colour) const
{
  return m_next && m_next->Qry_FillColor(colour);
}

bool kBaseStyle::Qry_FillType(WORD& type) const
{
  return m_next && m_next->Qry_FillType(type);
}

bool kBaseStyle::Qry_FillPatternColor(viColor& colour) const
{
  return m_next && m_next->Qry_FillPatternColor(colour);
}

double kBaseStyle::Qry_FillAngle() const
{
  return m_next ? m_next->Qry_FillAngle() : 0.0;
}

const ksDrawTracker* kBaseStyle::Qry_DrawTracker() const
{
  return m_next ? std::as_const(*m_next).Qry_DrawTracker() : nullptr;
}

const ksDragTracker* kBaseStyle::Qry_DragTracker() const
{
  return m_next ? std::as_const(*m_next).Qry_DragTracker() : nullptr;
}

const ksHandleCache* kBaseStyle::Qry_HandleCache() const
{
  return m_next ? std::as_const(*m_next).Qry_HandleCache() : nullptr;
}

const ksText* kBaseStyle::Qry_Text() const
{
  return m_next ? std::as_const(*m_next).Qry_Text() : nullptr;
}

const ksLn* kBaseStyle::Qry_Ln() const
{
  return m_next ? std::as_const(*m_next).Qry_Ln() : nullptr;
}

const ksFill* kBaseStyle::Qry_Fill() const
{
  return m_next ? std::as_const(*m_next).Qry_Fill() : nullptr;
}

const ksDrwMod* kBaseStyle::Qry_DrwMod() const
{
  return m_next ? std::as_const(*m_next).Qry_DrwMod() : nullptr;
}

const ksAnnot* kBaseStyle::Qry_Annot() const
{
  return m_next ? std::as_const(*m_next).Qry_Annot() : nullptr;
}

const ksCmd* kBaseStyle::Qry_Cmd() const
{
  return m_next ? std::as_const(*m_next).Qry_Cmd() : nullptr;
}

void kBaseStyle::Exec_DropHandleCache()
{
  Exec_RemoveComponent(RUNTIME_CLASS(ksHandleCache));
  if (m_next)
    m_next->Exec_DropHandleCache();
}

void kBaseStyle::Exec_CopyTo(kBaseStyle& target) const
{
  if (m_next)
    m_next->Exec_CopyTo(target);
}

ksDrawTracker* kBaseStyle::Exec_EnsureDrawTracker()
{
  if (ksDrawTracker* tracker = Qry_DrawTracker())
    return tracker;
  auto tracker = std::make_unique<ksDrawTracker>();
  // The raw pointer is taken before the move, because the unique_ptr is empty once InsertNext has
  // the component.
  ksDrawTracker* made = tracker.get();
  InsertNext(std::move(tracker));
  return made;
}

void kBaseStyle::Exec_RemoveDrawTracker()
{
  Exec_RemoveComponent(RUNTIME_CLASS(ksDrawTracker));
}

// An existing tracker is returned as it is and all the arguments are ignored, so a drag with a new
// start needs the old tracker removed first.
ksDragTracker* kBaseStyle::Exec_BeginDragTracker(kShape& shape, const SRect& startRect, std::int32_t dragKind,
                                                 const SPoint& point)
{
  if (ksDragTracker* tracker = Qry_DragTracker())
    return tracker;
  auto tracker = std::make_unique<ksDragTracker>(shape, startRect, dragKind, point);
  ksDragTracker* made = tracker.get();
  InsertNext(std::move(tracker));
  return made;
}

void kBaseStyle::Exec_RemoveDragTracker()
{
  Exec_RemoveComponent(RUNTIME_CLASS(ksDragTracker));
}

// Unlike the trackers, an existing cache is rebuilt for the shape on each call rather than
// returned as it stands.
ksHandleCache* kBaseStyle::Exec_EnsureHandleCache(kShape& shape, SDC& dc)
{
  if (ksHandleCache* cache = Qry_HandleCache()) {
    cache->Exec_Rebuild(shape, dc);
    return cache;
  }
  auto cache = std::make_unique<ksHandleCache>(shape, dc);
  ksHandleCache* made = cache.get();
  InsertNext(std::move(cache));
  return made;
}

bool kBaseStyle::Exec_RemoveHandleCache()
{
  return Exec_RemoveComponent(RUNTIME_CLASS(ksHandleCache));
}

ksText* kBaseStyle::SetTextStyle(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign, const viColor& textColour,
                                 const viColor& bkColour, std::int16_t margin)
{
  ksText* text = Qry_Text();
  if (!text) {
    auto made = std::make_unique<ksText>(font, horzAlign, vertAlign, textColour, bkColour, margin);
    text = made.get();
    InsertNext(std::move(made));
  }
  // These also run on a component just built from the same values, so a new and an existing text
  // pass through the same setters.
  text->SetFont(font);
  text->SetHorzAlign(horzAlign);
  text->SetVertAlign(vertAlign);
  text->SetTextColor(textColour);
  text->SetTextBkColor(bkColour);
  text->SetMargin(margin);
  return text;
}

ksText* kBaseStyle::Exec_EnsureText(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign)
{
  // An existing text keeps its own font and alignments; the arguments matter only for a new one.
  if (ksText* text = Qry_Text())
    return text;
  auto made = std::make_unique<ksText>(font, horzAlign, vertAlign);
  ksText* text = made.get();
  InsertNext(std::move(made));
  return text;
}

void kBaseStyle::Exec_AddText(const ksText& text)
{
  if (!Qry_Text())
    InsertNext(std::make_unique<ksText>(text));
}

bool kBaseStyle::Exec_RemoveText()
{
  return Exec_RemoveComponent(RUNTIME_CLASS(ksText));
}

ksCmd* kBaseStyle::Exec_EnsureCmd()
{
  if (ksCmd* cmd = Qry_Cmd())
    return cmd;
  auto made = std::make_unique<ksCmd>();
  ksCmd* cmd = made.get();
  InsertNext(std::move(made));
  return cmd;
}

// The search starts at the successor, so the component called on is never removed, and it stops at
// the first match, so a second component of the class stays.
bool kBaseStyle::Exec_RemoveComponent(const CRuntimeClass* cls)
{
  for (kBaseStyle* before = this; before->m_next; before = before->m_next.get()) {
    if (!before->m_next->IsKindOf(cls))
      continue;
    std::unique_ptr<kBaseStyle> removed = std::move(before->m_next);
    // The successor moves to the component before it, so that deleting the removed one takes
    // nothing else along: removing B from A, B, C leaves A, C.
    before->m_next = std::move(removed->m_next);
    return true;
  }
  return false;
}

namespace {
// Both bounds are included: with 5 and 7, type 6 passes and type 8 does not. The type is read only
// when a fill component exists.
bool FillTypeIn(const kBaseStyle& style, WORD low, WORD high)
{
  WORD type = 0;
  return style.Qry_Fill() && style.Qry_Fill()->Qry_FillType(type) && type >= low && type <= high;
}
}  // namespace

bool kBaseStyle::Qry_HasShadedGradient() const
{
  return FillTypeIn(*this, 5, 7);
}

bool kBaseStyle::Qry_HasGradient() const
{
  return FillTypeIn(*this, 21, 22);
}

bool kBaseStyle::Qry_HasSpecialFill() const
{
  return Qry_HasShadedGradient() || Qry_HasGradient();
}
