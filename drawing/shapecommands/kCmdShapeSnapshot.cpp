/*
 * Swaps a shape between two stored states, one from before the change and one from after it. The
 * base class drives every run and undo, while the derived commands choose how a state is saved and
 * loaded and what has to follow. Loading calls Ntfy_Loaded first and Ntfy_Finished last, and a run
 * that loads nothing calls only the latter. The state after the change is read as late as the
 * first undo, which lets merged edits need no work of their own.
 */
#include "drawing/shapecommands/kCmdShapeSnapshot.h"

#include "afx/TextUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/language/LoadResString.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/shape/kShape.h"

#include <utility>

// The name recorded for kCmdDrag is compared as text in kCmdAddShape::Qry_CanMerge, so renaming
// the class would stop a copy's first drag from merging.
IMPLEMENT_DYNAMIC(kCmdSnapshot, kCmd)
IMPLEMENT_DYNAMIC(kCmdDrag, kCmdSnapshot)
IMPLEMENT_DYNAMIC(kCmdMorphPosition, kCmdSnapshot)
IMPLEMENT_DYNAMIC(kCmdMorphShape, kCmdSnapshot)

namespace {
constexpr UINT kDragTitle = 7103;

bool IsStreetShape(const kShape* shape)
{
  return shape != nullptr && IsOfClassNamed(*shape, "kStrt");
}

// Both descriptions are the string's text; a string the table lacks matches nothing.
bool BothAre(const kCmd& a, const kCmd& b, UINT title)
{
  const std::string text = LoadResString(title);
  return !text.empty() && TextUtil::EqualsNoCase(a.Qry_Description(), text) &&
         TextUtil::EqualsNoCase(b.Qry_Description(), text);
}
}  // namespace

// --- The snapshot base ---

kCmdSnapshot::kCmdSnapshot(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, UINT descriptionId,
                           const std::string& description)
    : kCmd(drawing, std::move(path), descriptionId, description), m_before(std::move(before))
{}

GlobalBlock kCmdSnapshot::Qry_Save(kShape& shape) const
{
  return shape.SaveToGlobalMem();
}

void kCmdSnapshot::Exec_Load(kShape& shape, const GlobalBlock& block) const
{
  shape.LoadFromGlobalMem(block);
}

void kCmdSnapshot::Ntfy_Loaded(kShape&, kShape*, bool) {}

void kCmdSnapshot::Ntfy_Finished(kShape&, kShape*, kDrawWndContext&, bool) {}

// Repaints before and after the load, because the shape may cover a different area in each state.
int kCmdSnapshot::Exec_Do(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  if (shape == nullptr)
    return 1;
  kShape* container = Qry_Parent();
  shape->Exec_ResetHandles();
  Exec_InvalidateShape(context, *shape);
  // The first run finds the change made; a redo brings back the state the first undo left.
  if (!m_after.IsNull()) {
    Exec_Load(*shape, m_after);
    Ntfy_Loaded(*shape, container, false);
  }
  Ntfy_Finished(*shape, container, context, false);
  Exec_InvalidateShape(context, *shape);
  return 1;
}

// Saves the later state only once; further undos reuse it, so undo and redo keep switching between
// the same two snapshots. The save has to come before m_before is loaded, which overwrites that
// state.
void kCmdSnapshot::Exec_Undo(kDrawWndContext& context)
{
  kShape* shape = Qry_Shape();
  if (shape == nullptr)
    return;
  kShape* container = Qry_Parent();
  shape->Exec_ResetHandles();
  if (m_after.IsNull())
    m_after = Qry_Save(*shape);
  // Without a state from before, the shape stays as it is, but Ntfy_Finished is still called.
  if (!m_before.IsNull()) {
    Exec_InvalidateShape(context, *shape);
    Exec_Load(*shape, m_before);
    Ntfy_Loaded(*shape, container, true);
    Exec_InvalidateShape(context, *shape);
  }
  Ntfy_Finished(*shape, container, context, true);
}

// --- kCmdDrag ---

kCmdDrag::kCmdDrag(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, const std::string& description)
    : kCmdSnapshot(drawing, std::move(path), std::move(before), kDragTitle, description)
{}

// On redo the street is left to Ntfy_Finished, which lays it out right afterwards. On undo that
// method returns at once, so the layout has to happen here. Either way the street is laid out
// once.
void kCmdDrag::Ntfy_Loaded(kShape&, kShape* container, bool undoing)
{
  if (container == nullptr)
    return;
  if (!undoing) {
    container->Exec_ResetHandles();
    return;
  }
  if (IsStreetShape(container)) {
    container->Exec_ResetHandles();
    LayOutStreetParts(*container);
  }
}

void kCmdDrag::Ntfy_Finished(kShape&, kShape* container, kDrawWndContext& context, bool undoing)
{
  if (undoing)
    return;
  if (IsStreetShape(container))
    LayOutStreetParts(*container);
  // Only runs and redos send this command to the drawing; undo has already returned above.
  if (Qry_Drawing() != nullptr) {
    event_cmd refresh(Commands::kRefreshMarkers, &context);
    Qry_Drawing()->Exec_Command(refresh);
  }
}

// --- kCmdMorphPosition ---

kCmdMorphPosition::kCmdMorphPosition(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before,
                                     UINT descriptionId, const std::string& description)
    : kCmdSnapshot(drawing, std::move(path), std::move(before), descriptionId, description)
{}

// --- kCmdMorphShape ---

kCmdMorphShape::kCmdMorphShape(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, UINT descriptionId,
                               const std::string& description)
    : kCmdSnapshot(drawing, std::move(path), std::move(before), descriptionId, description)
{}

// Saves the whole object rather than its contents; Exec_Load must stay its counterpart, since each
// reads what the other wrote.
GlobalBlock kCmdMorphShape::Qry_Save(kShape& shape) const
{
  return SaveObjectToGlobalMem(shape);
}

void kCmdMorphShape::Exec_Load(kShape& shape, const GlobalBlock& block) const
{
  LoadObjectFromGlobalMem(shape, block);
}

// The style is applied to the parts again after every run and undo, whether or not a snapshot was
// loaded.
void kCmdMorphShape::Ntfy_Finished(kShape& shape, kShape*, kDrawWndContext&, bool)
{
  shape.Exec_ApplyStyleToParts();
}

int kCmdMorphShape::Qry_CanMerge(kCmd& following)
{
  if (dynamic_cast<kCmdMorphShape*>(&following) == nullptr)
    return 0;
  kShape* shape = Qry_Shape();
  if (shape == nullptr || shape != following.Qry_Shape())
    return 0;
  // Each title is tested for both commands together, so a text edit followed by a name edit gives
  // 0.
  return BothAre(*this, following, kSetTextTitle) || BothAre(*this, following, kSetNameTitle) ? 1 : 0;
}

// Empty because this command keeps the oldest state, and its first undo saves whatever the last
// merged edit left.
void kCmdMorphShape::Exec_Merge(kCmd&) {}
