#pragma once
// Where an object lives: its casebook document, the workbook and the drawing (form page or scene)
// that hold it, and while it is on screen the drawing window's context and the editor frame that
// notifications go to. Every pointer is borrowed and any of them may be null. Held by value, or behind
// a shared pointer when several users keep it (casebook scripts receive a shared copy).

class ICasebookDocument;
class IDrawing;
class IEditorFrame;
class IWorkbook;
class kDrawWndContext;

struct kParentResources {
  kParentResources() = default;
  kParentResources(ICasebookDocument* document, IWorkbook* workbook, IDrawing* drawing, kDrawWndContext* windowContext,
                   IEditorFrame* frame)
      : document(document), workbook(workbook), drawing(drawing), windowContext(windowContext), frame(frame)
  {}

  ICasebookDocument* document = nullptr;
  IWorkbook* workbook = nullptr;
  IDrawing* drawing = nullptr;
  kDrawWndContext* windowContext = nullptr;
  IEditorFrame* frame = nullptr;
};
