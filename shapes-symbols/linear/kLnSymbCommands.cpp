// The linear symbol's commands that replace it: ungrouping into its members' simplified shapes, and
// swapping in the next or previous alternate of its symbol ring along the same line.
#include "core/base/Log.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/symbol/ShapeReplacement.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/styles/ksAnnot.h"
#include "shapes/styles/ksText.h"

namespace {
constexpr UINT kSymbolUngroupTitle = 5554;
constexpr UINT kAlternateSymbolTitle = 33002;

const kDrawing* DrawingOf(ICmdMachine& machine)
{
  return dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
}
}  // namespace

kStyle kLnSymb::StyleKeepingOwnLine(const kStyle& style, const kStyle& own)
{
  // The style model keeps no lock bits: a profile of its own and the no-line flag are what a shape
  // holds as its own line width and visibility.
  kStyle kept(style);
  if (WORD profile = 0; own.Qry_Profile(profile))
    kept.SetProfile(profile);
  if (own.Qry_FlagBits(kStyle::kFlagNoLine))
    kept.SetFlagBits(kStyle::kFlagNoLine);
  return kept;
}

void kLnSymb::Exec_Ungroup(event_cmd& event, ICmdMachine& machine)
{
  // Where the text box goes: the placed text, or placed now on the window's context.
  SRect textRect;
  double textAngle = 0.0;
  const ksText* text = Qry_Style().Qry_Text();
  if (text != nullptr && m_textRect.IsNull() && event.context != nullptr && event.context->HasDC())
    if (auto* dc = dynamic_cast<SDC*>(&event.context->Qry_DC()))
      Qry_TextRect(*dc, textRect, textAngle);
  if (!m_textRect.IsNull()) {
    textRect = m_textRect;
    textAngle = m_textAngle;
  }
  const std::vector<DWORD> above = IdsAbove(machine, *this);
  // 1. The symbol goes.
  CmdRequest remove = machine.MakeRequest("kCmdDelete", kSymbolUngroupTitle);
  remove.shape = this;
  machine.Exec_AddCmd(std::move(remove));
  // 2. The members' look: this shape's style without its text and annotation.
  kStyle look(Qry_Style());
  look.Exec_RemoveText();
  look.Exec_RemoveComponent(RUNTIME_CLASS(ksAnnot));
  // 3. Each member's simplified form, keeping its own line width and visibility.
  bool first = true;
  for (const std::unique_ptr<kShape>& member : m_members.Qry_Members()) {
    std::unique_ptr<kShape> shape = member->Exec_Explode();
    if (!shape)
      continue;
    shape->Qry_Style().ResetFrom(StyleKeepingOwnLine(look, shape->Qry_Style()));
    Exec_AddNewShape(machine, std::move(shape), first);
    first = false;
  }
  // 4. The text as a text box where it was placed.
  if (text != nullptr && !text->Qry_String().empty()) {
    if (textRect.IsNull())
      QLOG(kLogWarning) << "linear symbol: ungrouped without a window to place its text";
    else
      Exec_AddNewShape(machine, std::make_unique<kCfTxt>(*text, textRect, textAngle), first);
  }
  // 5. The shapes that lay above the symbol go to the front again in their order, so the new shapes
  //    take the symbol's place in the stacking order.
  Exec_BringToFrontAgain(machine, above);
}

void kLnSymb::Exec_SwapAlternate(event_cmd& event, ICmdMachine& machine, std::int32_t step)
{
  const kDrawing* drawing = DrawingOf(machine);
  const std::unique_ptr<kShape> alternate = Qry_RingAt(drawing != nullptr ? drawing->Qry_Scale() : kDgmScale(), step);
  const auto* other = dynamic_cast<const kLnSymb*>(alternate.get());
  if (other == nullptr)
    return;
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  Exec_InvalidateFor(event);
  // The alternate's shape part and members along this line; the former text stays when the
  // alternate names none of its own.
  const kStyle former(Qry_Style());
  const bool named = !GetName().empty();
  Exec_CopyFrom(*other);
  if (other->Qry_Property(kPropSymbolText).empty() && named && former.Qry_Text() != nullptr) {
    Qry_Style().Exec_RemoveText();
    Qry_Style().Exec_AddText(*former.Qry_Text());
  }
  m_members.CopyFrom(other->m_members);
  Exec_ResetHandles();
  // The look of where it is drawn: the drawing's, then its layer's.
  Exec_TakeLookOfPlace(*this, machine);
  Exec_Recalc();
  m_widthSnapshot.Free();
  Exec_InvalidateFor(event);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kAlternateSymbolTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
