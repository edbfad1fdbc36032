/*
 * Turns a station line into text, SYLK and RTF, and passes them to the clipboard or to a document
 * file. Both routes build the RTF through the same helper, so a copied and a viewed document share
 * title and content. The clipboard route collects the forms first and sets them in one call. The
 * document route prepares the folder, builds the RTF, tries the numbered files in turn and opens
 * the one it managed to write.
 */
#include "measure/stations/StationLineDocument.h"

#include "core/display/ClipboardFormats.h"
#include "core/files/FileUtil.h"
#include "core/language/LoadResString.h"
#include "drawing/rows/FormFieldsSylk.h"
#include "shapes/stations/kStationLn.h"
#include "shell/OpenWithUserProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr UINT kDocumentTitle = 5577;  // "Station Line Measurement Points"

std::string DocumentRtf(const kStationLn& line, const kDgmScale& scale, bool metric)
{
  return line.ExportRtf(scale, LoadResString(kDocumentTitle), metric);
}

// The text with its terminating zero, as the clipboard's text forms carry it.
GlobalBlock TextBlock(const std::string& text)
{
  // The added 1 takes in the zero that c_str guarantees after the text: "AB" gives a block of 3
  // bytes.
  return GlobalBlock(text.c_str(), text.size() + 1);
}

// Whether another program holds the open file under a lock: an flock or a POSIX record lock.
bool HeldElsewhere(int descriptor)
{
  // Both kinds of lock are tried because a program may use one without the other noticing. Neither
  // call waits, and a failure for whatever reason counts as held. Locks gained here stay in place
  // while the caller writes and go when it closes the descriptor.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    return true;
  // Start and length stay 0, and a length of 0 means up to the end of the file however far it
  // grows, so the lock covers the whole file.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(descriptor, F_SETLK, &whole) != 0;
}

bool WriteAll(int descriptor, const std::string& bytes)
{
  std::size_t written = 0;
  // A write may take fewer bytes than offered: if 600 of 1000 go out, the next round offers the
  // remaining 400.
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR)
      continue;
    // A step of 0 also ends the attempt, since the loop would otherwise repeat without progress.
    if (step <= 0)
      return false;
    written += static_cast<std::size_t>(step);
  }
  return true;
}

// Writes the file when it is free; false when it is busy or cannot be written.
bool WriteIfFree(const fs::path& path, const std::string& bytes)
{
  const fs::path officeLock = path.parent_path() / (".~lock." + path.filename().string() + "#");
  std::error_code error;
  // The status is that of the entry itself, so even a dangling link counts as a lock file. A
  // failed query gives a type other than not_found and is treated as busy too.
  if (fs::symlink_status(officeLock, error).type() != fs::file_type::not_found)
    return false;
  // Never through a symbolic link, and truncated only once the file is known to be free.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (descriptor < 0)
    return false;
  // The order protects a file in use: its content is cut off after both locks are gained, never
  // before.
  const bool written = !HeldElsewhere(descriptor) && ::ftruncate(descriptor, 0) == 0 && WriteAll(descriptor, bytes);
  // Closing comes first in the expression so that it happens even after a failed write. An error
  // reported on closing makes the result false.
  return ::close(descriptor) == 0 && written;
}
}  // namespace

ClipboardContent StationLineClipboardContent(const kStationLn& line, const kDgmScale& scale, bool metric)
{
  ClipboardContent content;
  content.text = line.ExportText(scale, metric);
  const std::string sylk = line.ExportSylk(scale, metric);
  if (!sylk.empty())
    content.registered.push_back({RegisterClipboardFormat(kSylkClipboardFormat), TextBlock(sylk)});
  const std::string rtf = DocumentRtf(line, scale, metric);
  if (!rtf.empty())
    content.registered.push_back({RegisterClipboardFormat(kRtfClipboardFormat), TextBlock(rtf)});
  return content;
}

bool CopyStationLineToClipboard(const kStationLn& line, const kDgmScale& scale, bool metric)
{
  const ClipboardContent content = StationLineClipboardContent(line, scale, metric);
  // Returning here leaves the clipboard's present content alone when the line yields nothing.
  if (content.text.empty() && content.registered.empty())
    return false;
  return SetClipboardContent(content);
}

std::optional<std::string> WriteFirstFreeDocument(const std::string& folder, const std::string& bytes)
{
  for (int number = 1; number <= kDocumentFileCount; ++number) {
    const fs::path path = fs::path(folder) / ("ZQT" + std::to_string(number) + ".rtf");
    if (WriteIfFree(path, bytes))
      return path.string();
  }
  return std::nullopt;
}

void ViewStationLineAsDocument(const kStationLn& line, const kDgmScale& scale, bool metric)
{
  const std::string appData = FileUtil::GetUserAppDataFolder();
  if (appData.empty())
    return;
  const fs::path folder = fs::path(appData) / "Hembrix" / "ZQT";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder, error))
    return;
  const std::string rtf = DocumentRtf(line, scale, metric);
  // Must come before the file is chosen: empty bytes would truncate a free file and still count as
  // written.
  if (rtf.empty())
    return;
  if (const std::optional<std::string> path = WriteFirstFreeDocument(folder.string(), rtf))
    OpenWithUserProgram(*path);
}
