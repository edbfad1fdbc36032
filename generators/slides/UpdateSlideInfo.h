#pragma once
// One template slide just added to the presentation, filled from the collected form items: its shapes
// are matched to items by name, first among the items of this slide and then among those of any
// slide, filled and renamed to their ids; the logo takes its placeholder, shapes without any item are
// removed, an emptied slide is marked for removal and the master shapes' texts and tables continue
// onto further slides when they do not fit.

#include "generators/pictures/Pictrel.h"

#include <cstdint>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class ProgressForm;
class Slide;

// `nSlideID` is the template's number in the run's list, under which the slide's items are looked up
// when none is filed under the data slide number. Until a shape update has returned true (or the
// overflow step begins), a failing step ends the call and reaches the caller, with what was done kept;
// from then on each failing step is logged as "FormItemInfoCls::UpdateSlideInfo - " and the record,
// and the next step runs. Always false. `processor` runs the image jobs (the image processor when
// empty).
bool UpdateSlideInfo(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, Slide& pSlide,
                     ProgressForm& pProgress, std::int16_t nSlideID, const Pictrel::Processor& processor = {});

}  // namespace generators
