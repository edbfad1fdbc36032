/*
 * Presents one link element of a shape's properties as an action. The item number picks the
 * element at construction, and reading or removing the action then goes through the Hyperlink
 * built on it.
 */
#include "office/presentation/ActionSetting.h"

#include "office/package/PackageError.h"

#include <string>
#include <string_view>

namespace office {
namespace {

const char* LinkElement(int item)
{
  switch (item) {
  case 1:
    return "a:hlinkClick";
  case 2:
    return "a:hlinkHover";
  default:
    throw PackageError("There is no action setting " + std::to_string(item) + ".");
  }
}

}  // namespace

ActionSetting::ActionSetting(Slide& slide, pugi::xml_node properties, int item)
    : m_hyperlink(slide, properties, LinkElement(item))
{}

ActionKind ActionSetting::Action() const
{
  return m_hyperlink.Exists() ? ActionKind::Hyperlink : ActionKind::None;
}

void ActionSetting::SetAction(ActionKind action)
{
  switch (action) {
  case ActionKind::None:
    m_hyperlink.Remove();
    break;
  // Writes nothing: an existing link stays as it is.
  case ActionKind::Hyperlink:
    break;
  }
}

}  // namespace office
