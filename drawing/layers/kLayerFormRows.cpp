// The layer's form items and rows found by key, name and snapshot, wildcard references, and the
// row keys of new and placed items.

#include "afx/TextUtil.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "shapes/seams/RowKeyServices.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Read from form items and from other shapes alike, both as the current and as the saved property.
constexpr WORD kFormItemName = 17;
constexpr WORD kFormRowMaximum = 1110;

bool RowRepeats(const kShape& row)
{
  return row.Qry_PropertyInt(kPropFormRowType) == kRepeatingRowType;
}

// At the first index where the keys differ within the shorter length, the first one's element is
// greater.
bool RowKeySortsAfter(const std::string& first, const std::string& second)
{
  return RowKeyOrder(first, second) == 3;
}
}  // namespace

// The comparison is exact and case-sensitive, and the first match in member order wins. An empty
// key finds the first form row that has no key.
kShape* kLayer::Qry_FormRowByKey(const std::string& key) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (IsFormRow(*member) && member->Qry_Property(kPropRowPlacement) == key)
      return member.get();
  return nullptr;
}

// Finds the repeating row that the row with this key belongs to. A repeating row is its own
// answer; any other row is led to a neighbour by its affinity, and null means no such row.
kShape* kLayer::Qry_AffinityRow(const std::string& key) const
{
  kShape* row = Qry_FormRowByKey(key);
  if (row == nullptr || RowRepeats(*row))
    return row;
  const int affinity = row->Qry_PropertyInt(kPropFormRowAffinity);
  // Affinity 10 or 30 searches forward through the rows, 40 searches backward, and any other value
  // has no partner.
  const int step = affinity == 10 || affinity == 30 ? 1 : affinity == 40 ? -1 : 0;
  if (step == 0)
    return nullptr;
  std::vector<kShape*> rows;
  Qry_FormRows(rows);
  const std::string parent = ParentRowKey(key);
  const auto at = std::find(rows.begin(), rows.end(), row);
  // The search starts one step away from the row itself and passes over rows that do not repeat or
  // have another parent. With the row at index 2 and affinity 40 it tries 1, then 0, and ends at
  // -1, which is why the index must be signed.
  for (auto i = (at - rows.begin()) + step; i >= 0 && i < static_cast<std::ptrdiff_t>(rows.size()); i += step)
    if (RowRepeats(*rows[i]) && ParentRowKey(rows[i]->Qry_Property(kPropRowPlacement)) == parent)
      return rows[i];
  return nullptr;
}

// Matches the saved key against snapshot but the current key's parent against parent, so rows
// whose keys have changed since still count together under one parent. Results are appended to
// rows.
void kLayer::Qry_RowsBySnapshot(const std::string& parent, const std::string& snapshot,
                                std::vector<kShape*>& rows) const
{
  // An empty snapshot would otherwise match every repeating row under the parent that has no saved
  // key.
  if (snapshot.empty())
    return;
  for (const auto& member : m_shapes.Qry_Members())
    if (IsFormRow(*member) && RowRepeats(*member) && member->Qry_SavedProperty(kPropRowPlacement) == snapshot &&
        ParentRowKey(member->Qry_Property(kPropRowPlacement)) == parent)
      rows.push_back(member.get());
}

bool kLayer::Qry_CanAddRow(const kShape& item) const
{
  std::vector<kShape*> rows;
  Qry_RowsBySnapshot(ParentRowKey(item.Qry_Property(kPropRowPlacement)), item.Qry_SavedProperty(kPropRowPlacement),
                     rows);
  // Missing or non-numeric text parses to 0, which means no limit. With a maximum of 3, two
  // matching rows allow another and three refuse it.
  const long maximum = std::strtol(item.Qry_Property(kFormRowMaximum).c_str(), nullptr, 10);
  // A negative maximum is never above the count: it always refuses.
  return maximum == 0 || static_cast<long>(rows.size()) < maximum;
}

kShape* kLayer::Qry_FormItemByName(const std::string& name, bool useSnapshots) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (IsFormItem(*member) && TextUtil::EqualsNoCase(member->Qry_Property(kFormItemName), name))
      return member.get();
  // Saved names are tried only after no current name has matched, so a current name wins even when
  // its item comes later in the list.
  if (useSnapshots)
    for (const auto& member : m_shapes.Qry_Members())
      if (IsFormItem(*member) && TextUtil::EqualsNoCase(member->Qry_SavedProperty(kFormItemName), name))
        return member.get();
  return nullptr;
}

// Unlike Qry_FormItemByName this accepts shapes that are not form items, and it looks at current
// names only.
kShape* kLayer::Qry_ShapeByName(const std::string& name) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (TextUtil::EqualsNoCase(member->Qry_Property(kFormItemName), name))
      return member.get();
  return nullptr;
}

void kLayer::Qry_FormItemsByProperty(WORD number, const std::string& text, std::vector<kShape*>& items) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (IsFormItem(*member) && member->Qry_Property(number) == text)
      items.push_back(member.get());
}

// Members without a name are left out, and of several with the same name the last one's identifier
// stays. The map tells letter case apart, though the lookups by name do not.
void kLayer::Qry_NameIds(std::map<std::string, DWORD>& ids) const
{
  for (const auto& member : m_shapes.Qry_Members())
    if (const std::string name = member->Qry_Property(kFormItemName); !name.empty())
      ids[name] = member->Qry_Id();
}

void kLayer::Qry_FormValuesByName(std::map<std::string, std::string>& values) const
{
  // Form items without a name share the empty key, a later duplicate replaces an earlier one, and
  // an item without a value gives empty text.
  for (const auto& member : m_shapes.Qry_Members())
    if (IsFormItem(*member))
      values[member->Qry_Property(kFormItemName)] = FormItemValueText(*member).value_or("");
}

// Turns one wildcard reference into a comma-separated list. "F!a[*].b" splits into form "F",
// pattern "a[*]" and suffix "b"; if items named x1 and x2 match, the result is "F!x1.b,F!x2.b".
// Empty text means either no wildcard or no match.
std::string kLayer::Qry_ExpandWildcardRef(const std::string& reference) const
{
  if (reference.find("[*]") == std::string::npos)
    return {};
  const std::size_t bang = reference.find('!');
  const std::string form = bang == std::string::npos ? std::string() : reference.substr(0, bang);
  const std::string rest = bang == std::string::npos ? reference : reference.substr(bang + 1);
  // The last dot after the "!" splits off the suffix, so the pattern may hold dots itself:
  // "a.b[*].c" gives "a.b[*]" and "c".
  const std::size_t dot = rest.rfind('.');
  const std::string pattern = dot == std::string::npos ? rest : rest.substr(0, dot);
  const std::string suffix = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
  std::string expanded;
  for (const auto& member : m_shapes.Qry_Members()) {
    if (!IsFormItem(*member) || !FormItemMatchesWildcard(*member, pattern))
      continue;
    if (!expanded.empty())
      expanded += ",";
    if (bang != std::string::npos)
      expanded += form + "!";
    expanded += member->Qry_Property(kFormItemName);
    if (dot != std::string::npos)
      expanded += "." + suffix;
  }
  return expanded;
}

// The key only finds the place and is not written to the items. The anchor is the first member
// whose key sorts after it, and stays 0 when there is none.
void kLayer::Exec_ApplyFormRowKey(std::vector<std::unique_ptr<kShape>> items, const std::string& key)
{
  DWORD anchor = 0;
  for (const auto& member : m_shapes.Qry_Members()) {
    const std::string memberKey = member->Qry_Property(kPropRowPlacement);
    if (!memberKey.empty() && RowKeySortsAfter(memberKey, key)) {
      anchor = member->Qry_Id();
      break;
    }
  }
  // The collection issues each item a new identifier.
  DWORD previous = 0;
  // Each later item is inserted after the identifier just issued, which keeps the given order.
  for (std::size_t i = 0; i < items.size(); ++i) {
    previous =
        i == 0 ? m_shapes.InsertAt(std::move(items[i]), anchor) : m_shapes.InsertAfter(std::move(items[i]), previous);
  }
}

void kLayer::Exec_AssignRowKeys(const std::vector<kShape*>& rows)
{
  // The pointers are gathered before anything moves, so reordering the collection below does not
  // disturb the loops.
  std::vector<kShape*> shapes;
  m_shapes.Qry_AllShapes(shapes);
  for (kShape* row : rows) {
    const SRect bounds = row->Qry_Bounds();
    const std::string key = row->Qry_Property(kPropRowPlacement);
    DWORD previous = row->Qry_Id();
    for (kShape* shape : shapes) {
      shape->SetProperty(kPropRowHidden, "");
      if (IsFormRow(*shape))
        continue;
      const SPoint centre = shape->Qry_Bounds().Qry_Center();
      // Edges included; y grows upwards.
      if (centre.x < bounds.left || centre.x > bounds.right || centre.y < bounds.bottom || centre.y > bounds.top)
        continue;
      // A centre on an edge shared by two rows falls in both, and the later row's key replaces the
      // earlier one's.
      shape->SetProperty(kPropRowPlacement, key);
      m_shapes.Exec_MoveBefore(shape->Qry_Id(), previous);
      // The next shape is placed relative to this one instead of the row, which chains the row's
      // shapes together.
      previous = shape->Qry_Id();
    }
  }
  // Snapshots wait until all rows are done, because a later row can still change a shape's key.
  for (kShape* shape : shapes)
    shape->Exec_SnapshotProperty();
}

// The other collection stays unchanged, since only clones are added. A null offset keeps their
// positions; otherwise they shift along y alone.
void kLayer::Exec_CopyShapesFrom(const kShapeColl& other, const std::int32_t* offset)
{
  for (const auto& member : other.Qry_Members()) {
    std::unique_ptr<kShape> copy = member->Clone();
    if (!copy)
      continue;
    if (offset != nullptr)
      copy->Exec_Offset(SPoint(0, *offset));
    Exec_AddShape(std::move(copy), false);
  }
}
