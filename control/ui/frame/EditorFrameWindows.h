#pragma once
// The window layer's side of the control's editor runs: editor frames as the runs use them, the
// modal editor's loop over the toolkit's events, the desktop, and message targets on the main thread.
// The module installs them at start-up; until then no editor frame can be made.

#include "control/editor/EditorFrameServices.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>

class CCasebookDoc;
class CEditorInstance;
class kCtrlEditDrawingFrame;

// Shows the splash screen of the modal editor, which closes itself; the user-interface shell installs
// it. Without it no splash screen shows.
ServiceSlot<std::function<void()>>& SplashScreenSlot();

// Makes a frame object (no window yet); tests make frames of their own classes.
using EditorFrameMaker = std::function<kCtrlEditDrawingFrame*(CEditorInstance& editor, CCasebookDoc& document)>;

// The services over frames of `maker` (kCtrlEditDrawingFrame when empty).
EditorFrameServices WxEditorFrameServices(EditorFrameMaker maker = {});
// Installs WxEditorFrameServices() in the editor frame slot, and the diagram editor view among the
// frames' parts.
void InstallEditorFrames();
