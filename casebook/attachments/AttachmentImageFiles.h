#pragma once
// What the exports that write attached images into files share: the attachment's image, the extension
// of an image format, and a file name of the work folder that lives as long as a working file.

#include <optional>
#include <string>

class IWorkbook;
class kDrawing;
class kShape;

// The image shape of the attachment's image page (kWrkBk::Qry_ImagePage), and the page when asked;
// null when it has none.
kShape* AttachmentImage(IWorkbook* attachment, kDrawing** page = nullptr);
// The file extension of an image type code's format ("jpg" for both JPEG codes); empty for a format
// without one.
std::string ImageTypeExtension(int type);
// A new name in the work folder with the extension and the medium lifetime (the globals'
// LifetimeHours, 14400 seconds without globals); nothing, with the reason in `error`, when the work
// folder cannot be had.
std::optional<std::string> MediumLifetimeTempFile(const std::string& extension, std::string& error);
std::optional<std::string> MediumLifetimeTempFile(const std::string& extension);
