#pragma once
// The entries of a backstage list without its window: the list's own copies of the items, where new
// entries go, which entries are hot under the mouse and which must be repainted when that changes.
// The list window keeps one and mirrors its rows.
//
// Each entry owns its item and the item's target record; deleting an entry frees both.

#include "ui/backstage/BackstageListBoxItem.h"
#include "ui/backstage/BackstageTarget.h"

#include <memory>
#include <optional>
#include <vector>

class BackstageListModel {
public:
  BackstageListModel() = default;
  ~BackstageListModel();
  BackstageListModel(const BackstageListModel&) = delete;
  BackstageListModel& operator=(const BackstageListModel&) = delete;

  // Copies the item into a new entry: at 0 into an empty list, else at `position` (-1 the end). The
  // position the copy went to; nothing, with an error record for a position past the end, when it
  // could not be added.
  std::optional<int> AddItem(const BackstageListBoxItem& item, int position);
  int Count() const { return static_cast<int>(m_entries.size()); }
  // The entry's item; null for a position outside the list.
  BackstageListBoxItem* ItemAt(int position) const;
  // Frees the entry's item and target; false for a position outside the list.
  bool DeleteItem(int position);
  // Frees every entry's item and target.
  void DeleteAll();

  // The mouse is over `entry` (-1: over no entry): the entries whose hot flag changed, to repaint. A
  // separator never becomes hot, and over it or over the hot entry nothing changes.
  std::vector<int> TrackHot(int entry);
  // The mouse left the list: every hot flag cleared; the entries that changed.
  std::vector<int> ClearHot();

private:
  struct Entry {
    std::unique_ptr<BackstageListBoxItem> item;
    // The record the item points at, owned here from the item's insertion on.
    std::unique_ptr<BackstageTarget> target;
  };
  std::vector<Entry> m_entries;
};
