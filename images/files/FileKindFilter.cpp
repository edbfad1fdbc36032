/*
 * Decides by path and extension which files a list shows. The groups are loaded first and then
 * passed to IncludeFile for each file, whose checks depend on their order: shortcuts, the
 * unfiltered list, unsplit paths and pictures are settled before the ticked groups are searched.
 */
#include "images/files/FileKindFilter.h"

#include "core/base/GlobalUtil.h"
#include "core/display/kResourcePath.h"
#include "core/files/FileUtil.h"
#include "core/settings/ProfileAccess.h"
#include "imaging/CISImageEx.h"

namespace FileKindFilter {

ExtensionGroups LoadExtensionGroups()
{
  const ExtensionGroups defaults;
  // Lowered once here, so that each file's extension is only lowered itself.
  ExtensionGroups groups;
  groups.pdf = GlobalUtil::ToLowerCopy(IniReadString("Attachments", "ExtPDF", defaults.pdf));
  groups.audio = GlobalUtil::ToLowerCopy(IniReadString("Attachments", "ExtAudio", defaults.audio));
  groups.video = GlobalUtil::ToLowerCopy(IniReadString("Attachments", "ExtVideo", defaults.video));
  return groups;
}

bool IncludeFile(const std::string& path, int flags, const ExtensionGroups& groups)
{
  const kResourcePath split(path);
  const std::string extension = GlobalUtil::ToLowerCopy(split.GetExtension());
  if (extension == "lnk")
    return false;
  if (flags == kEverything)
    return split.GetKind() != kResourcePath::kNotSet;
  if (split.GetKind() == kResourcePath::kNotSet)
    return true;
  // A picture is settled here either way: without kPictures it stays hidden even if a ticked group
  // names its extension.
  if (CISImageEx::GetFileTypeFromExtension(split.GetFileName()) != 0)
    return (flags & kPictures) != 0;
  // An empty extension would search for "||", which occurs where two groups join, as in
  // "|pdf||avi|".
  if (extension.empty())
    return false;
  std::string joined;
  if (flags & kPdf)
    joined += groups.pdf;
  if (flags & kAudio)
    joined += groups.audio;
  if (flags & kVideo)
    joined += groups.video;
  // The bars make the match a whole one: "mp" is not found in "|wav|mp3|".
  return joined.find("|" + extension + "|") != std::string::npos;
}

bool IsCaseFile(const std::string& path, const std::string& caseExtension)
{
  const std::string extension = FileUtil::GetFileExtension(path);
  return !extension.empty() && GlobalUtil::ToLowerCopy(extension) == GlobalUtil::ToLowerCopy(caseExtension);
}

}  // namespace FileKindFilter
