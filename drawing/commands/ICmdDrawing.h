#pragma once
// The drawing as its command machine and its commands act on it. The drawing model (kDrawing)
// implements it: its object interface (properties, flags, style, lookups along identifier paths,
// invalid bounds, handles and moves) comes from its kShape base through Qry_Object, and its extent and
// scale make it the printable drawing that the text zoom fits to the page.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/PrintFit.h"
#include "geometry/SRect.h"

#include <string>
#include <vector>

class IDrawing;
class IEditingLayer;
class event_cmd;
class kDgmScale;
class kDrawWndContext;
class kShape;
struct kParentResources;

class ICmdDrawing : public PrintableDrawing {
public:
  // Property 82: the scene type, 1 for a form page.
  static constexpr WORD kPropSceneType = 82;
  // Property 15: the text size the drawing's default font gives on screen, in logical units.
  static constexpr WORD kPropTextSize = 15;
  // Flag set 2, bit 1: the drawing has had its default text height (TextCalcPending).
  static constexpr DWORD kTextCalcPending = 1;

  // The drawing as an object of the model.
  virtual kShape& Qry_Object() = 0;
  // The drawing as the core and shape input see it; may be null.
  virtual IDrawing* Qry_CoreDrawing() = 0;
  // The layer with that identifier as shape input sees it; null when there is none.
  virtual IEditingLayer* Qry_EditingLayer(DWORD id) = 0;
  virtual std::string Qry_ActiveLayerName() const = 0;
  virtual void Exec_ActivateLayer(const std::string& name) = 0;
  // The whole drawing serialised into a new block, owned by the caller; and the drawing made again
  // from such a block, which stays the caller's.
  virtual GlobalBlock SaveToGlobalMem() = 0;
  virtual void LoadFromGlobalMem(const GlobalBlock& block) = 0;
  // Appends a layer of that name holding one rectangle object over the rectangle, in the drawing's
  // style, and answers it; the drawing owns it until Exec_DeleteLayer deletes it.
  virtual kShape* Exec_AppendRectLayer(const std::string& name, const SRect& rect) = 0;
  virtual void Exec_DeleteLayer(kShape* layer) = 0;
  // Makes the scale the drawing's, rescaling every layer to it.
  virtual void Exec_SetScale(const kDgmScale& scale) = 0;
  // The drawing's command entry: 1 when the drawing completed the command itself, else 0.
  virtual int Exec_Command(event_cmd& event) = 0;
  // Applies the drawing's text size (property 15) to its texts.
  virtual void Exec_ApplyTextSize() = 0;
  // Refreshes the form items that show the drawing for the changed world rectangle.
  virtual void Exec_SetDrViewImages(const kParentResources& resources, const SRect& changed) = 0;
  // Every layer empties its selection and focus.
  virtual void Exec_DeselectAll(kDrawWndContext& context) = 0;
  // Deselects everything; a path of at least two identifiers then selects the shape at the rest of
  // the path in the layer its first identifier names.
  virtual void Exec_SelectOnly(const std::vector<DWORD>& path, kDrawWndContext& context) = 0;
};
