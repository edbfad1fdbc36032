#include "forms/tests/KindStandIns.h"

IMPLEMENT_DYNAMIC(fiDrView, formItem)
IMPLEMENT_DYNAMIC(fiEvidLink, formItem)
