/*
 * Defines the run-time class data the header declares, with formItem as base.
 */
#include "forms/tests/ViewportStandIn.h"

IMPLEMENT_DYNAMIC(fiDrView, formItem)
