#pragma once
// Outcome of every compound-file operation. The numbers are the structured-storage status codes that
// callers test and pass on to error texts, so a value can travel as a 32-bit result code unchanged.

#include <cstdint>

namespace storage {

enum class Status : std::uint32_t {
  Ok = 0,
  InvalidFunction = 0x80030001,   // an operation the element does not allow (a negative seek)
  FileNotFound = 0x80030002,      // no element or file of that name
  PathNotFound = 0x80030003,      // a folder on the way to the file is missing
  TooManyOpenFiles = 0x80030004,  // the process holds as many scratch files as it may
  AccessDenied = 0x80030005,      // no permission, or a write through a read-only handle
  InsufficientMemory = 0x80030008,
  WriteProtected = 0x80030013,  // the file system is mounted read-only
  WriteFault = 0x8003001D,      // the medium refused a write for a reason other than space
  ReadFault = 0x8003001E,
  ShareViolation = 0x80030020,  // another open holds the file exclusively
  LockViolation = 0x80030021,
  FileAlreadyExists = 0x80030050,
  InvalidParameter = 0x80030057,
  MediumFull = 0x80030070,     // no space left on the medium (or a memory buffer at its limit)
  DiskFull = 0x80070070,       // the user's disk quota is exhausted
  InvalidHeader = 0x800300FB,  // not a compound file
  InvalidName = 0x800300FC,
  Reverted = 0x80030102,       // the element was destroyed or its changes reverted
  CorruptFile = 0x80030109,    // the structures inside the file contradict each other
  FileTooLarge = 0x80030111,   // a size the format cannot hold
  FileSizeLimit = 0x800700DF,  // past the file-size limit set for the process (EFBIG)
};

constexpr bool Succeeded(Status status)
{
  return status == Status::Ok;
}

// A one-line English text for error messages ("The file is not a valid compound file.").
const char* StatusText(Status status);

// The status as the signed 32-bit result code callers store.
constexpr std::int32_t StatusCode(Status status)
{
  return static_cast<std::int32_t>(status);
}

}  // namespace storage
