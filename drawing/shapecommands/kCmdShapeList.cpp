/*
 * Carries out the commands that delete, add and restack shapes, each working on the layer that
 * holds the shape. A removed shape passes from the layer into its command and back again, so one
 * object survives any number of undos and redos. Undo relies on what the latest run stored: the
 * neighbour's identifier, the list entries taken out, or the area numbers. Notices and repaints go
 * out while the shape can still be reached through a reference or the command's own pointer.
 */
#include "drawing/shapecommands/kCmdShapeList.h"

#include "afx/TextUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/ListMarkerSearch.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/shapecommands/ShapeCmdNotices.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/seams/IListMarker.h"
#include "shapes/shape/kShape.h"

#include <cstdio>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(kCmdDelete, kCmd)
IMPLEMENT_DYNAMIC(kCmdAddShape, kCmd)
IMPLEMENT_DYNAMIC(kCmdReorder, kCmd)
IMPLEMENT_DYNAMIC(kCmdBringToFront, kCmdReorder)
IMPLEMENT_DYNAMIC(kCmdSendToBack, kCmdReorder)

namespace {
constexpr UINT kBringToFrontTitle = 5555;
constexpr UINT kSendToBackTitle = 5556;

// Null when the path leads to no parent or the parent is not a layer, as for a part inside a
// street; the commands here then change nothing.
kLayer* ParentLayer(const kCmd& command)
{
  kShape* parent = command.Qry_Parent();
  return parent != nullptr ? parent->Qry_AsLayer() : nullptr;
}

DWORD CmdDrawingId(const kCmd& command)
{
  return command.Qry_Drawing() != nullptr ? command.Qry_Drawing()->Qry_Object().Qry_Id() : 0;
}

// The raw pointer lives only as long as the holder, so a caller declares the holder outside the
// block that uses the lists.
ICustomListColl* DocumentCustomLists(kDrawWndContext& context, std::shared_ptr<ICustomListColl>& holder)
{
  ICasebookDocument* document = context.Qry_Document();
  holder = document != nullptr ? document->Qry_CustomListColl() : nullptr;
  return holder.get();
}
}  // namespace

// --- kCmdDelete ---

kCmdDelete::kCmdDelete(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId,
                       const std::string& description)
    : kCmd(drawing, std::move(path), descriptionId, description)
{}

int kCmdDelete::Exec_Do(kDrawWndContext& context)
{
  kLayer* layer = ParentLayer(*this);
  if (layer == nullptr)
    return 0;
  const std::vector<DWORD>& path = Qry_Path();
  DWORD position = 0;
  // Fills position with the identifier of the shape that followed, which undo needs to find the
  // same place in the order.
  std::unique_ptr<kShape> shape = layer->Exec_RemoveShapeKeepOrder(path.back(), position);
  if (!shape)
    return 0;
  m_shape = std::move(shape);
  m_position = position;
  Exec_InvalidateShape(context, *m_shape);
  m_shape->Exec_ResetHandles();
  // The list entries are looked up by drawing, first path identifier and shape identifier.
  std::shared_ptr<ICustomListColl> holder;
  if (ICustomListColl* lists = DocumentCustomLists(context, holder)) {
    m_listEntries = lists->Exec_RemoveEntries(CmdDrawingId(*this), path.front(), path.back());
    // A list marker's links go with it, kept here for undo, unless a copy of it still shows them.
    if (const auto* marker = dynamic_cast<const IListMarker*>(m_shape.get())) {
      // The search runs after the shape has left its layer, so the deleted marker itself is not in
      // the layer any more. The cast gives null when the drawing's object is no kDrawing.
      auto* drawing = dynamic_cast<kDrawing*>(&Qry_Drawing()->Qry_Object());
      if (!Qry_ListMarkerRemains(context, drawing, marker->Qry_CalloutId()))
        m_markerEntries = lists->Exec_RemoveCalloutEntries(marker->Qry_CalloutId());
    }
  }
  Ntfy_ShapeNotice(context, *m_shape, ShapeNotice::kRemoved, CmdDrawingId(*this), path);
  return 1;
}

void kCmdDelete::Exec_Undo(kDrawWndContext& context)
{
  kLayer* layer = ParentLayer(*this);
  if (!m_shape || layer == nullptr)
    return;
  // Taken before the move below, which empties m_shape; the notice and the repaint still need the
  // shape.
  kShape& shape = *m_shape;
  layer->Exec_InsertShape(std::move(m_shape), m_position);
  // The entries go back into their lists; a redo takes them out again.
  std::shared_ptr<ICustomListColl> holder;
  if (ICustomListColl* lists = DocumentCustomLists(context, holder)) {
    lists->Exec_RestoreEntries(m_listEntries);
    lists->Exec_RestoreEntries(m_markerEntries);
  }
  // Emptied because a redo fills m_markerEntries only when no copy of the marker remains. Old
  // entries left here would be restored a second time by the undo after such a redo.
  m_listEntries = GlobalBlock();
  m_markerEntries = GlobalBlock();
  Ntfy_ShapeNotice(context, shape, ShapeNotice::kRestored, CmdDrawingId(*this), Qry_Path());
  Exec_InvalidateShape(context, shape);
}

// --- kCmdAddShape ---

kCmdAddShape::kCmdAddShape(ICmdDrawing* drawing, std::vector<DWORD> path, std::unique_ptr<kShape> shape, int select,
                           int deselectFirst, UINT descriptionId, const std::string& description, bool borrowed)
    : kCmd(drawing, std::move(path), descriptionId, description),
      m_shape(std::move(shape)),
      m_select(select),
      m_deselectFirst(deselectFirst),
      m_borrowed(borrowed)
{}

// Letting go of a borrowed shape keeps the unique_ptr from deleting it. While the shape is in a
// layer m_shape is empty and this does nothing.
kCmdAddShape::~kCmdAddShape()
{
  if (m_borrowed)
    static_cast<void>(m_shape.release());
}

// Gives an area tag the drawing's next number and moves the counter on. With the counter at 4 the
// tag reads "4" and the counter becomes 5; undo writes 4 back and redo writes 5, without numbering
// the tag again.
void kCmdAddShape::NumberAreaTag(kShape& shape)
{
  if (!TextUtil::EqualsNoCase(shape.Qry_Property(kPropClass), "TAG") ||
      !TextUtil::EqualsNoCase(shape.Qry_Property(kPropSubclass), "AREA"))
    return;
  kShape& drawing = Qry_Drawing()->Qry_Object();
  const int stored = drawing.Qry_PropertyInt(kPropNextAreaNumber);
  // A counter that is missing, zero or negative starts at 1. This also catches a wrapped counter:
  // after 2147483647 comes -2147483648, so the tag after that is 1 again. Neither stored number
  // can therefore be -1, the mark for a shape that took no number.
  const std::int32_t number = stored > 0 ? stored : 1;
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  shape.SetText(Qry_Drawing()->Qry_CoreDrawing(), Qry_Path(), text);
  // The number after the largest one wraps rather than overflowing.
  const std::int32_t next = static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + 1u);
  drawing.SetPropertyInt(kPropNextAreaNumber, next);
  m_areaNumber = number;
  m_nextAreaNumber = next;
}

// Runs once per command, since m_placed sends later runs to the stored position instead. The order
// matters: the path must end in the new identifier before the tag is numbered and the notice is
// sent, because both pass the path on.
void kCmdAddShape::Place(kLayer& layer, kDrawWndContext& context)
{
  kShape& shape = *m_shape;
  shape.SetStyle(Qry_Drawing()->Qry_Object().Qry_Style());
  const bool select = m_select != 0;
  DWORD id = 0;
  if (IsOfClassNamed(shape, "kStrt"))
    id = layer.Exec_AddShapeBehind(std::move(m_shape), select);
  else if (IsOfClassNamed(shape, "scStructure"))
    id = layer.Exec_AddShapeAtBack(std::move(m_shape), select);
  else
    id = layer.Exec_AddShape(std::move(m_shape), select);
  SetLastPathId(id);
  NumberAreaTag(shape);
  Ntfy_ShapeNotice(context, shape, ShapeNotice::kAdded, CmdDrawingId(*this), Qry_Path());
  m_placed = true;
}

// Answers 1 even when there is no shape to place or no layer to take it.
int kCmdAddShape::Exec_Do(kDrawWndContext& context)
{
  if (!m_shape)
    return 1;
  kLayer* layer = ParentLayer(*this);
  if (layer == nullptr)
    return 1;
  // Comes before the placing, so that it cannot clear the selection the new shape is given.
  if (m_deselectFirst != 0)
    layer->Qry_Shapes().Exec_DeselectAll(context);
  kShape& shape = *m_shape;
  if (!m_placed) {
    Place(*layer, context);
  } else {
    // The shape goes back as undo took it out, with its style and any tag text from the first
    // placement; only the drawing's counter has to be set again.
    layer->Exec_InsertShape(std::move(m_shape), m_position);
    Ntfy_ShapeNotice(context, shape, ShapeNotice::kRestored, CmdDrawingId(*this), Qry_Path());
    SetLastPathId(shape.Qry_Id());
    if (m_nextAreaNumber != -1)
      Qry_Drawing()->Qry_Object().SetPropertyInt(kPropNextAreaNumber, m_nextAreaNumber);
  }
  Exec_InvalidateShape(context, shape);
  shape.Exec_ResetHandles();
  return 1;
}

void kCmdAddShape::Exec_Undo(kDrawWndContext& context)
{
  kLayer* layer = ParentLayer(*this);
  if (layer == nullptr)
    return;
  m_shape.reset();
  DWORD position = 0;
  m_shape = layer->Exec_RemoveShapeKeepOrder(Qry_Path().back(), position);
  if (!m_shape)
    return;
  m_position = position;
  Exec_InvalidateShape(context, *m_shape);
  Ntfy_ShapeNotice(context, *m_shape, ShapeNotice::kRemoved, CmdDrawingId(*this), Qry_Path());
  if (m_areaNumber != -1)
    Qry_Drawing()->Qry_Object().SetPropertyInt(kPropNextAreaNumber, m_areaNumber);
}

// Asking has an effect: a yes clears the copy bit, so a second drag of the same shape stays a
// separate step. The class is compared by its exact name, and a no leaves the bit alone.
int kCmdAddShape::Qry_CanMerge(kCmd& following)
{
  if (std::strcmp(following.GetRuntimeClass()->m_lpszClassName, "kCmdDrag") != 0)
    return 0;
  kShape* shape = Qry_Shape();
  if (shape == nullptr || shape != following.Qry_Shape() || shape->Qry_StateFlag(kCopyDragState) == 0)
    return 0;
  shape->SetEditState(shape->Qry_EditState() & ~kCopyDragState);
  return 1;
}

// Nothing to take over: the drag moved the very shape this command added, so undo removes it and
// redo puts it back where it was dragged.
void kCmdAddShape::Exec_Merge(kCmd&) {}

// --- kCmdBringToFront and kCmdSendToBack ---

int kCmdReorder::Exec_Do(kDrawWndContext& context)
{
  kLayer* layer = ParentLayer(*this);
  if (layer == nullptr)
    return 0;
  // Stored anew on each run, so a redo records the neighbour of that moment. If 1, 2, 3 run from
  // back to front, bringing 1 to the front stores 2, and undo moves 1 back before 2.
  m_position = Exec_Reorder(*layer, Qry_Path().back());
  if (kShape* shape = Qry_Shape())
    Exec_InvalidateShape(context, *shape);
  return 1;
}

void kCmdReorder::Exec_Undo(kDrawWndContext& context)
{
  kLayer* layer = ParentLayer(*this);
  if (layer == nullptr)
    return;
  layer->Exec_MoveShapeTo(Qry_Path().back(), m_position);
  if (kShape* shape = Qry_Shape())
    Exec_InvalidateShape(context, *shape);
}

kCmdBringToFront::kCmdBringToFront(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description)
    : kCmdReorder(drawing, std::move(path), kBringToFrontTitle, description)
{}

DWORD kCmdBringToFront::Exec_Reorder(kLayer& layer, DWORD id)
{
  return layer.Exec_BringToFront(id);
}

kCmdSendToBack::kCmdSendToBack(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description)
    : kCmdReorder(drawing, std::move(path), kSendToBackTitle, description)
{}

DWORD kCmdSendToBack::Exec_Reorder(kLayer& layer, DWORD id)
{
  return layer.Exec_SendToBack(id);
}
