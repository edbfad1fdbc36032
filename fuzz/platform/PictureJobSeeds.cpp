// Image jobs of the generators with the pictures they read: the job's XML text as the generators'
// template makes it, with the markers of its paths left for the harness to fill, a NUL, then the
// picture's bytes.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "imaging/CISImageEx.h"
#include "pictrel/tests/PictrelJobs.h"

#include <string>

namespace seeds {

namespace {

// The template's job at a small target size, its paths the markers the harness fills.
pictrel::fixtures::TemplateValues SmallJob()
{
  pictrel::fixtures::TemplateValues values;
  values.input = "Image_ImageFilepathIn";
  values.output = "Image_ImageFilepathOut";
  values.graphic = "Frame_GraphicFilepathIn";
  values.width = "80";
  values.height = "60";
  values.topPct = "20";
  return values;
}

std::string WithPicture(const pictrel::fixtures::TemplateValues& values, const std::string& picture)
{
  return pictrel::fixtures::TemplateJob(values) + '\0' + picture;
}

}  // namespace

void WritePictureJobSeeds()
{
  const std::string png = SmallPicture(ImageType::kPng);
  const std::string jpeg = SmallPicture(ImageType::kJpeg);
  pictrel::fixtures::TemplateValues job = SmallJob();
  Put("picture_job", "crop-png", WithPicture(job, png));

  job.strategy = "Image_ScaleStrategy";
  job.topPct = "4.5";
  job.bottomPct = "TopFrame_SizePct";
  job.text = "SECRET &amp; &lt;FOUO&gt;";
  Put("picture_job", "fit-jpeg", WithPicture(job, jpeg));

  job = SmallJob();
  job.strategy = "Resize";
  job.text = std::string(120, 'W');
  Put("picture_job", "resize-long-text", WithPicture(job, png));

  job = SmallJob();
  job.frameColour = "Frame_BkgndColor";
  Put("picture_job", "colour-marker", WithPicture(job, png));

  Put("picture_job", "not-a-picture", WithPicture(SmallJob(), "not a picture"));
  Put("picture_job", "picture-cut-short", WithPicture(SmallJob(), png.substr(0, png.size() / 2)));
}

}  // namespace seeds
