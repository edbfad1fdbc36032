#pragma once
// Texts that do not fit their shape continue on further slides: the shape keeps the lines that fit and
// the rest goes to the same shape on a copy of the slide, on pages inserted from a continuation
// template ("ContOverFlow"), or, all of it, onto one continuation presentation ("OverFlowTo") whose
// own tags decide how it continues. Pages are linked by click hyperlinks, carry return buttons and
// titles, count as added slides and are tagged so that the later slide steps know them. A table is
// given the height it may use on its slide and split onto copies (FixTableOverFlow).

#include <cstdint>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class ProgressForm;
class Shape;
class Slide;

// `shape` is the shape to check; the call works through it on every shape it touches, so afterwards it
// is null. `pSlide` names the return buttons ("SlideID" tag) and gives the slide height for tables; the
// presentation's last slide is taken as the shape's slide. `nLowestTop` and `nLowestHeight` are the
// top and height of the slide's lowest shape (tables only); `nReturnSlide` is where "Return" buttons
// lead. `bTopLevel` is false only for the continuation's own call.
//
// Until the first step on an inserted continuation (or the final "ContTo" removal), a failing step
// ends the call and reaches the caller; from then on each failing step is logged as
// "FormItemInfoCls::FixOverFlow " and the record, and the next step runs. Every loop ends: a shape too
// small for one line keeps its text, at most 500 pages follow one shape, and continuations nest at
// most 10 deep and never insert a template an outer level inserted; each stop is logged.
void FixOverFlow(ErrorClass& fErrFile, FormItemInfoCls& collector, Presentation& pPres, Slide& pSlide, Shape*& shape,
                 ProgressForm& pProgress, std::int16_t nLowestTop, std::int16_t nLowestHeight, bool bTopLevel,
                 std::int16_t nReturnSlide);

// The height a table may use: down to the lowest shape's top less its height when that is below the
// table's top and the table does not start at the lowest shape's top, else down to the slide's bottom;
// rounded half to even. The difference of the two numbers is taken in 16 bits (kOverflow past them).
std::int32_t TableHeightLimit(Slide& pSlide, const Shape& table, std::int16_t nLowestTop, std::int16_t nLowestHeight);

}  // namespace generators
