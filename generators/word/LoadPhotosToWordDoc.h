#pragma once
// The photo pages at the end of a word-processor document: one page from the template "photo.doc" for
// every photograph whose "PhotoSecurityClass" the display filter selects, its picture in the page's
// "Photo" placeholder, its title "Photo " + its record number and its "PhotoNarrative" as paragraphs
// after "(U) ".

#include "generators/pictures/Pictrel.h"

namespace office::docx {
class Document;
}

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class ProgressForm;

// Each photograph's page is one step: a photograph that fails is logged and the next one follows.
// `processor` runs the image jobs (the image processor when empty).
void LoadPhotosToWordDoc(ErrorClass& log, FormItemInfoCls& collector, office::docx::Document& document,
                         ProgressForm& progress, const Pictrel::Processor& processor = {});

}  // namespace generators
