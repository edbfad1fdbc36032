/*
 * Maps each status to a fixed English sentence for error messages. The switch lists every
 * enumerator and has no default, so a compiler that checks enum switches can point out a newly
 * added status without a text. The texts are string literals: they live as long as the program and
 * callers must not free them.
 */
#include "storage/Status.h"

namespace storage {

const char* StatusText(Status status)
{
  switch (status) {
  case Status::Ok:
    return "The operation completed successfully.";
  case Status::InvalidFunction:
    return "The operation is not allowed on this element.";
  case Status::FileNotFound:
    return "The file or element could not be found.";
  case Status::PathNotFound:
    return "The path could not be found.";
  // ScratchFile::Create also answers this at its own cap, which can come before the system's limit
  // on descriptors.
  case Status::TooManyOpenFiles:
    return "There are too many open files.";
  case Status::AccessDenied:
    return "Access denied.";
  case Status::InsufficientMemory:
    return "There is insufficient memory available to complete the operation.";
  case Status::WriteProtected:
    return "The file system is read-only: nothing can be written to it.";
  case Status::WriteFault:
    return "A disk error occurred during a write operation.";
  case Status::ReadFault:
    return "A disk error occurred during a read operation.";
  case Status::ShareViolation:
    return "Access denied because another caller has the file open and locked.";
  case Status::LockViolation:
    return "A lock violation has occurred.";
  case Status::FileAlreadyExists:
    return "The file or element already exists.";
  case Status::InvalidParameter:
    return "Invalid parameter error.";
  // A MemoryBuffer at its limit gives this status too, so the text can appear when no disk is
  // involved.
  case Status::MediumFull:
    return "There is insufficient disk space to complete the operation.";
  case Status::DiskFull:
    return "The disk is full (quota exceeded).";
  case Status::InvalidHeader:
    return "The file is not a valid compound file.";
  case Status::InvalidName:
    return "The name is not valid.";
  case Status::Reverted:
    return "The element has been reverted or destroyed.";
  case Status::CorruptFile:
    return "The compound file is corrupt.";
  case Status::FileTooLarge:
    return "The compound file is too large for this format.";
  case Status::FileSizeLimit:
    return "the file passes the size limit set for this program";
  }
  // Reached only by a number that is no enumerator, such as one cast from a result code.
  return "Unknown storage error.";
}

}  // namespace storage
