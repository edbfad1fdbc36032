#pragma once
// The run's count of slides added on the way (copies and continuation pages), which the slide steps
// subtract from the slide count to find the data slide a slide was made from.

namespace generators {

class FormItemInfoCls;

// One more added slide; past the 16-bit counter's range it fails with kOverflow (GeneratorError), as
// the counter itself would.
void AddDuplicate(FormItemInfoCls& collector);

}  // namespace generators
