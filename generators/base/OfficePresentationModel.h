#pragma once
// The office layer's presentation model behind the generator's model: the presentation generator
// installs it at start. A failure of the model reaches the run as a GeneratorError of number
// kAutomationFailure whose description is the model's own text (it names the file and the part at fault).

#include "generators/base/PresentationModel.h"

#include <functional>
#include <memory>

class ParagraphLayout;

namespace generators {

// How presentations opened from now on lay their text out; the office layer's own (over the system's
// fonts) while none is installed. Tests give fixed metrics, so that what fits does not depend on the
// fonts installed. Setting returns the maker replaced.
using TextLayoutMaker = std::function<std::unique_ptr<ParagraphLayout>()>;
TextLayoutMaker SetOfficeTextLayoutMaker(TextLayoutMaker maker);
TextLayoutMaker GetOfficeTextLayoutMaker();

// A new application over the office layer's model.
std::unique_ptr<Application> MakeOfficePresentationApp();
// Makes the office layer's model the one CreatePresentationApp starts.
void UseOfficePresentationModel();

}  // namespace generators
