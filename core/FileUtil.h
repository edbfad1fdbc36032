#pragma once
// Free functions over files and folders. None raises an error to its caller: failures come back as
// false, an empty text or an unchanged list, and the cause goes to the log (source "FileUtil.cpp").
// Texts are UTF-8; paths are built with '/' and '\' is accepted where a text may come from a stored file.

#include <string>

namespace FileUtil {

// The user's roaming application-data folder: $QUENDA_USER_APPDATA, else $XDG_CONFIG_HOME, else
// ~/.config; created when missing; empty when no home folder is known.
std::string GetUserAppDataFolder();
// The temporary folder: $TMPDIR, else /tmp.
std::string GetTempFolder();

}  // namespace FileUtil
