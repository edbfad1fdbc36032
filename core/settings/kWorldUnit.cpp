/*
 * Supplies the run-time class information of the unit word record.
 */
#include "core/settings/kWorldUnit.h"

IMPLEMENT_DYNAMIC(kWorldUnit, CObject)
