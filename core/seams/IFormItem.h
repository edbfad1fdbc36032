#pragma once
// What the core asks of a form item that wants an edit table: where it lives.

class ICasebookDocument;
class IDrawing;

class IFormItem {
public:
  virtual ~IFormItem() = default;
  // The casebook the item belongs to; null when it is not in one.
  virtual ICasebookDocument* GetDocument() const = 0;
  // The drawing (form page) that holds the item; null when none.
  virtual IDrawing* GetDrawing() const = 0;
};
