#include "generators/slides/SlideSteps.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"

namespace generators {

std::string StepRecord(const GeneratorError& error)
{
  return std::to_string(error.Number()) + " (" + error.Source() + ") " + error.Description() + " " +
         std::to_string(error.SystemError());
}

void LogStepFailure(ErrorClass& log, std::string_view prefix, const std::exception& failure)
{
  // The model and the conversions raise GeneratorError; anything else is an internal failure.
  if (const auto* error = dynamic_cast<const GeneratorError*>(&failure))
    log.LogProcessError(std::string(prefix) + StepRecord(*error));
  else
    log.LogProcessError(std::string(prefix) + StepRecord(GeneratorError(kInternalError, failure.what())));
}

}  // namespace generators
