#pragma once
// The form entry window's drop target, without its window: it takes the icon palette's drag record
// (under the globals' command format) when the window's casebook may be edited, hands the drag to
// the drawing as drag events of kind 1 over the window and kind 2 on the drop, and highlights the
// tracking shape the drawing returns.
//
// Idle (texts empty) -> entered (texts read; empty when the block is no drag record) -> over
// (tracking shape shown) -> idle again by OnDrop or OnDragLeave. A drag without a keyword is refused
// over the window and at the drop.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "control/transfer/DragData.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IDropSurface;
class kDrawingIntCore;
class kShape;

class kFormWndDropTarget {
public:
  enum class Effect {
    kNone,
    kCopy,
  };

  // `format` is the command format the drag record travels under; `editable` answers whether the
  // window has a casebook that is not read-only.
  kFormWndDropTarget(kDrawingIntCore& window, IDropSurface& surface, UINT format, std::function<bool()> editable);
  ~kFormWndDropTarget();
  kFormWndDropTarget(const kFormWndDropTarget&) = delete;
  kFormWndDropTarget& operator=(const kFormWndDropTarget&) = delete;

  // Points are client pixels.
  Effect OnDragEnter(const DragData& data, const POINT& client);
  Effect OnDragOver(const POINT& client);
  bool OnDrop(const POINT& client);
  void OnDragLeave();
  // Takes the tracking highlight away, forgets the tracking shape and the point, empties the texts.
  void Exec_Reset();

  const std::string& Qry_Keyword() const { return m_keyword; }
  const std::string& Qry_Argument(int index) const { return m_arguments[static_cast<std::size_t>(index)]; }
  const std::string& Qry_CursorName() const { return m_cursorName; }
  kShape* Qry_Tracking() const { return m_tracking.get(); }

private:
  // A drag event of the phase at the point, with argument 1 to 3 and two empty texts.
  int SendDrag(int phase, const POINT& client);
  void EraseTracking();

  kDrawingIntCore& m_window;
  IDropSurface& m_surface;
  UINT m_format;
  std::function<bool()> m_editable;
  std::unique_ptr<kShape> m_tracking;
  std::optional<POINT> m_lastPoint;
  std::string m_keyword;
  // Arguments 1 (upper case), 2 and 3.
  std::array<std::string, 3> m_arguments;
  std::string m_cursorName;
};
