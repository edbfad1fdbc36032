/*
 * Ties a control's lifetime to the module's count; counting comes last, and a throwing constructor
 * runs no destructor, so a failed start-up releases nothing.
 */
#include "core/app/ControlInstance.h"

#include "core/app/PlenwickAppX.h"

ControlInstance::ControlInstance()
{
  PlenwickAppX* app = GetPlenwickApp();
  if (!app)
    throw ModuleStartupError("the control module is not loaded");
  if (!app->Initialize())
    throw ModuleStartupError("Unable to initialize global variables");
  app->AddControlInstance();
}

ControlInstance::~ControlInstance()
{
  if (PlenwickAppX* app = GetPlenwickApp())
    app->ReleaseControlInstance();
}
