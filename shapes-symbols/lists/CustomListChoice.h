#pragma once
// What the shape attribute panel's custom list command (40827) does once the user has confirmed the
// list dialog for one shape: the dialog's ticks become links, and the drawing's markers follow.

#include <vector>

class kCustomList;
class kCustomListColl;
class kDrawWndContext;
class kDrawing;
class kLayer;
class kShape;

// Each item of the list, in list order, is linked to the shape on the layer when ticked[i] holds and
// unlinked otherwise (a missing tick counts as not ticked). Then, unless the drawing is a form page,
// its markers are synchronised; last the drawing refreshes its markers' bounds (command 40828).
void Exec_ConfirmCustomListChoice(kDrawing& drawing, kLayer& layer, kShape& shape, kCustomListColl& lists,
                                  const kCustomList& list, const std::vector<bool>& ticked, kDrawWndContext* context);
