/*
 * Reads the metadata text from a template file's header, or replaces it by writing the file anew.
 * Both functions check the header first and then read it again from the start through an archive.
 * Inject also holds a lock, keeps the bytes behind the header in memory and writes them after the
 * changed header through a part file. ReadMetadata tells its outcome by its result, whereas Inject
 * returns nothing and reports failures in log records only.
 */
#include "templates/records/TemplateFileMetadata.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "storage/PartFile.h"

#include <exception>
#include <sys/file.h>
#include <vector>

namespace TemplateFileMetadata {
namespace {

constexpr UINT kArchiveBuffer = 4096;

// An exclusive advisory lock on the open file for the object's life; the injection's exclusive sharing.
class ExclusiveLock {
public:
  // LOCK_NB makes flock return at once when another holder has the file, so the caller must ask
  // Held() instead of waiting.
  explicit ExclusiveLock(const CFile& file) : m_fd(file.Handle()), m_held(::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {}
  ~ExclusiveLock()
  {
    if (m_held)
      ::flock(m_fd, LOCK_UN);
  }
  // A copy would release the lock in its destructor while the first object still counted on it.
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  bool Held() const { return m_held; }

private:
  // Must stay declared before m_held, whose initialiser uses it: members are initialised in order
  // of declaration.
  int m_fd;
  bool m_held;
};

bool IsReadableTemplate(CFile& file, const std::string& path, CCasebookDocHdr& header)
{
  // An exception during the check counts as "not readable", so callers have a single failure case
  // to handle.
  try {
    return header.CheckFileReadable(file, path, ProgramCapabilityMask()) == FR_Readable;
  } catch (const std::exception&) {
    return false;
  }
}

// Writes the header and the kept bytes as the new content of the template.
bool WriteTemplate(const std::string& path, CCasebookDocHdr& header, const std::vector<char>& rest)
{
  storage::PartFile part(path);
  {
    // The inner block ends before Commit, so the archive and the file are closed by then. An
    // exception in here skips Commit.
    CFile out(part.WritePath(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&out, CArchive::store, kArchiveBuffer);
    header.Write(ar);
    if (!rest.empty())
      ar.Write(rest.data(), static_cast<UINT>(rest.size()));
    // The archive is closed first because its buffered bytes still have to go into the file.
    ar.Close();
    out.Close();
  }
  return storage::Succeeded(part.Commit());
}

}  // namespace

ReadResult ReadMetadata(const std::string& path, std::string& metadata)
{
  if (!FileUtil::CanOpenForRead(path))
    return ReadResult::kNotReadable;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
    return ReadResult::kNotOpenable;
  CCasebookDocHdr header;
  if (!IsReadableTemplate(file, path, header))
    return ReadResult::kNotTemplate;
  try {
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    header.Read(ar);
    ar.Close();
  } catch (const std::exception&) {
    return ReadResult::kNotTemplate;
  }
  // The caller's text is assigned only here, so with any result other than kRead it keeps its
  // former value.
  metadata = header.GetExtraText();
  return ReadResult::kRead;
}

void Inject(const std::string& path, const std::string& metadata, bool keepOwnText)
{
  QLOG(kLogInfo) << "Reading: " << path;
  if (!FileUtil::CanOpenForRead(path)) {
    QLOG(kLogError) << "File not readable: " << path;
    return;
  }
  CFile file;
  if (!file.Open(path, CFile::modeReadWrite | CFile::shareExclusive)) {
    QLOG(kLogError) << "Error opening file: " << path;
    return;
  }
  // Declared after the file, so it is destroyed first and unlocks while the descriptor is still
  // open.
  const ExclusiveLock lock(file);
  if (!lock.Held()) {
    QLOG(kLogError) << "Error opening file: " << path;
    return;
  }
  CCasebookDocHdr header;
  if (!IsReadableTemplate(file, path, header)) {
    QLOG(kLogError) << "File not a valid template: " << path;
    return;
  }
  try {
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    const int version = header.Read(ar);
    // Tested before anything is written, so a file of another version stays as it is.
    if (version != kInjectableVersion) {
      QLOG(kLogError) << "File is version: " << version << " Must be current version (" << kInjectableVersion << ")"
                      << " to inject metadata.  Run F9/updatetemplates first";
      return;
    }
    // Flushing gives the read-ahead back, so the file stands at the end of the header.
    ar.Close();
    const ULONGLONG headerEnd = file.GetPosition();
    const ULONGLONG length = file.GetLength();
    // A header ending at byte 300 of a 1000-byte file leaves 700 bytes to keep. The comparison
    // prevents an unsigned wrap-around.
    std::vector<char> rest(static_cast<std::size_t>(length > headerEnd ? length - headerEnd : 0));
    std::size_t got = 0;
    // One read may deliver fewer bytes than asked for, so reading goes on until the buffer is full
    // or a read gives nothing.
    while (got < rest.size()) {
      const UINT read = file.Read(rest.data() + got, static_cast<UINT>(rest.size() - got));
      if (read == 0)
        break;
      got += read;
    }
    rest.resize(got);
    // A given text wins. With an empty one, the header's own text stays if keepOwnText is set and
    // that text is not empty; otherwise the default goes in.
    const bool keepsOwn = metadata.empty() && keepOwnText && !header.GetExtraText().empty();
    if (!keepsOwn)
      header.SetExtraText(metadata.empty() ? std::string(kDefaultMetadata) : metadata);
    header.SetVersion(static_cast<BYTE>(kInjectableVersion));
    if (!WriteTemplate(path, header, rest))
      QLOG(kLogError) << "Error writing file: " << path;
  } catch (const std::exception& failure) {
    QLOG(kLogError) << "Error writing file: " << path << ": " << failure.what();
  }
}

}  // namespace TemplateFileMetadata
