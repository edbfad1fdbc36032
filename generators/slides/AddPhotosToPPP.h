#pragma once
// A slide for every collected photograph, from the template its first meta entry ("SlideSelector")
// names: named by the photograph's guid, so that the links form slides received lead to it, and filled
// with the photo number text, the photograph, the form items and meta entries its shapes are named
// after and the logo; its return buttons lead back to the slides that link to it, the unused ones
// removed.

#include "generators/pictures/Pictrel.h"

namespace generators {

class Application;
class ErrorClass;
class FormItemInfoCls;
class Presentation;
class ProgressForm;

// `pPres` is the presentation being built; when there is none yet, the first photograph's template is
// opened as the presentation and `pPres` set to it. Templates are found by FindTemplateFile in the
// collector's template folder: a selector that names no file there (a path, "..", a missing file) is
// logged and ends the run of photographs with false. Until the first photo slide has been named and
// surveyed, a failing step ends the call and reaches the caller; from then on each failing step is
// logged as "FormItemInfoCls::AddPhotoToPPP - " and the record, and the next step runs, a photograph
// whose record or template fails being passed over. True when every photograph was handled.
// `processor` runs the image jobs (the image processor when empty).
bool AddPhotosToPPP(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation*& pPres, ProgressForm& pProgress,
                    Application& pApp, const Pictrel::Processor& processor = {});

}  // namespace generators
