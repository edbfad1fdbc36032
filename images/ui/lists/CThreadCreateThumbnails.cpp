/*
 * Turns requested files into pictures on one background thread. Request parks a list; Run takes it
 * whole, draws each file without holding a lock and passes the result to the mailbox, whose
 * receiver therefore runs on the worker thread. m_mutex guards the pending request, generation,
 * quit flag and count, while the mailbox has a mutex of its own.
 */
#include "images/ui/lists/CThreadCreateThumbnails.h"

#include "core/display/kOffscreen.h"
#include "core/display/kResourcePath.h"
#include "images/startup/ImageWrapper.h"
#include "imaging/kISImageExtended.h"

bool ThumbnailMailbox::Deliver(std::unique_ptr<kThumbnailReadyData> result)
{
  // Held through the receiver's call, so Detach cannot return while a result is being handed over;
  // a receiver that called back into the mailbox would deadlock.
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_receiver)
    return false;
  m_receiver(std::move(result));
  return true;
}

void ThumbnailMailbox::Detach()
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_receiver = nullptr;
}

CThreadCreateThumbnails::CThreadCreateThumbnails(std::shared_ptr<ThumbnailMailbox> mailbox)
    : m_mailbox(std::move(mailbox))
{}

CThreadCreateThumbnails::~CThreadCreateThumbnails()
{
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Set under the lock, so Run cannot miss it between testing its condition and going to sleep.
    m_quit = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

bool CThreadCreateThumbnails::Start()
{
  // The surface is made here so that a failure is known before the thread runs.
  auto surface = std::make_unique<kOffscreen>();
  if (m_thread.joinable() || !surface->Create(kThumbnailSize, kThumbnailSize))
    return false;
  m_surface = std::move(surface);
  m_thread = std::thread([this] { Run(); });
  return true;
}

void CThreadCreateThumbnails::Request(ThumbnailRequest request)
{
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = std::move(request);
    // With a request in progress under generation 1, this gives 2, and Run drops the rest before
    // its next file.
    ++m_generation;
  }
  m_wake.notify_all();
}

int CThreadCreateThumbnails::Qry_MadeCount() const
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  return m_made;
}

void CThreadCreateThumbnails::Run()
{
  for (;;) {
    ThumbnailRequest request;
    std::uint64_t generation = 0;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [this] { return m_quit || m_pending.has_value(); });
      if (m_quit)
        return;
      request = std::move(*m_pending);
      // Moving out leaves the optional engaged; without the reset the next wait would return at
      // once with nothing new.
      m_pending.reset();
      generation = m_generation;
    }
    for (std::size_t i = 0; i < request.size(); ++i) {
      {
        // A newer request, or the end, stops this one between two files.
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit || m_generation != generation)
          break;
      }
      const ThumbnailRequestEntry& entry = request[i];
      const kResourcePath file(entry.path);
      if (entry.path.empty() || file.GetKind() == kResourcePath::kNotSet)
        continue;
      ImageWrapper image;
      if (!file.MakeThumbnail(*m_surface, image, entry.fileIcon))
        continue;
      auto result = std::make_unique<kThumbnailReadyData>();
      // Skipped entries count too, so the index stays the entry's position in the request.
      result->index = static_cast<int>(i);
      result->path = entry.path;
      result->picture = std::make_shared<kISImageExtended>();
      if (result->picture->CopyFrom(image.Image()) != 0)
        continue;
      // Counted once handed on, so that a count read elsewhere covers results already on their way.
      m_mailbox->Deliver(std::move(result));
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_made;
      }
    }
  }
}
