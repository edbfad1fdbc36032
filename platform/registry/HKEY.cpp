#include "registry/HKEY.h"

#include "afx/TextUtil.h"

#include <array>
#include <utility>

namespace {

// The full names, in the order of the roots' values, then the short forms.
constexpr std::array<std::pair<HKEY, std::string_view>, 6> kRootNames{{
    {HKEY::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {HKEY::CurrentUser, "HKEY_CURRENT_USER"},
    {HKEY::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {HKEY::ClassesRoot, "HKCR"},
    {HKEY::CurrentUser, "HKCU"},
    {HKEY::LocalMachine, "HKLM"},
}};

}  // namespace

std::string_view RootName(HKEY root)
{
  return kRootNames.at(RootIndex(root)).second;
}

std::optional<HKEY> RootFromName(std::string_view name)
{
  for (const auto& [root, text] : kRootNames)
    if (TextUtil::EqualsNoCase(name, text))
      return root;
  return std::nullopt;
}
