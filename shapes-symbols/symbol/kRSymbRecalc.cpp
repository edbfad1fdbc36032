// What the symbol derives from its members and transform: the label spread over the members, the
// world copy, the oriented bounding rectangle, and the copies other collections make of a symbol.
#include "afx/TextUtil.h"
#include "shapes-symbols/IFieldMeasurePoint.h"
#include "shapes-symbols/symbol/SymbolGradient.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <string_view>

namespace {
using symbol_props::kTextBox;
using symbol_props::kTextMultiple;

// Gives the text to every member whose TBox reads the number and that has a text component.
void GiveTextToBox(const kShapeColl& members, int box, const std::string& text)
{
  for (const auto& member : members.Qry_Members())
    if (member->Qry_PropertyInt(kTextBox) == box)
      if (ksText* component = member->Qry_Style().Qry_Text())
        component->SetText(text);
}

// The TextList items: the label's lines (LF, with a CR before it dropped).
std::vector<std::string> TextListItems(const std::string& label)
{
  std::vector<std::string> items;
  std::string_view rest(label);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view item = rest.substr(0, end);
    if (!item.empty() && item.back() == '\r')
      item.remove_suffix(1);
    items.emplace_back(item);
    if (end == std::string_view::npos)
      break;
    rest.remove_prefix(end + 1);
  }
  return items;
}

// The transform's turn, read off the bounds put through it.
double TurnOf(const SRect& bounds, const SMatrix& transform)
{
  cfRect probe(bounds);
  probe.Exec_Transform(transform);
  return probe.Qry_Rotation();
}
}  // namespace

void kRSymb::Exec_DistributeLabel()
{
  ksText* text = Qry_Style().Qry_Text();
  const std::string mode = Qry_Property(kTextMultiple);
  if (text == nullptr || mode.empty())
    return;
  if (mode == "LR") {
    // The typed two characters backslash and t stand for a TAB, which splits left from right.
    std::string label = text->Qry_String();
    for (std::size_t at = label.find("\\t"); at != std::string::npos; at = label.find("\\t", at + 1))
      label.replace(at, 2, "\t");
    text->SetText(label);
    const std::size_t tab = label.find('\t');
    GiveTextToBox(m_members, 1, label.substr(0, tab));
    GiveTextToBox(m_members, 2, tab == std::string::npos ? std::string() : label.substr(tab + 1));
  } else if (mode == "4") {
    // One character each, counted in characters rather than bytes.
    const std::string& label = text->Qry_String();
    for (int box = 1; box <= 4; ++box)
      GiveTextToBox(m_members, box, TextUtil::Mid(label, box - 1, 1));
  } else if (mode == "TextList") {
    const std::vector<std::string> items = TextListItems(text->Qry_String());
    std::size_t next = 0;
    for (const auto& member : m_members.Qry_Members()) {
      if (next == items.size())
        break;
      if (member->Qry_PropertyInt(kTextBox) == 0)
        continue;
      if (ksText* component = member->Qry_Style().Qry_Text())
        component->SetText(items[next]);
      ++next;
    }
  }
}

cfRect kRSymb::OrientedBoundsOf(kShapeColl& flat, const SMatrix& transform)
{
  // 1. The plain bounds of the flat copies and their centre.
  const SRect b0 = flat.Qry_Bounds();
  const SPoint c0 = b0.Qry_Center();
  // 2. The transform's rotation, read off an axis-aligned rectangle put through it.
  const double theta = TurnOf(b0, transform);
  // 3. The copies turned back into the symbol's own frame.
  if (theta != 0.0)
    flat.Exec_RotateAroundAll(-theta, c0);
  // 4. The upright rectangle there.
  const SRect b1 = flat.Qry_Bounds();
  cfRect bounds(b1.Qry_Center(), b1.Width(), b1.Height(), 0.0);
  // 5. Turned forward again about its own centre; the copies likewise, and the rectangle moved by
  //    the drift of the copies' centre the two turns have caused.
  if (theta != 0.0) {
    const SPoint c1 = bounds.Qry_FigureCenter();
    bounds.Exec_RotateAround(theta, c1);
    flat.Exec_RotateAroundAll(theta, c1);
    const SPoint c2 = flat.Qry_Bounds().Qry_Center();
    bounds.Exec_Offset(SaturateCoordinate(std::int64_t{c0.x} - c2.x), SaturateCoordinate(std::int64_t{c0.y} - c2.y));
  }
  return bounds;
}

void kRSymb::Exec_Recalc()
{
  Exec_DistributeLabel();
  m_worldCopy.RemoveAll();
  if (Qry_HasPlacement()) {
    const bool nested =
        std::any_of(m_members.Qry_Members().begin(), m_members.Qry_Members().end(),
                    [](const auto& member) { return dynamic_cast<const kRSymb*>(member.get()) != nullptr; });
    kShapeColl flat;
    if (nested) {
      // A nested symbol's copy shows its leaves under its own bounds: the leaves come apart.
      m_worldCopy.CopyFromTransformed(m_members, Qry_Style(), m_transform, &flat);
      m_bounds = OrientedBoundsOf(flat, m_transform);
    } else {
      // Plain members' copies are the leaves themselves, copied again only when they must be turned
      // back to be measured: an import of many shapes holds two sets of them, not three.
      m_worldCopy.CopyFromTransformed(m_members, Qry_Style(), m_transform);
      kShapeColl* leaves = &m_worldCopy;
      if (TurnOf(m_worldCopy.Qry_Bounds(), m_transform) != 0.0) {
        flat.CopyFrom(m_worldCopy);
        leaves = &flat;
      }
      m_bounds = OrientedBoundsOf(*leaves, m_transform);
    }
  } else {
    m_bounds = cfRect();
  }
  m_rotateHandle.reset();
  if (ksText* text = Qry_Style().Qry_Text())
    text->DropLayout();
}

void kRSymb::Qry_OrientedBounds(cfRect& rect) const
{
  if (!Qry_HasPlacement()) {
    rect = cfRect();
    return;
  }
  kShapeColl world;
  kShapeColl flat;
  world.CopyFromTransformed(m_members, Qry_Style(), m_transform, &flat);
  rect = OrientedBoundsOf(flat, m_transform);
}

void kRSymb::Exec_BuildWorldCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* leaves)
{
  // The given style under the symbol's own settings, taken before the style is replaced.
  kStyle overlay(style);
  Qry_Style().Exec_MergeTo(overlay);
  Qry_Style() = style;
  m_worldCopy.RemoveAll();
  if (!Qry_HasPlacement())
    return;
  SMatrix placed(m_transform);
  placed.Concat(matrix);
  m_worldCopy.CopyFromTransformed(m_members, overlay, placed, leaves);
}

std::unique_ptr<kRSymb> kRSymb::Qry_WorldCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* leaves) const
{
  std::unique_ptr<kRSymb> copy = Qry_PlainCopy();
  if (!Qry_HasPlacement())
    return copy;
  const SymbolGradient gradient = SymbolGradient::Capture(*this);
  // The copy's own leaves give its bounds, so that a nested symbol is copied once per level rather
  // than once more for every level above it; the caller gets copies of them.
  kShapeColl flat;
  copy->Exec_BuildWorldCopy(style, matrix, &flat);
  copy->m_transform.Concat(matrix);
  if (leaves != nullptr)
    for (const auto& leaf : flat.Qry_Members())
      if (std::unique_ptr<kShape> handedOn = leaf->Clone())
        leaves->AddTail(std::move(handedOn));
  copy->m_bounds = OrientedBoundsOf(flat, copy->m_transform);
  gradient.Follow(*copy, matrix);
  return copy;
}

bool kRSymb::Qry_NearestMeasurePoint(const SPoint& from, SPoint& nearest) const
{
  bool found = false;
  double best = 0.0;
  for (const auto& member : m_worldCopy.Qry_Members()) {
    SPoint candidate;
    if (const auto* point = dynamic_cast<const IFieldMeasurePoint*>(member.get()))
      candidate = point->Qry_Position();
    else if (const auto* nested = dynamic_cast<const kRSymb*>(member.get());
             nested == nullptr || !nested->Qry_NearestMeasurePoint(from, candidate))
      continue;
    const double distance = SPoint::DistanceSquared(from, candidate);
    if (!found || distance < best) {
      found = true;
      best = distance;
      nearest = candidate;
    }
  }
  return found;
}

bool kRSymb::Qry_SnapPoint(const SPoint& point, SPoint& nearest) const
{
  return Qry_NearestMeasurePoint(point, nearest);
}
