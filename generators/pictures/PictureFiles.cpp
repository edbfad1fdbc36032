/*
 * Supplies the frame graphic's path and the number texts for image jobs.
 */
#include "generators/pictures/PictureFiles.h"

#include "core/files/FileUtil.h"
#include "generators/base/IniValues.h"

namespace generators {

std::string FrameGraphicPath(const std::string& templatePath, const std::string& programName)
{
  return FileUtil::ResolvePathIgnoringCase(templatePath + "/" + GetBaseName(programName) + ".png");
}

std::string Decimal(double value)
{
  // The cast drops any fraction: 799.9 gives "799".
  return std::to_string(static_cast<long long>(value));
}

}  // namespace generators
