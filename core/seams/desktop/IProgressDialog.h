#pragma once
// A progress dialog of a long operation. The window layer makes them; headless (nothing installed) the
// operation runs without one.

#include "afx/WinTypes.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <memory>

// A progress dialog over an owner window whose input stays disabled while the dialog lives, so no
// event reaches the owner while the dialog pumps messages; destroying it enables the owner again.
class IProgressDialog {
public:
  virtual ~IProgressDialog() = default;

  virtual void SetRange(int low, int high) = 0;
  virtual void SetStep(int step) = 0;
  virtual void SetPos(int position) = 0;
  // Advances by the step and handles the messages waiting, painting the dialog.
  virtual void StepIt() = 0;
  virtual void HideCancel() = 0;
  // Handles the messages waiting, then whether Cancel (or Escape) was pressed since the last call; the
  // request is cleared, and the dialog stays open: the operation decides whether to stop.
  virtual bool CheckCancelButton() = 0;
};

// Creates and shows a progress dialog without an owner window, with the caption string (0: the default
// caption); null when it cannot be made.
using OwnerlessProgressDialogMaker = std::function<std::unique_ptr<IProgressDialog>(UINT caption)>;
inline ServiceSlot<OwnerlessProgressDialogMaker> g_ownerlessProgressDialog;
