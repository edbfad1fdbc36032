/*
 * Gives configuration files one way of being written, backed up and read section by section, with
 * failures going to the log instead of being thrown by the file checks here. After a failed load
 * the order matters: KeepUnreadable moves the old file aside, and only then may Save write to that
 * path.
 */
#include "core/xml/XmlFile.h"

#include "core/base/Log.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <system_error>

namespace XmlFile {

void Create(XmlCursor& xml)
{
  xml.Create(kDeclaration);
}

bool Save(XmlCursor& xml, const std::string& path)
{
  // An empty path would put the file into the current folder, which belongs to nobody's settings.
  if (path.empty()) {
    QLOG(kLogError) << "XML parser save error: no file path saving: " << path;
    return false;
  }
  if (!xml.Save(path, XmlCursor::LineBreak::kCrLf)) {
    QLOG(kLogError) << "XML parser save error: " << xml.Error() << " saving: " << path;
    return false;
  }
  // Replaced characters only cause a warning; the file is written, so the answer stays true.
  if (const std::size_t replaced = xml.ReplacedCharacters(); replaced != 0)
    QLOG(kLogWarning) << "XML text held " << replaced
                      << " character(s) XML cannot carry, written as U+FFFD saving: " << path;
  return true;
}

void KeepUnreadable(const XmlCursor& xml, const std::string& path)
{
  QLOG(kLogWarning) << "XML parser load error: " << xml.Error() << " loading: " << path;
  std::error_code error;
  // The overload taking an error code answers false instead of throwing, so a path that cannot be
  // checked is treated like a missing file.
  if (path.empty() || !std::filesystem::exists(path, error))
    return;
  const std::string backup = path + ".bak";
  std::filesystem::rename(path, backup, error);
  if (error)
    QLOG(kLogError) << "Unable to keep the unreadable file " << path << " as " << backup << ": " << error.message();
  else
    QLOG(kLogWarning) << "Kept the unreadable file as: " << backup;
}

void ReadConfigSections(XmlCursor& xml, std::initializer_list<ConfigSection> sections)
{
  xml.Reset();
  if (!xml.FindNext("Config")) {
    QLOG(kLogError) << "XML Node not found: <Config>";
    return;
  }
  xml.Enter();
  // The search only moves forward, so the list must follow the file's order, and each reader must
  // leave the cursor at the level of its section.
  for (const ConfigSection& section : sections) {
    if (xml.FindNext(section.name))
      section.read(xml);
    else
      QLOG(kLogError) << "XML Node not found: <" << section.name << ">";
  }
  xml.Leave();
}

bool IsOptionBelow(const char* option, int value, int count)
{
  if (value >= 0 && value < count)
    return true;
  QLOG(kLogError) << option << " must be less than: " << count << " but " << value << " was specified";
  return false;
}

std::string JoinPath(const std::string& folder, const std::string& fileName)
{
  // An absolute fileName replaces the folder, as the path operator defines it.
  return (std::filesystem::path(folder) / fileName).string();
}

}  // namespace XmlFile
