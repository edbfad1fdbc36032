#include "structures/startup/FormLayoutsStartup.h"

#include "structures/formlayout/kCmdRecalcFormLayout.h"

void InstallFormLayouts()
{
  RegisterFormLayoutCmdKinds();
}
