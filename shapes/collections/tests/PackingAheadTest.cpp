/*
 * Stores ten layer list bodies through their PackedListImage while a PackingAhead is current on
 * the archive, and compares the bytes with a run in which none exists. A packing is constructed on
 * the archive first, then lists are queued with a writer for their body, then each list is stored
 * through the ordinary Store call. Equal bytes show that threads, thresholds and windows change
 * only when the work is done, not what is written. Further tests store lists out of order or
 * unqueued, nest one packing in another, and let one list fail to pack.
 */
#include "shapes/collections/PackingAhead.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/tests/ArchiveTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace packing_ahead_test {
namespace {

// List bodies of several kinds: text that compresses well or less well, and random bytes that do
// not compress (so that their list is stored inline), each after its length.
struct Body {
  Bytes bytes;

  void Write(CArchive& ar) const
  {
    ar.WriteCount(bytes.size());
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  }
};

Body Names(int count, int spread)
{
  Body body;
  for (int i = 0; i < count; ++i) {
    // The product is taken before the remainder, so a spread of 3 gives the numbers 0, 2, 1, 0 and
    // so on: few distinct names that repeat often. The largest count used, 20000, gives a product
    // of about 158 million, which still fits an int.
    const std::string name = "Layer " + std::to_string(i * 7919 % spread) + ";";
    body.bytes.insert(body.bytes.end(), name.begin(), name.end());
  }
  return body;
}

Body Noise(std::size_t count)
{
  // Seeding with the count gives the same bytes on every call, so separate Lists objects hold
  // equal bodies and a failure can be repeated.
  std::mt19937 random(static_cast<unsigned>(count));
  Body body;
  for (std::size_t i = 0; i < count; ++i)
    body.bytes.push_back(static_cast<BYTE>(random()));
  return body;
}

// Lists of every kind and of sizes from nothing to past the compressor's blocks.
std::vector<Body> Bodies()
{
  return {Body(),          Names(40, 3), Noise(4000),     Names(20000, 100000), Names(1, 1),
          Names(3000, 50), Noise(9),     Names(500, 500), Names(8000, 700),     Noise(70000)};
}

struct Lists {
  // Must stay declared before images, which takes its size from it; members are initialized in
  // declaration order.
  std::vector<Body> bodies = Bodies();
  std::vector<PackedListImage> images = std::vector<PackedListImage>(bodies.size());

  // The writer refers back to this object and holds only the index, so the Lists must outlive
  // every packing that was given one.
  PackedListImage::BodyIo Writer(std::size_t i) const
  {
    return [this, i](CArchive& ar) { bodies[i].Write(ar); };
  }
  // Passes the archive and a fresh writer whether or not the list was queued, so any use of work
  // done ahead happens inside the image's Store.
  void StoreList(CArchive& ar, std::size_t i) const { images[i].Store(ar, Writer(i)); }
  // Each list in `order`, stored on this thread alone.
  Bytes StoredHere(const std::vector<std::size_t>& order) const
  {
    return Store([&](CArchive& ar) {
      for (const std::size_t i : order)
        StoreList(ar, i);
    });
  }
};

std::vector<std::size_t> AllInOrder(std::size_t count)
{
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i)
    order[i] = i;
  return order;
}

// The byte window of 16 * 1024 * 1024 is far larger than all bodies together, so in these cases
// only the window counted in lists can hold back the queue.
PackingAhead::Options OnWorkers(std::size_t threads, std::size_t threshold, std::size_t window)
{
  return {threads, threshold, window, 16 * 1024 * 1024, PackedListImage::Pack};
}

TEST(PackingAhead, ListsPackedAheadAreStoredByteForByteAsOneThreadStoresThem)
{
  const Lists lists;
  const std::vector<std::size_t> order = AllInOrder(lists.images.size());
  // Taken while no PackingAhead exists, which makes it the reference for all the cases below.
  const Bytes expected = lists.StoredHere(order);
  const struct {
    const char* name;
    PackingAhead::Options options;
  } cases[] = {
      {"no workers", OnWorkers(0, 0, 1)},
      {"three workers from the first list", OnWorkers(3, 0, 6)},
      {"workers started past the threshold", OnWorkers(3, 50000, 6)},
      {"a threshold never reached", OnWorkers(3, 1 << 30, 6)},
      {"one worker, one list ahead", OnWorkers(1, 0, 1)},
      {"two workers, a window of bytes smaller than a list", {2, 0, 8, 1000, PackedListImage::Pack}},
  };
  for (const auto& c : cases) {
    const Bytes stored = Store([&](CArchive& ar) {
      PackingAhead ahead(ar, c.options);
      EXPECT_EQ(PackingAhead::Current(), &ahead) << c.name;
      for (std::size_t i = 0; i < lists.images.size(); ++i)
        ahead.Queue(lists.images[i], lists.Writer(i));
      for (const std::size_t i : order)
        lists.StoreList(ar, i);
    });
    EXPECT_EQ(stored, expected) << c.name;
    // The packing was destroyed at the end of the lambda, and with it must go the current pointer.
    EXPECT_EQ(PackingAhead::Current(), nullptr) << c.name;
  }
}

TEST(PackingAhead, ListsPassedOverOrNeverQueuedAreStoredOnTheirOwn)
{
  const Lists lists;
  // 2 and 3 are passed over, 4 is not queued, 2 comes after the list past it, 6 onwards are never
  // stored: their work is dropped with the packing.
  const std::vector<std::size_t> order = {0, 1, 5, 4, 2, 3};
  // The reference run uses the same shuffled order, so a result written for the wrong list shows
  // up as a difference.
  const Bytes expected = lists.StoredHere(order);
  const Bytes stored = Store([&](CArchive& ar) {
    PackingAhead ahead(ar, OnWorkers(3, 0, 6));
    for (std::size_t i = 0; i < lists.images.size(); ++i)
      if (i != 4)
        ahead.Queue(lists.images[i], lists.Writer(i));
    for (const std::size_t i : order)
      lists.StoreList(ar, i);
  });
  EXPECT_EQ(stored, expected);
}

TEST(PackingAhead, APackingInsideAnotherIsCurrentUntilItEnds)
{
  const Lists lists;
  const Bytes expected = lists.StoredHere({0, 1, 3});
  const Bytes stored = Store([&](CArchive& ar) {
    PackingAhead outer(ar, OnWorkers(2, 0, 4));
    outer.Queue(lists.images[0], lists.Writer(0));
    outer.Queue(lists.images[3], lists.Writer(3));
    lists.StoreList(ar, 0);
    {
      // Opened while the outer packing still has list 3 queued, so the outer one must keep that
      // work until the inner one has ended.
      PackingAhead inner(ar, OnWorkers(2, 0, 4));
      inner.Queue(lists.images[1], lists.Writer(1));
      EXPECT_EQ(PackingAhead::Current(), &inner);
      lists.StoreList(ar, 1);
    }
    EXPECT_EQ(PackingAhead::Current(), &outer);
    lists.StoreList(ar, 3);
  });
  EXPECT_EQ(stored, expected);
}

TEST(PackingAhead, AListThatFailsToPackFailsItsStore)
{
  LogCapture log;
  const Lists lists;
  constexpr std::size_t kFailing = 3;
  // The pack function sees only bytes, so the failing body is recognized by its stored length,
  // count included. Body 3 is the longest of the ten, so no other one matches.
  const std::size_t failingLength = Store(lists.Writer(kFailing)).size();
  const PackingAhead::Pack failOne = [failingLength](const std::vector<BYTE>& body) {
    if (body.size() == failingLength)
      throw std::runtime_error("out of memory");
    return PackedListImage::Pack(body);
  };
  const struct {
    const char* name;
    std::size_t threads;
  } cases[] = {{"packed here", 0}, {"packed on workers", 3}};
  for (const auto& c : cases) {
    bool storedBefore = false;
    const CArchiveException::Cause cause = CauseOf([&] {
      Store([&](CArchive& ar) {
        PackingAhead ahead(ar, {c.threads, 0, 6, 16 * 1024 * 1024, failOne});
        for (std::size_t i = 0; i < lists.images.size(); ++i)
          ahead.Queue(lists.images[i], lists.Writer(i));
        for (std::size_t i = 0; i < kFailing; ++i)
          lists.StoreList(ar, i);
        // Set after lists 0 to 2 and just before list 3, so the test can tell a failure of the
        // failing list's own store from one raised while queueing or by an earlier list.
        storedBefore = true;
        lists.StoreList(ar, kFailing);
      });
    });
    EXPECT_TRUE(storedBefore) << c.name;
    EXPECT_EQ(cause, CArchiveException::genericException) << c.name;
  }
  EXPECT_NE(log.Text().find("A layer list was not packed: out of memory"), std::string::npos);
}

}  // namespace
}  // namespace packing_ahead_test
