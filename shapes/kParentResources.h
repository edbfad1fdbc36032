#pragma once
// The form context of an object: the document, workbook and drawing around it, the drawing window's
// context while an event is handled, and the object that owns the context. Any of them may be null.
// The window context builds one for each event on request; casebook scripts receive a shared copy.

class ICasebookDocument;
class IDrawing;
class IWorkbook;
class kDrawWndContext;
class kShape;

struct kParentResources {
  ICasebookDocument* document = nullptr;
  IWorkbook* workbook = nullptr;
  IDrawing* drawing = nullptr;
  kDrawWndContext* windowContext = nullptr;
  kShape* owner = nullptr;
};
