#pragma once
// The property sheet of a drawing, a layer or a shape as an undoable command. The first run shows the
// sheet on a preview drawing: "Drawing1" at the drawing's scale, a copy of the drawing, holding a
// 25-foot square (for the drawing or the command's layer) or a clone of the shape on a copy of its
// layer. OK copies the preview into the object and the command counts; Cancel leaves the object as
// it was and the command reports 0, so nothing enters the history. Afterwards undo and redo read the
// snapshots back: kCmdEditStyle keeps the object's style chain, kCmdEditShape the whole object.

#include "afx/GlobalBlock.h"
#include "drawing/commands/kCmd.h"

#include <memory>
#include <string>
#include <vector>

class kDrawing;

class kCmdEditStyle : public kCmd {
  DECLARE_DYNAMIC(kCmdEditStyle)

public:
  static constexpr UINT kTitle = 7110;
  // The property pages: fill, line, text and grid; other ids are skipped.
  static constexpr UINT kFillPage = 1020;
  static constexpr UINT kLinePage = 1021;
  static constexpr UINT kTextPage = 1022;
  static constexpr UINT kGridPage = 1025;
  // Captions of the line page: closed figures, streets, free stripes, anything else.
  static constexpr UINT kBorderCaption = 5022;
  static constexpr UINT kStripesCaption = 5604;
  static constexpr UINT kStripeCaption = 5171;
  static constexpr UINT kLineCaption = 5385;

  kCmdEditStyle(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& caption, std::vector<UINT> pages,
                const std::string& description);

  int Exec_Do(kDrawWndContext& context) override;
  void Exec_Undo(kDrawWndContext& context) override;

  // The pages the sheet shows, in order: the grid page first when the ids lack it, then the known
  // ids as given.
  static std::vector<UINT> Qry_SheetPages(const std::vector<UINT>& pages);
  // The line page's caption string for the object.
  static UINT Qry_LineCaption(const kShape& object);
  bool Qry_HasAfter() const { return !m_after.IsNull(); }

protected:
  kCmdEditStyle(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& caption, std::vector<UINT> pages,
                UINT descriptionId, const std::string& description);
  // The snapshot of what the command keeps, and the object made again from one.
  virtual GlobalBlock Qry_Save(kShape& object) const;
  virtual void Exec_Load(kShape& object, const GlobalBlock& block) const;
  // What Cancel does besides reporting 0.
  virtual void Ntfy_Cancelled(kDrawWndContext& context, kShape& object) const;

private:
  // The sheet on the preview; 1 on OK with the object changed and the after snapshot taken.
  int RunSheet(kDrawWndContext& context, kShape& object);
  // The preview drawing and the id path of the object the pages edit in it; null when there is no
  // drawing model behind the command.
  std::unique_ptr<kDrawing> MakePreview(const kShape& object, std::vector<DWORD>& previewPath) const;
  void Restore(kDrawWndContext& context, kShape& object, const GlobalBlock& block) const;

  std::string m_caption;
  std::vector<UINT> m_pages;
  GlobalBlock m_before;
  GlobalBlock m_after;
};

class kCmdEditShape : public kCmdEditStyle {
  DECLARE_DYNAMIC(kCmdEditShape)

public:
  static constexpr UINT kTitle = 7111;

  kCmdEditShape(ICmdDrawing* drawing, std::vector<DWORD> path, const std::string& caption, std::vector<UINT> pages,
                const std::string& description);

protected:
  GlobalBlock Qry_Save(kShape& object) const override;
  void Exec_Load(kShape& object, const GlobalBlock& block) const override;
  void Ntfy_Cancelled(kDrawWndContext& context, kShape& object) const override;
};
