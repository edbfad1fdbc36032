/*
 * Gathers file helpers: existence tests, copying between CFile objects, turning contents into
 * text, and loading into global memory blocks. The content functions rewind the source before
 * reading and again afterwards, so they can be called one after another on the same open file.
 * ReadFileToGlobal builds on CopyFileContents, whose shortcut for shared memory files it uses.
 */
#include "core/FileHelpers.h"

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "afx/CSharedFile.h"
#include "markup/Base64.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

constexpr UINT kCopyBlock = 4096;
constexpr std::size_t kMaxErrorText = 255;

// The whole file from its start, leaving it at its start.
std::string ReadAll(CFile& file) {
  file.SeekToBegin();
  std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
  std::size_t done = 0;
  // Read may deliver less than asked, so the loop continues until the length is reached or nothing
  // more comes; the text is then cut to what arrived.
  while (done < bytes.size()) {
    const UINT got = file.Read(bytes.data() + done, static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, 1u << 30)));
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  file.SeekToBegin();
  return bytes;
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  CFile file;
  CFileException error(CFileException::none);
  if (file.Open(path, CFile::modeRead | CFile::shareDenyNone, &error)) {
    file.Abort();
    return true;
  }
  // A failed open does not prove absence. Causes outside this list, such as denied access or a
  // sharing violation, count as the file existing.
  switch (error.m_cause) {
    case CFileException::genericException:
    case CFileException::fileNotFound:
    case CFileException::badPath:
    case CFileException::invalidFile:
    case CFileException::badSeek:
    case CFileException::hardIO:
      return false;
    default:
      return true;
  }
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

bool CopyFileContents(CFile& source, CFile& target, std::string* errorText) {
  try {
    const ULONGLONG length = source.GetLength();
    auto* sharedTarget = dynamic_cast<CSharedFile*>(&target);
    bool copied = false;
    // A memory target takes over one filled block instead of growing write by write. An empty
    // source skips this and falls through to the block loop, which then has nothing to do.
    if (sharedTarget && length != 0) {
      GlobalBlock block(static_cast<std::size_t>(length));
      source.SeekToBegin();
      std::size_t done = 0;
      while (done < block.Size()) {
        const UINT got = source.Read(block.Data() + done, static_cast<UINT>(std::min<std::size_t>(block.Size() - done, 1u << 30)));
        if (got == 0) break;
        done += got;
      }
      block.Resize(done);
      sharedTarget->SetHandle(std::move(block));
      copied = true;
    }
    if (!copied) {
      source.SeekToBegin();
      std::vector<BYTE> buffer(kCopyBlock);
      for (ULONGLONG offset = 0; offset < length; offset += kCopyBlock) {
        const UINT got = source.Read(buffer.data(), kCopyBlock);
        if (got != 0) target.Write(buffer.data(), got);
      }
    }
    source.SeekToBegin();
    target.SeekToBegin();
    return true;
  } catch (const std::exception& error) {
    // The text is optional and cut to 255 characters; the exception itself goes no further.
    if (errorText) *errorText = std::string(error.what()).substr(0, kMaxErrorText);
    return false;
  }
}

bool ReadFileBase64(CFile& source, std::string& text) {
  text.clear();
  // An empty file counts as failure here, with the text already cleared.
  if (source.GetLength() == 0) return false;
  text = markup::EncodeBase64(ReadAll(source));
  return true;
}

bool FileToLetterText(CFile& source, std::string& text) {
  const std::string bytes = ReadAll(source);
  text.clear();
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Each byte becomes two letters from A to P, the low half first: 0x4A gives K for 10, then E
    // for 4.
    const auto byte = static_cast<unsigned char>(c);
    text += static_cast<char>('A' + (byte & 0x0F));
    text += static_cast<char>('A' + (byte >> 4));
  }
  // False when fewer bytes were read than the file's length; an empty file gives true.
  return text.size() == 2 * source.GetLength();
}

GlobalBlock ReadFileToGlobal(const std::string& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return {};
  CSharedFile memory(0x2002, 512);
  if (!CopyFileContents(file, memory, nullptr)) {
    file.Abort();
    return {};
  }
  file.Abort();
  // Detaching passes the block to the caller, so it outlives the local memory file.
  return memory.Detach();
}

GlobalBlock CopyStringToGlobal(std::string_view text) {
  if (text.empty()) return {};
  // One byte longer than the text; the copy leaves that last byte as the block was created.
  GlobalBlock block(text.size() + 1);
  std::copy(text.begin(), text.end(), block.Data());
  return block;
}

GlobalBlock CopyGlobalHandle(const GlobalBlock& block) { return block.Clone(); }

bool IsWindowsNT() { return true; }

bool GetVolumeFileSystemFlags(const std::string& root, DWORD& flags) {
  struct statvfs info {};
  // On failure the caller's flags stay untouched.
  if (root.empty() || ::statvfs(root.c_str(), &info) != 0) return false;
  flags = kFsCaseSensitiveSearch | kFsCasePreservedNames;
  if (info.f_flag & ST_RDONLY) flags |= kFsReadOnlyVolume;
  return true;
}
