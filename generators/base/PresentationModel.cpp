#include "generators/base/PresentationModel.h"

#include "core/seams/module/ServiceSlot.h"
#include "generators/base/GeneratorError.h"

#include <utility>

namespace generators {
namespace {
ServiceSlot<PresentationAppMaker> gPresentationAppMaker;
}  // namespace

PresentationAppMaker SetPresentationAppMaker(PresentationAppMaker maker)
{
  return gPresentationAppMaker.Exchange(std::move(maker));
}

PresentationAppMaker GetPresentationAppMaker()
{
  return gPresentationAppMaker.Get();
}

std::unique_ptr<Application> CreatePresentationApp()
{
  const PresentationAppMaker maker = gPresentationAppMaker.Get();
  if (!maker)
    throw GeneratorError(kCannotCreateObject, "ActiveX component can't create object");
  std::unique_ptr<Application> application = maker();
  if (!application)
    throw GeneratorError(kCannotCreateObject, "ActiveX component can't create object");
  return application;
}

}  // namespace generators
