#pragma once
// The bookmark walk of one template part of a word-processor document: every bookmark names a form item
// of the part, and takes its value, its table, its photograph or custom image, or its diagrams; a
// bookmark without an item is cleared. The markers "AddU" (texts carry the class marking) and
// "SinglePage" (read by the document's building) are removed first.

#include "generators/pictures/Pictrel.h"

#include <cstdint>

namespace office::docx {
class Bookmark;
class Document;
}  // namespace office::docx

namespace generators {

class ErrorClass;
class FormItemInfoCls;

// Fills the bookmarks from the form items saved under `nTemplateNum`. The names are collected before
// anything is filled, because filling removes bookmarks; the walk visits every bookmark still in the
// document, so those an earlier part's walk filled are gone by now. Each failing step is logged and
// the walk goes on. `processor` runs the image jobs (the image processor when empty).
void PopulateWD(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                std::int16_t nTemplateNum, const Pictrel::Processor& processor = {});

// Fills one bookmark from the collector's current item by the item's type. Failures of texts and
// tables reach the caller; from the placeholder's lookup on, the pictures' steps are each logged and
// the next one runs.
void UpdateBookmark(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                    office::docx::Bookmark& bookmark, std::int16_t nTemplateNum, bool classMarking,
                    const Pictrel::Processor& processor = {});

}  // namespace generators
