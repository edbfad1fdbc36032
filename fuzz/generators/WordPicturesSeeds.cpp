// Seeds of the word-processor generator's pictures: width, height, class, the placeholder's job text,
// the link count and the links, a line each, as the data file and the templates give them.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {
namespace {

// Each seed is one text whose fields are told apart only by their line position, so a field left
// blank still needs its newline. The two job texts are shared by several seeds and hold no newline
// themselves, as one would shift the count and links down a line.
const std::string kFrameJob =
    "<Pictrel><ImageList><Image><ImageFilepathIn>Image_ImageFilepathIn</ImageFilepathIn><ImageFilepathOut>"
    "Image_ImageFilepathOut</ImageFilepathOut><TargetWidth>Image_TargetWidth</TargetWidth><TargetHeight>"
    "Image_TargetHeight</TargetHeight><Frame><BkgndColor>Frame_BkgndColor</BkgndColor><SizePct>TopFrame_SizePct"
    "</SizePct><Text>Frame_Text</Text></Frame></Image></ImageList></Pictrel>";
// Must stay below kFrameJob: constants in one source file are initialised in order, and this one
// copies that text.
const std::string kCropJob = "<ScaleStrategy>Crop</ScaleStrategy>" + kFrameJob;

}  // namespace

void WriteWordPicturesSeeds()
{
  const char* harness = "word_pictures";
  Put(harness, "plain-two-links", "1000\n400\nSECRET\nD\n2\nab-cd,100,50,300,150\nef,400,50,600,150");
  Put(harness, "framed-links", "1000\n400\nSECRET\n" + kFrameJob + "\n1\nt,100,50,300,150");
  Put(harness, "cropped-links", "1200\n600\n\n" + kCropJob + "\n1\nt,400,100,500,200");
  // Parts are counted with the leading name: "t,1,2,3" has four, the last link six.
  Put(harness, "four-five-six-parts", "1000\n400\n\n" + kFrameJob + "\n3\nt,1,2,3\nt,1,2,3,4\nt,1,2,3,4,5");
  Put(harness, "not-numbers", "1000\n400\n\nD\n2\nt,1,x,3,4\nt,,,,");
  // The first link's last two numbers are below its first two; -9e9 and 1e300 are finite doubles
  // beyond the range of a 32-bit int.
  Put(harness, "negative-sizes", "1000\n400\n\n" + kCropJob + "\n2\nt,500,500,100,100\nt,-9e9,0,1e300,5");
  Put(harness, "digit-first-target", "1000\n400\n\nD\n1\n3f2a-77c1,100,50,300,150");
  Put(harness, "count-past-links", "1000\n400\n\nD\n9\nt,1,1,5,5");
  Put(harness, "count-not-number", "1000\n400\n\nD\nmany\nt,1,1,5,5");
  Put(harness, "zero-width", "0\n400\nunclassified\n" + kFrameJob + "\n0\n");
  // 2147483647 is the largest signed 32-bit value, so adding even 1 to it in an int overflows.
  Put(harness, "huge-sizes", "2147483647\n1\nConfidential\n" + kCropJob + "\n1\nt,0,0,2147483647,1");
  // \xFF never occurs in UTF-8 and \xC3 needs a continuation byte, while \xC3\xA9 is one valid
  // character amid the bad bytes.
  Put(harness, "invalid-utf8", "1000\n400\n\xFF\xC3\n\xC3\xA9\xFF<\n1\n\xFF-\xC3,1,1,5,5");
}

}  // namespace seeds
