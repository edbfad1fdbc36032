/*
 * Defines the runtime class record that IsKindOf and RUNTIME_CLASS use for colour stops.
 */
#include "geometry/figures/dc/GradientTransition.h"

IMPLEMENT_DYNAMIC(GradientTransition, CObject)
