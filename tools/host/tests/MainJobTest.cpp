// The main job (scripts/run) as its host script runs it against the built module: the sample casebook
// opened, scene 0 exported to a PNG and printed onto a PDF page, and a copy stored; each file checked
// with a reader of its own.

#include "HostRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Prints the colour of each point "x,y" of a PNG file as RRGGBB, one a line, decoding the file with
// nothing but zlib: 8-bit grey, RGB, palette or RGBA, not interlaced.
constexpr const char* kPngPixels = R"(import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat, palette = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
    elif kind == b"PLTE":
        palette = body
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
assert depth == 8 and interlace == 0
channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
stride = width * channels
raw = zlib.decompress(idat)
rows, previous = [], bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line
print(width, height)
for point in sys.argv[2:]:
    x, y = map(int, point.split(","))
    px = rows[y][x * channels:(x + 1) * channels]
    rgb = palette[px[0] * 3:px[0] * 3 + 3] if colour == 3 else px[:3] if colour in (2, 6) else bytes([px[0]] * 3)
    print("%02X%02X%02X" % tuple(rgb))
)";

// The output of the command, or empty when it fails.
std::vector<std::string> Lines(const std::string& command)
{
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return lines;
  std::string text;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe))
    text += buffer;
  if (pclose(pipe) != 0)
    return {};
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

class MainJobTest : public ::testing::Test {
protected:
  TempFolder folder_{"quenda-main-job"};
  ScopedEnv registry_{"QUENDA_REGISTRY_FILE", (folder_ / "registry.reg").string()};
};

TEST_F(MainJobTest, TheSampleSceneBecomesAPngAPdfPageAndAStoredCopy)
{
  // The script finds the sample at ../samples/Sample.zqt from the folder it runs in.
  fs::create_directories(folder_ / "samples");
  fs::copy_file(QUENDA_SAMPLE_CASEBOOK, folder_ / "samples" / "Sample.zqt");
  const fs::path out = folder_ / "run";
  fs::create_directories(out);
  const HostRun registered = RunHost({"register", QUENDA_MODULE});
  ASSERT_EQ(registered.status, 0) << registered.output;

  const HostRun run = RunHost({"run", QUENDA_RUN_SCRIPT}, {}, {"env", "-C", out.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, ::testing::MatchesRegex("target page [0-9]+\nclosed page\n")) << run.output;
  EXPECT_EQ(RunHost({"unregister", QUENDA_MODULE}).status, 0);

  // 4.5 by 2 inches at 100 pixels per inch: the three shapes, 4 inches across, fitted into the
  // picture less its margin of 20 pixels.
  std::ofstream(folder_ / "pixels.py") << kPngPixels;
  const std::vector<std::string> pixels = Lines("/usr/bin/python3 '" + (folder_ / "pixels.py").string() + "' '" +
                                                (out / "scene.png").string() + "' 5,5 65,100 200,140 360,100 200,60");
  EXPECT_THAT(pixels, ::testing::ElementsAre("450 200", "FFFFFF", "FF0000", "0000FF", "00FF00", "FFFFFF"));

  const std::vector<std::string> pdf = Lines("pdfinfo '" + (out / "scene.pdf").string() + "'");
  EXPECT_THAT(pdf, ::testing::Contains(::testing::MatchesRegex("Pages: +1")));

  // The system interpreter carries the Debian olefile package.
  const std::vector<std::string> streams = Lines(
      "/usr/bin/python3 -c 'import olefile, sys; print(*(\"/\".join(e) for e in "
      "olefile.OleFileIO(sys.argv[1]).listdir()), sep=\"\\n\")' '" +
      (out / "copy.zqt").string() + "'");
  EXPECT_THAT(streams, ::testing::Contains("Contents"));
}

}  // namespace
