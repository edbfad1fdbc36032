/*
 * Keeps a workbook's ordered drawings and its numbered properties. Drawings arrive in a
 * unique_ptr, are held by the collection as shapes and leave through a detach that hands ownership
 * back. An index serves to find a drawing, while moves and removals then go by its identifier.
 * Lookups return plain pointers to drawings the workbook still owns, so such a pointer must not be
 * used after its drawing is deleted.
 */
#include "drawing/workbook/kWrkBk.h"

#include "afx/CRuntimeClass.h"
#include "core/base/StringHelpers.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>

IMPLEMENT_SERIAL(kWrkBk, CObject, SerialSchemaOf("kWrkBk"))

namespace {
constexpr int kSceneImagePage = 10;

std::unique_ptr<kShape> AsShape(std::unique_ptr<kDrawing> drawing)
{
  return std::unique_ptr<kShape>(drawing.release());
}
}  // namespace

kWrkBk::kWrkBk() = default;

kWrkBk::~kWrkBk()
{
  m_properties.clear();
  m_drawings.RemoveAll();
}

// --- Properties ---

std::string kWrkBk::Qry_Property(std::uint16_t number) const
{
  const auto it = m_properties.find(number);
  return it == m_properties.end() ? std::string() : it->second;
}

void kWrkBk::SetProperty(std::uint16_t number, const std::string& text)
{
  SetPropertyText(m_properties, number, text);
}

void kWrkBk::SetPropertyInt(std::uint16_t number, int value)
{
  SetProperty(number, IntToString(value));
}

// --- Adding, placing and removing ---

kDrawing* kWrkBk::Exec_AddDrawing(std::unique_ptr<kDrawing> drawing, kBroadcastResources* resources)
{
  // Placed before it is notified, so the drawing is already a member of the list when the message
  // reaches it.
  kDrawing* placed = Exec_InsertDrawingByPriority(std::move(drawing));
  if (!placed)
    return nullptr;
  kBroadcastResources fresh;
  placed->Ntfy_broadcast("PREPARE_FIRSTUSE", std::string(), resources ? *resources : fresh);
  return placed;
}

kDrawing* kWrkBk::Exec_InsertDrawingByPriority(std::unique_ptr<kDrawing> drawing)
{
  if (!drawing)
    return nullptr;
  // A priority on a diagram is ignored: it is appended like a form that has none.
  const std::optional<double> priority = IsForm(*drawing) ? FormPriority(*drawing) : std::nullopt;
  if (!priority)
    return Exec_AppendDrawing(std::move(drawing));
  // Diagrams and forms without a priority neither attract nor block: only a form of a strictly
  // greater priority takes the new one in front of it, so equal priorities keep their adding order.
  for (const auto& member : m_drawings.Qry_Members()) {
    const kDrawing& other = static_cast<const kDrawing&>(*member);
    if (!IsForm(other))
      continue;
    const std::optional<double> otherPriority = FormPriority(other);
    // With forms of priority 10, 20 and 30, a new 20 passes the first two and goes directly before
    // the 30, behind any diagram standing between them. The immediate return matters, as the
    // insertion changes the list being walked.
    if (otherPriority && *otherPriority > *priority)
      return Exec_InsertDrawingBefore(std::move(drawing), other.Qry_Id());
  }
  return Exec_AppendDrawing(std::move(drawing));
}

kDrawing* kWrkBk::Exec_AppendDrawing(std::unique_ptr<kDrawing> drawing, bool atHead)
{
  if (!drawing)
    return nullptr;
  // Taken before the move, which leaves the unique_ptr empty; the same holds for the two
  // insertions below.
  kDrawing* placed = drawing.get();
  if (atHead)
    m_drawings.AddHead(AsShape(std::move(drawing)));
  else
    m_drawings.AddTail(AsShape(std::move(drawing)));
  return placed;
}

kDrawing* kWrkBk::Exec_InsertDrawingBefore(std::unique_ptr<kDrawing> drawing, DWORD id)
{
  if (!drawing)
    return nullptr;
  kDrawing* placed = drawing.get();
  m_drawings.InsertAt(AsShape(std::move(drawing)), id);
  return placed;
}

kDrawing* kWrkBk::Exec_InsertDrawingAfter(std::unique_ptr<kDrawing> drawing, DWORD id)
{
  if (!drawing)
    return nullptr;
  kDrawing* placed = drawing.get();
  m_drawings.InsertAfter(AsShape(std::move(drawing)), id);
  return placed;
}

bool kWrkBk::Exec_PlaceDrawing(std::unique_ptr<kDrawing>& drawing, DWORD before)
{
  if (!drawing)
    return false;
  std::unique_ptr<kShape> shape = AsShape(std::move(drawing));
  // The shape is passed by reference and is still held here after a refusal, so it can go back to
  // the caller. After a success the caller's pointer is null.
  if (m_drawings.MoveToPosition(shape, before))
    return true;
  drawing = AsDrawing(std::move(shape));
  return false;
}

std::unique_ptr<IDrawing> kWrkBk::Exec_RemoveDrawingAt(int index)
{
  const kDrawing* drawing = Qry_DrawingAt(index);
  // The position is turned into an identifier first, because the collection detaches by
  // identifier.
  return drawing ? Exec_DetachDrawing(drawing->Qry_Id()) : nullptr;
}

std::unique_ptr<IDrawing> kWrkBk::Exec_RemoveDrawingByName(const std::string& name)
{
  const kDrawing* drawing = Qry_DrawingByName(name);
  return drawing ? Exec_DetachDrawing(drawing->Qry_Id()) : nullptr;
}

std::unique_ptr<kDrawing> kWrkBk::Exec_DetachDrawing(DWORD id)
{
  return AsDrawing(m_drawings.Exec_Detach(id));
}

void kWrkBk::Exec_DeleteAllDrawings()
{
  m_drawings.RemoveAll();
}

int kWrkBk::Exec_DetachAllDrawings(std::vector<std::unique_ptr<kDrawing>>& out)
{
  kShapeColl::Members members;
  m_drawings.Exec_DetachAll(members);
  // Adds to whatever `out` already holds. Moving the elements out leaves them null but keeps the
  // size of `members`, so the count returned is right.
  for (auto& member : members)
    out.push_back(AsDrawing(std::move(member)));
  return static_cast<int>(members.size());
}

void kWrkBk::Exec_MoveDrawingUp(int index)
{
  // For index 0 this asks for -1, which answers null, so the first drawing stays where it is.
  const kDrawing* previous = Qry_DrawingAt(index - 1);
  const kDrawing* drawing = Qry_DrawingAt(index);
  if (!previous || !drawing)
    return;
  m_drawings.Exec_Move(drawing->Qry_Id(), previous->Qry_Id());
}

void kWrkBk::Exec_MoveDrawingDown(int index)
{
  const kDrawing* drawing = Qry_DrawingAt(index);
  if (!drawing)
    return;
  // After the follower is before the one after it, or at the end when none is there.
  const kDrawing* afterNext = Qry_DrawingAt(index + 2);
  // Identifier 0 asks for the end of the list. In a, b, c, d, index 1 goes before d, giving a, c,
  // b, d; index 2 finds nothing at 4 and goes last; the last drawing is put last again.
  m_drawings.Exec_Move(drawing->Qry_Id(), afterNext ? afterNext->Qry_Id() : 0);
}

// --- Finding drawings ---

int kWrkBk::Qry_DrawingCount() const
{
  return static_cast<int>(m_drawings.Qry_Count());
}

kDrawing* kWrkBk::Qry_DrawingAt(int index) const
{
  // Negative indexes are answered before the cast would turn them into huge positions; the
  // collection checks the upper end.
  return index < 0 ? nullptr : m_drawings.Qry_DrawingAt(static_cast<std::size_t>(index));
}

kDrawing* kWrkBk::Qry_DrawingById(DWORD id)
{
  kShape* shape = nullptr;
  // The unchecked cast relies on the list holding drawings only: the adding methods take nothing
  // else and loading rejects other members.
  return m_drawings.Lookup(id, shape) ? static_cast<kDrawing*>(shape) : nullptr;
}

const kDrawing* kWrkBk::Qry_DrawingByIdConst(DWORD id) const
{
  kShape* shape = nullptr;
  return m_drawings.Lookup(id, shape) ? static_cast<const kDrawing*>(shape) : nullptr;
}

kDrawing* kWrkBk::Qry_DrawingByName(const std::string& name)
{
  kShape* shape = nullptr;
  return m_drawings.LookupByName(name, shape) ? static_cast<kDrawing*>(shape) : nullptr;
}

const kDrawing* kWrkBk::Qry_DrawingByNameConst(const std::string& name) const
{
  kShape* shape = nullptr;
  return m_drawings.LookupByName(name, shape) ? static_cast<const kDrawing*>(shape) : nullptr;
}

kDrawing* kWrkBk::Qry_Diagram(int n)
{
  if (n < 0)
    return nullptr;
  for (const auto& member : m_drawings.Qry_Members()) {
    auto& drawing = static_cast<kDrawing&>(*member);
    // The count drops only at diagrams, because the second test is skipped for forms. For form,
    // diagram, form, diagram and n = 1, the diagram at index 1 lowers n to 0 and the one at index
    // 3 is returned.
    if (!IsForm(drawing) && n-- == 0)
      return &drawing;
  }
  return nullptr;
}

namespace {
enum class Kind { any, form, diagram };

bool OfKind(const kDrawing& drawing, Kind kind)
{
  // One comparison covers both remaining kinds: a form matches when forms are wanted, a diagram
  // when they are not.
  return kind == Kind::any || IsForm(drawing) == (kind == Kind::form);
}

template <class Value, class Read>
void Collect(const kDrawingColl& drawings, Kind kind, std::vector<Value>& out, const Read& read)
{
  out.clear();
  for (const auto& member : drawings.Qry_Members()) {
    // Not const, so that Qry_Forms can hand out modifiable drawings even from a const workbook.
    auto& drawing = static_cast<kDrawing&>(*member);
    if (OfKind(drawing, kind))
      out.push_back(read(drawing));
  }
}

std::string NameOf(const kDrawing& drawing)
{
  return drawing.GetName();
}

DWORD IdOf(const kDrawing& drawing)
{
  return drawing.Qry_Id();
}

int CountOf(const kDrawingColl& drawings, Kind kind)
{
  const auto& members = drawings.Qry_Members();
  return static_cast<int>(std::count_if(members.begin(), members.end(), [kind](const auto& member) {
    return OfKind(static_cast<const kDrawing&>(*member), kind);
  }));
}
}  // namespace

void kWrkBk::Qry_DrawingNames(std::vector<std::string>& names) const
{
  Collect(m_drawings, Kind::any, names, NameOf);
}

void kWrkBk::Qry_DrawingIds(std::vector<DWORD>& ids) const
{
  Collect(m_drawings, Kind::any, ids, IdOf);
}

void kWrkBk::Qry_FormNames(std::vector<std::string>& names) const
{
  Collect(m_drawings, Kind::form, names, NameOf);
}

void kWrkBk::Qry_FormIds(std::vector<DWORD>& ids) const
{
  Collect(m_drawings, Kind::form, ids, IdOf);
}

void kWrkBk::Qry_Forms(std::vector<kDrawing*>& forms) const
{
  Collect(m_drawings, Kind::form, forms, [](kDrawing& drawing) { return &drawing; });
}

void kWrkBk::Qry_DiagramNames(std::vector<std::string>& names) const
{
  Collect(m_drawings, Kind::diagram, names, NameOf);
}

void kWrkBk::Qry_DiagramIds(std::vector<DWORD>& ids) const
{
  Collect(m_drawings, Kind::diagram, ids, IdOf);
}

int kWrkBk::Qry_FormCount() const
{
  return CountOf(m_drawings, Kind::form);
}

int kWrkBk::Qry_DiagramCount() const
{
  return CountOf(m_drawings, Kind::diagram);
}

// --- Other services ---

bool kWrkBk::Qry_ImagePage(kDrawing*& drawing, kShape*& image) const
{
  // Cleared before the first exit, so a false answer comes with both null.
  drawing = nullptr;
  image = nullptr;
  kDrawing* first = Qry_DrawingAt(0);
  // The image shape belongs to a later subsystem, known here by its registered name only.
  const CRuntimeClass* imageClass = CRuntimeClass::FromName("kImage");
  // The class lookup answers null while no class of that name is registered, and then no page
  // counts as an image page.
  if (!first || !imageClass || first->Qry_PropertyInt(kDrawing::kPropSceneType) != kSceneImagePage)
    return false;
  for (const auto& layer : first->Qry_Layers().Qry_Layers()) {
    const kLayer* asLayer = layer->Qry_AsLayer();
    // Entries of the layer list that are not a kLayer are passed over.
    if (!asLayer)
      continue;
    for (const auto& member : asLayer->Qry_Shapes().Qry_Members())
      if (member->IsKindOf(imageClass)) {
        drawing = first;
        image = member.get();
        return true;
      }
  }
  return false;
}

std::string kWrkBk::Qry_ChangeCountList() const
{
  std::string list;
  // Two drawings with 0 and 3 changes give "0;3;", and an empty workbook gives an empty text.
  for (const auto& member : m_drawings.Qry_Members())
    list += IntToString(static_cast<kDrawing&>(*member).Qry_History().Qry_ChangeCount()) + ";";
  return list;
}
