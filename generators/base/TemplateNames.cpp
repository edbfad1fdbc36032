#include "generators/base/TemplateNames.h"

#include "core/files/FileUtil.h"

#include <filesystem>
#include <system_error>

namespace generators {
namespace {

bool IsBareFileName(const std::string& name)
{
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The file the path stands for ignoring case, when it is a regular file inside the folder.
std::string ExistingInside(const std::string& folder, const std::string& path)
{
  const std::string resolved = FileUtil::ResolvePathIgnoringCase(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(resolved, error) || !FileUtil::IsBelowFolder(folder, resolved))
    return {};
  return resolved;
}

// The OOXML sibling of a binary presentation or template name; empty for other names.
std::string OpenXmlSibling(const std::string& name)
{
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    return {};
  std::string extension = name.substr(dot);
  for (char& c : extension)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".ppt" || extension == ".pot" ? name + "x" : std::string();
}

}  // namespace

std::string TemplatePath(const std::string& folder, const std::string& name)
{
  return folder + "/" + name;
}

std::string FindTemplateFile(const std::string& folder, const std::string& name)
{
  if (!IsBareFileName(name))
    return {};
  if (std::string found = ExistingInside(folder, TemplatePath(folder, name)); !found.empty())
    return found;
  const std::string sibling = OpenXmlSibling(name);
  return sibling.empty() ? std::string() : ExistingInside(folder, TemplatePath(folder, sibling));
}

}  // namespace generators
