#pragma once
// The last pass over the built presentation before it is saved: the slides marked for deletion that
// ended up without content go, and every slide from the first one with a footer on gets its "Page i of
// n" footer, in the place, size and font of the last footer a slide provided.

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class ProgressForm;

// Without a presentation the call fails to the caller (kObjectVariableNotSet); from then on each
// failing step is logged as "FormItemInfoCls::FinishPresentation - " and the record, and the next step
// runs. The last slide left is never deleted.
void FinishPresentation(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation* pPres, ProgressForm& pProgress);

}  // namespace generators
