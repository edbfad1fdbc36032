#pragma once
// Grows or shrinks every text of a drawing: the notification "TxtSize" with the factor 1.2 (command
// 33389) or .833333333 (any other command) reaches every object of the drawing. Undo gives each text
// the font height it had before the command ran, which scaling by the other factor would not (the
// factors are not exact inverses, and the font-height rounding and minimum lose more); redo applies
// the factor again.

#include "drawing/commands/kCmd.h"

#include <cstdint>
#include <map>
#include <vector>

class kCmdGlobalTextAdjust : public kCmd {
  DECLARE_DYNAMIC(kCmdGlobalTextAdjust)

public:
  static constexpr const char* kGrowFactor = "1.2";
  static constexpr const char* kShrinkFactor = ".833333333";

  // The path must be empty (the drawing itself) for the command to change anything.
  kCmdGlobalTextAdjust(ICmdDrawing* drawing, std::vector<DWORD> path, UINT command, UINT descriptionId,
                       const std::string& description);

  // Notes every text's font height by the path of its object, then broadcasts the factor, lets the
  // drawing pass its style to its parts and invalidates the window. 1 in every case.
  int Exec_Do(kDrawWndContext& context) override;
  // Every object still found at a noted path takes its noted font height back.
  void Exec_Undo(kDrawWndContext& context) override;

  UINT Qry_Command() const { return m_command; }

private:
  std::int32_t m_command;
  std::map<std::vector<DWORD>, std::int32_t> m_heights;
};
