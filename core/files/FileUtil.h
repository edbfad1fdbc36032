#pragma once
// Free functions over files and folders. None raises an error to its caller: failures come back as
// false, an empty text or an unchanged list, and the cause goes to the log (source "FileUtil.cpp").
// Texts are UTF-8; paths are built with '/', and '\' is accepted where a text may come from a stored
// file (SplitPath).

#include <string>
#include <vector>

namespace FileUtil {

// Media kinds of GetMediaKind.
enum MediaKind { kMediaVideo = 2, kMediaAudio = 3, kMediaPdf = 4, kMediaOther = 5 };

// False for an empty path; otherwise whether the path is an existing folder.
bool IsDir(const std::string& path);
bool IsFile(const std::string& path);
// Whether the file can be opened for reading (it is closed again at once).
bool CanOpenForRead(const std::string& path);
// Whether the path is a folder in which a file can be created and deleted again.
bool EnsureWritable(const std::string& path);
// Whether the path is absolute and lies on a file system that is not a network file system.
bool IsLocalDrivePath(const std::string& path);
int GetMediaKind(const std::string& path);

// Creates the folder with every missing parent; true when the path is a folder afterwards. A file or a
// symbolic link in the way is logged as an error.
bool EnsureDir(const std::string& path);
// Copies the source folder's files and sub-folders into the target (created when missing), replacing
// files of the same name; a part that cannot be copied is logged and skipped. Symbolic links to folders
// are copied as links, never followed.
void CopyFolderTree(const std::string& source, const std::string& target);
// Deletes one file or empty folder; true also when nothing was there. With `quiet` a failure is true
// and not logged.
bool Remove(const std::string& path, bool quiet = false);
// Deletes a file or a folder with everything below it; true also when nothing was there.
bool RemoveAll(const std::string& path);
// Low-integrity labels do not exist on this platform: both succeed without doing anything.
bool EnsureResourceIntegrityLow(const std::string& path);
bool EnsureFolderTreeLowIntegrity(const std::string& folder);

// The walks below never enter a folder reached through a symbolic link (so a link cycle ends); a link
// to a file is listed as a file, a link to a folder as a folder where folders are listed.

// Appends every regular file below `folder` whose extension (with its dot) equals one of `extensions`
// ignoring case, once per matching extension; every file when `extensions` is empty.
void GetFilesInFolder(const std::string& folder, const std::vector<std::string>& extensions,
                      std::vector<std::string>& paths);
// GetFilesInFolder with one extension, or with none when `extension` is empty.
void GetFilesInFolderByPattern(const std::string& folder, const std::string& extension,
                               std::vector<std::string>& paths);
// Appends every regular file below `folder` whose extension equals `extension`, case counting.
void FindFilesInFolder(const std::string& folder, const std::string& extension, std::vector<std::string>& paths);
// Appends every folder below `folder`, at every depth.
void FindFoldersInDir(const std::string& folder, std::vector<std::string>& paths);
// Appends every entry of the wildcard path's folder (the current folder without one) whose name matches
// its last component ('*' and '?', letter case ignored), in name order; the folder only, not below it.
void FindMatchingEntries(const std::string& wildcardPath, std::vector<std::string>& paths);

std::string GetParentFolder(const std::string& path);
std::string GetFileName(const std::string& path);
std::string GetFileStem(const std::string& path);
// ".pdf" for "report.final.pdf", or "pdf" with `withoutDot`; empty when there is none.
std::string GetFileExtension(const std::string& path, bool withoutDot = false);
std::string ReplaceExtension(const std::string& path, const std::string& extension);
// The path without its last component ("/a/b" -> "/a", "/a" -> "/", "a" -> "").
std::string RemoveFileSpec(const std::string& path);
// An existing folder with one separator at its end (within 260 characters); any other path unchanged.
std::string AddTrailingBackslash(const std::string& path);
// Appends the non-empty parts of the path between '/' or '\'.
void SplitPath(const std::string& path, std::vector<std::string>& parts);
// Removes the characters < > : " / \ | ? * and surrounding blanks; false, leaving `name` unchanged,
// when nothing is left or the result is a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// with or without an extension), which files must avoid to travel to other systems.
bool MakeValidFileName(std::string& name);
// The path itself when it exists; otherwise each component resolved to an existing entry that matches
// it ignoring case (the first in name order); components that match nothing stay as given.
std::string ResolvePathIgnoringCase(const std::string& path);
// Whether the path, with links and dot components resolved as far as they exist, lies below the
// folder (not the folder itself). A relative path counts from the current folder.
bool IsBelowFolder(const std::string& folder, const std::string& path);

// The folders below are the shell's (shell/XdgFolders.h: the XDG rules with the QUENDA_* overrides);
// each is empty when there is none, which happens only without a home folder.

// The user's roaming application-data folder, the per-user configuration folder; created when missing.
std::string GetUserAppDataFolder();
// The same folder, under the name the install-folder discovery uses.
std::string GetRoamingAppDataFolder();
// The per-user data folder; created when missing.
std::string GetLocalAppDataFolder();
// The all-users data folder, then the application's name.
std::string GetCommonAppDataFolder();
// The user's pictures and documents folders (XDG_PICTURES_DIR, XDG_DOCUMENTS_DIR); empty when the
// folder does not exist. Nothing is created.
std::string GetPicturesFolder();
std::string GetDocumentsFolder();
// The user's home folder; empty when there is none.
std::string GetHomeFolder();
// The folder of the module's own file, with a trailing separator.
std::string GetModuleFolder();
// The temporary folder: $TMPDIR, else /tmp.
std::string GetTempFolder();
// The name of the user's desktop folder ("Desktop" unless the user's folder settings name another);
// empty, with an error record, for any other folder id or when the home folder is unknown.
inline constexpr int kDesktopFolder = 0;
std::string GetDisplayNameOfSpecialFolder(int folderId);

}  // namespace FileUtil
