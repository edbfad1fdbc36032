#pragma once
// The commands that undo any change of a shape by snapshots: the maker hands over the state before
// the change, which has already happened interactively, so the first run changes nothing; the first
// undo takes the state after, which a redo reads back. A drag and a position change snapshot the
// shape's contents; a morph snapshots the whole object. Each answers 1 also when its shape is gone.

#include "afx/GlobalBlock.h"
#include "drawing/commands/kCmd.h"

class kCmdSnapshot : public kCmd {
  DECLARE_DYNAMIC(kCmdSnapshot)

public:
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

protected:
  kCmdSnapshot(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, UINT descriptionId,
               const std::string& description);
  virtual GlobalBlock Qry_Save(kShape& shape) const;
  virtual void Exec_Load(kShape& shape, const GlobalBlock& block) const;
  // After the shape took a snapshot back, with the shape's container (null at the top).
  virtual void Ntfy_Loaded(kShape& shape, kShape* container, bool undoing);
  // At the end of every run and undo that found the shape, also one that loaded nothing.
  virtual void Ntfy_Finished(kShape& shape, kShape* container, kDrawWndContext& context, bool undoing);

private:
  GlobalBlock m_before;
  GlobalBlock m_after;
};

// A drag of a shape: a street part lays its street out again, and every run refreshes the drawing's
// list markers (command 40828).
class kCmdDrag : public kCmdSnapshot {
  DECLARE_DYNAMIC(kCmdDrag)

public:
  // The description is string 7103 when the text is empty.
  kCmdDrag(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, const std::string& description);

protected:
  void Ntfy_Loaded(kShape& shape, kShape* container, bool undoing) override;
  void Ntfy_Finished(kShape& shape, kShape* container, kDrawWndContext& context, bool undoing) override;
};

class kCmdMorphPosition : public kCmdSnapshot {
  DECLARE_DYNAMIC(kCmdMorphPosition)

public:
  kCmdMorphPosition(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, UINT descriptionId,
                    const std::string& description);
};

// Any change of an object's state; successive text edits, and successive name edits, fold into one.
class kCmdMorphShape : public kCmdSnapshot {
  DECLARE_DYNAMIC(kCmdMorphShape)

public:
  static constexpr UINT kSetTextTitle = 5532;
  static constexpr UINT kSetNameTitle = 5529;

  kCmdMorphShape(ICmdDrawing* drawing, std::vector<DWORD> path, GlobalBlock before, UINT descriptionId,
                 const std::string& description);

  // A following morph of the same object when both are "Set Text." or both "Set Name.", without
  // regard to case; the merged command keeps its own snapshot from before.
  int Qry_CanMerge(kCmd& following) override;
  void Exec_Merge(kCmd& following) override;

protected:
  GlobalBlock Qry_Save(kShape& shape) const override;
  void Exec_Load(kShape& shape, const GlobalBlock& block) const override;
  void Ntfy_Finished(kShape& shape, kShape* container, kDrawWndContext& context, bool undoing) override;
};
