#include "generators/base/RunMessages.h"

namespace generators {

int RunMessages::Show(const std::string& text, UINT type, const std::string& title) const
{
  switch (m_outlet) {
  case Outlet::kMessageBox:
    return AfxMessageBox(text, type, title);
  case Outlet::kLogOnly:
    m_log.LogProcessError("Message: " + text);
    return DefaultMessageBoxAnswer(type);
  }
  return DefaultMessageBoxAnswer(type);
}

}  // namespace generators
