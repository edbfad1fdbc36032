/*
 * Reads the shape's tag before deleting the shape, because the tag goes with it, and leaves the
 * slide itself in place.
 */
#include "generators/slides/ShapeRemoval.h"

#include "generators/base/PresentationModel.h"
#include "generators/slides/TagLookup.h"

#include <boost/algorithm/string/predicate.hpp>

namespace generators {

void RemoveWithMasterDelete(Slide& slide, Shape& shape)
{
  if (boost::iequals(GetShapeTag(shape, "MasterDelete", ""), "True"))
    slide.Tags().Add("Delete", "True");
  shape.Delete();
}

}  // namespace generators
