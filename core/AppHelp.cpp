// Help requests of the module object.

#include "core/PlenwickAppX.h"
#include "core/ShowHelp.h"

void PlenwickAppX::WinHelp(DWORD data, UINT command)
{
  // ShowHelp serves exactly the context (1) and contents (11) commands; the viewer cannot be sent to
  // the context number.
  ShowHelp(static_cast<int>(command), data);
}
