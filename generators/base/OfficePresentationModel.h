#pragma once
// The office layer's presentation model behind the generator's model: the presentation generator
// installs it at start. A failure of the model reaches the run as a GeneratorError of number
// kAutomationFailure whose description is the model's own text (it names the file and the part at fault).

#include "generators/base/PresentationModel.h"

#include <memory>

namespace generators {

// A new application over the office layer's model.
std::unique_ptr<Application> MakeOfficePresentationApp();
// Makes the office layer's model the one CreatePresentationApp starts.
void UseOfficePresentationModel();

}  // namespace generators
