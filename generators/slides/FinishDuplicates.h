#pragma once
// The slides added while the template slides were filled (copies for further diagrams, continuation
// pages), each marked "Duplicate", completed in one pass: their named shapes filled again from the form
// items of the same names, the others removed, and the filled shapes' texts and tables continued when
// they do not fit. The pages that this pass's own continuations add are completed in the same pass.

#include "generators/pictures/Pictrel.h"

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class ProgressForm;

// Until the pass's first successful shape update or first removal, a failing step ends it and reaches
// the caller; from then on each failing step is logged as "FormItemInfoCls::FinishDuplicate - " and the
// record, and the next step runs. `processor` runs the image jobs (the image processor when empty).
void FinishDuplicates(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, ProgressForm& pProgress,
                      const Pictrel::Processor& processor = {});

}  // namespace generators
