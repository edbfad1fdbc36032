#pragma once
// The rules of the form entry window's row commands that need neither the window nor the drawing:
// which commands and messages are row commands, the code a command is sent as, the limit on entry
// items that own a window, where the view goes when a row command shortened the page, and which
// entry item takes the focus afterwards.

#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <vector>

namespace row_commands {

// At most this many entry items that own a window (combos and buttons) when a row is added: each
// owns a control of its own, all made at once.
inline constexpr int kMaxWindowOwningItems = 255;

bool IsDynamicRowCommand(UINT command);
bool IsFormRowCommand(UINT command);
// The requests of the row machinery (1794, 1795) and the row buttons' messages.
bool IsRowMessage(UINT msg);
// The code the row receives: 40117 as 40113, 40508 as 40504, every other as it is.
UINT Qry_SentCode(UINT command);
// Whether the count of window-owning entry items leaves room for one more row.
bool Qry_RoomForRow(int windowOwningItems);

// How the view is fitted again after a row command (SDC::kFitTop 1, SDC::kFitBottom 2), 0 to leave
// it: after Delete, and after collapse or expand that made the page lower, when the visible bottom
// lies below the new page bottom; the page bottom at the view's bottom when the page is higher than
// the view, else the page top at its top. World rectangles, y upwards.
int Qry_RefitMode(UINT code, const SRect& visible, const SRect& pageBefore, const SRect& pageAfter);

// What the focus rules read of each entry item after the rebuild.
struct EntryFacts {
  DWORD itemId = 0;
  std::vector<DWORD> path;
  bool canFocus = false;
};
// The entry item whose form item has the id; -1 for none (and for 0).
int Qry_IndexOfItem(const std::vector<EntryFacts>& entries, DWORD itemId);
// The first entry item that can take focus whose form item was not among those before; -1 for none.
int Qry_FirstNewItem(const std::vector<EntryFacts>& entries, const std::vector<DWORD>& idsBefore);
// The last entry item whose path has as many elements as the one focused before and the same last
// element; -1 for none or without a path.
int Qry_SamePathItem(const std::vector<EntryFacts>& entries, const std::vector<DWORD>& focusedPath);

}  // namespace row_commands
