#include "generators/base/TemplateNames.h"

#include "core/files/FileUtil.h"
#include "generators/base/GeneratorError.h"

#include <filesystem>
#include <system_error>
#include <vector>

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

std::string LowerExtension(const std::string& name)
{
  const std::size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (char& c : extension)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension;
}

// The names an OOXML file of a binary presentation, document or template name may have, in the order
// they are tried: the name with "x" appended, then for the word processor's names the other form of
// the same base name (a document for a template, a template for a document). Empty for other names.
std::vector<std::string> OpenXmlNames(const std::string& name)
{
  const std::string extension = LowerExtension(name);
  const std::string base = name.substr(0, name.size() - extension.size());
  if (extension == ".ppt" || extension == ".pot")
    return {name + "x"};
  if (extension == ".doc")
    return {name + "x", base + ".dotx"};
  if (extension == ".dot")
    return {name + "x", base + ".docx"};
  return {};
}

}  // namespace

std::string TemplatePath(const std::string& folder, const std::string& name)
{
  return folder + "/" + name;
}

std::string FindTemplateFile(const std::string& folder, const std::string& name)
{
  // Without a folder a name would be looked up from the file system's root.
  if (folder.empty() || !IsBareFileName(name))
    return {};
  const std::vector<std::string> converted = OpenXmlNames(name);
  // A binary name stands for its converted file only: the binary file itself is never opened.
  if (converted.empty())
    return ExistingInside(folder, TemplatePath(folder, name));
  for (const std::string& candidate : converted)
    if (std::string found = ExistingInside(folder, TemplatePath(folder, candidate)); !found.empty())
      return found;
  return {};
}

std::string TemplateSlideName(const std::string& templateName)
{
  const std::size_t dot = templateName.find('.');
  if (dot == std::string::npos)
    throw GeneratorError(kInvalidProcedureCall, "Invalid procedure call or argument");
  return templateName.substr(0, dot);
}

}  // namespace generators
