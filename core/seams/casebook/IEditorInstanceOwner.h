#pragma once
// What an editor instance asks of the control that owns it: the casebook the control holds, its print
// rectangle, and the storing of case data on a casebook. The control implements it.

#include "core/base/kResult.h"

#include <memory>
#include <string>

class ICasebookDocument;

class IEditorInstanceOwner {
public:
  virtual ~IEditorInstanceOwner() = default;

  // The casebook the owner holds; null when it holds none. The owner keeps it.
  virtual ICasebookDocument* GetCasebookDocument() = 0;
  // Makes `document` (may be null) the owner's casebook and deletes the one it held before.
  virtual void SetCasebookDocument(std::unique_ptr<ICasebookDocument> document) = 0;

  // The print rectangle in the owner's page units, and its margin.
  virtual float PrintRectangleLeft() const = 0;
  virtual float PrintRectangleTop() const = 0;
  virtual float PrintRectangleRight() const = 0;
  virtual float PrintRectangleBottom() const = 0;
  virtual int PrintRectangleMargin() const = 0;

  // Stores `xml` as the document's case data (document property 26) and applies it to what the
  // owner shows.
  virtual kResult SetCaseDataOnDocument(ICasebookDocument& document, const std::string& xml) = 0;
};
