#pragma once
// Folders as the settings name them: "&SysDataFldr\Template\Police" style texts with folder macros and
// '\' separators, which this file system sees with '/' and, where the stored spelling differs from
// the disk's only in case, under the disk's spelling.

#include <string>
#include <string_view>

// The text with its folder macros expanded, every '\' made '/', and resolved to the existing entries
// that match it ignoring case (components that match nothing stay as written).
std::string ExpandSettingPath(std::string_view text);

// The last component of a folder path, ignoring separators ('/' or '\') at its end; empty for an
// empty path or one made of separators only.
std::string FolderLastComponent(std::string_view folder);

// Whether two paths name the same folder when letter case, '\' versus '/', "." and ".." steps and
// separators at the end are disregarded. Two empty paths are not the same folder.
bool SameFolderIgnoringCase(std::string_view a, std::string_view b);
