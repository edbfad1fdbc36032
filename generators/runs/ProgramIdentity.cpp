#include "generators/runs/ProgramIdentity.h"

#include "core/base/GlobalUtil.h"
#include "core/base/ProductIdentity.h"

#include <filesystem>

namespace generators {

std::string ProgramFolder()
{
  return std::filesystem::path(GlobalUtil::GetExecutablePath()).parent_path().string();
}

std::string ProgramVersion()
{
  // The text up to its third ".", or whole when it has fewer parts.
  const std::string full = kFullVersionText;
  std::size_t end = 0;
  for (int part = 0; part < 3 && end != std::string::npos; ++part)
    end = full.find('.', end == 0 ? 0 : end + 1);
  return end == std::string::npos ? full : full.substr(0, end);
}

}  // namespace generators
