#pragma once
// The panels that the properties side bar shows for a single selected shape in place of the general
// attribute panel, one kind per property dialog number (kShape::Qry_PropertyDialogId): the families
// that own such panels register a maker at start-up; the side bar asks for the selected shape's
// number, makes the panel as a child of itself, relays message 1726 (attributes changed) and the
// idle update 1725 to the panel's message target, and destroys the panel's window when the
// selection changes (the panel then deletes itself).

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class ICasebookDocument;
class kDrawWndContext;
class kDrawing;
class kMultShapePath;
class wxFont;
class wxWindow;

class IAttributePanel {
public:
  virtual ~IAttributePanel() = default;
  virtual wxWindow* Qry_Window() = 0;
  // Where messages 1725 and 1726 are posted.
  virtual TargetId Qry_MessageTargetId() const = 0;
};

// What a panel is made with: the casebook, the name of the drawing that holds the shape, the shape's
// id path (layer, then shape ids), the drawing window's context and the side bar as parent.
struct AttributePanelArgs {
  ICasebookDocument* document = nullptr;
  std::string drawingName;
  std::vector<DWORD> path;
  kDrawWndContext* context = nullptr;
  wxWindow* parent = nullptr;
  // What the general panel of any selection takes besides: the drawing, the selection (the side
  // bar's, lent for the panel's life) and the side bar's panel font.
  kDrawing* drawing = nullptr;
  kMultShapePath* selection = nullptr;
  const wxFont* font = nullptr;
};

// Makes the panel; null when its window cannot be built. The panel belongs to its window.
using AttributePanelMaker = std::function<IAttributePanel*(const AttributePanelArgs& args)>;

// Registers the maker for the dialog number, replacing an earlier one; an empty maker removes it.
void RegisterAttributePanel(UINT dialog, AttributePanelMaker maker);
// The maker registered for the number; empty without one.
AttributePanelMaker Qry_AttributePanelMaker(UINT dialog);
