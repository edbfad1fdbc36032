#pragma once
// The decisions of the save-as tool dialog, without its window: the text of its link and the export
// request its click posts to the image window that owns the dialog.

#include "afx/MessageTarget.h"

#include <string>

namespace image_save_as_tools {

// The link shows its template with "%1" replaced by the name; the template itself without a name or
// without a template.
std::string LinkText(const std::string& linkTemplate, const std::string& name);
// Asks the owner to export the original picture bytes, or the annotated picture.
void PostExport(TargetId owner, bool original);

}  // namespace image_save_as_tools
