#include "imaging/MagickSetup.h"

#include <Magick++.h>
#include <algorithm>
#include <array>
#include <magick/confirm_access.h>
#include <magick/magick.h>
#include <magick/memory.h>
#include <magick/resource.h>
#include <magick/type.h>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {
// No side of a picture read from outside may pass this, whatever its pixel count: a header naming a
// row of millions of pixels would otherwise have the decoder make and clear that row before the
// reader's own pixel cap is asked (the same limit the PNG library keeps by default).
constexpr MagickLib::magick_int64_t kMaxSide = 1000000;

// The coders the picture reader and the writers name (CISImageExRead.cpp, CISImageExSave.cpp). Every
// other one is unregistered: the library picks its decoder from the bytes themselves, and coders such
// as SVG, MSL, MVG, MIFF or TEXT read files the bytes name, or run drawing scripts.
// Photoshop files are read and written here (PsdReader.h, PsdWriter.h).
constexpr std::array<std::string_view, 13> kKeptCoders = {"BMP",  "BMP3",  "GIF", "JPEG", "PCD",  "PCX", "PNG",
                                                          "PNG8", "PNG24", "TGA", "TIFF", "WBMP", "WMF"};

// No picture the library makes may pass the pixels of the largest bitmap the program draws (reads are
// held far lower by the reader's own cap, after the header is read), nor take more heap than this, nor
// spill its pixels into files: a crafted header then ends in an error instead of an allocation
// without bound.
constexpr MagickLib::magick_int64_t kMaxPixels = 1LL << 28;
constexpr MagickLib::magick_int64_t kMaxHeapBytes = 4LL << 30;

// Threads decoding bytes held in memory (BlobDecoding); a count, since decodes may nest.
thread_local int t_blobDecodes = 0;

// Pictures come from casebooks and drops, and the library picks its decoder from the bytes themselves:
// bytes that look like PostScript, a movie or a web address would have it start a helper program or
// fetch a file. Pictures here are only ever decoded in the process, so those accesses are refused, and
// so is reading a file while bytes in memory are decoded.
MagickPassFail RefuseProgramsAndAddresses(const MagickLib::ConfirmAccessMode mode, const char*,
                                          MagickLib::ExceptionInfo*)
{
  // The refusal is reported by the caller (the decoder's "delegate failed"); raising it here as well
  // would clear the caller's exception record.
  switch (mode) {
  case MagickLib::FileExecuteConfirmAccessMode:
  case MagickLib::URLGetFTPConfirmAccessMode:
  case MagickLib::URLGetFileConfirmAccessMode:
  case MagickLib::URLGetHTTPConfirmAccessMode:
    return MagickFail;
  case MagickLib::FileReadConfirmAccessMode:
    return t_blobDecodes > 0 ? MagickFail : MagickPass;
  case MagickLib::UndefinedConfirmAccessMode:
  case MagickLib::FileWriteConfirmAccessMode:
    return MagickPass;
  }
  return MagickFail;
}

void UnregisterUnusedCoders()
{
  MagickLib::ExceptionInfo exception;
  MagickLib::GetExceptionInfo(&exception);
  // The names are copied first: unregistering frees the entries the array points at.
  std::vector<std::string> unused;
  if (MagickLib::MagickInfo** coders = MagickLib::GetMagickInfoArray(&exception)) {
    for (MagickLib::MagickInfo** coder = coders; *coder != nullptr; ++coder)
      if (std::find(kKeptCoders.begin(), kKeptCoders.end(), std::string_view((*coder)->name)) == kKeptCoders.end())
        unused.emplace_back((*coder)->name);
    MagickLib::MagickFree(coders);
  }
  MagickLib::DestroyExceptionInfo(&exception);
  for (const std::string& name : unused)
    MagickLib::UnregisterMagickInfo(name.c_str());
}
// The metafile decoder looks the fonts of a metafile's texts up in the library's font list, which the
// library reads from its configuration files on first use. Read while bytes in memory are decoded,
// that read is refused, and the decoder then hands the drawing a font without a name, which ends the
// process. The list is read here, once, where file reads are allowed.
void LoadFontList()
{
  MagickLib::ExceptionInfo exception;
  MagickLib::GetExceptionInfo(&exception);
  MagickLib::GetTypeInfo("*", &exception);
  MagickLib::DestroyExceptionInfo(&exception);
}
}  // namespace

void InitializeImaging()
{
  static std::once_flag once;
  std::call_once(once, [] {
    // The library's own signal handlers would be process-wide: one for the file-size limit's signal
    // ends the whole host ("quitting due to signal") when any of its threads writes past the limit,
    // where the write's error was reported to the writer.
    MagickLib::ExceptionInfo exception;
    MagickLib::GetExceptionInfo(&exception);
    MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
    MagickLib::DestroyExceptionInfo(&exception);
    UnregisterUnusedCoders();
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, kMaxSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, kMaxSide);
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, kMaxPixels);
    MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, kMaxHeapBytes);
    MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
    MagickLib::MagickSetConfirmAccessHandler(RefuseProgramsAndAddresses);
    LoadFontList();
  });
}

BlobDecoding::BlobDecoding()
{
  ++t_blobDecodes;
}

BlobDecoding::~BlobDecoding()
{
  --t_blobDecodes;
}
