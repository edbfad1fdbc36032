#pragma once
// The commands that move, turn or transform one shape. An offset undoes by the opposite offset and
// folds a following nudge along the same axis in the same direction into itself; a rotation and a
// transformation keep the shape's contents from before their first run and read them back on undo,
// so a redo turns the restored shape again.

#include "afx/GlobalBlock.h"
#include "drawing/commands/kCmd.h"
#include "geometry/SMatrix.h"
#include "geometry/SPoint.h"

class kCmdOffset : public kCmd {
  DECLARE_DYNAMIC(kCmdOffset)

public:
  kCmdOffset(ICmdDrawing* drawing, std::vector<DWORD> path, const SPoint& offset, UINT descriptionId,
             const std::string& description);

  // 0 when the shape is gone.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;
  // A following offset of the same shape along the same single axis in the same direction.
  int Qry_CanMerge(kCmd& following) override;
  void Exec_Merge(kCmd& following) override;

  const SPoint& Qry_Offset() const { return m_offset; }

private:
  SPoint m_offset;
};

// The base of the commands that change a shape's geometry once and undo by its contents snapshot.
class kCmdSnapshotGeometry : public kCmd {
  DECLARE_DYNAMIC(kCmdSnapshotGeometry)

public:
  // 1 also when the shape is gone.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

protected:
  using kCmd::kCmd;
  virtual void Exec_Change(kShape& shape) = 0;

private:
  GlobalBlock m_before;
};

class kCmdRotate : public kCmdSnapshotGeometry {
  DECLARE_DYNAMIC(kCmdRotate)

public:
  // Counter-clockwise radians about the centre.
  kCmdRotate(ICmdDrawing* drawing, std::vector<DWORD> path, double angle, const SPoint& centre, UINT descriptionId,
             const std::string& description);

protected:
  void Exec_Change(kShape& shape) override;

private:
  double m_angle;
  SPoint m_centre;
};

class kCmdTransform : public kCmdSnapshotGeometry {
  DECLARE_DYNAMIC(kCmdTransform)

public:
  kCmdTransform(ICmdDrawing* drawing, std::vector<DWORD> path, const SMatrix& matrix, UINT descriptionId,
                const std::string& description);

protected:
  void Exec_Change(kShape& shape) override;

private:
  SMatrix m_matrix;
};
