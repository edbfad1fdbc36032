#pragma once
// A change of the drawing settings made in the drawing properties sheet, which has already written
// the new values into the settings object when the command is built. The command alternates two
// snapshots of the settings object so that each holds the state to go back to: before undo, A holds
// the values from before the change; after undo, B holds the values from after it; after redo, A
// again holds the values from before. Restoring a snapshot sets only the keys it holds whose values
// are missing or different; keys it lacks keep their values.

#include "core/globals/CKVSettings.h"
#include "drawing/commands/kCmd.h"

#include <memory>

class kCmdSettingsChange : public kCmd {
  DECLARE_DYNAMIC(kCmdSettingsChange)

public:
  static constexpr UINT kTitle = 7120;

  kCmdSettingsChange(ICmdDrawing* drawing, std::vector<DWORD> path, CKVSettings::SettingsMap before,
                     const std::string& description);

  // First run: refreshes the cached settings, the window and its grey mode, and clears the drawing's
  // selection. As redo: writes A back (keeping the settings from before the redo in A). 1 always.
  int Exec_Do(kDrawWndContext& context) override;
  // Writes A back, keeping the settings from before the undo in B, then refreshes.
  void Exec_Undo(kDrawWndContext& context) override;

  const CKVSettings::SettingsMap* Qry_SettingsA() const { return m_a.get(); }
  const CKVSettings::SettingsMap* Qry_SettingsB() const { return m_b.get(); }

private:
  // Writes `restore` back, after the settings object's current values went to `keep`.
  static void Swap(std::unique_ptr<CKVSettings::SettingsMap>& restore, std::unique_ptr<CKVSettings::SettingsMap>& keep);
  // The cached settings, the window (invalidated, 1725 (0) to the grid bar) and the grey mode.
  void Refresh(kDrawWndContext& context) const;

  std::unique_ptr<CKVSettings::SettingsMap> m_a;
  std::unique_ptr<CKVSettings::SettingsMap> m_b;
};

// [Visual] GrayInactiveLayers (default 1), 0 while the window's document is read-only; when it
// differs from the window's drawing context it is stored there and the window invalidated.
void RefreshGrayInactiveLayers(kDrawWndContext& context);
