/*
 * Fills the four titles from string resources, whose numbers do not follow the parameter order.
 */
#include "core/language/FileListHeaders.h"

#include "core/language/LoadResString.h"

void LoadFileListHeaders(std::string& name, std::string& type, std::string& date, std::string& size)
{
  name = LoadResString(8480);
  type = LoadResString(8482);
  date = LoadResString(8483);
  size = LoadResString(8481);
}
