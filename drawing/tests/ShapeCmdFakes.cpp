/*
 * Most overrides of the boxes here do little but write a line through Note, so a test reads the
 * log to learn which notices arrived and in what order. Geometric edits shift the bounds by
 * amounts easy to predict, and SerializeContents saves and restores those bounds. The recording
 * machine keeps requests instead of running them, and the keyed lists turn removed entries into a
 * text block that Exec_RestoreEntries can read back.
 */
#include "drawing/tests/ShapeCmdFakes.h"

#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/shape/kShapePath.h"

#include <cmath>
#include <cstring>
#include <numbers>

IMPLEMENT_SERIAL(BoxMember, FakeMember, 1)
IMPLEMENT_SERIAL(kStrt, BoxMember, 1)
IMPLEMENT_SERIAL(scStructure, BoxMember, 1)
IMPLEMENT_SERIAL(ResponsiveItem, formItem, 1)

namespace {
// 0 inside the rectangle, else the distance to its nearest edge or corner.
double DistanceToRect(const SRect& r, const SPoint& p)
{
  // The y axis points up, so bottom is the smaller value. For left 0, top 50, right 40, bottom 0,
  // the point (43, 54) gives dx 3 and dy 4, hence a distance of 5; a point on the border gives 0.
  const double dx = p.x < r.left ? r.left - p.x : p.x > r.right ? p.x - r.right : 0.0;
  const double dy = p.y < r.bottom ? r.bottom - p.y : p.y > r.top ? p.y - r.top : 0.0;
  return std::hypot(dx, dy);
}

std::string PathText(const kShapePath& path)
{
  return std::to_string(path.drawing) + "/" + std::to_string(path.layer) + "/" + std::to_string(path.shape);
}
}  // namespace

std::unique_ptr<kShape> BoxMember::Clone() const
{
  // The clone shares the log, so its notices land among those of the original. The id is set last,
  // so that it matches the original whatever the copying does to it.
  auto copy = std::make_unique<BoxMember>(bounds, log);
  copy->Exec_CopyFrom(*this);
  copy->SetId(Qry_Id());
  return copy;
}

void BoxMember::SerializeContents(CArchive& ar)
{
  // Reading must follow the order of writing: left, top, right, bottom.
  if (ar.IsStoring())
    ar << bounds.left << bounds.top << bounds.right << bounds.bottom;
  else
    ar >> bounds.left >> bounds.top >> bounds.right >> bounds.bottom;
}

void BoxMember::Exec_RotateAround(double radians, const SPoint&)
{
  // A quarter turn gives 90 / 10 = 9 units to the right, and a negative angle moves the box left.
  // A turn of 4 degrees rounds to 0: the box stays, but the line is still logged.
  const auto step = static_cast<std::int32_t>(std::lround(radians * 180.0 / std::numbers::pi / 10.0));
  bounds.Offset(SPoint(step, 0));
  Note("rotate");
}

void BoxMember::Exec_Transform(const SMatrix&)
{
  bounds.Offset(SPoint(0, -7));
  Note("transform");
}

void BoxMember::Ntfy_figureChanged(CObject*, CObject* layer)
{
  Note(layer != nullptr ? "figure changed in layer" : "figure changed");
}

void BoxMember::Ntfy_added(kDrawWndContext&, int&, const kShapePath& path)
{
  Note("added " + PathText(path));
}

void BoxMember::Ntfy_deleted(kDrawWndContext&, int&, const kShapePath& path)
{
  Note("deleted " + PathText(path));
}

void BoxMember::Ntfy_reinserted(kDrawWndContext&, int&, const kShapePath& path)
{
  Note("reinserted " + PathText(path));
}

double BoxMember::Qry_Distance(const SPoint& point) const
{
  return DistanceToRect(bounds, point);
}

void BoxMember::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  // The machine's path must hold at least one identifier, because back() needs an element.
  Note("mouse " + std::to_string(event.kind) + " at " + std::to_string(machine.Qry_IdPath().back()));
}

void BoxMember::Ntfy_event(event_keyboard& event, ICmdMachine&)
{
  Note("key " + std::to_string(event.code));
}

void BoxMember::Ntfy_event(event_drawWndState& event)
{
  Note("state " + std::to_string(event.kind));
}

void BoxMember::Ntfy_selected(kDrawWndContext&)
{
  Note("selected");
}

void BoxMember::Ntfy_editCancel(kDrawWndContext&)
{
  Note("edit cancel");
}

bool BoxMember::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext&)
{
  // A refused grab writes no line, so "grip" in the log means the drag was accepted.
  if (grip && DistanceToRect(bounds, point) == 0.0) {
    Note("grip");
    return true;
  }
  return false;
}

CHandlePoint* BoxMember::Qry_HitHandle(const SPoint&, kDrawWndContext&)
{
  Note("hover");
  return nullptr;
}

void BoxMember::Exec_DropHandleCache()
{
  Note("drop cache");
}

void BoxMember::Draw_Tracking(SDC&)
{
  Note("draw tracking");
}

// Without this override a cloned street would be a plain BoxMember and lose the class name that
// commands look for.
std::unique_ptr<kShape> kStrt::Clone() const
{
  auto copy = std::make_unique<kStrt>(bounds, log);
  copy->Exec_CopyFrom(*this);
  copy->SetId(Qry_Id());
  return copy;
}

std::unique_ptr<kShape> scStructure::Clone() const
{
  auto copy = std::make_unique<scStructure>(bounds, log);
  copy->Exec_CopyFrom(*this);
  copy->SetId(Qry_Id());
  return copy;
}

double ResponsiveItem::Qry_Distance(const SPoint& point) const
{
  return DistanceToRect(bounds, point);
}

void ResponsiveItem::Ntfy_event(event_mouse& event, ICmdMachine&)
{
  Note("mouse " + std::to_string(event.kind));
}

void ResponsiveItem::Ntfy_selected(kDrawWndContext&)
{
  Note("selected");
}

void RecordingMachine::Exec_AddCmd(CmdRequest request)
{
  // Ownership is taken only of a shape that is neither made into a command yet nor borrowed from
  // another owner. This has to come before the request is moved into the list.
  if (request.kind == "kCmdAddShape" && !request.made && request.shape != nullptr && !request.borrowed)
    handedOver.emplace_back(request.shape);
  requests.push_back(std::move(request));
}

std::vector<std::string> RecordingMachine::Kinds() const
{
  std::vector<std::string> kinds;
  for (const CmdRequest& request : requests)
    kinds.push_back(request.kind + " " + std::to_string(request.title));
  return kinds;
}

BoxMember& kStrt::AddPart(DWORD id, const SRect& partBounds)
{
  // Each part lives in its own allocation, so the returned reference stays valid when more parts
  // are added.
  parts.push_back(std::make_unique<BoxMember>(partBounds, log));
  parts.back()->SetId(id);
  return *parts.back();
}

kShape* kStrt::Qry_FindByIdDeep(const DWORD* path, int index, int count)
{
  // A used-up path means this shape is the one sought. With path {5} and count 1, the part with id
  // 5 is called with index 1 and ends the search here or in its own lookup.
  if (index == count)
    return this;
  // The first part with a matching id decides the result, even if it answers null.
  for (const auto& part : parts)
    if (part->Qry_Id() == path[index])
      return part->Qry_FindByIdDeep(path, index + 1, count);
  return nullptr;
}

namespace {
// One line "drawing|layer|shape|text" per entry.
GlobalBlock KeyedEntriesBlock(const std::vector<std::pair<KeyedLists::Key, std::string>>& taken)
{
  if (taken.empty())
    return {};
  std::string lines;
  // Key (7, 1, 3) with text "note" becomes the line "7|1|3|note".
  for (const auto& [key, text] : taken)
    lines += std::to_string(std::get<0>(key)) + "|" + std::to_string(std::get<1>(key)) + "|" +
             std::to_string(std::get<2>(key)) + "|" + text + "\n";
  return GlobalBlock(lines.data(), lines.size());
}
}  // namespace

GlobalBlock KeyedLists::Exec_RemoveEntries(DWORD drawingId, DWORD layerId, DWORD shapeId)
{
  const auto [first, last] = entries.equal_range(Key(drawingId, layerId, shapeId));
  // The entries are copied out first, since erasing invalidates the iterators of the range.
  const std::vector<std::pair<Key, std::string>> taken(first, last);
  entries.erase(first, last);
  return KeyedEntriesBlock(taken);
}

GlobalBlock KeyedLists::Exec_RemoveCalloutEntries(const std::string& calloutId)
{
  std::vector<std::pair<Key, std::string>> taken;
  // The text is not the key, so the whole map is scanned; erase hands back the next position,
  // which keeps the loop valid.
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second == calloutId) {
      taken.emplace_back(it->first, it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
  return KeyedEntriesBlock(taken);
}

void KeyedLists::Exec_RestoreEntries(const GlobalBlock& block)
{
  if (block.IsNull())
    return;
  // One empty field is there from the start, so that back() has a string to grow. Texts must
  // contain neither '|' nor a line break, as both end a field.
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < block.Size(); ++i) {
    const char c = static_cast<char>(block.Data()[i]);
    if (c == '|') {
      fields.emplace_back();
    } else if (c == '\n') {
      // An entry is stored only at its line break, once all four fields are filled.
      entries.emplace(Key(std::stoul(fields[0]), std::stoul(fields[1]), std::stoul(fields[2])), fields[3]);
      fields.assign(1, {});
    } else {
      fields.back() += c;
    }
  }
}

bool PostingWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // The post is logged even when `accepts` makes the answer false.
  lastLParam = lParam;
  posts.push_back("post " + std::to_string(msg) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
  return accepts;
}
