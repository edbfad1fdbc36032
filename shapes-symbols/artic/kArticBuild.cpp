// Building an articulated symbol from a library symbol's shapes: parts and joint markers told apart,
// joints hung between the parts the markers name, and the joints that would reach a part a second
// time removed.
#include "afx/TextUtil.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"

#include <algorithm>

void kArtic::Exec_Build(std::vector<std::unique_ptr<kShape>>& shapes)
{
  // 1. Empty, with the 1 x 1 zero placement of a new symbol.
  m_primary = 0;
  m_placement = SMatrix();
  // 2. Parts join the collection (which issues their ids); markers are set aside. `order` keeps
  // every shape in list order for the name matching of step 3.
  std::vector<kShape*> order;
  std::vector<std::unique_ptr<kShape>> markers;
  for (std::unique_ptr<kShape>& shape : shapes) {
    if (!shape)
      continue;
    order.push_back(shape.get());
    if (!shape->Qry_Property(kPropArticConn1).empty()) {
      markers.push_back(std::move(shape));
      continue;
    }
    const bool primary = TextUtil::EqualsNoCase(shape->Qry_Property(kPropName), kArtic::kPrimaryName);
    const DWORD id = m_parts.AddTail(std::move(shape));
    if (primary)
      m_primary = static_cast<std::int32_t>(id);
  }
  // 3. A joint per marker: the shapes named by ArticConn1 and ArticConn2 (exactly, a later match
  // replacing an earlier one) at the centre of the marker's bounds.
  for (const std::unique_ptr<kShape>& marker : markers) {
    const std::string first = marker->Qry_Property(kPropArticConn1);
    const std::string second = marker->Qry_Property(kPropArticConn2);
    std::int32_t parent = 0;
    std::int32_t child = 0;
    for (const kShape* shape : order) {
      const std::string name = shape->Qry_Property(kPropName);
      if (name == first)
        parent = static_cast<std::int32_t>(shape->Qry_Id());
      else if (!second.empty() && name == second)
        child = static_cast<std::int32_t>(shape->Qry_Id());
    }
    m_joints.push_back(std::make_unique<kArticConn>(parent, child, marker->Qry_Bounds().Qry_Center()));
  }
  // 4. The markers go; the list is left empty.
  markers.clear();
  shapes.clear();
  shapes.shrink_to_fit();
  // 5.
  Exec_RemoveCycles();
  // 6. Without joints the symbol is a plain group whose parts paint with its own line and fill.
  if (m_joints.empty()) {
    const kStyle& own = Qry_Style();
    for (const auto& part : m_parts.Qry_Members()) {
      kStyle& style = part->Qry_Style();
      style.Exec_RemoveComponent(RUNTIME_CLASS(ksLn));
      style.Exec_RemoveComponent(RUNTIME_CLASS(ksFill));
      style.SetProfile(own.Qry_RawProfile());
      style.ClearIncludeBits(kStyle::kIncludeProfile | kStyle::kIncludeFillState);
      if (own.Qry_FlagBits(kStyle::kFlagNoFill))
        style.SetFlagBits(kStyle::kFlagNoFill);
    }
  }
  // 7.
  m_placement.SetIdentity();
  Exec_CalcFrame();
  Exec_Rebuild();
}

void kArtic::Exec_RemoveCycles()
{
  std::vector<std::int32_t> frontier{m_primary};
  std::vector<std::int32_t> visited;
  std::vector<const kArticConn*> doomed;
  std::vector<std::int32_t> next;
  while (!frontier.empty()) {
    for (const std::int32_t id : frontier) {
      for (const auto& joint : m_joints) {
        if (joint->parent != id || joint->child == 0)
          continue;
        // Listed once per earlier way of reaching the child.
        const auto seen = std::count(visited.begin(), visited.end(), joint->child) +
                          std::count(frontier.begin(), frontier.end(), joint->child);
        doomed.insert(doomed.end(), static_cast<std::size_t>(seen), joint.get());
        if (seen == 0 && std::find(next.begin(), next.end(), joint->child) == next.end())
          next.push_back(joint->child);
      }
      visited.push_back(id);
    }
    frontier = std::move(next);
    next.clear();
  }
  // A joint listed more than once is deleted once.
  std::erase_if(m_joints, [&](const std::unique_ptr<kArticConn>& joint) {
    return std::find(doomed.begin(), doomed.end(), joint.get()) != doomed.end();
  });
}

void kArtic::Exec_CalcFrame()
{
  m_frame = SRect();
  bool any = false;
  for (const auto& part : m_parts.Qry_Members()) {
    if (part->Qry_Flag(1, ShapeFlag::kArticProjComp) != 0 || part->Qry_Flag(1, ShapeFlag::kArticBBoxExclud) != 0)
      continue;
    const SRect bounds = part->Qry_Bounds();
    if (bounds.IsNull())
      continue;
    // The first counting part is taken whole; the others widen it.
    m_frame = any ? UnionWorldRect(m_frame, bounds) : bounds;
    any = true;
  }
}
