#pragma once
// A compound file on disk. The advisory lock (flock) that carries the sharing mode is held for the
// life of the backing, and a commit writes a new file beside the old one, syncs it, renames it over the
// old one and syncs the folder, so a crash leaves either whole image. A path that is a symbolic link
// names the file it leads to: commits replace that file and leave the link in place.

#include "storage/Backing.h"
#include "storage/OpenOptions.h"

#include <filesystem>
#include <memory>

namespace storage {

class FileBacking : public Backing {
public:
  static Status Open(const std::filesystem::path& path, const OpenOptions& options, std::unique_ptr<FileBacking>& out);
  // Opens an existing file for writing without touching its bytes (Replace), or prepares a new one
  // (FailIfExists, or Replace of a missing file); the caller writes the first image. A new file gets
  // its name only with that first image, so the name never holds an empty or partial file; with
  // FailIfExists, a file that appears under the name meanwhile makes that commit FileAlreadyExists.
  static Status Create(const std::filesystem::path& path, CreateDisposition disposition, const OpenOptions& options,
                       std::unique_ptr<FileBacking>& out);
  ~FileBacking() override;

  // Before the first image of a new file: an empty image.
  std::shared_ptr<const ImageSource> Image() const override;
  // A failure to sync the folder after the rename is a failed commit too (the new image is in place
  // but may not survive a crash); the backing then reads the new image.
  Status Replace(const std::function<Status(ImageSink&)>& write) override;
  // The file's folder: the bytes of a large stream wait on the disk they are saved to, where the
  // commit already needs room for the new image.
  std::filesystem::path ScratchFolder() const override;

private:
  struct Handle;
  FileBacking(std::filesystem::path path, std::shared_ptr<Handle> handle, const OpenOptions& options);
  // Opens with flags and takes the sharing lock, retrying while a commit elsewhere swaps the file.
  static Status OpenLocked(const std::filesystem::path& path, int flags, const OpenOptions& options,
                           std::unique_ptr<FileBacking>& out);

  // The file commits replace: the opened path with its symbolic links resolved.
  std::filesystem::path path_;
  // Null until a new file's first image is written.
  std::shared_ptr<Handle> handle_;
  OpenOptions options_;
  // A new file that must not replace anything at its name (FailIfExists).
  bool exclusive_ = false;
  // The first image of a created file that is not to be synced (OpenOptions::syncCreated).
  bool unsyncedFirstImage_ = false;
};

// The status for an errno value from a file operation.
Status StatusFromErrno(int error, Status otherwise);

}  // namespace storage
