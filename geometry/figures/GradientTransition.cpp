/*
 * Supplies the run-time class data that ties GradientTransition to CObject.
 */
#include "geometry/figures/GradientTransition.h"

IMPLEMENT_DYNAMIC(GradientTransition, CObject)
