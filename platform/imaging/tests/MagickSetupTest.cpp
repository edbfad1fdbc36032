#include "imaging/MagickSetup.h"

#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <Magick++.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <magick/confirm_access.h>
#include <magick/magick.h>
#include <string>
#include <thread>
#include <vector>

namespace magick_setup_test {
namespace {

struct AccessCase {
  const char* name;
  MagickLib::ConfirmAccessMode mode;
  const char* path;
  bool allowed;
};

class MagickAccess : public testing::TestWithParam<AccessCase> {};

// Decoding never starts a helper program nor fetches an address, whatever the bytes look like; files the
// reader and the writers name themselves stay open to them.
TEST_P(MagickAccess, ProgramsAndAddressesAreRefusedAndFilesAllowed)
{
  InitializeImaging();
  MagickLib::ExceptionInfo exception;
  MagickLib::GetExceptionInfo(&exception);
  const AccessCase& c = GetParam();
  EXPECT_EQ(MagickLib::MagickConfirmAccess(c.mode, c.path, &exception) == MagickPass, c.allowed);
  MagickLib::DestroyExceptionInfo(&exception);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MagickAccess,
    testing::Values(AccessCase{"PostScriptInterpreter", MagickLib::FileExecuteConfirmAccessMode, "gs", false},
                    AccessCase{"HttpAddress", MagickLib::URLGetHTTPConfirmAccessMode, "http://127.0.0.1/x.png", false},
                    AccessCase{"FtpAddress", MagickLib::URLGetFTPConfirmAccessMode, "ftp://127.0.0.1/x.png", false},
                    AccessCase{"FileAddress", MagickLib::URLGetFileConfirmAccessMode, "file:///etc/passwd", false},
                    AccessCase{"ReadingAFile", MagickLib::FileReadConfirmAccessMode, "/tmp/picture.png", true},
                    AccessCase{"WritingAFile", MagickLib::FileWriteConfirmAccessMode, "/tmp/picture.png", true}),
    [](const testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

// A "JPEG" whose bytes are PostScript: the library recognises PostScript and would hand the bytes to
// the interpreter it finds on the path. A stand-in interpreter that leaves a mark shows it never runs,
// and the read ends with the family's error.
TEST(MagickAccessRead, PostScriptPosingAsAPictureStartsNoInterpreter)
{
  const TempFolder folder("magick-access");
  const std::filesystem::path interpreter = folder.Path() / "gs";
  const std::filesystem::path mark = folder.Path() / "ran";
  std::ofstream(interpreter) << "#!/bin/sh\ntouch '" << mark.string() << "'\nexit 1\n";
  std::filesystem::permissions(interpreter, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const ScopedEnv searchPath("PATH", folder.Path().string() + ":" + (path != nullptr ? path : ""));

  const std::string text = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n";
  const std::vector<BYTE> bytes(text.begin(), text.end());
  ImageMemorySource source(bytes);
  CISImageEx image;
  EXPECT_NE(image.ReadSource(source, ImageType::kJpeg), 0);
  EXPECT_FALSE(image.HasPixels());
  EXPECT_FALSE(std::filesystem::exists(mark)) << "the interpreter was started";
}

// Only the coders the reader and the writers name stay: the others pick themselves from the bytes and
// read files, run drawing scripts or take text as a picture.
TEST(MagickCoders, OnlyTheReadAndWrittenFormatsStayRegistered)
{
  InitializeImaging();
  MagickLib::ExceptionInfo exception;
  MagickLib::GetExceptionInfo(&exception);
  for (const char* name : {"SVG", "SVGZ", "MSL",  "MVG",  "MIFF", "TEXT", "TXT", "PNM", "PBM", "XC",   "PS",
                           "EPT", "URL",  "HTTP", "FILE", "INFO", "MAP",  "MPC", "JNG", "MNG", "PNG32"})
    EXPECT_EQ(MagickLib::GetMagickInfo(name, &exception), nullptr) << name;
  for (const char* name :
       {"BMP", "BMP3", "GIF", "JPEG", "PCD", "PCX", "PNG", "PNG8", "PNG24", "TGA", "TIFF", "WBMP", "WMF"})
    EXPECT_NE(MagickLib::GetMagickInfo(name, &exception), nullptr) << name;
  MagickLib::DestroyExceptionInfo(&exception);
}

// While bytes in memory are decoded the library reads no file; before and after it may.
TEST(MagickCoders, FileReadsAreRefusedWhileBytesAreDecoded)
{
  InitializeImaging();
  MagickLib::ExceptionInfo exception;
  MagickLib::GetExceptionInfo(&exception);
  const auto reads = [&exception] {
    return MagickLib::MagickConfirmAccess(MagickLib::FileReadConfirmAccessMode, "/tmp/local.png", &exception) ==
           MagickPass;
  };
  EXPECT_TRUE(reads());
  {
    const BlobDecoding outer;
    EXPECT_FALSE(reads());
    {
      const BlobDecoding inner;
      EXPECT_FALSE(reads());
    }
    EXPECT_FALSE(reads()) << "the outer decode still runs";
    std::thread other([&reads] { EXPECT_TRUE(reads()) << "another thread decodes nothing"; });
    other.join();
  }
  EXPECT_TRUE(reads());
  MagickLib::DestroyExceptionInfo(&exception);
}

// Drawing scripts posing as PNG files: the MVG and SVG coders would read the linked local file in.
TEST(MagickPayloads, DrawingScriptsNamedAsPicturesLoadWithAnErrorAndReadNothingElse)
{
  const TempFolder folder("magick-payload");
  const std::filesystem::path linked = folder.Path() / "secret.png";
  CISImageEx secret;
  ASSERT_EQ(secret.Create(4, 4, 24), 0);
  ASSERT_EQ(secret.SaveFile(linked.string(), ImageType::kPng), 0);
  const struct {
    const char* name;
    std::string text;
  } payloads[] = {
      {"mvg.png", "viewbox 0 0 4 4\nimage over 0,0 4,4 '" + linked.string() + "'\n"},
      {"svg.png",
       "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" "
       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"4\" height=\"4\"><image xlink:href=\"" +
           linked.string() + "\" width=\"4\" height=\"4\"/></svg>\n"},
  };
  for (const auto& payload : payloads) {
    const std::filesystem::path path = folder.Path() / payload.name;
    std::ofstream(path) << payload.text;
    CISImageEx image;
    EXPECT_NE(image.LoadFile(path.string()), 0) << payload.name;
    EXPECT_FALSE(image.HasPixels()) << payload.name;
  }
}

// Bytes that would make the library hand them to a helper program (a movie decoder, the library's own
// command-line program, the PostScript interpreter) start none of them, whatever type they are read as.
TEST(MagickPayloads, DelegateInputsStartNoProgram)
{
  const TempFolder folder("magick-delegates");
  const std::filesystem::path mark = folder.Path() / "ran";
  for (const char* program : {"mpeg2decode", "gm", "gs", "ffmpeg", "dcraw"}) {
    const std::filesystem::path helper = folder.Path() / program;
    std::ofstream(helper) << "#!/bin/sh\ntouch '" << mark.string() << "'\nexit 1\n";
    std::filesystem::permissions(helper, std::filesystem::perms::owner_all);
  }
  const char* path = std::getenv("PATH");
  const ScopedEnv searchPath("PATH", folder.Path().string() + ":" + (path != nullptr ? path : ""));

  const std::vector<std::string> payloads = {
      std::string("\x00\x00\x01\xB3\x01\x40\xF0\x13\xFF\xFF\xE0\x18", 12) + std::string(64, '\0'),
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n",
      std::string("\x89PNG\r\n\x1A\n", 8) + "%!PS-Adobe-3.0\n",
      "msl:" + (folder.Path() / "x.msl").string(),
      std::string("\xFF\xD8\xFF", 3) + "%!PS\n",
  };
  for (const std::string& payload : payloads) {
    const std::vector<BYTE> bytes(payload.begin(), payload.end());
    for (int type = 0; type <= 30; ++type) {
      ImageMemorySource source(bytes);
      CISImageEx image;
      image.LoadFromSource(type, source);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(mark)) << "a helper program was started";
}

struct SignalCase {
  const char* name;
  int signal;
};

class MagickSignals : public testing::TestWithParam<SignalCase> {};

// The library handles no signal of the program's: its handlers would act for every thread of the host,
// ending it on the file-size limit a writer was told of by its write's error.
TEST_P(MagickSignals, AreLeftToTheProgram)
{
  InitializeImaging();
  struct sigaction action {};
  ASSERT_EQ(sigaction(GetParam().signal, nullptr, &action), 0);
  EXPECT_TRUE(action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN);
}

const SignalCase kSignalCases[] = {
    {"FileSizeLimit", SIGXFSZ}, {"CpuTimeLimit", SIGXCPU}, {"Terminate", SIGTERM}, {"Interrupt", SIGINT},
    {"HangUp", SIGHUP},         {"Quit", SIGQUIT},         {"Abort", SIGABRT},
};

INSTANTIATE_TEST_SUITE_P(Cases, MagickSignals, testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace magick_setup_test
