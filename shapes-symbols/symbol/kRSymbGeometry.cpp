// The symbol's geometric operations: every one changes the transform and rebuilds what derives from
// it, except an offset, which moves the derived state along.
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/SymbolGradient.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/styles/ksText.h"

void kRSymb::Exec_Transform(const SMatrix& matrix)
{
  if (!Qry_HasPlacement())
    return;
  // 1. The gradient before the change.
  const SymbolGradient gradient = SymbolGradient::Capture(*this);
  // 2. The new placement.
  m_transform.Concat(matrix);
  // 3. The label's corner before the change, carried by the matrix.
  const bool sideLabel = m_textPosition < kCentreText;
  const int corner = 3 - m_textPosition;
  SPoint carried;
  if (sideLabel) {
    carried = m_bounds.Qry_Corner(corner);
    carried.Transform(matrix);
  }
  // 4. Rebuilt.
  Exec_Recalc();
  // 5. A label whose corner has landed nearer the opposite corner changes sides (a flip).
  if (sideLabel && SPoint::DistanceSquared(carried, m_bounds.Qry_Corner(corner)) >
                       SPoint::DistanceSquared(carried, m_bounds.Qry_Corner(corner + 2)))
    m_textPosition = static_cast<BYTE>((m_textPosition + 2) % 4);
  // 6. The gradient follows.
  gradient.Follow(*this, matrix);
}

void kRSymb::Exec_ScaleMemberStyles(double factor)
{
  for (const auto& member : m_members.Qry_Members()) {
    kLnWrap* line = member->Qry_AsLnWrap();
    if (auto* nested = dynamic_cast<kRSymb*>(member.get())) {
      nested->Exec_ScaleMemberStyles(factor);
    } else if (line != nullptr && factor != 0.0 && IsLineSymbol(*member)) {
      // A line symbol keeps its line as the symbol's transform scales it: its line style, figure
      // and terminators go back by 1/s (laid out anew), then the whole symbol scales by s, which
      // scales its members' looks and places.
      line->kLnWrap::Exec_Scale(1.0 / factor);
      member->Exec_Scale(factor);
    } else {
      member->Qry_Style().Exec_Scale(factor);
    }
  }
}

void kRSymb::Exec_Scale(double factor)
{
  if (!Qry_HasPlacement())
    return;
  Qry_Style().Exec_Scale(factor);
  SMatrix scaling;
  scaling.SetScaling(factor, factor, SPoint(0, 0));
  m_transform.Concat(scaling);
  Exec_ScaleMemberStyles(factor);
  Exec_Recalc();
}

void kRSymb::Exec_Offset(const SPoint& delta)
{
  if (!Qry_HasPlacement())
    return;
  SMatrix translation;
  translation.SetTranslation(delta.x, delta.y);
  m_transform.Concat(translation);
  m_worldCopy.Exec_OffsetAll(delta);
  m_bounds.Exec_Offset(delta.x, delta.y);
  if (ksText* text = Qry_Style().Qry_Text())
    text->Exec_OffsetLayout(delta);
}
