#pragma once
// The run's count of slides added on the way (copies and continuation pages), which the slide steps
// subtract from the slide count to find the data slide a slide was made from.

#include <cstdint>

namespace generators {

class FormItemInfoCls;
class Presentation;

// One more added slide; past the 16-bit counter's range it fails with kOverflow (GeneratorError), as
// the counter itself would.
void AddDuplicate(FormItemInfoCls& collector);

// The data slide number: the slide count less the added slides, the id under which a slide's items and
// table cells are filed; out of 16-bit range it fails with kOverflow.
std::int16_t DataSlideNumber(Presentation& presentation, const FormItemInfoCls& collector);

}  // namespace generators
