// The main job (scripts/run) as its host script runs it against the built module, on a profile of its
// own that prints the field measurement markers: the sample casebook opened and given case data, its
// scene's title read, the scene exported to a PNG and a metafile, its field measurements written as
// XML, printed to scale on a file printer and onto a PDF page, a floor plan scene added with a plan
// another program wrote imported into it and exported, and a copy stored; each file checked
// with a reader that is not the project's, and the copy opened again by the control. The symbol set
// the sample's vehicles come from is read the same way. Its editor step opens the control's editor on
// the scene in a window event loop and writes the picture of the painted frame; its presentation step
// sends the editor's presentation command, and the report generator fills a document from the data
// file the export wrote, both read back through LibreOffice and poppler.

#include "HostRun.h"
#include "tests/support/DocxReading.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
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

// The text of a command's output, lines joined by newlines; empty when it fails.
std::string Text(const std::string& command)
{
  std::string text;
  for (const std::string& line : Lines(command))
    text += line + "\n";
  return text;
}

std::string Quoted(const fs::path& path)
{
  return "'" + path.string() + "'";
}

// Whether the colour "RRGGBB" lies within a few steps of the RGB value on each channel, as a JPEG's
// flat areas come back.
bool NearColour(const std::string& hex, unsigned rgb)
{
  char* end = nullptr;
  const unsigned value = static_cast<unsigned>(std::strtoul(hex.c_str(), &end, 16));
  if (hex.size() != 6 || end != hex.c_str() + hex.size())
    return false;
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((value >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 6)
      return false;
  return true;
}

// The paths of the streams of a compound file, sorted, as python3-olefile lists them (the system
// interpreter carries the Debian package).
std::vector<std::string> StreamNames(const fs::path& file)
{
  return Lines(
      "/usr/bin/python3 -c 'import olefile, sys; print(*sorted(\"/\".join(e) for e in "
      "olefile.OleFileIO(sys.argv[1]).listdir()), sep=\"\\n\")' " +
      Quoted(file));
}

// The case number the job passes in.
constexpr const char* kCaseNumber = "<CASE_NUMBER>2026-004711</CASE_NUMBER>";
// The diagram form's case number and skid items, named under the form's row "Case".
constexpr const char* kCaseItems = "Case:CaseNumber Case:SkidStart Case:SkidEnd Case:SkidLength";

// The case data XML that a stored casebook's "Contents" stream holds, as python3-olefile reads it:
// the text from "<DOCPROP>" to "</DOCPROP>"; empty when there is none.
std::string CaseData(const fs::path& file)
{
  return Text(
      "/usr/bin/python3 -c 'import olefile, re, sys; d = olefile.OleFileIO(sys.argv[1])."
      "openstream(\"Contents\").read(); m = re.search(rb\"<DOCPROP>.*?</DOCPROP>\", d, re.S); "
      "print(m.group(0).decode() if m else \"\")' " +
      Quoted(file));
}

// Reads the casebook file (the first argument) with python3-olefile and zlib into `ole`, and into
// `lists` the layer lists of its "Contents" stream: a drawing keeps its layer list packed, schema 2,
// the full and the stored length (32-bit), then the zlib bytes. In an expanded list a shape's
// properties are 16-bit numbers with texts, in ascending order, its Name (17) first; texts are a length
// byte and Windows-1252 bytes.
constexpr const char* kLayerLists = R"(import olefile, re, struct, sys, zlib
ole = olefile.OleFileIO(sys.argv[1])
contents = ole.openstream("Contents").read()
lists = []
for at in range(len(contents) - 9):
    full, stored = struct.unpack("<II", contents[at + 1:at + 9])
    if contents[at] != 2 or not 0 < stored < full or at + 9 + stored > len(contents):
        continue
    try:
        body = zlib.decompress(contents[at + 9:at + 9 + stored])
    except zlib.error:
        continue
    if len(body) == full:
        lists.append(body)
def text(body, at):
    return body[at + 1:at + 1 + body[at]].decode("cp1252")
)";

// Prints "name|formula|value" for each form item named after the casebook file, "name|missing" for one
// not found: after its Name, when it has one, its Formula (1103); then its style, whose text component
// holds the value right after the font's face name of 32 UTF-16 units.
constexpr const char* kFormItemValues = R"(face = re.compile(rb"[\x21-\x7e]\x00(?:[\x20-\x7e]\x00){0,30}")
for name in sys.argv[2:]:
    key = name.encode("cp1252")
    for body in lists:
        at = body.find(b"\x11\x00" + bytes([len(key)]) + key)
        if at < 0:
            continue
        at += 3 + len(key)
        found = face.search(body, at)
        while found and body[found.end():found.start() + 64].strip(b"\x00"):
            found = face.search(body, found.start() + 1)
        formula = re.compile(rb"\x4f\x04").search(body, at, found.start())
        print(name, text(body, formula.end()) if formula else "", text(body, found.start() + 64), sep="|")
        break
    else:
        print(name, "missing", sep="|")
)";

// Prints the class identifier of the casebook file's attachment storage named by the second argument,
// then the attachment GUID its diagram form's evidence item "Evidence:Photo" (the item "Photo" of the
// form's row "Evidence") links (property 61, right after the item's name); "none" for either not found.
constexpr const char* kEvidenceLink = R"(storage = "Attachments/" + sys.argv[2]
print(ole.getclsid(storage) if ole.exists(storage) else "none")
linked = "none"
for body in lists:
    found = body.find(b"fiEvidLink")
    name = body.find(b"\x11\x00\x0eEvidence:Photo\x3d\x00", found)
    if found >= 0 and name >= 0:
        linked = text(body, name + 19)
print(linked)
)";

// The output of the reader, after kLayerLists, on the casebook file with the further arguments.
std::vector<std::string> ReadLayerLists(const char* reader, const fs::path& file, const fs::path& scratch,
                                        const std::string& arguments)
{
  std::ofstream(scratch / "layer-lists.py") << kLayerLists << reader;
  return Lines("/usr/bin/python3 " + Quoted(scratch / "layer-lists.py") + " " + Quoted(file) + " " + arguments);
}

// The form items of the casebook file, as kFormItemValues reads them.
std::vector<std::string> FormItems(const fs::path& file, const fs::path& scratch, const std::string& names)
{
  return ReadLayerLists(kFormItemValues, file, scratch, names);
}

// The photograph's attachment in the casebook file and the GUID its evidence item links.
std::vector<std::string> EvidenceLink(const fs::path& file, const fs::path& scratch)
{
  return ReadLayerLists(kEvidenceLink, file, scratch, "Crossing.jpg");
}

class MainJobTest : public ::testing::Test {
protected:
  // The module's folders in the test's folder: registering loads the globals, which copy the master
  // profile there; the job's option to print the field measurement markers is then added to it, and
  // beside it the symbol library's configuration takes its symbols from the sample's symbol set.
  void SetUp() override
  {
    fs::create_directories(folder_ / "samples");
    fs::copy_file(QUENDA_SAMPLE_CASEBOOK, folder_ / "samples" / "Sample.zqt");
    fs::copy_file(QUENDA_SAMPLE_PLAN, folder_ / "samples" / "plan.dxf");
    fs::create_directories(out_);
    const HostRun registered = RunHost({"register", QUENDA_MODULE});
    ASSERT_EQ(registered.status, 0) << registered.output;
    int profiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(profile_))
      if (entry.path().filename() == "app.ini") {
        appIni_ = entry.path();
        std::ofstream(entry.path(), std::ios::app) << "\n[PrintMeasurements]\nInclFmMarkers=1\n";
        std::ofstream(entry.path().parent_path() / "SymbolConfig.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><AggregateViewOptions/><SearchOptions/>"
               "<DictionaryOptions><SymbolFolderIn>"
            << QUENDA_SAMPLE_SYMBOLS << "</SymbolFolderIn></DictionaryOptions><MiscellaneousOptions/></Config>\n";
        ++profiles;
      }
    ASSERT_EQ(profiles, 1) << "the module's data folder holds its profile";
  }
  void TearDown() override { EXPECT_EQ(RunHost({"unregister", QUENDA_MODULE}).status, 0); }

  // The width and height of the PNG file the job wrote, then the colour of each point ("x,y ...").
  std::vector<std::string> Pixels(const std::string& file, const std::string& points)
  {
    std::ofstream(folder_ / "pixels.py") << kPngPixels;
    return Lines("/usr/bin/python3 " + Quoted(folder_ / "pixels.py") + " " + Quoted(out_ / file) + " " + points);
  }

  TempFolder folder_{"quenda-main-job"};
  fs::path out_ = folder_ / "run";
  fs::path profile_ = folder_ / "profile";
  // The module's profile in the data folder, as registering copied it there.
  fs::path appIni_;
  ScopedEnv registry_{"QUENDA_REGISTRY_FILE", (folder_ / "registry.reg").string()};
  ScopedEnv user_{"QUENDA_USER_APPDATA", profile_.string()};
  ScopedEnv local_{"QUENDA_LOCAL_APPDATA", profile_.string()};
  ScopedEnv common_{"QUENDA_COMMON_APPDATA", profile_.string()};
};

TEST(MainJobSamples, TheDiagramFormShowsThePhotographAttachedAndTheNarrative)
{
  // The photograph the build drew, a JPEG of 320 by 240 pixels, attached with its bytes and linked by
  // the evidence item; the narrative's sentences in their item.
  TempFolder scratch("quenda-main-job-evidence");
  EXPECT_THAT(StreamNames(QUENDA_SAMPLE_CASEBOOK),
              ::testing::IsSupersetOf({"Attachments/Crossing.jpg/Contents", "Attachments/Crossing.jpg/WorkBk"}));
  EXPECT_THAT(Text("/usr/bin/python3 -c 'import olefile, sys; d = olefile.OleFileIO(sys.argv[1]).openstream("
                   "\"Attachments/Crossing.jpg/Contents\").read(); print(d[:3].hex(), d[-2:].hex())' " +
                   Quoted(QUENDA_SAMPLE_CASEBOOK)),
              "ffd8ff ffd9\n");
  const std::vector<std::string> evidence = EvidenceLink(QUENDA_SAMPLE_CASEBOOK, scratch.Path());
  ASSERT_EQ(evidence.size(), 2U);
  EXPECT_NE(evidence[0], "none");
  EXPECT_EQ(evidence[1], evidence[0]);
  EXPECT_THAT(
      FormItems(QUENDA_SAMPLE_CASEBOOK, scratch.Path(), "Evidence:Narrative"),
      ::testing::ElementsAre(::testing::StartsWith("Evidence:Narrative||The sedan was eastbound on Main Street")));
}

// The sample's diagram form is an instance of the zeruriz the build writes beside it: a scene is added
// as a copy of that zeruriz's template row, once the zeruriz is installed in the forms folder of the
// program folder, as an installation keeps its zerurizs. The program folder of these tests holds the
// built one's files and that forms folder.
class MainJobZerurizTest : public MainJobTest {
protected:
  MainJobZerurizTest()
  {
    fs::create_directories(program_ / "forms");
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QUENDA_MODULE).parent_path()))
      if (entry.path().filename() != "forms")
        fs::create_symlink(entry.path(), program_ / entry.path().filename());
    // The zeruriz, and beside it the office templates it names.
    fs::copy(fs::path(QUENDA_SAMPLE_ZERURIZ).parent_path(), program_ / "forms", fs::copy_options::recursive);
  }

  fs::path program_ = folder_ / "program";
  ScopedEnv programFolder_{"QUENDA_PROGRAM_DIR", program_.string()};
};

TEST_F(MainJobZerurizTest, TheSampleSceneReachesEveryOutputThroughTheControl)
{
  // The script finds the sample at ../samples/Sample.zqt from the folder it runs in.
  const HostRun run = RunHost({"run", QUENDA_RUN_SCRIPT}, {}, {"env", "-C", out_.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  // The file printer, the scene's title on the diagram form, the measurements written, the four
  // sheets of the print to scale, the page.
  EXPECT_THAT(run.output, ::testing::MatchesRegex("printer to-scale\n\"Main Street and Oak Avenue\"\n"
                                                  "wrote [0-9]+ bytes to measurements.xml\n4\n"
                                                  "target page [0-9]+\nclosed page\n"))
      << run.output;

  // 8 by 8 inches at 100 pixels per inch, the scene fitted inside a margin of 20 pixels: the paper
  // outside the streets, the asphalt in the crossing; the red sedan heading east (its roof, its
  // windshield, a tyre out of its north side) and the blue pickup heading south (its cab roof, its
  // cargo bed), both symbols of the sample's set; the room's north wall.
  EXPECT_THAT(Pixels("scene.png", "100,100 430,370 223,437 239,438 201,420 362,237 362,201 600,150 600,151 560,200"),
              ::testing::ElementsAre("800 800", "FFFFFF", "D0D0D0", "FF0000", "A0C8E0", "000000", "0000FF", "505050",
                                     "000000", "000000", "FFFFFF"));

  // A placeable metafile: its key, then the picture.
  std::ifstream wmf(out_ / "scene.wmf", std::ios::binary);
  char key[4] = {};
  wmf.read(key, sizeof key);
  EXPECT_EQ(std::string(key, sizeof key), std::string("\xD7\xCD\xC6\x9A", 4));
  EXPECT_GT(fs::file_size(out_ / "scene.wmf"), 1000U);

  // The station line's three points, their stations and distances in metres.
  const fs::path xml = out_ / "measurements.xml";
  EXPECT_EQ(Text("xmllint --noout " + Quoted(xml) + " && echo well-formed"), "well-formed\n");
  const auto at = [&](const std::string& path) {
    return Text("xmllint --xpath 'string(" + path + ")' " + Quoted(xml));
  };
  EXPECT_EQ(at("/FieldMeasurements/@Units"), "Meters\n");
  EXPECT_EQ(at("count(//StationLine/MarkerPoints/MarkerPt)"), "3\n");
  const std::vector<std::array<const char*, 4>> points = {
      {"1", "1.22", "3.35", "L"}, {"2", "5.49", "3.35", "L"}, {"3", "19.51", "3.66", "L"}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string point = "//MarkerPt[" + std::to_string(i + 1) + "]/";
    EXPECT_EQ(at(point + "ID"), std::string(points[i][0]) + "\n");
    EXPECT_EQ(at(point + "Station"), std::string(points[i][1]) + "\n") << "point " << points[i][0];
    EXPECT_EQ(at(point + "Distance"), std::string(points[i][2]) + "\n") << "point " << points[i][0];
    EXPECT_EQ(at(point + "Direction"), std::string(points[i][3]) + "\n") << "point " << points[i][0];
  }

  // 140 ft across at 1 in = 10 ft: two sheets by two, the scale on the last one.
  const fs::path toScale = out_ / "to-scale-1.pdf";
  EXPECT_THAT(Lines("pdfinfo " + Quoted(toScale)), ::testing::Contains(::testing::MatchesRegex("Pages: +4")));
  EXPECT_THAT(Text("pdftotext " + Quoted(toScale) + " -"), ::testing::HasSubstr("Scale: 1 in = 10 ft"));
  EXPECT_THAT(Lines("pdfinfo " + Quoted(out_ / "scene.pdf")),
              ::testing::Contains(::testing::MatchesRegex("Pages: +1")));

  // The floor plan python3-ezdxf wrote, 40 ft by 30 ft, imported into the added scene and fitted into
  // 6 by 4.5 inches at 100 pixels per inch within a margin of 20 pixels: its outline's west, north,
  // east and south walls in black with white inside, the door's swing in red, the column's edge.
  EXPECT_THAT(Pixels("plan.png", "29,200 300,23 571,200 300,430 100,300 192,401 415,226"),
              ::testing::ElementsAre("600 450", "000000", "000000", "000000", "000000", "FFFFFF", "FF0000", "000000"));

  EXPECT_THAT(StreamNames(out_ / "copy.zqt"),
              ::testing::IsSupersetOf({"Contents", "Attachments/Crossing.jpg/Contents"}));
  // The photograph's attachment storage is named by its GUID, which the evidence item links.
  const std::vector<std::string> evidence = EvidenceLink(out_ / "copy.zqt", folder_.Path());
  ASSERT_EQ(evidence.size(), 2U);
  EXPECT_THAT(evidence[0], ::testing::MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));
  EXPECT_EQ(evidence[1], evidence[0]);
  EXPECT_THAT(CaseData(out_ / "copy.zqt"), ::testing::HasSubstr(kCaseNumber));
  // The diagram form as the control stored it: its case number from the host's case data, and the
  // skid length the form computed from the two stations, with its formula.
  EXPECT_THAT(FormItems(out_ / "copy.zqt", folder_.Path(), kCaseItems),
              ::testing::ElementsAre("Case:CaseNumber||2026-004711", "Case:SkidStart||4", "Case:SkidEnd||18",
                                     "Case:SkidLength|=sub(SkidEnd,SkidStart)|14"));

  // The copy opened again: the sample's scene of 140 ft by 140 ft with its title and description on
  // the diagram form, and the floor plan's 40 ft by 30.25 ft (the window blocks stand a quarter foot
  // out of the north wall). No member reads case data or attachments back: the reopened casebook,
  // stored once more, still carries what the host passed in and the photograph.
  const HostRun reopened = RunHost({"run", "-"},
                                   "create control ZQT6X.ZQT6CtlStd.1\n"
                                   "call control DuzurovovLoadFromFile copy.zqt\n"
                                   "get control SceneCount\n"
                                   "call control SceneGetDimension 0 0 F\n"
                                   "call control SceneGetDimension 0 1 F\n"
                                   "call control SceneGetTitle 0\n"
                                   "call control SceneGetDescription 0\n"
                                   "call control SceneGetTitle 1\n"
                                   "call control SceneGetDimension 1 0 F\n"
                                   "call control SceneGetDimension 1 1 F\n"
                                   "call control DuzurovovStoreToFile stored-again.zqt\n",
                                   {"env", "-C", out_.string()});
  ASSERT_EQ(reopened.status, 0) << reopened.output;
  EXPECT_THAT(reopened.output, ::testing::MatchesRegex("2\n140[.]0[0-9]*\n140[.]0[0-9]*\n"
                                                       "\"Main Street and Oak Avenue\"\n"
                                                       "\"Eastbound sedan and southbound pickup at the crossing\"\n"
                                                       "\"Floor plan\"\n40[.]0[0-9]*\n30[.]2[0-9]*\n"))
      << reopened.output;
  EXPECT_EQ(CaseData(out_ / "stored-again.zqt"), CaseData(out_ / "copy.zqt"));
  EXPECT_EQ(EvidenceLink(out_ / "stored-again.zqt", folder_.Path()), evidence);
}

// The number of pixels of the page within `tolerance` of the colour in each channel.
int PixelsNear(const PdfPagePixels& page, const std::array<int, 3>& colour, int tolerance)
{
  int count = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const std::vector<std::uint8_t> pixel = page.At(x, y);
      if (pixel.size() == 3 && std::abs(pixel[0] - colour[0]) <= tolerance &&
          std::abs(pixel[1] - colour[1]) <= tolerance && std::abs(pixel[2] - colour[2]) <= tolerance)
        ++count;
    }
  return count;
}

TEST_F(MainJobZerurizTest, ThePresentationAndTheReportShowTheCaseTheSceneAndThePhotograph)
{
  // Neither generator opens what it wrote in a viewer.
  const ScopedEnv noViewer("QUENDA_NO_VIEWER", std::string("1"));
  const HostRun run =
      RunHost({"--gui", "run", QUENDA_PRESENTATION_SCRIPT}, {}, {"timeout", "120", "env", "-C", out_.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  const fs::path presentation = out_ / "presentation.pptx";
  EXPECT_THAT(run.output, ::testing::HasSubstr("command 40049\nanswered \"\" with " + presentation.string() + "\n"));

  // The generator runs on its own once the export started it: the presentation is there once saved,
  // in one rename. The data file it read stays in the profile's folder.
  for (int wait = 0; wait < 300 && !fs::exists(presentation); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(fs::exists(presentation));
  std::vector<fs::path> data;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(profile_))
    if (entry.path().extension() == ".ini" && entry.path().filename().string().starts_with("tmp!"))
      data.push_back(entry.path());
  ASSERT_EQ(data.size(), 1U);
  const fs::path report = out_ / "report.docx";
  const ProgramRun filled = RunProgram({QUENDA_REPORT_GENERATOR, "--n", report.string(), "--i", data[0].string(), "--t",
                                        (program_ / "forms" / "Templates").string()},
                                       std::chrono::seconds(60), out_);
  ASSERT_EQ(filled.status, 0);
  // A strict reader besides LibreOffice opens the report and finds what was filled in.
  const DocxContents read = ReadDocx(report);
  EXPECT_EQ(read.error, "");
  EXPECT_TRUE(read.HasParagraph("2026-004711")) << ::testing::PrintToString(read.paragraphs);
  EXPECT_GE(read.pictures, 2);

  // Each one page as LibreOffice lays it out: the case number, the scene's title and description in
  // its words; the scene's asphalt, red sedan and blue pickup, and the photograph's sky and red car
  // in its pixels.
  const std::vector<fs::path> pdfs = ConvertWithOffice({presentation, report}, "pdf", folder_.Path());
  ASSERT_EQ(pdfs.size(), 2U);
  for (const fs::path& pdf : pdfs) {
    ASSERT_EQ(PdfPageCount(pdf), 1) << pdf;
    const std::string words = TextOf(WordsOf(pdf, 1));
    for (const char* text :
         {"2026-004711", "Main Street and Oak Avenue", "Eastbound sedan and southbound pickup", "skid marks of 14 ft"})
      EXPECT_THAT(words, ::testing::HasSubstr(text)) << pdf;
    const PdfPagePixels page = RenderPdfPage(pdf, 1, 72, false);
    struct Colour {
      const char* what;
      std::array<int, 3> rgb;
      int least;
    };
    for (const Colour& colour :
         {Colour{"asphalt", {0xD0, 0xD0, 0xD0}, 10000}, Colour{"sedan", {0xFF, 0, 0}, 50},
          Colour{"pickup", {0, 0, 0xFF}, 50}, Colour{"photograph's sky", {0x70, 0xB0, 0xE0}, 5000},
          Colour{"photograph's car", {0xC0, 0, 0}, 500}})
      EXPECT_GE(PixelsNear(page, colour.rgb, 12), colour.least) << colour.what << " on " << pdf;
  }
}

TEST_F(MainJobZerurizTest, AWordMisspeltInThePropertiesBarIsMarkedAndF7OffersItsSpelling)
{
  // The installation's own case wizard setting: the editor opens on the casebook's first page, the
  // diagram form. A click on its "Case number" label selects that text box, whose text the properties
  // bar shows in its text edit; a second click puts the caret there, where a misspelt word is typed
  // after the label's text. F7 opens the spell check on the edit, looked at and closed; the changes
  // are discarded.
  const HostRun run = RunHost({"--gui", "run", "-"},
                              "create control ZQT6X.ZQT6CtlStd.1\n"
                              "call control DuzurovovLoadFromFile ../samples/Sample.zqt\n"
                              "set control EditorWindowLeft 0\n"
                              "set control EditorWindowTop 0\n"
                              "set control EditorWindowRight 1024\n"
                              "set control EditorWindowBottom 768\n"
                              "call control OpenEditorModeless\n"
                              "click 74 174\n"
                              "click 500 658\n"
                              "key End\n"
                              "key Space\n"
                              "type recieved\n"
                              "key Space\n"
                              "picture spelling.png\n"
                              "look\n"
                              "key F7\n"
                              "command 33000\n"
                              "release control\n",
                              {"timeout", "120", "env", "-C", out_.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  // Hunspell's first suggestion for the word heads the dialog's list.
  EXPECT_THAT(run.output, ::testing::HasSubstr("key F7\ndialog \"Spelling\"\nlist \"received\""));

  // The edit along the properties bar's top row shows "Case number recieved", the last word with the
  // red error underline below it from x 160 to 214 and the rest of the line without one.
  std::string points;
  for (int x = 60; x < 540; ++x)
    for (int y : {663, 664})
      points += std::to_string(x) + "," + std::to_string(y) + " ";
  const std::vector<std::string> colours = Pixels("spelling.png", points);
  ASSERT_EQ(colours.size(), 2U * 480U + 1U);
  std::vector<int> red;
  for (std::size_t point = 1; point < colours.size(); ++point) {
    const unsigned rgb = std::stoul(colours[point], nullptr, 16);
    if ((rgb >> 16) > 0xC0 && ((rgb >> 8) & 0xFF) < 0x90 && (rgb & 0xFF) < 0x90)
      red.push_back(60 + static_cast<int>((point - 1) / 2));
  }
  ASSERT_FALSE(red.empty()) << "no red underline under the misspelt word";
  EXPECT_GE(red.front(), 150);
  EXPECT_LE(red.back(), 225);
  EXPECT_GE(red.back() - red.front(), 40);
}

TEST_F(MainJobTest, APrintToScaleTakesThePaperOfThePrinter)
{
  // The scene of 140 ft by 140 ft at 1 in = 10 ft, 14 in each way, over each paper less half an inch
  // all round. The border, on unless the options turn it off, takes 0.2 in more off each side of the
  // sheet's drawing area: 6.87 in across A4 is less than half of 14 in, so three sheets across and two
  // down; legal's 7.1 in by 12.6 in takes two by two, and so does A4 without the border (7.27 in).
  const HostRun run = RunHost({"run", "-"},
                              "create control ZQT6X.ZQT6CtlStd.1\n"
                              "printer control a4 A4\n"
                              "printer control legal legal\n"
                              "call control DuzurovovLoadFromFile ../samples/Sample.zqt\n"
                              "call control ScenePrintEx 0 a4 \"Scale=120\" 0.5 0.5 7.77 11.19 \"\"\n"
                              "call control ScenePrintEx 0 legal \"Scale=120\" 0.5 0.5 8.0 13.5 \"\"\n"
                              "call control ScenePrintEx 0 a4 \"Scale=120\" 0.5 0.5 7.77 11.19 \"PrtBorder=0\"\n"
                              "release control\n",
                              {"env", "-C", out_.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "printer a4\nprinter legal\n6\n4\n4\n");
  struct Case {
    const char* name;
    const char* file;
    const char* pages;
    const char* pageSize;
  };
  for (const Case& printed : {Case{"A4 with the border", "a4-1.pdf", "6", "595.276 x 841.89 pts [(]A4[)]"},
                              Case{"legal with the border", "legal-2.pdf", "4", "612 x 1008 pts"},
                              Case{"A4 without the border", "a4-3.pdf", "4", "595.276 x 841.89 pts [(]A4[)]"}})
  {
    const fs::path file = out_ / printed.file;
    const std::vector<std::string> info = Lines("pdfinfo " + Quoted(file));
    EXPECT_THAT(info, ::testing::Contains(::testing::MatchesRegex(std::string("Pages: +") + printed.pages)))
        << printed.name;
    EXPECT_THAT(info, ::testing::Contains(::testing::MatchesRegex(std::string("Page size: +") + printed.pageSize)))
        << printed.name;
    EXPECT_THAT(Text("pdftotext " + Quoted(file) + " -"), ::testing::HasSubstr("Scale: 1 in = 10 ft")) << printed.name;
  }
}

TEST(MainJobSamples, TheSymbolSetHoldsTheTwoVehiclesTheSceneIsDrawnWith)
{
  // The compound symbol data file: one stream per symbol, named after its file without the extension.
  const fs::path symbols = QUENDA_SAMPLE_SYMBOLS;
  EXPECT_THAT(StreamNames(symbols / "Data" / "Composite" / "SymbolData.cfa"),
              ::testing::ElementsAre("Pickup", "Sedan"));
  // The catalogue: each symbol's file and its place in the symbol tree.
  const fs::path catalogue = symbols / "Metadata" / "Composite" / "en" / "SymbolMetadata_en.xml";
  EXPECT_EQ(Text("xmllint --noout " + Quoted(catalogue) + " && echo well-formed"), "well-formed\n");
  for (const auto& [file, path] : {std::pair{"Pickup.zqt", "ZQT\\Sample\\Incident\\Symbols\\Vehicles\\Pickup"},
                                   std::pair{"Sedan.zqt", "ZQT\\Sample\\Incident\\Symbols\\Vehicles\\Sedan"}})
    EXPECT_EQ(Text("xmllint --xpath 'string(//Symbol[Filename=\"" + std::string(file) +
                   "\"]/SymbolPathList/SymbolPath)' " + Quoted(catalogue)),
              std::string(path) + "\n")
        << file;
}

TEST(MainJobSamples, TheDiagramFormComputesTheSkidLengthFromTheTwoStations)
{
  // As the build writes it: the case items wait for the host's case data; the skid length is what the
  // form's formula gave when its formulas were built and recalculated.
  TempFolder scratch("quenda-main-job-form");
  EXPECT_THAT(FormItems(QUENDA_SAMPLE_CASEBOOK, scratch.Path(), kCaseItems),
              ::testing::ElementsAre("Case:CaseNumber||", "Case:SkidStart||4", "Case:SkidEnd||18",
                                     "Case:SkidLength|=sub(SkidEnd,SkidStart)|14"));
}

TEST_F(MainJobZerurizTest, AddingASceneCopiesTheTemplateRowOfTheSamplesZeruriz)
{
  const HostRun run = RunHost({"run", "-"},
                              "create control ZQT6X.ZQT6CtlStd.1\n"
                              "call control DuzurovovLoadFromFile ../samples/Sample.zqt\n"
                              "call control AddNewScene Kitchen\n"
                              "call control AddNewScene \"\"\n"
                              "get control SceneCount\n"
                              "get control ActiveSceneNbr\n"
                              "call control SceneGetTitle 0\n"
                              "call control SceneGetTitle 1\n"
                              "call control SceneGetTitle 2\n"
                              "call control IsSceneEmpty 1\n"
                              "call control DuzurovovStoreToFile added.zqt\n"
                              "release control\n"
                              "create control ZQT6X.ZQT6CtlStd.1\n"
                              "call control DuzurovovLoadFromFile added.zqt\n"
                              "get control SceneCount\n"
                              "call control SceneGetTitle 1\n",
                              {"env", "-C", out_.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  // Two new empty scenes after the sample's, the first titled, the active scene still the first; the
  // stored casebook keeps all three.
  EXPECT_THAT(run.output, ::testing::MatchesRegex("3\n0\n\"Main Street and Oak Avenue\"\n\"Kitchen\"\n\"\"\ntrue\n"
                                                  "3\n\"Kitchen\"\n"))
      << run.output;
  // The new rows' items, named under their instances, as python3-olefile reads them off the file.
  EXPECT_THAT(FormItems(out_ / "added.zqt", folder_.Path(),
                        "Diagram[0]:Title:DiagramTitle Diagram[1]:Title:DiagramTitle Diagram[2]:Title:DiagramTitle"),
              ::testing::ElementsAre("Diagram[0]:Title:DiagramTitle||Main Street and Oak Avenue",
                                     "Diagram[1]:Title:DiagramTitle||Kitchen", "Diagram[2]:Title:DiagramTitle||"));
}

TEST_F(MainJobTest, WithoutItsZerurizInstalledTheSampleTakesNoNewScene)
{
  const HostRun run = RunHost({"run", "-"},
                              "create control ZQT6X.ZQT6CtlStd.1\n"
                              "call control DuzurovovLoadFromFile ../samples/Sample.zqt\n"
                              "call control AddNewScene Kitchen\n"
                              "get control SceneCount\n",
                              {"env", "-C", out_.string()});
  EXPECT_THAT(run.output,
              ::testing::HasSubstr("exception 5666: Error 5666 - Diagram row add rejected by the Diagram Form"));
  EXPECT_THAT(run.output, ::testing::EndsWith("\n1\n")) << run.output;
}

// The editor opened on the sample's scene, as the editor step opens it, with a file printer to print on.
constexpr const char* kOpenEditor =
    "create control ZQT6X.ZQT6CtlStd.1\n"
    "printer control to-scale\n"
    "call control DuzurovovLoadFromFile ../samples/Sample.zqt\n"
    "set control ActiveSceneNbr 0\n"
    "call control OpenEditorModeless\n";

TEST_F(MainJobTest, TheEditorsCommandsRunAsItsMenuSendsThemAndTheirFileDialogTakesTheAnsweredPath)
{
  // The casebook view's "Create PDF..." asks for its file in the toolkit's save dialog, which takes the
  // answer; "Zoom to Fit" opens no dialog and leaves the answer unused, a number the frame does not
  // know is not handled, and a click off the frame reaches nothing: each fails its step.
  const HostRun run = RunHost({"--gui", "run", "-"},
                              std::string(kOpenEditor) +
                                  "answer casebook.pdf\n"
                                  "command 40011\n"
                                  "answer unused.pdf\n"
                                  "command 33422\n"
                                  "command 9\n"
                                  "click 1024 10\n"
                                  "dismiss\n",
                              {"timeout", "120", "env", "-C", out_.string()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output,
              ::testing::HasSubstr("command 40011\nanswered \"\" with " + (out_ / "casebook.pdf").string() + "\n"));
  EXPECT_THAT(run.output, ::testing::HasSubstr("command 33422\nerror 0x80004005 E_FAIL: command 33422 opened no "
                                               "file dialog to answer\nerror 0x80004005 E_FAIL: the window "
                                               "\"Casebook1.kvd - Moravel\" has no command 9\nerror 0x80070057 "
                                               "E_INVALIDARG: the point 1024 10 lies off the window "
                                               "\"Casebook1.kvd - Moravel\" or the screen\n"));
  EXPECT_FALSE(fs::exists(out_ / "unused.pdf"));
  EXPECT_EQ(Text("pdfinfo " + Quoted(out_ / "casebook.pdf") + " | grep -E '^(Pages|Page size):'"),
            "Pages:           1\nPage size:       612 x 792 pts (letter)\n");

  // The page is the diagram form as printed: its captions and values, the scene's title and
  // description and the narrative as text ...
  const std::string text = Text("pdftotext -layout " + Quoted(out_ / "casebook.pdf") + " -");
  for (const char* shown : {"Case number", "Skid length (ft)", "Main Street and Oak Avenue",
                            "Eastbound sedan and southbound pickup at the crossing", "The sedan was eastbound on Main"})
    EXPECT_THAT(text, ::testing::HasSubstr(shown)) << text;
  EXPECT_THAT(text, ::testing::ContainsRegex("Skid length \\(ft\\) +14\n")) << text;
  // ... and, rendered at 50 pixels per inch, the scene in its viewport under the title (the paper
  // beside it, the asphalt at the crossing, the red sedan and the blue pickup with its grey bed) and the
  // photograph under its caption (the sky and the road the sample drew, as its JPEG gives them back).
  ASSERT_EQ(Text("pdftoppm -r 50 -singlefile -png " + Quoted(out_ / "casebook.pdf") + " " + Quoted(out_ / "casebook")),
            "");
  EXPECT_THAT(Pixels("casebook.png", "60,220 213,275 162,288 202,238 202,220"),
              ::testing::ElementsAre("425 550", "FFFFFF", "D0D0D0", "FF0000", "0000FF", "505050"));
  const std::vector<std::string> photo = Pixels("casebook.png", "60,430 60,505");
  ASSERT_EQ(photo.size(), 3U);
  EXPECT_TRUE(NearColour(photo[1], 0x70B0E0)) << photo[1] << " is the sky";
  EXPECT_TRUE(NearColour(photo[2], 0x505050)) << photo[2] << " is the road";
}

TEST_F(MainJobTest, TheEditorOpensOnTheSceneAndThePictureOfItsFrameIsWritten)
{
  const HostRun run =
      RunHost({"--gui", "run", QUENDA_EDITOR_SCRIPT}, {}, {"timeout", "120", "env", "-C", out_.string()});
  ASSERT_EQ(run.status, 0) << run.output;
  // Closing the frame ends the editor without keeping anything; the scene's row on the diagram form,
  // laid out again when the editor opened, still gives its title.
  EXPECT_THAT(run.output, ::testing::MatchesRegex("click 876 163\nclick 883 262\nclick 283 390\n"
                                                  "picture 1024x768 editor.png\n"
                                                  "event ModelessEditorClosed[(]0[)]\n"
                                                  "closed window .+\nfalse\n\"Main Street and Oak Avenue\"\n"))
      << run.output;

  // The frame at the screen's corner under its ribbon, whose tabs "HOME" and "DRAW" are labelled right
  // of the File button and whose page shows its groups; its drawing window showing the paper north-west of the
  // crossing, the asphalt at the crossing's middle, the room's wall and the two cars in their colours (their layer,
  // "Symbols", the one edited since its tab was clicked: the blue pickup, the red sedan, selected by the
  // click on it, which leaves the rest of the scene painted); the symbols pane beside it, the "Symbols"
  // tab blue and "Streets" not, and under the browser's group "Vehicles" the sample's two symbols with
  // the pictures the symbol set carries: the pickup's dark cargo bed and windshield, the sedan's rear
  // window and white roof. Along the bottom the properties bar, its light grey top line, shows the
  // sedan's panel: the line colour button black, the fill colour button the sedan's red.
  EXPECT_THAT(
      Pixels("editor.png",
             "150,150 400,340 375,270 280,390 540,197 950,163 950,139 846,329 871,329 "
             "845,412 856,412 154,10 222,10 568,60 500,640 376,658 486,658"),
      ::testing::ElementsAre("1024 768", "FFFFFF", "D0D0D0", "0000FF", "FF0000", "000000", "85B2EF", "FFFFFF", "505050",
                             "A0C8E0", "A0C8E0", "FFFFFF", "154287", "154287", "B4CBDC", "C0C0C0", "000000", "FF0000"));

  // The HOME page's buttons show their commands' pictures: the blue disk of "Save & Close", the red
  // cross of "Discard Changes", the red handles of "Cut", the green and red triangles of the two text
  // size buttons (which have no caption) and the brown handle of the "Zoom In" magnifier.
  EXPECT_THAT(Pixels("editor.png", "98,36 105,59 253,41 559,33 559,60 588,41"),
              ::testing::ElementsAre("1024 768", "2662BE", "C82828", "C82828", "28963C", "C82828", "A06E3C"));
}

}  // namespace
