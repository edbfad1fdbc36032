#pragma once
// The text dialog of a shape inside a layer as an undoable command. The first run shows the simple
// dialog ([Visual] SimpleTextEdit, default 1) or the full one; both edit the shape's style live, so
// Cancel reads the style from before back. A shape left without text and without a visible line or
// fill is not kept invisible: its style is read back, a Delete key is posted to the window and the
// command reports 0, so that only the deletion enters the history. Undo and redo read the style
// snapshots back.

#include "afx/GlobalBlock.h"
#include "drawing/commands/kCmd.h"

class kCmdEditText : public kCmd {
  DECLARE_DYNAMIC(kCmdEditText)

public:
  static constexpr UINT kTitle = 7114;
  static constexpr UINT kKeyDownMessage = 0x0100;
  static constexpr WPARAM kDeleteKey = 46;

  kCmdEditText(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description);

  // 0 unless shape, layer and drawing are three different objects.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

private:
  // Nothing to see once the text is gone: no text, and the line and fill colours along the path
  // are each transparent or white.
  bool IsInvisible(kShape& shape) const;

  GlobalBlock m_before;
  GlobalBlock m_after;
};
