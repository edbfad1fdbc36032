#pragma once
// The commands that change a shape's membership of its layer or its place in the layer's drawing
// order. While a shape is out of its layer (deleted, or added and undone) the command holds it; the
// layer's list position is kept as the identifier of the member that followed the shape (0: it was
// the front-most).

#include "afx/GlobalBlock.h"
#include "drawing/commands/kCmd.h"

#include <cstdint>
#include <memory>

class kLayer;

class kCmdDelete : public kCmd {
  DECLARE_DYNAMIC(kCmdDelete)

public:
  kCmdDelete(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, const std::string& description);

  // 0 when the container is no layer or holds no such shape. Takes the shape out keeping its place,
  // takes out its custom-list entries and, for a list marker of which no copy remains in the
  // casebook, the entries of its callout id (all kept for undo), and sends the removed notice.
  int Exec_Do(kDrawWndContext& context) override;
  // Puts the shape back at its place, and its custom-list entries into their lists.
  void Exec_Undo(kDrawWndContext& context) override;

  const kShape* Qry_HeldShape() const { return m_shape.get(); }

private:
  std::unique_ptr<kShape> m_shape;
  DWORD m_position = 0;
  GlobalBlock m_listEntries;
  GlobalBlock m_markerEntries;
};

class kCmdAddShape : public kCmd {
  DECLARE_DYNAMIC(kCmdAddShape)

public:
  // The edit-state bit of a copy a Ctrl-drag made: the first drag of it folds into its adding.
  static constexpr DWORD kCopyDragState = 0x8000;
  // The drawing's property with the number of the next area tag.
  static constexpr WORD kPropNextAreaNumber = 1018;

  // The path's last identifier is replaced by the one the layer gives the shape. A borrowed shape
  // stays its giver's; any other that the command still holds dies with it.
  kCmdAddShape(ICmdDrawing* drawing, std::vector<DWORD> path, std::unique_ptr<kShape> shape, int select,
               int deselectFirst, UINT descriptionId, const std::string& description, bool borrowed = false);
  ~kCmdAddShape() override;

  // Places the shape: the first time by its kind (a street behind, a structure at the back, any other
  // at the front), numbering an area tag; later at the position undo took it from.
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;
  // A following drag of the same shape while the shape carries kCopyDragState, which the test clears.
  int Qry_CanMerge(kCmd& following) override;
  void Exec_Merge(kCmd& following) override;

  const kShape* Qry_HeldShape() const { return m_shape.get(); }

private:
  // The first placement; false without a layer.
  void Place(kLayer& layer, kDrawWndContext& context);
  void NumberAreaTag(kShape& shape);

  std::unique_ptr<kShape> m_shape;
  int m_select;
  int m_deselectFirst;
  bool m_borrowed;
  bool m_placed = false;
  std::int32_t m_areaNumber = -1;
  std::int32_t m_nextAreaNumber = -1;
  DWORD m_position = 0;
};

// Moves the shape to one end of its layer's drawing order; undo moves it back before its old
// neighbour. Do answers 0 when the container is no layer.
class kCmdReorder : public kCmd {
  DECLARE_DYNAMIC(kCmdReorder)

public:
  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

protected:
  using kCmd::kCmd;
  // Moves the member and answers the identifier of the member that followed it.
  virtual DWORD Exec_Reorder(kLayer& layer, DWORD id) = 0;

private:
  DWORD m_position = 0;
};

class kCmdBringToFront : public kCmdReorder {
  DECLARE_DYNAMIC(kCmdBringToFront)

public:
  // The description is string 5555 when the text is empty.
  kCmdBringToFront(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description);

protected:
  DWORD Exec_Reorder(kLayer& layer, DWORD id) override;
};

class kCmdSendToBack : public kCmdReorder {
  DECLARE_DYNAMIC(kCmdSendToBack)

public:
  // The description is string 5556 when the text is empty.
  kCmdSendToBack(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& description);

protected:
  DWORD Exec_Reorder(kLayer& layer, DWORD id) override;
};
