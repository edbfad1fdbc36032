/*
 * Probes files and moves whole file contents between files, memory blocks and text forms.
 * ReadFileBytes is the common reader behind appending, Base64, letter text and the copy into
 * shared memory, and it rewinds the source when done. The probes open the file and judge by the
 * exception's cause. CopyFileContents turns exceptions into a false result, whereas
 * AppendTextFile, ReadFileBase64 and FileToLetterText let those raised while reading pass to the
 * caller.
 */
#include "core/files/FileHelpers.h"

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/CSharedFile.h"
#include "core/language/MessageTexts.h"
#include "markup/Base64.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <vector>

namespace {

constexpr UINT kCopyBlock = 4096;
constexpr std::size_t kMaxErrorText = 255;

}  // namespace

std::vector<BYTE> ReadFileBytes(CFile& file)
{
  file.SeekToBegin();
  std::vector<BYTE> bytes(static_cast<std::size_t>(file.GetLength()));
  std::size_t done = 0;
  // One Read may return fewer bytes than asked, and its count is a UINT, so the file is taken in
  // requests of at most 1 GiB until the buffer is full. A zero count means the file ended before
  // its reported length; the resize below then drops the unread tail.
  while (done < bytes.size()) {
    const UINT got =
        file.Read(bytes.data() + done, static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, 1u << 30)));
    if (got == 0)
      break;
    done += got;
  }
  bytes.resize(done);
  file.SeekToBegin();
  return bytes;
}

bool FileExists(const std::string& path)
{
  if (path.empty())
    return false;
  CFile file;
  CFileException error(CFileException::none);
  if (file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
    file.Abort();
    return true;
  }
  return !IsMissingFileCause(error.m_cause);
}

bool IsMissingFileCause(int cause)
{
  switch (cause) {
  case CFileException::genericException:
  case CFileException::fileNotFound:
  case CFileException::badPath:
  case CFileException::invalidFile:
  case CFileException::badSeek:
  case CFileException::hardIO:
    return true;
  default:
    return false;
  }
}

bool CheckFileWritable(const std::string& path, std::string& message)
{
  message.clear();
  CFile file;
  CFileException error(CFileException::none);
  // The lock test needs the descriptor of a successful open. LOCK_NB makes flock answer at once
  // instead of waiting, and a shared request collides only with an exclusive lock, so shared locks
  // held elsewhere do not count as a violation.
  if (file.Open(path, CFile::modeWrite | CFile::shareExclusive, &error)) {
    // Another open holding the exclusive advisory lock is what a sharing violation looks like here.
    if (::flock(file.Handle(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
      error.m_cause = CFileException::sharingViolation;
    file.Abort();
  }
  UINT number = 7040;
  if (error.m_cause == CFileException::accessDenied)
    number = 7042;
  else if (error.m_cause == CFileException::sharingViolation || error.m_cause == CFileException::lockViolation)
    number = 7041;
  message = FormatNumberedMessage(number, {path});
  return !message.empty();
}

bool AppendTextFile(CFile& target, const std::string& path, std::string& errorText)
{
  errorText.clear();
  CFile probe;
  CFileException error(CFileException::none);
  if (!probe.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &error)) {
    FormatFileOpenError(errorText, static_cast<int>(error.m_cause), error.m_lOsError);
    if (error.m_lOsError != 0)
      errorText += std::string(" (") + std::strerror(error.m_lOsError) + ")";
    return false;
  }
  // The whole text is in memory before the target is touched, so a read error leaves the target
  // unchanged.
  const std::vector<BYTE> text = ReadFileBytes(probe);
  probe.Abort();
  if (!text.empty())
    target.Write(text.data(), static_cast<UINT>(text.size()));
  return true;
}

bool IsDirectory(const std::string& path)
{
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

bool CopyFileContents(CFile& source, CFile& target, std::string* errorText)
{
  try {
    const ULONGLONG length = source.GetLength();
    auto* sharedTarget = dynamic_cast<CSharedFile*>(&target);
    // A shared memory target receives one block built from all the bytes. An empty source goes to
    // the loop instead, which then runs no rounds.
    if (sharedTarget && length != 0) {
      sharedTarget->SetHandle(GlobalBlock(ReadFileBytes(source)));
    } else {
      source.SeekToBegin();
      std::vector<BYTE> buffer(kCopyBlock);
      // With full reads, 10000 bytes take three rounds, at offsets 0, 4096 and 8192, the last
      // yielding 1808 bytes.
      for (ULONGLONG offset = 0; offset < length; offset += kCopyBlock) {
        const UINT got = source.Read(buffer.data(), kCopyBlock);
        if (got != 0)
          target.Write(buffer.data(), got);
      }
    }
    source.SeekToBegin();
    target.SeekToBegin();
    return true;
  } catch (const std::exception& error) {
    if (errorText)
      *errorText = std::string(error.what()).substr(0, kMaxErrorText);
    return false;
  }
}

bool ReadFileBase64(CFile& source, std::string& text)
{
  text.clear();
  if (source.GetLength() == 0)
    return false;
  const std::vector<BYTE> bytes = ReadFileBytes(source);
  text = markup::EncodeBase64({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return true;
}

bool FileToLetterText(CFile& source, std::string& text)
{
  const std::vector<BYTE> bytes = ReadFileBytes(source);
  text.clear();
  text.reserve(bytes.size() * 2);
  // The low half comes first: byte 0x4B becomes 'L' (65 + 11), then 'E' (65 + 4).
  for (BYTE byte : bytes) {
    text += static_cast<char>('A' + (byte & 0x0F));
    text += static_cast<char>('A' + (byte >> 4));
  }
  return text.size() == 2 * source.GetLength();
}

std::vector<BYTE> LetterTextToBytes(std::u16string_view text)
{
  std::vector<BYTE> bytes(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Unsigned arithmetic wraps, and the cast keeps the low eight bits: the value modulo 256.
    const unsigned low = text[2 * i];
    const unsigned high = text[2 * i + 1];
    // For "LE" this is 68 * 16 + 11 = 1099, which is 75, or 0x4B, modulo 256. Subtracting 1 rather
    // than 'A' gives the same byte, since the difference, 64 * 16 = 1024, is a multiple of 256.
    bytes[i] = static_cast<BYTE>((high - 1) * 16 + (low - 'A'));
  }
  return bytes;
}

GlobalBlock ReadFileToGlobal(const std::string& path)
{
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
    return {};
  CSharedFile memory(0x2002, 512);
  if (!CopyFileContents(file, memory, nullptr)) {
    file.Abort();
    return {};
  }
  file.Abort();
  return memory.Detach();
}

GlobalBlock CopyStringToGlobal(std::string_view text)
{
  if (text.empty())
    return {};
  GlobalBlock block(text.size() + 1);
  // The terminating zero is not written here; it rests on the new block's extra last byte already
  // being zero.
  std::copy(text.begin(), text.end(), block.Data());
  return block;
}

GlobalBlock CopyGlobalHandle(const GlobalBlock& block)
{
  return block.Clone();
}

bool IsWindowsNT()
{
  return true;
}

bool GetVolumeFileSystemFlags(const std::string& root, DWORD& flags)
{
  struct statvfs info {};
  if (root.empty() || ::statvfs(root.c_str(), &info) != 0)
    return false;
  // Both name flags are set for whichever volume answers; only the read-only flag depends on what
  // statvfs reports. On failure `flags` keeps its old value.
  flags = kFsCaseSensitiveSearch | kFsCasePreservedNames;
  if (info.f_flag & ST_RDONLY)
    flags |= kFsReadOnlyVolume;
  return true;
}
