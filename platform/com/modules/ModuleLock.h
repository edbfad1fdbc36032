#pragma once
// The count of objects, class factory locks and type information references of this module that are
// alive. The module may be unloaded only while it is zero. Each module that links this layer has its
// own count.

#include "com/interfaces/ComTypes.h"

void ModuleLock();
void ModuleUnlock();
LONG ModuleLockCount();
