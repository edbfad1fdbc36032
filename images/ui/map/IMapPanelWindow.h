#pragma once
// What the map acquisition panel asks of the drawing window it serves: the window's drawing, context
// and casebook, and the window's frame (its messages, which view it shows, whether its map page still
// loads). The drawing window's glue implements it; tests fake it.

#include "afx/WinTypes.h"

class CCasebookDoc;
class IWindowDrawing;
class kDrawWndContext;

class IMapPanelWindow {
public:
  virtual ~IMapPanelWindow() = default;
  // The window's drawing; null without one.
  virtual IWindowDrawing* Drawing() = 0;
  virtual kDrawWndContext& Context() = 0;
  // The window's casebook; null without one.
  virtual CCasebookDoc* Document() = 0;
  // Sends a message to the window's frame.
  virtual LRESULT SendToFrame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // Whether the frame's active view is the diagram editor view (else the map view shows).
  virtual bool IsDiagramEditorActive() = 0;
  // The frame's map page loading bits: bit 0 set while the page loads.
  virtual int MapPageLoading() = 0;
  // Whether the drawing's layer "Map" holds shapes.
  virtual bool MapLayerHasShapes() = 0;
  // The drawing's options sheet opened at the "Map" page.
  virtual void OpenMapOptions() = 0;
  // Posts the command to the drawing window.
  virtual void PostCommand(UINT command) = 0;
};
