/*
 * Loads a directory tree from the backing and writes it back as one whole image once something has
 * changed. The dirty_ flag links the steps: Commit and Revert return at once without it, and there
 * only success clears it. Load or Initialise must succeed first, since root_ is null until then.
 */
#include "storage/CompoundFile.h"

#include "storage/ImageReader.h"
#include "storage/ImageWriter.h"

namespace storage {

CompoundFile::CompoundFile(std::unique_ptr<Backing> backing, const OpenOptions& options)
    : backing_(std::move(backing)), options_(options), scratchFolder_(backing_->ScratchFolder())
{}

CompoundFile::~CompoundFile()
{
  if (!options_.transacted && dirty_ && Writable())
    Commit();
}

Status CompoundFile::Load()
{
  std::shared_ptr<Node> root;
  const Status status = ReadImage(backing_->Image(), root);
  if (Succeeded(status))
    root_ = std::move(root);
  return status;
}

Status CompoundFile::Initialise()
{
  root_ = std::make_shared<Node>();
  root_->name = u"Root Entry";
  root_->type = ElementType::Root;
  dirty_ = true;
  const Status status = Commit();
  // Cleared even after a failed write, so that the destructor does not try to write the image
  // again.
  dirty_ = false;
  return status;
}

Status CompoundFile::Commit()
{
  if (!dirty_)
    return Status::Ok;
  if (!Writable())
    return Status::AccessDenied;
  std::vector<Placement> placements;
  const Status status = backing_->Replace([&](ImageSink& sink) { return WriteImage(*root_, sink, placements); });
  if (!Succeeded(status))
    return status;
  // The new image holds every stream's bytes: read them from there and free what was held in memory.
  const std::shared_ptr<const ImageSource> image = backing_->Image();
  for (const Placement& placement : placements)
    placement.stream->content.Rebind(image, placement.offset);
  dirty_ = false;
  return Status::Ok;
}

Status CompoundFile::Revert()
{
  if (!options_.transacted || !dirty_)
    return Status::Ok;
  std::shared_ptr<Node> root;
  // The fresh tree is read before the old one is detached, so a failed read leaves the current
  // tree and its changes in place.
  if (const Status status = ReadImage(backing_->Image(), root); !Succeeded(status))
    return status;
  root_->Detach();
  root_ = std::move(root);
  dirty_ = false;
  return Status::Ok;
}

}  // namespace storage
