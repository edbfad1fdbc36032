#pragma once
// The text page of the shape property sheet (page 1022, "Text"): face, size, bold, italic,
// underline, alignment, width mode and the two colours of the edited object's text, and the button
// that edits the text itself.

#include "attributes/ui/shapepages/ShapePropPage.h"
#include "attributes/ui/shapepages/TextStyleEditor.h"
#include "core/commands/DrawingCommands.h"

#include <array>

class kColorPicker;
class kToolBar;
class wxButton;
class wxChoice;
class wxTextCtrl;

class CPgShapePropText : public ShapePropPage {
public:
  static constexpr int kFaceId = 4145;
  static constexpr int kSizeId = 4160;
  static constexpr int kSizeSpinId = 4163;
  static constexpr int kTextColourId = 40754;
  static constexpr int kBackgroundId = 40757;
  static constexpr int kEditTextId = 4126;
  static constexpr int kToolBarBitmap = 2559;
  // The toolbar's commands in order, a separator as 0.
  static constexpr std::array<UINT, 13> kToolBarCommands{
      Commands::kTextBold,          Commands::kTextItalic,           Commands::kTextUnderline,   0,
      Commands::kTextAlignLeft,     Commands::kTextCenter,           Commands::kTextAlignRight,  0,
      Commands::kTextAlignTop,      Commands::kTextCenterVertically, Commands::kTextAlignBottom, 0,
      Commands::kTextConstrainWidth};

  CPgShapePropText(kDrawing* drawing, std::vector<DWORD> path, double* zoom);

  TextStyleEditor& Editor() { return m_editor; }
  kToolBar* Qry_ToolBar() const { return m_toolBar; }

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  // The tool bar under the face list; null when it cannot be made.
  kToolBar* MakeToolBar(wxWindow& page);
  void OnTool(int command);
  // Face, size, colours and the toolbar's states from the editor's values.
  void Reload();
  void CommitSize(int step);

  TextStyleEditor m_editor;
  wxChoice* m_face = nullptr;
  wxTextCtrl* m_size = nullptr;
  std::array<kColorPicker*, 2> m_pickers{};
  wxButton* m_editText = nullptr;
  kToolBar* m_toolBar = nullptr;
};
