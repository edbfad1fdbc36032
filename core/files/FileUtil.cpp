/*
 * Answers questions about paths, lists, creates, copies and deletes files and folders, edits path
 * texts and finds the user's standard folders. A file system failure is typically taken as an
 * error_code or caught as filesystem_error and turned into a plain result, often with a log
 * record. GetFilesInFolder recurses by itself to keep name order, while FindFilesInFolder and
 * FindFoldersInDir share Walk. The standard folders come from the shell's resolver, with Created
 * or IsDir added where the folder has to exist. Nothing but the constant table of media kinds is
 * kept between calls.
 */
#include "core/files/FileUtil.h"

#include "core/app/ModuleAppName.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "shell/XdgFolders.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <linux/magic.h>
#include <map>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr char kSource[] = "FileUtil.cpp";
// Longest text AddTrailingBackslash may produce, separator included; the other functions do not
// test it.
constexpr std::size_t kMaxPath = 260;

// The folder by the shell's rules (shell/XdgFolders.h); empty when there is none.
std::string Resolved(shell::XdgFolder which)
{
  return shell::ResolveFolder(which).folder.string();
}

// The folder, created when it is known.
std::string Created(std::string folder)
{
  if (folder.empty())
    return folder;
  // A failed creation is not reported: the caller gets the path either way and meets the error
  // when it uses the folder.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

// A folder's entries in name order, so that listings do not depend on the file system's order.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder)
{
  // Both the listing and its steps may throw filesystem_error, which GetFilesInFolder catches.
  std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  return entries;
}

bool IsNetworkFileSystem(long type)
{
  // Compared as unsigned because values such as 0xFF534D42 have the top bit of 32 set and would
  // turn negative in a signed 32-bit long, matching no case.
  switch (static_cast<unsigned long>(type)) {
  case NFS_SUPER_MAGIC:
  case SMB_SUPER_MAGIC:
  case 0xFF534D42UL:  // CIFS
  case 0xFE534D42UL:  // SMB2
  case AFS_SUPER_MAGIC:
  case CODA_SUPER_MAGIC:
  case NCP_SUPER_MAGIC:
  case 0x6B414653UL:  // AFS (kernel client)
  case 0x00C36400UL:  // Ceph
  case 0x013111A8UL:  // IBRIX
  case 0x47504653UL:  // GPFS
  case 0x0BD00BD0UL:  // Lustre
    return true;
  default:
    return false;
  }
}

}  // namespace

namespace FileUtil {

bool IsDir(const std::string& path)
{
  if (path.empty())
    return false;
  // A missing path simply gives false. The exception stands for a status that could not be read,
  // for example below a folder without search permission.
  try {
    return fs::is_directory(path);
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::filesystem_error: " << error.what();
    return false;
  }
}

bool IsFile(const std::string& path)
{
  try {
    return !path.empty() && fs::is_regular_file(path);
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::filesystem_error: " << error.what();
    return false;
  }
}

bool CanOpenForRead(const std::string& path)
{
  if (path.empty())
    return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  close(fd);
  return true;
}

bool EnsureWritable(const std::string& path)
{
  try {
    if (!fs::is_directory(path))
      return false;
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::filesystem_error: " << error.what();
    return false;
  }
  // Creating a real file tests permissions, read-only mounts and free entries at once, which mode
  // bits alone would not show. mkstemp overwrites the six X characters in place with a name not
  // yet in use, so the text must be writable, and unlink below needs that changed name.
  std::string probe = (fs::path(path) / "TMPXXXXXX").string();
  const int fd = mkstemp(probe.data());
  if (fd < 0)
    return false;
  close(fd);
  return unlink(probe.c_str()) == 0;
}

bool IsLocalDrivePath(const std::string& path)
{
  fs::path existing(path);
  if (!existing.is_absolute())
    return false;
  std::error_code error;
  // statfs needs something that exists, so a path still to be created is judged by its nearest
  // existing ancestor. If only "/srv" exists, "/srv/new/a.txt" is tested as "/srv". The climb ends
  // at the root, which has no relative part left.
  while (!fs::exists(existing, error) && existing.has_relative_path())
    existing = existing.parent_path();
  struct statfs info {};
  return statfs(existing.c_str(), &info) == 0 && !IsNetworkFileSystem(info.f_type);
}

int GetMediaKind(const std::string& path)
{
  static const std::map<std::string, int, std::less<>> kKinds = {
      {".avi", kMediaVideo},  {".mkv", kMediaVideo}, {".mov", kMediaVideo}, {".mp4", kMediaVideo},
      {".mpeg", kMediaVideo}, {".mpg", kMediaVideo}, {".wmv", kMediaVideo}, {".m4a", kMediaAudio},
      {".mp3", kMediaAudio},  {".ogg", kMediaAudio}, {".wav", kMediaAudio}, {".wma", kMediaAudio},
      {".pdf", kMediaPdf}};
  // The keys are lower case with their dot, so the extension is lowered first: "clip.MP4" looks up
  // ".mp4" and gives kMediaVideo. A path without an extension looks up an empty text and falls to
  // kMediaOther.
  const auto found = kKinds.find(GlobalUtil::ToLowerCopy(GetFileExtension(path)));
  return found == kKinds.end() ? kMediaOther : found->second;
}

bool EnsureDir(const std::string& path)
{
  try {
    if (fs::is_directory(path))
      return true;
    // False without an error means that no folder was created, which also happens when another
    // process made it after the check above. The failure is therefore logged only at debug level,
    // and the path is examined again before the call gives up.
    std::error_code error;
    if (fs::create_directories(path, error) && !error)
      return true;
    QLOG_SRC(kLogDebug3, kSource)
        << "Error reported during create folder (may not be an issue) - boost filesystem error: " << error.message()
        << " for: " << path;
    if (fs::is_directory(path))
      return true;
    // symlink_status looks at the link itself, so a link whose target is missing or is no folder
    // is told apart here.
    if (fs::is_symlink(fs::symlink_status(path)))
      QLOG(kLogError) << "Unable to create folder - A shortcut already exists: " << path;
    else
      QLOG(kLogError) << "Unable to create folder - A file already exists: " << path;
    return false;
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::filesystem_error: " << error.what();
    return false;
  }
}

void CopyFolderTree(const std::string& source, const std::string& target)
{
  // Each recursive call passes through this check too, so a sub-folder that cannot be made in the
  // target ends only its own branch.
  if (!EnsureDir(target))
    return;
  std::error_code error;
  for (fs::directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error)) {
    const fs::path from = entry->path();
    const fs::path to = fs::path(target) / from.filename();
    std::error_code failure;
    // is_directory follows links, so the second test is what keeps a linked folder out of the
    // recursion and sends it to the link branch below.
    if (entry->is_directory(failure) && !entry->is_symlink(failure)) {
      // create_directory also returns false, without an error, when the folder is already there.
      // That case is logged as file_exists, and the copy goes on into the existing folder.
      if (!fs::create_directory(to, failure))
        QLOG(kLogInfo) << "Could not create directory: " << to.string()
                       << " Error: " << (failure ? failure : std::make_error_code(std::errc::file_exists)).message();
      CopyFolderTree(from.string(), to.string());
      continue;
    }
    if (entry->is_symlink(failure)) {
      // copy_symlink does not replace an existing entry, so the old one is removed first. If the
      // removal fails, the next call sets `failure` again and its error is the one logged.
      fs::remove(to, failure);
      fs::copy_symlink(from, to, failure);
    } else {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, failure);
    }
    if (failure)
      QLOG(kLogInfo) << "Could not copy file: " << from.string() << " Error: " << failure.message();
  }
}

bool Remove(const std::string& path, bool quiet)
{
  try {
    // The returned flag is ignored because false only means that nothing was there. A real
    // failure, such as a folder that is not empty, arrives as an exception.
    fs::remove(path);
    return true;
  } catch (const fs::filesystem_error& error) {
    if (quiet)
      return true;
    QLOG(kLogWarning) << "Exception: Boost Filesystem: " << error.what();
    return false;
  }
}

bool RemoveAll(const std::string& path)
{
  try {
    fs::remove_all(path);
    return true;
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::filesystem_error while attempting to remove: " << path
                      << " - message: " << error.what();
    return false;
  }
}

bool EnsureResourceIntegrityLow(const std::string&)
{
  return true;
}

bool EnsureFolderTreeLowIntegrity(const std::string&)
{
  return true;
}

void GetFilesInFolder(const std::string& folder, const std::vector<std::string>& extensions,
                      std::vector<std::string>& paths)
{
  if (!IsDir(folder)) {
    QLOG(kLogError) << "Specifier was not a folder";
    return;
  }
  // Each level of the recursion has its own handler, so a sub-folder that cannot be listed is
  // logged and the levels above carry on with their remaining entries.
  try {
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
      // A linked folder is not entered: a link back up the tree would list the same files forever.
      if (entry.is_directory()) {
        if (!entry.is_symlink())
          GetFilesInFolder(entry.path().string(), extensions, paths);
        continue;
      }
      if (!entry.is_regular_file())
        continue;
      if (extensions.empty()) {
        paths.push_back(entry.path().string());
        continue;
      }
      const std::string extension = entry.path().extension().string();
      for (const std::string& wanted : extensions)
        if (boost::algorithm::iequals(extension, wanted))
          paths.push_back(entry.path().string());
    }
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::basic_filesystem_error: " << error.what();
  }
}

void GetFilesInFolderByPattern(const std::string& folder, const std::string& extension, std::vector<std::string>& paths)
{
  GetFilesInFolder(folder, extension.empty() ? std::vector<std::string>() : std::vector<std::string>{extension}, paths);
}

namespace {

template <class Take>
void Walk(const std::string& folder, Take take)
{
  // One handler covers the whole walk: an unreadable sub-folder ends it there, and the entries
  // taken so far stay in the caller's list.
  try {
    if (!fs::is_directory(folder))
      return;
    // Without follow_directory_symlink the iterator never enters a linked folder.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      take(entry);
  } catch (const fs::filesystem_error& error) {
    QLOG(kLogWarning) << "Exception boost::filesystem::basic_filesystem_error: " << error.what();
  }
}

}  // namespace

void FindFilesInFolder(const std::string& folder, const std::string& extension, std::vector<std::string>& paths)
{
  Walk(folder, [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file() && entry.path().extension().string() == extension)
      paths.push_back(entry.path().string());
  });
}

void FindFoldersInDir(const std::string& folder, std::vector<std::string>& paths)
{
  Walk(folder, [&](const fs::directory_entry& entry) {
    if (entry.is_directory())
      paths.push_back(entry.path().string());
  });
}

void FindMatchingEntries(const std::string& wildcardPath, std::vector<std::string>& paths)
{
  const fs::path pattern(wildcardPath);
  const std::string namePattern = pattern.filename().string();
  const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
  std::vector<fs::path> found;
  std::error_code error;
  // If the folder cannot be opened, the iterator equals the end and nothing is appended. Without
  // FNM_PERIOD, '*' also matches names that begin with a dot, and "*.*" matches only names that
  // contain one.
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (::fnmatch(namePattern.c_str(), entry.path().filename().c_str(), FNM_CASEFOLD) == 0)
      found.push_back(entry.path());
  // Sorting a separate list leaves the order of what `paths` already held untouched.
  std::sort(found.begin(), found.end());
  for (const fs::path& path : found)
    paths.push_back(path.string());
}

std::string GetParentFolder(const std::string& path)
{
  return fs::path(path).parent_path().string();
}

std::string GetFileName(const std::string& path)
{
  // A path ending in '/' has an empty file name: "/a/b/" gives "", while "/a/b" gives "b".
  return fs::path(path).filename().string();
}

std::string GetFileStem(const std::string& path)
{
  return fs::path(path).stem().string();
}

std::string GetFileExtension(const std::string& path, bool withoutDot)
{
  // Only the last dot counts, and a leading dot starts a name, not an extension: ".profile" has
  // none.
  std::string extension = fs::path(path).extension().string();
  if (withoutDot && !extension.empty())
    extension.erase(0, 1);
  return extension;
}

std::string ReplaceExtension(const std::string& path, const std::string& extension)
{
  // The extension may come with or without its dot, as replace_extension adds a missing one; an
  // empty extension removes the old one.
  return fs::path(path).replace_extension(extension).string();
}

std::string RemoveFileSpec(const std::string& path)
{
  if (path.empty())
    return {};
  // Works on the text alone, so a separator at the end counts as the cut: "/a/b/" gives "/a/b".
  const auto cut = path.find_last_of('/');
  if (cut == std::string::npos)
    return {};
  return cut == 0 ? std::string("/") : path.substr(0, cut);
}

std::string AddTrailingBackslash(const std::string& path)
{
  // A path of 259 characters is the longest that still gets a separator.
  if (!IsDir(path) || path.ends_with('/') || path.size() + 1 > kMaxPath)
    return path;
  return path + '/';
}

void SplitPath(const std::string& path, std::vector<std::string>& parts)
{
  // The split list is a temporary, so its parts can be moved rather than copied; they go behind
  // whatever `parts` already holds.
  for (std::string& part : GlobalUtil::SplitString(path, "/\\"))
    parts.push_back(std::move(part));
}

bool MakeValidFileName(std::string& name)
{
  std::string cleaned;
  std::copy_if(name.begin(), name.end(), std::back_inserter(cleaned),
               [](char c) { return std::string_view("<>:\"/\\|?*").find(c) == std::string_view::npos; });
  boost::algorithm::trim(cleaned);

  const std::string head = GlobalUtil::ToUpperCopy(cleaned.substr(0, 3));
  const auto lastDot = cleaned.rfind('.');
  // The '|' was stripped from the name above, so a three-character head can match only a whole
  // entry of the list, never a piece across two. "con.txt" has its last dot at 3 and is refused;
  // "console" has neither that length nor that dot and passes.
  if ((cleaned.size() == 3 || lastDot == 3) && std::string_view("CON|PRN|AUX|NUL").find(head) != std::string_view::npos)
    return false;
  // "com1.txt" is refused: its head is COM, its digit stands at index 3 and its last dot at index
  // 4. "com10" passes, being five characters long without a dot.
  if (cleaned.size() >= 3 && cleaned.find_first_of("123456789", 3) != std::string::npos &&
      (cleaned.size() == 4 || lastDot == 4) && std::string_view("LPT|COM").find(head) != std::string_view::npos)
    return false;
  if (cleaned.empty())
    return false;
  name = cleaned;
  return true;
}

bool IsBelowFolder(const std::string& folder, const std::string& path)
{
  if (folder.empty() || path.empty())
    return false;
  std::error_code error;
  // weakly_canonical resolves links in the existing part and cleans the rest as text, so paths not
  // yet created can be compared. Both sides need it, or a link in one of them would hide the
  // relation.
  const fs::path base = fs::weakly_canonical(folder, error);
  if (error)
    return false;
  const fs::path target = fs::weakly_canonical(path, error);
  if (error)
    return false;
  // The comparison goes by whole components, not by text prefix. From "/a/b", the path "/a/b/c"
  // gives "c" and is accepted, "/a/bc" gives "../bc" and is refused, and "/a/b" itself gives "."
  // and is refused.
  const fs::path relative = target.lexically_relative(base);
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

std::string ResolvePathIgnoringCase(const std::string& path)
{
  std::error_code error;
  if (path.empty() || fs::exists(path, error))
    return path;
  fs::path resolved = fs::path(path).root_path();
  // Turns false at the first component that matches nothing; later ones are then appended without
  // a lookup, as there is no folder left to list. With only "/data" present, "/Data/Docs/x"
  // becomes "/data/Docs/x".
  bool matching = true;
  for (const fs::path& component : fs::path(path).relative_path()) {
    if (matching && !fs::exists(resolved / component, error)) {
      matching = false;
      std::vector<fs::path> candidates;
      // A relative path starts with an empty `resolved`, so the current folder is listed, yet the
      // result stays relative.
      for (fs::directory_iterator entry(resolved.empty() ? fs::path(".") : resolved, error), end;
           !error && entry != end; entry.increment(error))
        if (boost::algorithm::iequals(entry->path().filename().string(), component.string()))
          candidates.push_back(entry->path().filename());
      if (!candidates.empty()) {
        // Several entries may differ only in case; taking the smallest makes the choice
        // independent of the order in which the folder lists them.
        resolved /= *std::min_element(candidates.begin(), candidates.end());
        matching = true;
        continue;
      }
    }
    resolved /= component;
  }
  return resolved.string();
}

std::string GetUserAppDataFolder()
{
  return Created(Resolved(shell::XdgFolder::UserConfig));
}

std::string GetRoamingAppDataFolder()
{
  return GetUserAppDataFolder();
}

std::string GetLocalAppDataFolder()
{
  return Created(Resolved(shell::XdgFolder::UserData));
}

std::string GetPicturesFolder()
{
  const std::string folder = Resolved(shell::XdgFolder::Pictures);
  // An unresolved folder is an empty text, which IsDir also turns down.
  return IsDir(folder) ? folder : std::string();
}

std::string GetDocumentsFolder()
{
  const std::string folder = Resolved(shell::XdgFolder::Documents);
  return IsDir(folder) ? folder : std::string();
}

std::string GetHomeFolder()
{
  return shell::HomeFolder().folder.string();
}

std::string GetCommonAppDataFolder()
{
  const std::string folder = Resolved(shell::XdgFolder::CommonData);
  // Without the test, joining an empty folder with the name would give a path relative to the
  // current folder.
  return folder.empty() ? folder : (fs::path(folder) / GetModuleAppName()).string();
}

std::string GetModuleFolder()
{
  return GlobalUtil::GetModuleDirectory();
}

std::string GetTempFolder()
{
  return Resolved(shell::XdgFolder::Temp);
}

std::string GetDisplayNameOfSpecialFolder(int folderId)
{
  if (folderId != kDesktopFolder || !shell::HomeFolder()) {
    QLOG(kLogError) << "Error during SHGetSpecialFolderLocation()";
    return {};
  }
  // The desktop folder as the user's folder settings name it: XDG_DESKTOP_DIR="$HOME/Bureau".
  std::string settings = Resolved(shell::XdgFolder::UserConfig);
  // When the settings file cannot be opened, the loop reads no line and the default name below is
  // returned.
  std::ifstream in(fs::path(settings) / "user-dirs.dirs");
  for (std::string line; std::getline(in, line);) {
    boost::algorithm::trim(line);
    if (!line.starts_with("XDG_DESKTOP_DIR="))
      continue;
    std::string value = line.substr(std::string_view("XDG_DESKTOP_DIR=").size());
    // The value keeps its quotes and the unexpanded "$HOME", which does no harm because only the
    // last component is used: "$HOME/Bureau" gives "Bureau".
    boost::algorithm::trim_if(value, boost::algorithm::is_any_of("\""));
    const std::string name = fs::path(value).filename().string();
    // A value of just "$HOME" or "$HOME/" names no desktop folder of its own, so the search
    // continues and may end at the default.
    if (!name.empty() && name != "$HOME")
      return name;
  }
  return "Desktop";
}

}  // namespace FileUtil
