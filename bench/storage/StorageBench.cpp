// Writing and reading a compound file holding one 50 MB stream, on disk and in memory, against the
// floor: the same bytes written to a plain file, synced and renamed into place.

#include "bench/RawSave.h"
#include "storage/Storage.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

using namespace storage;

// 50u << 20 is 52,428,800 bytes. Keep it a whole multiple of kChunk: Fill writes only full chunks,
// RawWriteFile passes the quotient (50) as its count, and Drain expects exactly this total.
constexpr std::size_t kFileSize = 50u << 20;
constexpr std::size_t kChunk = 1u << 20;

// The process id keeps two runs at the same time off each other's file. Within one run the file
// benchmarks share this path, so each removes the file when its loop ends.
std::filesystem::path BenchFile()
{
  return std::filesystem::temp_directory_path() / ("quenda-storage-bench-" + std::to_string(::getpid()) + ".cfb");
}

// Built on the first call and reused after it. The fixed seed gives the same bytes on every run,
// so results can be compared.
const std::vector<std::uint8_t>& Chunk()
{
  static const std::vector<std::uint8_t> chunk = [] {
    std::vector<std::uint8_t> bytes(kChunk);
    std::mt19937 random(50);
    for (auto& b : bytes)
      b = static_cast<std::uint8_t>(random());
    return bytes;
  }();
  return chunk;
}

// Writes the chunk 50 times into one stream, then commits the root while the stream is still open.
// The first status other than Ok ends it with false.
bool Fill(Storage& root)
{
  std::unique_ptr<Stream> stream;
  if (root.CreateStream("Contents", CreateDisposition::Replace, stream) != Status::Ok)
    return false;
  for (std::size_t done = 0; done < kFileSize; done += kChunk) {
    if (stream->Write(Chunk().data(), kChunk) != Status::Ok)
      return false;
  }
  return root.Commit() == Status::Ok;
}

bool Drain(Storage& root)
{
  std::unique_ptr<Stream> stream;
  if (root.OpenStream("Contents", Access::Read, stream) != Status::Ok)
    return false;
  std::vector<std::uint8_t> buffer(kChunk);
  std::size_t total = 0;
  // Starting `read` at 1 only lets the loop begin; the step adds the real count after each pass.
  // With full reads, 50 passes bring the total to kFileSize and a 51st reads 0 and ends it.
  for (std::size_t read = 1; read > 0; total += read) {
    if (stream->Read(buffer.data(), buffer.size(), &read) != Status::Ok)
      return false;
    benchmark::DoNotOptimize(buffer.data());
  }
  // A stream that ends early or runs long counts as a failure, not as a faster read.
  return total == kFileSize;
}

void WriteFile(benchmark::State& state)
{
  const auto path = BenchFile();
  for (auto _ : state) {
    // Declared inside the loop, so releasing the storage is part of the measured time. Fill is
    // reached only once Create has succeeded and set `root`.
    std::unique_ptr<Storage> root;
    if (Storage::Create(path, CreateDisposition::Replace, {Access::ReadWrite, Share::Exclusive, true}, root) !=
            Status::Ok ||
        !Fill(*root))
      state.SkipWithError("write failed");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// What a commit of the same bytes cannot beat: write, fsync, rename and fsync of the folder.
void RawWriteFile(benchmark::State& state)
{
  const auto path = BenchFile();
  for (auto _ : state) {
    if (!bench::RawSave(path, Chunk().data(), kChunk, kFileSize / kChunk))
      state.SkipWithError("raw write failed");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void ReadFile(benchmark::State& state)
{
  const auto path = BenchFile();
  {
    // The inner block releases this exclusive writer before the loop opens the same path for
    // reading.
    std::unique_ptr<Storage> root;
    if (Storage::Create(path, CreateDisposition::Replace, {Access::ReadWrite, Share::Exclusive, false}, root) !=
            Status::Ok ||
        !Fill(*root))
      state.SkipWithError("setup failed");
  }
  for (auto _ : state) {
    std::unique_ptr<Storage> root;
    if (Storage::Open(path, {Access::Read, Share::DenyWrite, false}, root) != Status::Ok || !Drain(*root))
      state.SkipWithError("read failed");
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void WriteMemory(benchmark::State& state)
{
  for (auto _ : state) {
    // A new buffer each time, so no iteration starts with the bytes of the one before.
    auto buffer = std::make_shared<MemoryBuffer>();
    std::unique_ptr<Storage> root;
    if (Storage::Create(buffer, {Access::ReadWrite, Share::Exclusive, false}, root) != Status::Ok || !Fill(*root))
      state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void ReadMemory(benchmark::State& state)
{
  // Shared by the setup and every iteration, so the contents outlive the root that wrote them.
  auto buffer = std::make_shared<MemoryBuffer>();
  {
    std::unique_ptr<Storage> root;
    if (Storage::Create(buffer, {Access::ReadWrite, Share::Exclusive, false}, root) != Status::Ok || !Fill(*root))
      state.SkipWithError("setup failed");
  }
  for (auto _ : state) {
    std::unique_ptr<Storage> root;
    if (Storage::Open(buffer, {Access::Read, Share::DenyWrite, false}, root) != Status::Ok || !Drain(*root))
      state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

BENCHMARK(RawWriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadMemory)->Unit(benchmark::kMillisecond);

}  // namespace
