#pragma once
// A form layout standing in for the layout shape in the tests of its lines and tags: it holds them
// in a real member list, recalculates by rejoining and refitting the tags, restores the snapshot
// its drag tracker keeps, finds the nearest line and records the styles it is given.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/collections/feColl.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flInline.h"
#include "structures/formlayout/flLine.h"
#include "structures/tests/StructureFixtures.h"

#include <limits>
#include <memory>
#include <vector>

namespace form_fixtures {
constexpr WORD kThickness = 10;

class FakeFormLayout : public kShape, public IFormLayout {
public:
  feColl& Qry_FormMembers() override { return members; }
  void Exec_RestoreDragStart() override
  {
    const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
    if (tracker == nullptr || tracker->Qry_Snapshot().IsNull())
      return;
    CMemFile file(tracker->Qry_Snapshot().Data(), tracker->Qry_Snapshot().Size());
    CArchive ar(&file, CArchive::load);
    members.SerializeMemberContents(ar);
  }
  void Exec_Recalc() override
  {
    ++recalcs;
    members.Exec_RejoinAll();
  }
  bool Qry_NearestLine(const SPoint& point, DWORD& id, olLn& joined) override
  {
    std::vector<kShape*> lines;
    members.Qry_Lines(lines);
    double best = std::numeric_limits<double>::max();
    for (kShape* shape : lines) {
      auto* line = dynamic_cast<flLine*>(shape);
      if (line != nullptr && line->Qry_Distance(point) < best) {
        best = line->Qry_Distance(point);
        id = line->Qry_Id();
        joined = line->Qry_JoinedLine();
      }
    }
    return best != std::numeric_limits<double>::max();
  }
  void Exec_ApplyStyle(const kStyle& style) override
  {
    appliedProfiles.push_back(style.Qry_RawProfile());
    members.Exec_SetStyleAll(style);
  }
  kShape* Qry_FindByIdDeep(const DWORD* path, int index, int count) override
  {
    if (index >= count)
      return this;
    kShape* member = nullptr;
    return members.Lookup(path[index], member) ? member->Qry_FindByIdDeep(path, index + 1, count) : nullptr;
  }
  // The members' contents as the drag tracker keeps them when the layout's drag begins.
  void BeginDrag()
  {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    members.SerializeMemberContents(ar);
    ar.Close();
    ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, SRect(), 1, SPoint());
    tracker->SetSnapshot(file.Detach());
  }

  feColl members;
  int recalcs = 0;
  std::vector<WORD> appliedProfiles;
};

inline flLine& AddLine(FakeFormLayout& layout, const SPoint& start, const SPoint& end, WORD thickness = kThickness)
{
  auto line = std::make_unique<flLine>(start, end);
  line->Qry_Style().SetProfile(thickness);
  line->Qry_Style().SetLineColor(0x000000, 0);
  flLine& added = *line;
  layout.members.AddTail(std::move(line));
  return added;
}

// A tag without a label on the line, refitted by the layout's recalculation.
inline flInline& AddTag(FakeFormLayout& layout, const flLine& line, double position, double length)
{
  auto tag = std::make_unique<flInline>(static_cast<std::int32_t>(line.Qry_Id()), line.Qry_JoinedLine(), position,
                                        length, nullptr);
  flInline& added = *tag;
  layout.members.AddTail(std::move(tag));
  layout.Exec_Recalc();
  return added;
}

using structure_fixtures::Load;
using structure_fixtures::Stored;
}  // namespace form_fixtures
