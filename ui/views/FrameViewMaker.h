#pragma once
// The start-up of a casebook view of this room: the frame parts' view maker wrapped so that frames of
// the editor make the room's view of one kind, and every other view as before.

#include "control/navigation/NavTarget.h"

#include <functional>
#include <memory>

class CCasebookDoc;
class CEditorInstance;
class CFrameCommon;
class IFrameView;
class wxRect;
class wxWindow;

using OwnViewMaker = std::function<std::unique_ptr<IFrameView>(wxWindow* frame, const wxRect& rect,
                                                               CCasebookDoc* document, CEditorInstance* editor)>;

// Wraps the slot's view maker so that `view` comes from `make`; `installed` then watches a token
// that lives as long as some maker of the slot holds this one, also inside a later wrapper.
void WrapFrameViewMaker(FrameView view, OwnViewMaker make, std::weak_ptr<const bool>& installed);

// Whether an editor frame made now (the toolkit started when it does not run) creates the view with
// `create` and `made` accepts what it made; for the module's start-up checks.
bool FrameMakesView(FrameView view, bool (CFrameCommon::*create)(), const std::function<bool(const IFrameView&)>& made);
