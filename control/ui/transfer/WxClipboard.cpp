/*
 * Moves clipboard content between the model's blocks and the toolkit's clipboard. Writing gathers
 * every form of the content into one composite data object and hands it over in a single call,
 * because each SetData replaces what the clipboard held before. Reading fetches either the bytes
 * under one registered name or a packed bitmap, which may come from two sources. SetText,
 * SetContent, GetBlock and HasText first ask Usable and then hold a wxClipboardLocker; ReadBlock
 * and ReadDib open nothing themselves and rely on GetBlock for both steps.
 */
#include "control/ui/transfer/WxClipboard.h"

#include "control/ui/transfer/WxDragAndDrop.h"
#include "core/display/ClipboardFormats.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/Dib.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/thread.h>

namespace wx_clipboard {

// The file header a packed bitmap gets to become a BMP file.
constexpr std::size_t kBmpFileHeaderBytes = 14;

UINT BmpFormat()
{
  return RegisterClipboardFormat("image/bmp");
}

UINT EmfFormat()
{
  return RegisterClipboardFormat("image/emf");
}

// The toolkit's bitmap goes over the clipboard as PNG, which needs its image handler.
void EnsurePngHandler()
{
  // The lookup keeps repeated calls from adding a second handler; wxImage owns the one added here.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
    wxImage::AddHandler(new wxPNGHandler);
}

// The gate of every operation: wxTheApp is null while no toolkit application exists. Passing it
// also registers the PNG handler, so bitmaps can be written and read without a separate setup
// call.
bool Usable()
{
  if (wxTheApp == nullptr || !wxIsMainThread())
    return false;
  EnsurePngHandler();
  return true;
}

// Writes the low `width` bytes of the value, lowest first: 70 with width 4 becomes 46 00 00 00 in
// hex. The caller makes sure that at + width stays within the vector.
void PutLittleEndian(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value, int width)
{
  for (int i = 0; i < width; ++i)
    bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The BMP file of a packed bitmap that Dib::CheckPacked accepts; empty otherwise.
std::vector<BYTE> BmpFileOf(const GlobalBlock& dib)
{
  const std::span<const BYTE> packed(dib.Data(), dib.Size());
  const std::optional<Dib::PackedLayout> layout = Dib::CheckPacked(packed);
  // The size limit keeps the file size, header included, within its 32-bit field.
  if (!layout || packed.size() > UINT32_MAX - kBmpFileHeaderBytes)
    return {};
  std::vector<BYTE> file(kBmpFileHeaderBytes + packed.size());
  file[0] = 'B';
  file[1] = 'M';
  PutLittleEndian(file, 2, static_cast<std::uint32_t>(file.size()), 4);
  // The layout counts the offset from the start of the packed bitmap, the file from its own start.
  // With a 40-byte header and four 4-byte colours the pixels start at 56, so the field holds 14 +
  // 56 = 70. The reserved bytes 6 to 9 keep the vector's zeros.
  PutLittleEndian(file, 10, static_cast<std::uint32_t>(kBmpFileHeaderBytes + layout->bitsOffset), 4);
  std::memcpy(file.data() + kBmpFileHeaderBytes, packed.data(), packed.size());
  return file;
}

// The pixels of a packed bitmap as the toolkit's bitmap; not ok when the bitmap does not check.
wxBitmap BitmapOf(const GlobalBlock& dib)
{
  const std::optional<Dib> bitmap = Dib::FromPacked(std::span<const BYTE>(dib.Data(), dib.Size()));
  if (!bitmap)
    return {};
  // False leaves the pixels uncleared, which is fine as the loops below set each one.
  wxImage image(bitmap->Width(), bitmap->Height(), false);
  for (int y = 0; y < bitmap->Height(); ++y)
    for (int x = 0; x < bitmap->Width(); ++x) {
      const COLORREF colour = bitmap->Pixel(x, y);
      image.SetRGB(x, y, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    }
  return wxBitmap(image);
}

// A 24-bit bottom-up packed bitmap of the image; null beyond the limits of Dib.
GlobalBlock PackedDibOf(const wxImage& image)
{
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  // The product is taken in 64 bits so that it cannot overflow before it is compared.
  if (width <= 0 || height <= 0 || width > Dib::kMaxSide || height > Dib::kMaxSide ||
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > Dib::kMaxPixels)
    return {};
  BITMAPINFOHEADER header;
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Rows of a DIB are padded to four bytes: three pixels of 24 bits need 9 bytes and take 12. The
  // padding stays zero from the vector.
  const std::size_t stride = Dib::StrideFor(width, 24);
  std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height));
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < height; ++y) {
    // Bottom-up: the image's top row is the last stored row.
    std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const unsigned char* pixel = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
      // wxImage stores red, green, blue and a DIB blue, green, red: 10, 20, 30 is written as 30,
      // 20, 10.
      row[x * 3] = pixel[2];
      row[x * 3 + 1] = pixel[1];
      row[x * 3 + 2] = pixel[0];
    }
  }
  const std::optional<Dib> dib = Dib::FromParts(header, {}, bits);
  return dib ? GlobalBlock(dib->Packed()) : GlobalBlock();
}

// The clipboard's bytes under a registered format, within the limit; null when not offered.
GlobalBlock ReadBlock(UINT format)
{
  const wxDataFormat dataFormat = DataFormatOf(format);
  if (!wxTheClipboard->IsSupported(dataFormat))
    return {};
  BlockDataObject data(format);
  if (!wxTheClipboard->GetData(data) || data.Qry_Block().Size() > kMaxClipboardBlockBytes)
    return {};
  // The format was offered at this point, so a null block is exchanged for one made with size 0.
  return data.Qry_Block().IsNull() ? GlobalBlock(std::size_t{0}) : data.Qry_Block();
}

// A packed bitmap from a BMP file on the clipboard, else from the toolkit's bitmap.
GlobalBlock ReadDib()
{
  // The BMP file comes first because it keeps the bitmap as it was packed, with its depth and
  // colour table; the toolkit's bitmap always ends up with 24 bits. The size test also guards the
  // two signature bytes and the subtraction.
  const GlobalBlock file = ReadBlock(BmpFormat());
  if (file.Size() > kBmpFileHeaderBytes && file.Data()[0] == 'B' && file.Data()[1] == 'M')
    return GlobalBlock(file.Data() + kBmpFileHeaderBytes, file.Size() - kBmpFileHeaderBytes);
  if (!wxTheClipboard->IsSupported(wxDF_BITMAP))
    return {};
  wxBitmapDataObject data;
  if (!wxTheClipboard->GetData(data) || !data.GetBitmap().IsOk())
    return {};
  return PackedDibOf(data.GetBitmap().ConvertToImage());
}

bool SetText(const std::string& text)
{
  if (!Usable())
    return false;
  const wxClipboardLocker open;
  // SetData takes ownership of the data object. When the clipboard does not open, && stops before
  // the object is created.
  return !!open && wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
}

bool SetContent(const ClipboardContent& content)
{
  if (!Usable())
    return false;
  auto composite = std::make_unique<wxDataObjectComposite>();
  bool offered = false;
  // A format without a registered name cannot be named to the toolkit, so its block is left out.
  // True marks this form as the preferred one.
  if (content.privateBlock && !GetClipboardFormatName(content.privateFormat).empty()) {
    composite->Add(new BlockDataObject(content.privateFormat, content.privateBlock), true);
    offered = true;
  }
  if (content.dib) {
    std::vector<BYTE> file = BmpFileOf(content.dib);
    const wxBitmap bitmap = BitmapOf(content.dib);
    // Both bitmap forms go in or neither: the file lets GetBlock return the same packed bytes, the
    // toolkit's bitmap serves programs that ask for a picture.
    if (!file.empty() && bitmap.IsOk()) {
      composite->Add(new BlockDataObject(BmpFormat(), GlobalBlock(std::move(file))));
      composite->Add(new wxBitmapDataObject(bitmap));
      offered = true;
    }
  }
  if (content.enhancedMetafile) {
    composite->Add(new BlockDataObject(EmfFormat(), content.enhancedMetafile));
    offered = true;
  }
  for (const ClipboardContent::Registered& form : content.registered)
    if (form.block && !GetClipboardFormatName(form.format).empty()) {
      composite->Add(new BlockDataObject(form.format, form.block));
      offered = true;
    }
  if (!content.text.empty()) {
    composite->Add(new wxTextDataObject(wxString::FromUTF8(content.text)));
    offered = true;
  }
  // Returning before the clipboard is opened leaves its former content in place.
  if (!offered)
    return false;
  const wxClipboardLocker open;
  // The composite is released only once the clipboard is open; otherwise the unique_ptr still
  // frees it.
  return !!open && wxTheClipboard->SetData(composite.release());
}

GlobalBlock GetBlock(UINT format)
{
  if (!Usable())
    return {};
  const wxClipboardLocker open;
  if (!open)
    return {};
  // The packed bitmap is handled before the name test, as it is put together from other formats
  // and not read under its own number.
  if (format == kClipboardDibFormat)
    return ReadDib();
  if (GetClipboardFormatName(format).empty())
    return {};
  return ReadBlock(format);
}

bool HasText()
{
  if (!Usable())
    return false;
  const wxClipboardLocker open;
  return !!open && (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT));
}

}  // namespace wx_clipboard

void FlushWxClipboard()
{
  if (wx_clipboard::Usable())
    wxTheClipboard->Flush();
}

ClipboardServices WxClipboardServices()
{
  // Only functions are stored here, and each checks the toolkit and the thread when it is called.
  ClipboardServices services;
  services.setText = wx_clipboard::SetText;
  services.setContent = wx_clipboard::SetContent;
  services.getBlock = wx_clipboard::GetBlock;
  services.hasText = wx_clipboard::HasText;
  return services;
}
