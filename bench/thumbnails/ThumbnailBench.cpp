// The 100 x 100 thumbnail of a JPEG photograph of 3, 6, 12 and 24 megapixels that carries no EXIF
// thumbnail of its own, as the add-attachments list makes it (kISImageExtended::LoadThumbnail) and as the
// evidence view makes an image page's icon (kImage::MakeThumbnailShape), against its anchor timed in
// the same iteration: GraphicsMagick reading the same file given the thumbnail's size as its size
// hint, which lets the JPEG decoder scale by 1/8. The goal is both within 2 times the anchor. The
// photographs are made in a scratch folder when the program starts: noise over a gradient, so that
// the decoder has a photograph's work to do.

#include "images/shape/kImage.h"
#include "imaging/kISImageExtended.h"
#include "shapes/kinds/kBM.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <Magick++.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The photographs, 3:2, by megapixels, all made at once: the program's own start of the imaging
// library keeps only the coders of the formats it reads, and makes no gradient after it.
class Photographs {
public:
  Photographs()
  {
    for (const auto& [megapixels, height] :
         {std::pair{3, 1414}, std::pair{6, 2000}, std::pair{12, 2828}, std::pair{24, 4000}})
    {
      Magick::Image picture;
      picture.size(Magick::Geometry(height * 3 / 2, height));
      picture.read("gradient:#3060a0-#e0c080");
      picture.addNoise(Magick::GaussianNoise);
      picture.quality(90);
      picture.magick("JPEG");
      const std::string path = (m_folder.Path() / ("photo" + std::to_string(megapixels) + ".jpg")).string();
      picture.write(path);
      m_paths.emplace(megapixels, path);
    }
  }

  const std::string& Path(int megapixels) const { return m_paths.at(megapixels); }

private:
  TempFolder m_folder;
  std::map<int, std::string> m_paths;
};

const Photographs& Files()
{
  static const Photographs photographs;
  return photographs;
}

// GraphicsMagick's read of the file given the size hint, pixels fetched as 8-bit RGB.
void HintedRead(const std::string& path)
{
  Magick::Image picture;
  picture.size(Magick::Geometry(kISImageExtended::kThumbnailSide, kISImageExtended::kThumbnailSide));
  picture.read(path);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(picture.columns()) * picture.rows() * 3);
  picture.write(0, 0, picture.columns(), picture.rows(), "RGB", Magick::CharPixel, rgb.data());
  benchmark::DoNotOptimize(rgb.data());
}

void Report(benchmark::State& state, const char* name, double cost, double anchor)
{
  const auto n = static_cast<double>(state.iterations());
  state.counters[std::string(name) + "_ms"] = cost / n * 1e3;
  state.counters["hinted_read_ms"] = anchor / n * 1e3;
  state.counters[std::string(name) + "/hinted_read"] = cost / anchor;
}

void ListThumbnail(benchmark::State& state)
{
  Magick::InitializeMagick(nullptr);
  const std::string& path = Files().Path(static_cast<int>(state.range(0)));
  double cost = 0;
  double anchor = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    kISImageExtended thumbnail;
    SIZE dimensions{};
    if (thumbnail.LoadThumbnail(path, 0, &dimensions) != 0 || thumbnail.GetWidth() != kISImageExtended::kThumbnailSide)
      state.SkipWithError("no thumbnail");
    cost += SecondsSince(start);
    const Clock::time_point anchorStart = Clock::now();
    HintedRead(path);
    anchor += SecondsSince(anchorStart);
  }
  Report(state, "thumbnail", cost, anchor);
}

void EvidenceIcon(benchmark::State& state)
{
  Magick::InitializeMagick(nullptr);
  const TempFolder work;
  const TempProfile profile("[Folders]\nAppData=" + work.Path().string() + "\n");
  const std::string& path = Files().Path(static_cast<int>(state.range(0)));
  double cost = 0;
  double anchor = 0;
  for (auto _ : state) {
    // A page's photograph as the casebook gives it to the view: its bytes read, no pixels decoded.
    state.PauseTiming();
    kImage image(path, SRect(0, 10, 10, 0));
    image.ReleaseImageData();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    if (!image.MakeThumbnailShape(nullptr))
      state.SkipWithError("no icon");
    cost += SecondsSince(start);
    const Clock::time_point anchorStart = Clock::now();
    HintedRead(path);
    anchor += SecondsSince(anchorStart);
  }
  Report(state, "icon", cost, anchor);
}

}  // namespace

BENCHMARK(ListThumbnail)->Arg(3)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EvidenceIcon)->Arg(3)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);
