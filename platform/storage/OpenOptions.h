#pragma once
// How a compound file is opened.

namespace storage {

enum class Access { Read, ReadWrite };

// Exclusive takes an exclusive advisory lock on the file (or memory buffer): any other open of it, from
// this process or another, fails with ShareViolation while it is held. The other two modes take a
// shared lock, which only excludes exclusive opens.
enum class Share { Exclusive, DenyWrite, DenyNone };

enum class CreateDisposition { FailIfExists, Replace };

struct OpenOptions {
  Access access = Access::Read;
  Share share = Share::Exclusive;
  // Transacted: changes stay out of the backing until the root's Commit, and the root's Revert drops
  // them. Direct: changes reach the backing at the root's Commit and when the last handle closes.
  bool transacted = false;
  // Create only: the new file's first image, which is empty, is synced with its folder before Create
  // returns. A scratch file, or one whose commit follows at once, can do without: the file has its
  // name and its lock from Create on either way, and a commit syncs what it writes.
  bool syncCreated = true;
};

}  // namespace storage
