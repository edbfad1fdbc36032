#pragma once
// A drop target whose window-free side takes enter, moves, the drop and leaving in client pixels.
// GTK reports leaving just before a drop: a leave is carried out only when no drop follows before
// the next turn of the event loop.

#include "afx/WinRecords.h"

#include <memory>
#include <wx/dnd.h>

class wxWindow;

class WxDeferredLeaveDropTarget : public wxDropTarget {
public:
  // `formats` is the data object that tells the toolkit which formats the target takes.
  WxDeferredLeaveDropTarget(wxWindow& window, wxDataObject* formats);
  ~WxDeferredLeaveDropTarget() override;

  wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult defaultResult) final;
  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult) final;
  void OnLeave() final;
  bool OnDrop(wxCoord x, wxCoord y) final;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) final;

protected:
  // True: the drag is taken as a copy.
  virtual bool Enter(const POINT& client) = 0;
  virtual bool Over(const POINT& client) = 0;
  virtual bool Drop(const POINT& client) = 0;
  virtual void Leave() = 0;

private:
  // Carries out a leave that is still pending.
  void FinishLeave();

  wxWindow& m_window;
  // Shared with the deferred leave, which must not outlive the target.
  std::shared_ptr<bool> m_leavePending = std::make_shared<bool>(false);
};
