#include "imaging/MagickSetup.h"

#include <Magick++.h>
#include <magick/confirm_access.h>
#include <magick/resource.h>
#include <mutex>

namespace {
// No side of a picture read from outside may pass this, whatever its pixel count: a header naming a
// row of millions of pixels would otherwise have the decoder make and clear that row before the
// reader's own pixel cap is asked (the same limit the PNG library keeps by default).
constexpr MagickLib::magick_int64_t kMaxSide = 1000000;

// Pictures come from casebooks and drops, and the library picks its decoder from the bytes themselves:
// bytes that look like PostScript, a movie or a web address would have it start a helper program or
// fetch a file. Pictures here are only ever decoded in the process, so those accesses are refused.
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
  case MagickLib::UndefinedConfirmAccessMode:
  case MagickLib::FileReadConfirmAccessMode:
  case MagickLib::FileWriteConfirmAccessMode:
    return MagickPass;
  }
  return MagickFail;
}
}  // namespace

void InitializeImaging()
{
  static std::once_flag once;
  std::call_once(once, [] {
    Magick::InitializeMagick(nullptr);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, kMaxSide);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, kMaxSide);
    MagickLib::MagickSetConfirmAccessHandler(RefuseProgramsAndAddresses);
  });
}
