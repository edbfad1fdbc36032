/*
 * Keeps the list's entries in display order, each holding an item copy together with ownership of
 * that item's target, and tracks which entry is hot. Changes to the hot mark are returned as
 * positions, so that the window can redraw just those rows.
 */
#include "ui/backstage/BackstageListModel.h"

#include "core/base/Log.h"

BackstageListModel::~BackstageListModel() = default;

std::optional<int> BackstageListModel::AddItem(const BackstageListBoxItem& item, int position)
{
  std::unique_ptr<BackstageListBoxItem> copy = BackstageListBoxItemFactory::CreateHeapCopy(item);
  if (!copy)
    return std::nullopt;
  // Entries go where they are put, never sorted; the first goes to the top whatever was asked.
  const int at = m_entries.empty() ? 0 : position == -1 ? Count() : position;
  // With three entries, -1 becomes 3 and is accepted, while 4 and -2 are refused. On refusal the
  // copy is dropped but the target is not freed; it still belongs to the caller.
  if (at < 0 || at > Count()) {
    QLOG(kLogError) << "Failed to insert BackstageListBoxItem at (" << at << "); error: -1";
    return std::nullopt;
  }
  // Fetched first, because the copy is moved from before the entry's second member is built. The
  // entry now frees the target, so no other entry may hold the same one.
  BackstageTarget* target = copy->GetTarget();
  m_entries.insert(m_entries.begin() + at, Entry{std::move(copy), std::unique_ptr<BackstageTarget>(target)});
  return at;
}

BackstageListBoxItem* BackstageListModel::ItemAt(int position) const
{
  if (position < 0 || position >= Count())
    return nullptr;
  return m_entries[static_cast<std::size_t>(position)].item.get();
}

bool BackstageListModel::DeleteItem(int position)
{
  if (position < 0 || position >= Count())
    return false;
  m_entries.erase(m_entries.begin() + position);
  return true;
}

void BackstageListModel::DeleteAll()
{
  m_entries.clear();
}

// Returns the newly hot entry first, then those that lost the mark: moving from 1 to 3 gives {3,
// 1}. Over a separator or the entry already hot, nothing changes and the result is empty.
std::vector<int> BackstageListModel::TrackHot(int entry)
{
  if (entry < 0 || entry >= Count())
    return ClearHot();
  BackstageListBoxItem& over = *m_entries[static_cast<std::size_t>(entry)].item;
  if (over.IsSeparator() || over.IsHot())
    return {};
  over.SetHot(true);
  std::vector<int> changed{entry};
  for (int i = 0; i < Count(); ++i) {
    BackstageListBoxItem& item = *m_entries[static_cast<std::size_t>(i)].item;
    if (i != entry && item.IsHot()) {
      item.SetHot(false);
      changed.push_back(i);
    }
  }
  return changed;
}

std::vector<int> BackstageListModel::ClearHot()
{
  std::vector<int> changed;
  for (int i = 0; i < Count(); ++i) {
    BackstageListBoxItem& item = *m_entries[static_cast<std::size_t>(i)].item;
    if (item.IsHot()) {
      item.SetHot(false);
      changed.push_back(i);
    }
  }
  return changed;
}
