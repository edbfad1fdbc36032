// Help requests of the module object.

#include "core/app/PlenwickAppX.h"
#include "core/language/ShowHelp.h"

void PlenwickAppX::WinHelp(DWORD data, UINT command)
{
  // Exactly the context (1) and contents (11) commands are served, with the globals' help file that
  // start-up copied; the viewer cannot be sent to the context number.
  ShowHelpFile(GetHelpFilePath(), static_cast<int>(command), data);
}

void SetHelpFilePath(const std::string& name)
{
  if (CAppCommon* app = GetAppCommon())
    app->SetHelpFilePath(name);
}
