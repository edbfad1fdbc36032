#pragma once
// Packing the layer lists of many drawings on worker threads while the drawings are written one after
// another. Each list's body is written on the model's thread a few lists ahead of its drawing,
// compressed on a small pool of threads, and held until its drawing stores it: the list's
// PackedListImage::Store takes it from the packing current on its thread. Compression at one level
// gives the same bytes on any thread, so what is stored is byte for byte what storing on one thread
// writes.
//
// Threads start only once the pass has written more bodies than they cost to start; below that each
// body is written and packed when its list is stored, as without the pass.

#include "shapes/collections/PackedListImage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CArchive;

class PackingAhead {
public:
  using Pack = std::function<PackedListImage::PackedBody(const std::vector<BYTE>&)>;
  struct Options {
    std::size_t threads = 0;      // workers once past the threshold; none packs everything here
    std::size_t threshold = 0;    // body bytes written in the pass before the workers start
    std::size_t window = 1;       // bodies written ahead of the list being stored, at most
    std::size_t windowBytes = 0;  // and their bytes, at most (one body is always written)
    Pack pack = PackedListImage::Pack;
  };
  // Workers by the processor count, up to 4; the threshold measured in bench_casebook.
  static Options Defaults();

  // Current on this thread until destroyed. The bodies are written with the archive's document.
  explicit PackingAhead(const CArchive& ar);
  PackingAhead(const CArchive& ar, Options options);
  ~PackingAhead();
  PackingAhead(const PackingAhead&) = delete;
  PackingAhead& operator=(const PackingAhead&) = delete;

  static PackingAhead* Current();

  // Adds a list, in the order the lists will be stored.
  void Queue(const PackedListImage& image, PackedListImage::BodyIo writeBody);
  // The packed body of a queued list as it is stored; nothing for a list not queued. Lists queued
  // before it and not stored are dropped. A failure to pack throws CArchiveException, so the store
  // fails.
  std::optional<PackedListImage::PackedBody> Take(const PackedListImage& image);

private:
  struct Entry {
    const PackedListImage* image = nullptr;
    PackedListImage::BodyIo writeBody;
    std::future<PackedListImage::PackedBody> packed;  // valid once the body is written
    std::size_t bodyBytes = 0;
  };

  void StartWorkers();
  void Work();
  // Writes the body of the list at `index` and those of the window after it that are not written.
  void WriteAhead(std::size_t index);

  void* m_document;
  Options m_options;
  PackingAhead* m_previous;
  std::vector<Entry> m_entries;
  std::size_t m_next = 0;     // the first list not taken
  std::size_t m_written = 0;  // the first list whose body is not written
  std::size_t m_bytesWritten = 0;

  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<std::packaged_task<PackedListImage::PackedBody()>> m_work;
  bool m_stopping = false;
  std::vector<std::thread> m_workers;
};
