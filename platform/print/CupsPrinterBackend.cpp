/*
 * Answers printer queries and sends PDF jobs through libcups, on the default server connection.
 * Describe and Submit both begin with OpenDestination, which yields the destination and its
 * information as owning pointers, so every early return frees them. Describe turns the
 * destination's attributes into a PrinterDescription; Submit creates a job, starts its document,
 * streams the file and finishes, in that order. Once a job exists, each failure cancels it and
 * reports the text of libcups' last error.
 */
#include "print/CupsPrinterBackend.h"

#include "print/PrinterPort.h"

#include <cups/cups.h>
#include <fstream>
#include <memory>

namespace {
// CUPS media sizes are in hundredths of a millimetre.
constexpr double kMediaUnitsPerMm = 100.0;

// cupsGetNamedDest returns a list of one, which is why it is freed with a count of 1.
struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

struct DestInfoDeleter {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// The named destination with its information; false when either cannot be had.
bool OpenDestination(const std::string& printer, DestPtr& dest, DestInfoPtr& info)
{
  // The information is asked for only when the destination was found, since it is copied from it.
  dest.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr));
  if (dest)
    info.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  return dest && info;
}

// Options added with cupsAddOption, freed together.
struct JobOptionList {
  int count = 0;
  cups_option_t* options = nullptr;
  JobOptionList() = default;
  JobOptionList(const JobOptionList&) = delete;
  JobOptionList& operator=(const JobOptionList&) = delete;
  ~JobOptionList() { cupsFreeOptions(count, options); }
  // cupsAddOption may move the array and returns the new count, so both members must be updated
  // together; the destructor relies on them matching.
  void Add(const char* name, const std::string& value) { count = cupsAddOption(name, value.c_str(), count, &options); }
};

// Dots per inch of one value of a resolution attribute; 0 when it holds none.
int DpiOf(ipp_attribute_t* attribute, int index)
{
  int vertical = 0;
  ipp_res_t units = IPP_RES_PER_INCH;
  // Only the horizontal value counts; the vertical one is fetched because the call needs a place
  // for it. As an example, 118 dots per centimetre give 299.72, and adding 0.5 before the cut
  // makes 300.
  const int horizontal = ippGetResolution(attribute, index, &vertical, &units);
  if (horizontal <= 0)
    return 0;
  // Dots per centimetre times 2.54, rounded.
  return units == IPP_RES_PER_CM ? static_cast<int>(horizontal * 2.54 + 0.5) : horizontal;
}

// CUPS calls the height length. A4 arrives as 21000 by 29700 and becomes 210 by 297 mm.
PrinterMedia MediaOf(const cups_size_t& size)
{
  PrinterMedia media;
  media.name = size.media;
  media.widthMm = size.width / kMediaUnitsPerMm;
  media.heightMm = size.length / kMediaUnitsPerMm;
  media.leftMm = size.left / kMediaUnitsPerMm;
  media.topMm = size.top / kMediaUnitsPerMm;
  media.rightMm = size.right / kMediaUnitsPerMm;
  media.bottomMm = size.bottom / kMediaUnitsPerMm;
  return media;
}

void DescribeResolutions(cups_dest_t* dest, cups_dinfo_t* info, PrinterDescription& description)
{
  // The tag is checked before the values are read as resolutions, and values for which DpiOf gives
  // 0 are left out of the list.
  if (ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
      supported != nullptr && ippGetValueTag(supported) == IPP_TAG_RESOLUTION)
    for (int i = 0; i < ippGetCount(supported); ++i)
      if (const int dpi = DpiOf(supported, i); dpi > 0)
        description.resolutions.push_back(dpi);
  // An absent default, one of another type and one without a usable value all end at dpi 0 and so
  // at the fallback; defaultDpi is therefore positive as long as the fallback is.
  ipp_attribute_t* preset = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
  const int dpi = preset != nullptr && ippGetValueTag(preset) == IPP_TAG_RESOLUTION ? DpiOf(preset, 0) : 0;
  description.defaultDpi = dpi > 0 ? dpi : kFallbackPrinterDpi;
}

void DescribeSources(cups_dest_t* dest, cups_dinfo_t* info, PrinterDescription& description)
{
  // ippGetString gives null for a value that is not text, and such values are skipped. Without a
  // default source, defaultSource keeps the value it had.
  if (ipp_attribute_t* supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media-source"))
    for (int i = 0; i < ippGetCount(supported); ++i)
      if (const char* source = ippGetString(supported, i, nullptr))
        description.sources.emplace_back(source);
  if (ipp_attribute_t* preset = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-source"))
    if (const char* source = ippGetString(preset, 0, nullptr))
      description.defaultSource = source;
}

}  // namespace

std::vector<std::string> CupsPrinterBackend::ListPrinters()
{
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    names.emplace_back(dests[i].name);
  // The names point into the array, so they are copied into strings before it is freed.
  cupsFreeDests(count, dests);
  return names;
}

std::string CupsPrinterBackend::DefaultPrinter()
{
  // A null name asks for the default destination; when there is none, the answer is an empty
  // string.
  const DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  return dest ? std::string(dest->name) : std::string();
}

bool CupsPrinterBackend::Describe(const std::string& printer, PrinterDescription& description)
{
  DestPtr dest;
  DestInfoPtr info;
  if (!OpenDestination(printer, dest, info))
    return false;
  // Everything is gathered in a local description and moved out at the end, so the caller's stays
  // untouched when false is returned.
  PrinterDescription made;
  if (const char* model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options))
    made.driver = model;
  if (const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options))
    made.port = PortOfDeviceUri(uri);
  const int mediaCount = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT);
  for (int i = 0; i < mediaCount; ++i) {
    cups_size_t size{};
    if (cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest.get(), info.get(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
      made.media.push_back(MediaOf(size));
  }
  cups_size_t size{};
  // A printer without a default paper of positive size counts as not describable, even if media
  // were listed above.
  if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size) ||
      size.width <= 0 || size.length <= 0)
    return false;
  made.defaultMedia = MediaOf(size);
  DescribeResolutions(dest.get(), info.get(), made);
  DescribeSources(dest.get(), info.get(), made);
  made.color = cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_PRINT_COLOR_MODE,
                                      CUPS_PRINT_COLOR_MODE_COLOR) != 0;
  made.duplex =
      cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), CUPS_SIDES, CUPS_SIDES_TWO_SIDED_PORTRAIT) != 0;
  description = std::move(made);
  return true;
}

bool CupsPrinterBackend::Submit(const std::string& printer, const std::string& pdfFile, const std::string& title,
                                const PrintJobOptions& options, std::string& refusal)
{
  // The file is opened before CUPS is asked for anything, so an unreadable file never leaves a job
  // on the server.
  std::ifstream in(pdfFile, std::ios::binary);
  if (!in) {
    refusal = "cannot read " + pdfFile;
    return false;
  }
  DestPtr dest;
  DestInfoPtr info;
  if (!OpenDestination(printer, dest, info)) {
    refusal = "no printer of that name";
    return false;
  }
  JobOptionList list;
  list.Add(CUPS_COPIES, std::to_string(options.copies));
  // How copies are ordered matters only from two copies on, so a single copy goes without this
  // option.
  if (options.copies > 1)
    list.Add("multiple-document-handling",
             options.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
  // An empty medium or source is not sent, which leaves the choice to the destination.
  if (!options.media.empty())
    list.Add(CUPS_MEDIA, options.media);
  if (!options.source.empty())
    list.Add(CUPS_MEDIA_SOURCE, options.source);
  // Sides and colour mode are stated in both cases, so the destination's own defaults do not
  // decide them.
  list.Add(CUPS_SIDES, options.duplex ? CUPS_SIDES_TWO_SIDED_PORTRAIT : CUPS_SIDES_ONE_SIDED);
  list.Add(CUPS_PRINT_COLOR_MODE, options.color ? CUPS_PRINT_COLOR_MODE_COLOR : CUPS_PRINT_COLOR_MODE_MONOCHROME);
  int job = 0;
  // On failure here there is no job yet, hence nothing to cancel.
  if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, title.c_str(), list.count, list.options) !=
      IPP_STATUS_OK)
  {
    refusal = cupsLastErrorString();
    return false;
  }
  // The final 1 marks this as the job's last document; CONTINUE means the server is ready for the
  // data.
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr,
                            1) != HTTP_STATUS_CONTINUE)
  {
    // The error text is taken before the cancel, which is a request of its own and would replace
    // it.
    refusal = cupsLastErrorString();
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
    return false;
  }
  char buffer[65536];
  bool sent = true;
  // The last read usually comes up short and fails the stream, yet gcount still tells how many
  // bytes arrived. A file of 70000 bytes goes out as 65536 and then 4464; the loop ends after
  // that.
  while (sent && in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize read = in.gcount();
    if (read > 0)
      sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, static_cast<size_t>(read)) == HTTP_STATUS_CONTINUE;
  }
  // The document is finished even after a failed write, so the connection is left in order.
  const bool finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get()) == IPP_STATUS_OK;
  if (!sent || !finished) {
    refusal = cupsLastErrorString();
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
    return false;
  }
  return true;
}
