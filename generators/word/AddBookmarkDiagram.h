#pragma once
// A diagram set into a word-processor document's text at a bookmark, for templates that mark a
// diagram's place with a bookmark rather than a placeholder shape. The bookmark's text is the image
// job (two characters or more: one character keeps a template's bookmark from collapsing); the job's
// framed copy, or the plain picture when there is no job or it fails, goes into the text where the
// bookmark was, 350 points wide with its proportions kept.

#include "generators/pictures/Pictrel.h"

#include <cstdint>

namespace office::docx {
class Bookmark;
class Document;
}  // namespace office::docx

namespace generators {

class ErrorClass;
class FormItemInfoCls;

// The width every diagram set into the text takes, in points.
constexpr double kBookmarkDiagramWidth = 350.0;

// False, with the document untouched, when the diagram record at `position` has no positive size; else
// true. The bookmark's text goes, and so does the text of the bookmark "PhotoDesc" when the document
// has one. Each failing step is logged and the next one runs. `processor` runs the image job (the image
// processor when empty).
bool AddBookmarkDiagram(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                        office::docx::Bookmark& bookmark, std::int16_t position,
                        const Pictrel::Processor& processor = {});

}  // namespace generators
