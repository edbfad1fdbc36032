// The line's painting: inside its layout the pieces of the joined segment between its tags; by
// itself the filled outline; its grips with their guides. It draws no tracking figure.
#include "shapes/collections/feColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/LineMemberGeometry.h"

void flLine::Draw_InLayout(SDC& dc, kShape& layout)
{
  auto* form = dynamic_cast<IFormLayout*>(&layout);
  kDCStateGuard guard(dc, Qry_Style());
  const std::vector<olLn> pieces =
      form != nullptr ? Qry_PiecesBetweenTags(form->Qry_FormMembers()) : std::vector<olLn>{m_joined};
  for (const olLn& piece : pieces)
    piece.Draw(dc);
  guard.Restore();
}

void flLine::Draw(SDC& dc)
{
  DrawSolidOutline(dc, *this, Qry_OutlineQuad());
}

void flLine::Draw_Handles(SDC& dc)
{
  m_joined.Draw_WithGuides(dc);
}

void flLine::Draw_Tracking(SDC&) {}
