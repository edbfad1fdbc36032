// Help requests of the module object.

#include "core/app/PlenwickAppX.h"
#include "core/language/ShowHelp.h"

void PlenwickAppX::WinHelp(DWORD data, UINT command)
{
  // ShowHelp serves exactly the context (1) and contents (11) commands; the viewer cannot be sent to
  // the context number.
  ShowHelp(static_cast<int>(command), data);
}
