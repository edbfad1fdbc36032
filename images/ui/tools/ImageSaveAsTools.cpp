/*
 * Fills the name into the save-as link's text and posts the export request, whose first parameter
 * is 1 for the original picture and 0 otherwise.
 */
#include "images/ui/tools/ImageSaveAsTools.h"

#include "core/commands/WindowMessages.h"

#include <boost/algorithm/string/replace.hpp>

namespace image_save_as_tools {

std::string LinkText(const std::string& linkTemplate, const std::string& name)
{
  if (linkTemplate.empty() || name.empty())
    return linkTemplate;
  return boost::algorithm::replace_all_copy(linkTemplate, "%1", name);
}

void PostExport(TargetId owner, bool original)
{
  PostMessage(owner, Messages::kExportPicture, original ? 1 : 0, 0);
}

}  // namespace image_save_as_tools
