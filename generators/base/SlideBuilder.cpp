/*
 * Keeps one process-wide maker of slide builders in a slot and calls it on request.
 */
#include "generators/base/SlideBuilder.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace generators {
namespace {
ServiceSlot<SlideBuilderMaker> gSlideBuilderMaker;
}  // namespace

SlideBuilderMaker SetSlideBuilderMaker(SlideBuilderMaker maker)
{
  return gSlideBuilderMaker.Exchange(std::move(maker));
}

SlideBuilderMaker GetSlideBuilderMaker()
{
  return gSlideBuilderMaker.Get();
}

std::unique_ptr<SlideBuilder> MakeSlideBuilder(FormItemInfoCls& collector)
{
  // The local copy makes the test for an empty maker and the call use the same one.
  const SlideBuilderMaker maker = gSlideBuilderMaker.Get();
  return maker ? maker(collector) : nullptr;
}

}  // namespace generators
