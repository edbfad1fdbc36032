#pragma once
// The drag data of palette icons: a file's bytes or a drawing's flat casebook under the shape format,
// or a drag record (core/display/DragRecord.h) under the drag record format. Each offer goes into
// the window context's drag slot; nothing is offered when its bytes cannot be had or its format is
// not registered.

#include "afx/GlobalBlock.h"

#include <functional>
#include <memory>

class kDrawWndContext;
class kDrawing;
class kShape;
class kWrkBk;

struct FlatCasebookServices {
  // The flat "Contents" layout (header and workbook) of a new casebook document holding the
  // workbook, in a growable memory block; null when it cannot be written.
  std::function<GlobalBlock(std::unique_ptr<kWrkBk> workbook)> write;
};

// Installed by the casebook documents at start-up; without it a drawing offers no casebook.
// Installs the services and returns the ones they replace.
FlatCasebookServices SetFlatCasebookServices(FlatCasebookServices services);
// The installed services; empty while none are.
FlatCasebookServices GetFlatCasebookServices();

namespace icon_drag {

// A template icon: the bytes of its File (8) when it names one, else a command record of its Cmd
// (1), SubCmd (2), DragCursor (25), S1 (23) and S2 (24); nothing when both are empty or the file
// does not read.
void OfferTemplateIcon(const kShape& icon, kDrawWndContext& context);
// An evidence link: "LINKEV", the DragCursor (25) or "CAMERA", property 2602 and the Name (17).
void OfferEvidenceLink(const kShape& icon, kDrawWndContext& context);
// A drawing's icon: a record of the command of the drawing's "Symbol" layer (Cmd, SubCmd,
// DragCursor), the icon's S1 and S2, the drawing's SymbSetPath (7) and name when that layer has a
// command; else a flat casebook holding a clone of the drawing.
void OfferDrawingIcon(const kShape& icon, kDrawing& drawing, kDrawWndContext& context);

}  // namespace icon_drag
