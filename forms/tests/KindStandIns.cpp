/*
 * Supplies the runtime class record for fiDrView, with formItem as its base.
 */
#include "forms/tests/KindStandIns.h"

IMPLEMENT_DYNAMIC(fiDrView, formItem)
