#include "generators/base/RunMessages.h"

#include <iostream>

namespace generators {

int RunMessages::Show(const std::string& text, UINT type, const std::string& title) const
{
  switch (m_outlet) {
  case Outlet::kMessageBox:
    return AfxMessageBox(text, type, title);
  case Outlet::kLogOnly:
    // Before the command line has named the data file there is no log beside it yet.
    if (m_log.LogFileName().empty())
      std::cerr << text << '\n';
    else
      m_log.LogProcessError("Message: " + text);
    return DefaultMessageBoxAnswer(type);
  }
  return DefaultMessageBoxAnswer(type);
}

}  // namespace generators
