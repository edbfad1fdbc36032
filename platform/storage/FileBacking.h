#pragma once
// A compound file on disk. The advisory lock (flock) that carries the sharing mode is held for the
// life of the backing, and a commit writes a new file beside the old one and renames it over the old
// one, so a crash leaves either whole image.

#include "storage/Backing.h"
#include "storage/OpenOptions.h"

#include <filesystem>
#include <memory>

namespace storage {

class FileBacking : public Backing {
public:
  static Status Open(const std::filesystem::path& path, const OpenOptions& options, std::unique_ptr<FileBacking>& out);
  // Opens or makes the file for writing without touching its bytes; the caller writes the first image.
  // With FailIfExists, a file made here is removed again when no image is ever written to it.
  static Status Create(const std::filesystem::path& path, CreateDisposition disposition, const OpenOptions& options,
                       std::unique_ptr<FileBacking>& out);
  ~FileBacking() override;

  std::shared_ptr<const ImageSource> Image() const override;
  Status Replace(const std::function<Status(ImageSink&)>& write) override;

private:
  struct Handle;
  FileBacking(std::filesystem::path path, std::shared_ptr<Handle> handle, const OpenOptions& options);
  // Opens with flags and takes the sharing lock, retrying while a commit elsewhere swaps the file.
  static Status OpenLocked(const std::filesystem::path& path, int flags, const OpenOptions& options,
                           std::unique_ptr<FileBacking>& out);

  std::filesystem::path path_;
  std::shared_ptr<Handle> handle_;
  OpenOptions options_;
  bool created_ = false;
};

// The status for an errno value from a file operation.
Status StatusFromErrno(int error, Status otherwise);

}  // namespace storage
