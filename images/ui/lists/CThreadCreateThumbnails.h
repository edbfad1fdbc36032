#pragma once
// The worker that makes a thumbnail list's pictures: one file at a time, in list order, each result
// handed back to the list's window as it is made. A new request replaces the current one between two
// files. The worker never touches a window or asks the desktop for icons: the list gives it each
// file's type icon with the request and turns each result into a bitmap itself.

#include "core/display/IconImage.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class kISImageExtended;
class kOffscreen;

// One made thumbnail: the item it is for, the file, and the 100 x 100 24-bit picture.
struct kThumbnailReadyData {
  int index = 0;
  std::string path;
  std::shared_ptr<kISImageExtended> picture;
};

// One entry per list item, in list order; an empty path marks an item that needs no thumbnail.
struct ThumbnailRequestEntry {
  std::string path;
  // The file's type icon at the thumbnail size, for a file whose own picture does not load.
  std::optional<IconImage> fileIcon;
};
using ThumbnailRequest = std::vector<ThumbnailRequestEntry>;

// Where results go: the list's receiver while the list lives. The list detaches it when it goes, after
// which results are dropped by the worker.
class ThumbnailMailbox {
public:
  using Receiver = std::function<void(std::unique_ptr<kThumbnailReadyData>)>;
  explicit ThumbnailMailbox(Receiver receiver) : m_receiver(std::move(receiver)) {}
  // Hands the result on; false, with the result freed, once detached.
  bool Deliver(std::unique_ptr<kThumbnailReadyData> result);
  void Detach();

private:
  std::mutex m_mutex;
  Receiver m_receiver;
};

class CThreadCreateThumbnails {
public:
  explicit CThreadCreateThumbnails(std::shared_ptr<ThumbnailMailbox> mailbox);
  // Ends the thread after the file in progress; the current request is freed.
  ~CThreadCreateThumbnails();
  CThreadCreateThumbnails(const CThreadCreateThumbnails&) = delete;
  CThreadCreateThumbnails& operator=(const CThreadCreateThumbnails&) = delete;

  // Starts the thread; false when its drawing surface cannot be made (no thread runs then).
  bool Start();
  // Replaces the current request; work on the older one stops before its next file.
  void Request(ThumbnailRequest request);
  // How many thumbnails were made and handed to the mailbox (delivered or dropped) so far.
  int Qry_MadeCount() const;

private:
  void Run();

  std::shared_ptr<ThumbnailMailbox> m_mailbox;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::optional<ThumbnailRequest> m_pending;
  std::uint64_t m_generation = 0;
  bool m_quit = false;
  int m_made = 0;
  // The worker's own surface for icon thumbnails; made before the thread starts.
  std::unique_ptr<kOffscreen> m_surface;
  std::thread m_thread;
};
