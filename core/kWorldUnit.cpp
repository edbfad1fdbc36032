/*
 * Defines the run-time class data through which IsKindOf recognises a kWorldUnit.
 */
#include "core/kWorldUnit.h"

IMPLEMENT_DYNAMIC(kWorldUnit, CObject)
