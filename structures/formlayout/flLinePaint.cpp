// The line's painting: inside its layout the pieces of the joined segment its tags leave; by
// itself the filled outline. It draws no tracking figure.
#include "shapes/collections/feColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/LineMemberGeometry.h"

std::vector<olLn> flLine::Qry_PiecesBetweenTags(const feColl& members) const
{
  std::vector<kShape*> tags;
  members.Qry_ElementsOnLine(Qry_Id(), tags);
  return Qry_PiecesBetween(tags);
}

void flLine::Draw_InLayout(SDC& dc, kShape& layout)
{
  auto* form = dynamic_cast<IFormLayout*>(&layout);
  kDCStateGuard guard(dc, Qry_Style());
  const std::vector<olLn> pieces =
      form != nullptr ? Qry_PiecesBetweenTags(form->Qry_FormMembers()) : std::vector<olLn>{Qry_JoinedLine()};
  for (const olLn& piece : pieces)
    piece.Draw(dc);
  guard.Restore();
}

void flLine::Draw(SDC& dc)
{
  DrawSolidOutline(dc, *this, Qry_OutlineQuad());
}

void flLine::Draw_Tracking(SDC&) {}
