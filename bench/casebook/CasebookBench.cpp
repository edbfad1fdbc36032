// Saving, opening and expanding casebooks of N drawings of M shapes each, every phase against its floor
// measured in the same run: the plain file written, synced and renamed into place, or read; and zlib's
// deflate or inflate of the same layer data, as the packed layer lists use it.
//
// The drawings are stored as a workbook's drawing list in the "Contents" stream of a transacted
// compound file, as a casebook keeps them. A stored drawing keeps its layer list packed until it is
// expanded.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "bench/RawSave.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/SiteDrawings.h"
#include "drawing/workbook/kDrawingColl.h"
#include "shapes/collections/PackingAhead.h"
#include "storage/Storage.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <libdeflate.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<BYTE>;
using Drawings = kDrawingColl;

constexpr std::size_t kPackingThreads = 4;

std::filesystem::path BenchFile(const char* suffix)
{
  return std::filesystem::temp_directory_path() / ("quenda-casebook-bench-" + std::to_string(::getpid()) + suffix);
}

double Seconds(Clock::time_point since)
{
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// What the process has used so far: processor time in the program and in the kernel, and pages it
// touched first. On a shared machine processor time moves less than wall time; the kernel's share is
// mostly the handing out of those fresh pages.
struct Usage {
  double user = 0;
  double system = 0;
  double freshPages = 0;

  static Usage Now()
  {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime), static_cast<double>(usage.ru_minflt)};
  }
  Usage operator-(const Usage& before) const
  {
    return {user - before.user, system - before.system, freshPages - before.freshPages};
  }
  Usage& operator+=(const Usage& more)
  {
    user += more.user;
    system += more.system;
    freshPages += more.freshPages;
    return *this;
  }
};

std::unique_ptr<Drawings> MakeDrawings(int drawings, int shapes)
{
  auto made = std::make_unique<Drawings>();
  for (int d = 0; d < drawings; ++d)
    made->AddTail(SiteDrawingWithShapes(shapes));
  return made;
}

kDrawing& DrawingOf(const std::unique_ptr<kShape>& member)
{
  return static_cast<kDrawing&>(*member);
}

// The stored drawing list, as the workbook stores it.
Bytes StoreDrawings(Drawings& drawings)
{
  CMemFile file(1 << 20);
  {
    CArchive ar(&file, CArchive::store);
    drawings.Serialize(ar);
    ar.Close();
  }
  return Bytes(file.Data(), file.Data() + file.GetLength());
}

std::unique_ptr<Drawings> LoadDrawings(const Bytes& bytes)
{
  CMemFile file(const_cast<BYTE*>(bytes.data()), bytes.size());
  CArchive ar(&file, CArchive::load);
  auto loaded = std::make_unique<Drawings>();
  loaded->Serialize(ar);
  ar.Close();
  return loaded;
}

// The body of each drawing's layer list as the packed list compresses it: the count, the layers, the
// last identifier.
std::vector<Bytes> LayerBodies(Drawings& drawings)
{
  std::vector<Bytes> bodies;
  for (const auto& member : drawings.Qry_Members()) {
    kLayerColl& layers = DrawingOf(member).Qry_Layers();
    CMemFile file(1 << 16);
    {
      CArchive ar(&file, CArchive::store);
      ar.WriteCount(layers.Qry_Layers().size());
      for (const auto& layer : layers.Qry_Layers())
        ar.WriteObject(layer.get());
      ar << layers.Qry_LastId();
      ar.Close();
    }
    bodies.emplace_back(file.Data(), file.Data() + file.GetLength());
  }
  return bodies;
}

// A new file whose commit follows at once, so its empty first image is not synced, as the casebook
// creates its working file.
bool SaveCasebook(const std::filesystem::path& path, const Bytes& contents)
{
  using namespace storage;
  std::unique_ptr<Storage> root;
  std::unique_ptr<Stream> stream;
  return Storage::Create(path, CreateDisposition::Replace, {Access::ReadWrite, Share::Exclusive, true, false}, root) ==
             Status::Ok &&
         root->CreateStream("Contents", CreateDisposition::Replace, stream) == Status::Ok &&
         stream->Write(contents.data(), contents.size()) == Status::Ok && root->Commit() == Status::Ok;
}

bool OpenCasebook(const std::filesystem::path& path, Bytes& contents)
{
  using namespace storage;
  std::unique_ptr<Storage> root;
  std::unique_ptr<Stream> stream;
  return Storage::Open(path, {Access::Read, Share::DenyWrite, false}, root) == Status::Ok &&
         root->OpenStream("Contents", Access::Read, stream) == Status::Ok && stream->ReadToEnd(contents) == Status::Ok;
}

bool RawRead(const std::filesystem::path& path, Bytes& bytes)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(path)));
  const bool done = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return done;
}

// compress() at its default level, as the packed list stores.
std::vector<Bytes> Deflate(const std::vector<Bytes>& bodies)
{
  std::vector<Bytes> packed;
  for (const Bytes& body : bodies) {
    uLongf length = compressBound(static_cast<uLong>(body.size()));
    Bytes out(length);
    compress(out.data(), &length, body.data(), static_cast<uLong>(body.size()));
    out.resize(length);
    packed.push_back(std::move(out));
  }
  return packed;
}

// The same at the same level with libdeflate, whole buffers, as the packed list writes now: the bodies
// from first on, every step-th.
std::vector<Bytes> DeflateWhole(const std::vector<Bytes>& bodies, std::size_t first = 0, std::size_t step = 1)
{
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  std::vector<Bytes> packed;
  for (std::size_t i = first; i < bodies.size(); i += step) {
    const Bytes& body = bodies[i];
    Bytes out(libdeflate_zlib_compress_bound(compressor, body.size()));
    out.resize(libdeflate_zlib_compress(compressor, body.data(), body.size(), out.data(), out.size()));
    packed.push_back(std::move(out));
  }
  libdeflate_free_compressor(compressor);
  return packed;
}

// The same side by side, each thread with its own compressor: the best that packing the drawings'
// lists on several threads at save could reach.
void DeflateWholeOnThreads(const std::vector<Bytes>& bodies, std::size_t threads)
{
  std::vector<std::thread> workers;
  for (std::size_t first = 0; first < threads; ++first)
    workers.emplace_back([&bodies, first, threads] { benchmark::DoNotOptimize(DeflateWhole(bodies, first, threads)); });
  for (std::thread& worker : workers)
    worker.join();
}

std::size_t Inflate(const std::vector<Bytes>& packed, const std::vector<Bytes>& bodies)
{
  std::size_t total = 0;
  for (std::size_t i = 0; i < packed.size(); ++i) {
    uLongf length = static_cast<uLongf>(bodies[i].size());
    Bytes out(length);
    uncompress(out.data(), &length, packed[i].data(), static_cast<uLong>(packed[i].size()));
    total += length;
  }
  return total;
}

// One casebook of range(0) drawings of range(1) shapes: each phase and its floor, in seconds per
// iteration, and the ratios of the phases to their floors.
void Casebook(benchmark::State& state)
{
  const auto path = BenchFile(".zqt");
  const auto rawPath = BenchFile(".raw");
  const std::unique_ptr<Drawings> made =
      MakeDrawings(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Drawings& drawings = *made;
  const std::vector<Bytes> bodies = LayerBodies(drawings);
  double store = 0, save = 0, deflate = 0, deflateWhole = 0, deflateThreads = 0, rawSave = 0, open = 0, rawRead = 0,
         expand = 0, inflate = 0;
  Usage storeUsage, expandUsage;
  std::size_t fileSize = 0;
  std::size_t layerBytes = 0;
  for (const Bytes& body : bodies)
    layerBytes += body.size();
  for (auto _ : state) {
    // A save of expanded drawings: every layer list is deflated.
    auto start = Clock::now();
    Usage used = Usage::Now();
    const Bytes contents = StoreDrawings(drawings);
    const auto saveStart = Clock::now();
    if (!SaveCasebook(path, contents))
      state.SkipWithError("save failed");
    save += Seconds(saveStart);
    store += Seconds(start);
    storeUsage += Usage::Now() - used;
    start = Clock::now();
    const std::vector<Bytes> packed = Deflate(bodies);
    deflate += Seconds(start);
    start = Clock::now();
    benchmark::DoNotOptimize(DeflateWhole(bodies));
    deflateWhole += Seconds(start);
    start = Clock::now();
    DeflateWholeOnThreads(bodies, kPackingThreads);
    deflateThreads += Seconds(start);
    fileSize = static_cast<std::size_t>(std::filesystem::file_size(path));
    const Bytes sameSize(fileSize, 0x5A);
    start = Clock::now();
    if (!bench::RawSave(rawPath, sameSize.data(), sameSize.size()))
      state.SkipWithError("raw save failed");
    rawSave += Seconds(start);

    start = Clock::now();
    Bytes opened;
    std::unique_ptr<Drawings> loaded;
    if (OpenCasebook(path, opened))
      loaded = LoadDrawings(opened);
    else
      state.SkipWithError("open failed");
    open += Seconds(start);
    start = Clock::now();
    Bytes raw;
    if (!RawRead(rawPath, raw))
      state.SkipWithError("raw read failed");
    rawRead += Seconds(start);

    start = Clock::now();
    used = Usage::Now();
    if (loaded)
      for (const auto& member : loaded->Qry_Members())
        DrawingOf(member).Qry_Layers().Exec_EnsureLoaded();
    expand += Seconds(start);
    expandUsage += Usage::Now() - used;
    start = Clock::now();
    benchmark::DoNotOptimize(Inflate(packed, bodies));
    inflate += Seconds(start);
  }
  std::filesystem::remove(path);
  std::filesystem::remove(rawPath);
  const auto n = static_cast<double>(state.iterations());
  state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
  state.counters["layers_MB"] = static_cast<double>(layerBytes) / 1e6;
  state.counters["store_ms"] = store / n * 1e3;
  state.counters["open_ms"] = open / n * 1e3;
  state.counters["expand_ms"] = expand / n * 1e3;
  state.counters["store_user_ms"] = storeUsage.user / n * 1e3;
  state.counters["store_sys_ms"] = storeUsage.system / n * 1e3;
  state.counters["expand_user_ms"] = expandUsage.user / n * 1e3;
  state.counters["expand_sys_ms"] = expandUsage.system / n * 1e3;
  state.counters["store_pages"] = storeUsage.freshPages / n;
  state.counters["expand_pages"] = expandUsage.freshPages / n;
  // Goals: store at most 1.3 times its floor, expansion at most twice its floor.
  state.counters["store/floor"] = store / (deflate + rawSave);
  state.counters["store/libdeflate_floor"] = store / (deflateWhole + rawSave);
  state.counters["open/floor"] = open / rawRead;
  state.counters["expand/floor"] = expand / inflate;
  state.counters["deflate_ms"] = deflate / n * 1e3;
  state.counters["libdeflate_ms"] = deflateWhole / n * 1e3;
  state.counters["libdeflate_4_threads_ms"] = deflateThreads / n * 1e3;
  state.counters["store_save_ms"] = save / n * 1e3;
  state.counters["raw_save_ms"] = rawSave / n * 1e3;
  state.counters["inflate_ms"] = inflate / n * 1e3;
}

BENCHMARK(Casebook)->Args({10, 1000})->Args({100, 1000})->Unit(benchmark::kMillisecond)->Iterations(3);

// Expansion alone at four sizes, range(0) drawings of 1,000 shapes: every drawing's layer list expanded
// from the stored drawing list held in memory, against zlib's inflate of the same bodies in the same
// iteration; per shape and as a ratio to the inflate.
void Expansion(benchmark::State& state)
{
  const std::unique_ptr<Drawings> made = MakeDrawings(static_cast<int>(state.range(0)), 1000);
  const Bytes contents = StoreDrawings(*made);
  const std::vector<Bytes> bodies = LayerBodies(*made);
  const std::vector<Bytes> packed = Deflate(bodies);
  double expand = 0, inflate = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Drawings> loaded = LoadDrawings(contents);
    state.ResumeTiming();
    auto start = Clock::now();
    for (const auto& member : loaded->Qry_Members())
      DrawingOf(member).Qry_Layers().Exec_EnsureLoaded();
    expand += Seconds(start);
    start = Clock::now();
    benchmark::DoNotOptimize(Inflate(packed, bodies));
    inflate += Seconds(start);
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  const double shapes = static_cast<double>(state.range(0)) * 1000;
  state.counters["expand_ms"] = expand / n * 1e3;
  state.counters["inflate_ms"] = inflate / n * 1e3;
  state.counters["expand_ns_per_shape"] = expand / n / shapes * 1e9;
  // Goal: at most three times the inflate.
  state.counters["expand/inflate"] = expand / inflate;
}

BENCHMARK(Expansion)->Arg(10)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

// Where packing on threads starts to pay: the drawing list of range(0) drawings of range(1) shapes
// stored into memory with its layer lists packed here (range(2) 0) or on the default workers from the
// first body on (range(2) 1). The threshold in PackingAhead is where the two meet.
void PackingThreads(benchmark::State& state)
{
  const std::unique_ptr<Drawings> drawings =
      MakeDrawings(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PackingAhead::Options options = PackingAhead::Defaults();
  options.threshold = 0;
  if (state.range(2) == 0)
    options.threads = 0;
  std::size_t layerBytes = 0;
  for (const Bytes& body : LayerBodies(*drawings))
    layerBytes += body.size();
  for (auto _ : state) {
    CMemFile file(1 << 20);
    CArchive ar(&file, CArchive::store);
    {
      PackingAhead ahead(ar, options);
      for (const auto& member : drawings->Qry_Members())
        DrawingOf(member).Qry_Layers().Exec_QueuePacking(ahead);
      for (const auto& member : drawings->Qry_Members())
        member->Serialize(ar);
    }
    ar.Close();
    benchmark::DoNotOptimize(file.GetLength());
  }
  state.counters["layers_KB"] = static_cast<double>(layerBytes) / 1e3;
}

BENCHMARK(PackingThreads)
    ->ArgsProduct({{1, 2, 4}, {100, 300, 1000, 3000}, {0, 1}})
    ->Args({100, 1000, 0})
    ->Args({100, 1000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
