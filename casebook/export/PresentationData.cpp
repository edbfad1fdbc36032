/*
 * Writes the INI data file for a presentation, together with the image and rich text files it
 * refers to. The document's entry point creates the file and drives a writer through host data,
 * logo, diagrams, attachment images, counts and briefing texts. Diagrams and attachments register
 * their section names in a shared map, from which the form items later take their link references,
 * so the images have to be written first. Free functions convert margins, link rectangles, aspect
 * ratios and texts, and replaceable services stand in for diagram export, clock and pause.
 */
#include "casebook/export/PresentationData.h"

#include "afx/CFile.h"
#include "afx/CRuntimeClass.h"
#include "casebook/attachments/AttachmentImageFiles.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ClassicNumberText.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/SlowProgress.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rendering/ExportFileRules.h"
#include "drawing/workbook/kWrkBk.h"
#include "imaging/CISImageEx.h"
#include "markup/XmlCursor.h"
#include "profile/ProfileFile.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/seams/ImageShapeServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace {
// Members left empty in these services fall back to the built-in behaviour: the drawing's own
// export, the steady clock and a real sleep.
ServiceSlot<PresentationServices> gPresentationServices;
}  // namespace

PresentationServices SetPresentationServices(PresentationServices services)
{
  return gPresentationServices.Exchange(std::move(services));
}

PresentationServices GetPresentationServices()
{
  return gPresentationServices.Get();
}

namespace presentation_data {
namespace {

constexpr int kAttachPhoto = 10;
constexpr int kAttachCustomImage = 12;
constexpr UINT kStrPreparingPresentation = 5452;
// A presentation slower than this to prepare shows its progress.
constexpr DWORD kProgressDelayMs = 500;
constexpr char kLogoName[] = "*logo";
constexpr char kDiagramOptions[] = "Compress=1; FitToDrawing=1";
constexpr char kConversionSection[] = "ImageConversion_Ppt";
constexpr auto kClosingPause = std::chrono::seconds(1);
// Output kinds of the briefing items.
constexpr int kOutputFormItem = 5;
constexpr int kOutputHeader = 10;
constexpr int kOutputCoverText = 15;
constexpr int kOutputPhotoDescription = 20;
constexpr int kOutputPhotoMetaItem = 21;
constexpr int kOutputPhotoClassification = 22;

// Pixel values of the data file round exact halves away from zero (292.5 gives 293), as the generator
// computes them too; values beyond the int range saturate.
int RoundPixel(double value)
{
  // NaN needs its own test: it compares false with both limits, so clamp would let it through, and
  // converting it to int is undefined. The clamp below likewise has to happen before the cast.
  if (std::isnan(value))
    return 0;
  return static_cast<int>(
      std::clamp(std::round(value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The format must hold exactly one %d. Numbered("Photo%d", 3) gives "Photo3"; a result longer than
// 47 characters would be cut off.
std::string Numbered(const char* format, int number)
{
  char text[48];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// The picture with the other shapes of its page; one linked to its attachment is read from the
// attachments of the document that holds it.
std::unique_ptr<CISImageEx> RenderImage(kShape& image, ICasebookDocument& document, kDrawing* page, int maxWidth,
                                        int maxHeight)
{
  // Without an image service the result is null, which the callers treat as having no picture to
  // write.
  const ImageShapeServices images = GetImageShapeServices();
  return images.annotatedImage ? images.annotatedImage(image, &document, page, maxWidth, maxHeight) : nullptr;
}

bool ExportDiagramImage(kDrawing& diagram, const std::string& path, const DiagramImageSettings& settings, SIZE& pixels,
                        SRect& area)
{
  // Whichever way the export runs, it has to fill in the pixel size and the exported area, because
  // the link rectangles are computed from both. The error text stays here; callers learn only
  // whether the export worked.
  const PresentationServices services = gPresentationServices.Get();
  if (services.exportDiagram)
    return services.exportDiagram(diagram, path, settings, pixels, area);
  std::string error;
  return diagram.Exec_ExportImage(path, settings.colorBits, settings.resolution, kDiagramOptions, settings.width,
                                  settings.height, settings.margin, error, &area, &pixels);
}

// The progress's tick count by the services' clock.
DWORD NowTick()
{
  const PresentationServices services = gPresentationServices.Get();
  const auto now = services.now ? services.now() : std::chrono::steady_clock::now();
  // The milliseconds are cut to 32 bits, so the count wraps about every 49.7 days and only the
  // difference between two counts has a meaning.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

void Pause(std::chrono::milliseconds duration)
{
  const PresentationServices services = gPresentationServices.Get();
  if (services.pause)
    services.pause(duration);
  else
    std::this_thread::sleep_for(duration);
}

// The data file, written key by key as the generator's INI reader expects.
class DataFile {
public:
  explicit DataFile(std::string path) : m_path(std::move(path)) {}

  void Write(const std::string& section, const std::string& key, const std::string& value)
  {
    profile::WriteString(m_path, section, key, value);
  }
  void Write(const std::string& section, const std::string& key, int value)
  {
    Write(section, key, std::to_string(value));
  }

private:
  std::string m_path;
};

// Holds the state that spans the steps for one document: the counters that number the sections
// from 1 and the map of section names. It keeps references to the document and the data file, so
// both must outlive it.
class PresentationWriter {
public:
  PresentationWriter(CCasebookDoc& document, DataFile& file) : m_document(document), m_file(file) {}

  // Writes the counts while they are still zero, so the keys are present from the start; a second
  // WriteCounts after the images gives the totals. Without globals both HostApp values are written
  // as empty text.
  void WriteHostApp()
  {
    const kGlobals* globals = GetCurrentGlobals();
    m_file.Write("HostApp", "ProgramFolder", globals ? globals->GetPgmFldr() : std::string());
    m_file.Write("HostApp", "StringFile", globals ? globals->GetLangStringFile() : std::string());
    WriteCounts();
  }

  void WriteCounts()
  {
    m_file.Write("counts", "diagrams", m_diagrams);
    m_file.Write("counts", "photos", m_photos);
    m_file.Write("counts", "customImages", m_customImages);
  }

  // The "*logo" attachment's image, else the first attachment's of the zeruriz master.
  std::string WriteLogo()
  {
    kShape* image = nullptr;
    kDrawing* logoPage = nullptr;
    // Follows the image: it changes to the master when the picture comes from there, because
    // rendering needs the document that holds the attachment.
    ICasebookDocument* owner = &m_document;
    if (IAttachColl* attachments = m_document.GetAttachColl())
      image = AttachmentImage(attachments->Qry_ByProperty(kPropName, kLogoName), &logoPage);
    // Declared outside the fallback block because the image, its page and the owner may point into
    // the master until the logo has been rendered.
    ZerurizCache::ZerurizPtr master;
    if (!image)
      if (kGlobals* globals = GetCurrentGlobals()) {
        master = globals->GetZerurizCache().Qry_ZerurizForDoc(m_document);
        kAttachColl* attachments = master ? master->GetAttachments() : nullptr;
        if (attachments && attachments->GetCount() > 0) {
          image = AttachmentImage(attachments->GetAt(0), &logoPage);
          owner = master.get();
        }
      }
    if (!image)
      return {};
    const std::unique_ptr<CISImageEx> logo = RenderImage(*image, *owner, logoPage, 0, 0);
    const std::optional<std::string> path = logo ? MediumLifetimeTempFile("png") : std::nullopt;
    // SaveFile returns 0 on success. On any failure no logo key is written and the empty result
    // tells the caller that there is no logo.
    if (!path || logo->SaveFile(*path, ImageType::kPng) != 0)
      return {};
    m_file.Write("logo", "width", logo->GetWidth());
    m_file.Write("logo", "height", logo->GetHeight());
    m_file.Write("logo", "path", *path);
    return *path;
  }

  // Reaches the diagrams through the views on the forms, so sections follow the order of forms and
  // views, and a diagram that no form shows is left out. A diagram shown by two views gets two
  // sections, and links then lead to the later one.
  void WriteDiagrams(kWrkBk& workbook)
  {
    const DiagramImageSettings settings = ReadDiagramImageSettings();
    std::vector<DWORD> formIds;
    workbook.Qry_FormIds(formIds);
    for (const DWORD formId : formIds) {
      kDrawing* form = workbook.Qry_DrawingById(formId);
      if (!form)
        continue;
      std::vector<kShape*> views;
      form->Qry_DrViews(views);
      const std::string hostForm = form->Qry_Property(kPropZerurizName);
      for (kShape* view : views)
        WriteDiagram(workbook, *view, hostForm, settings);
    }
  }

  void WriteAttachmentImages(SlowProgress& progress)
  {
    kAttachColl* attachments = m_document.GetAttachments();
    if (!attachments)
      return;
    std::vector<std::string> guids;
    attachments->Qry_SortedGuids(kAttachPhoto, guids);
    // Remembers where the photos end in the joined list. With 3 photos and 2 custom images,
    // indexes 0 to 2 are photos and 3 and 4 are custom images.
    const std::size_t photoCount = guids.size();
    std::vector<std::string> customImages;
    attachments->Qry_SortedGuids(kAttachCustomImage, customImages);
    guids.insert(guids.end(), customImages.begin(), customImages.end());
    for (std::size_t i = 0; i < guids.size(); ++i) {
      // Advances before the attachment is looked up, so that those without an image count too and
      // the steps add up to the total passed in.
      progress.Advance(static_cast<int>(guids.size()));
      kWrkBk* attachment = nullptr;
      attachments->Qry_ByProperty(kPropGuid, guids[i], attachment);
      kDrawing* page = nullptr;
      kShape* image = AttachmentImage(attachment, &page);
      // The page is dereferenced below on the strength of this test alone, so AttachmentImage must
      // set it whenever it returns an image.
      if (!image)
        continue;
      WriteAttachmentImage(*attachment, *page, *image, guids[i], i < photoCount);
      // Runs for each image whether or not its file could be written, so that pictures do not pile
      // up over a long list of attachments.
      ReleaseImagePicture(*image);
    }
  }

  // Sorts the briefing items by output kind and passes over kinds that have no place here. Items
  // without content are skipped before their counter rises, so the numbers run from 1 without
  // gaps.
  void WriteCasebookBriefing(IWorkbook& workbook)
  {
    int headers = 0;
    int coverItems = 0;
    int formItems = 0;
    for (const BriefingItem& item : CollectBriefingItems(workbook, &m_document)) {
      if (item.outputType == kOutputHeader && !item.text.empty()) {
        m_file.Write("CoverPage", Numbered("Header%d", ++headers), PresentationItemText(item.text));
      } else if (item.outputType == kOutputCoverText && (!item.label.empty() || !item.text.empty())) {
        // One counter numbers both keys, and both are written even if one text is empty, so Label2
        // belongs to Text2.
        ++coverItems;
        m_file.Write("CoverPage", Numbered("Label%d", coverItems), PresentationItemText(item.label));
        m_file.Write("CoverPage", Numbered("Text%d", coverItems), PresentationItemText(item.text));
      } else if (item.outputType == kOutputFormItem && !item.name.empty()) {
        WriteFormItem(Numbered("FormItem%d", ++formItems), item);
      }
    }
    // The totals are known only after the loop. A kind without items gets no count key at all,
    // rather than a zero.
    if (headers > 0)
      m_file.Write("CoverPage", "HeaderCount", headers);
    if (coverItems > 0)
      m_file.Write("CoverPage", "ItemCount", coverItems);
    if (formItems > 0)
      m_file.Write("FormText", "ItemCount", formItems);
  }

private:
  // Exports the diagram that a view links to and describes it in a section of its own. The
  // classification comes from the view, whereas name and description come from the diagram itself.
  void WriteDiagram(kWrkBk& workbook, kShape& view, const std::string& hostForm, const DiagramImageSettings& settings)
  {
    const std::string classCode = view.Qry_Property(kPropClassCode);
    const std::string classification = view.Qry_Property(kPropClassification);
    kDrawing* diagram = workbook.Qry_DrawingByName(view.Qry_Property(kPropLinkScene));
    if (!diagram || diagram->Qry_Bounds().IsEmpty())
      return;
    kBroadcastResources markers;
    // Sent ahead of the export so that the shapes can take up the marker setting, "1" or "0",
    // before the picture is made.
    diagram->Ntfy_broadcast("FMPRINT_MARKERS", settings.formMarkers, markers);
    const std::optional<std::string> path = MediumLifetimeTempFile("png");
    SIZE pixels{};
    SRect area;
    // A reported success is not enough: the file must also exist, since the section written below
    // points to it.
    if (!path || !ExportDiagramImage(*diagram, *path, settings, pixels, area) || !FileExists(*path))
      return;
    const int pixelMargin = PresentationPixelMargin(settings.margin, settings.width, pixels.cx);

    // The counter rises only once the image exists, so a skipped diagram leaves no gap and the
    // final count equals the number of sections.
    const std::string section = Numbered("Diagram%d", ++m_diagrams);
    m_file.Write(section, "path", *path);
    m_file.Write(section, "name", diagram->GetName());
    m_file.Write(section, "descrip", diagram->Qry_Property(kPropDescription));
    m_file.Write(section, "hostform", hostForm);
    if (!classCode.empty())
      m_file.Write(section, "classificationCode", classCode);
    if (!classification.empty())
      m_file.Write(section, "classification", classification);
    m_file.Write(section, "width", pixels.cx);
    m_file.Write(section, "height", pixels.cy);
    const kGlobals* globals = GetCurrentGlobals();
    // The ratio is taken from the exported area in drawing units, not from the rounded pixel size.
    // Without globals the separator is a point.
    m_file.Write(section, "whr",
                 PresentationAspectText(area, globals ? globals->GetNumberFormat().decimalSeparator : "."));
    m_file.Write(section, "linkcount", 0);
    // Registered under the diagram's name, the key by which the form items' diagram links are
    // looked up.
    m_sections[diagram->GetName()] = section;

    int links = 0;
    const LayerShapeServices shapes = GetLayerShapeServices();
    const CRuntimeClass* linkClass = CRuntimeClass::FromName("kLinkSymb");
    std::vector<kShape*> symbols;
    // If the class or the service is missing, the list stays empty and the loop below never calls
    // linkTarget.
    if (linkClass && shapes.linkTarget)
      diagram->Qry_ShapesOfClass(linkClass, symbols);
    for (const kShape* symbol : symbols) {
      const std::string target = shapes.linkTarget(*symbol);
      if (target.empty())
        continue;
      const RECT rect = PresentationLinkRect(symbol->Qry_Bounds(), area, pixels, pixelMargin);
      char value[64];
      // Four numbers of up to 11 characters with their commas take 48 characters, so the buffer
      // holds any int values. The target is put in front afterwards and its length is not limited
      // by the buffer.
      std::snprintf(value, sizeof value, ",%d,%d,%d,%d", static_cast<int>(rect.left), static_cast<int>(rect.top),
                    static_cast<int>(rect.right), static_cast<int>(rect.bottom));
      m_file.Write(section, Numbered("link%d", ++links), target + value);
    }
    m_file.Write(section, "linkcount", links);
  }

  void WriteAttachmentImage(kWrkBk& attachment, kDrawing& page, kShape& image, const std::string& guid, bool photo)
  {
    ImageConversionChoice settings;
    settings.format = "jpg";
    settings.maxSize = 800;
    settings.colorBits = 8;
    settings = ImageConversionSettings(kConversionSection, settings);
    // A maximum below 1 is passed on as 0, the same value that WriteLogo uses. The limit applies
    // to width and height alike.
    const int limit = settings.maxSize >= 1 ? settings.maxSize : 0;
    const std::unique_ptr<CISImageEx> rendered = RenderImage(image, m_document, &page, limit, limit);
    if (!rendered)
      return;
    // A format that the image class does not know is replaced by the extension of the rendered
    // picture's own type. If that is empty as well, no file is made and the image is skipped.
    const bool knownFormat = CISImageEx::GetFileTypeFromExtension("." + settings.format) != 0;
    const std::string extension = knownFormat ? settings.format : ImageTypeExtension(rendered->GetTypeCode());
    const std::optional<std::string> path = extension.empty() ? std::nullopt : MediumLifetimeTempFile(extension);
    // The type to save is derived from the finished path, so the file's content always agrees with
    // its extension.
    if (!path || rendered->SaveFile(*path, CISImageEx::GetFileTypeFromExtension(*path)) != 0)
      return;

    // Only the chosen branch is evaluated, so a photo does not use up a custom image number.
    // Counting after the save keeps both series free of gaps.
    const std::string section = photo ? Numbered("Photo%d", ++m_photos) : Numbered("CustomImage%d", ++m_customImages);
    m_file.Write(section, "width", rendered->GetWidth());
    m_file.Write(section, "height", rendered->GetHeight());
    m_file.Write(section, "path", *path);
    m_file.Write(section, "name", page.GetName());
    m_file.Write(section, "guid", guid);
    // GUIDs share the map with the diagram names, so a form item's link is resolved without
    // knowing which kind it refers to.
    m_sections[guid] = section;
    if (photo)
      WritePhotoBriefing(attachment, section);
  }

  // Adds the attachment's own briefing to its photo section. Photo descriptions go to one fixed
  // key, while labelled items become numbered groups such as MetaItem2, Type2, Label2 and Text2.
  void WritePhotoBriefing(kWrkBk& attachment, const std::string& section)
  {
    int metaItems = 0;
    for (const BriefingItem& item : CollectBriefingItems(attachment, &m_document)) {
      if (item.outputType == kOutputPhotoDescription) {
        m_file.Write(section, "descrip", PresentationItemText(item.text));
      } else if ((item.outputType == kOutputPhotoMetaItem || item.outputType == kOutputPhotoClassification) &&
                 (!item.label.empty() || !item.text.empty()))
      {
        const std::string nameKey = Numbered("MetaItem%d", ++metaItems);
        m_file.Write(section, nameKey, item.name);
        m_file.Write(section, Numbered("Type%d", metaItems), item.itemType);
        m_file.Write(section, Numbered("Label%d", metaItems), PresentationItemText(item.label));
        m_file.Write(section, Numbered("Text%d", metaItems), PresentationItemText(item.text));
        // A classification is first written as an ordinary numbered item; these two keys then
        // repeat its text and name the item it came from, for example MetaItem2.
        if (item.outputType == kOutputPhotoClassification) {
          m_file.Write(section, "classificationMetaitem", nameKey);
          m_file.Write(section, "classification", PresentationItemText(item.text));
        }
      }
    }
    if (metaItems > 0)
      m_file.Write(section, "ItemCount", metaItems);
  }

  // Writes one form item, with optional keys only where there is a value. It relies on the section
  // map being filled, as a link to something not yet registered is dropped.
  void WriteFormItem(const std::string& section, const BriefingItem& item)
  {
    m_file.Write(section, "Name", item.name);
    m_file.Write(section, "Value", PresentationItemText(item.text));
    m_file.Write(section, "Type", item.itemType);
    m_file.Write(section, "Label", PresentationItemText(item.label));
    if (!item.classificationCode.empty())
      m_file.Write(section, "ClassificationCode", item.classificationCode);
    if (!item.classificationText.empty())
      m_file.Write(section, "Classification", item.classificationText);
    if (const auto found = m_sections.find(item.linkId); !item.linkId.empty() && found != m_sections.end())
      m_file.Write(section, "LinkReference", found->second);
    // Counts only links that resolve. Of three diagram links whose second was not exported, the
    // first and third become LinkReference1 and LinkReference2, and the count is 2.
    int references = 0;
    for (const std::string& link : item.diagramLinks)
      if (const auto found = m_sections.find(link); found != m_sections.end())
        m_file.Write(section, Numbered("LinkReference%d", ++references), found->second);
    if (references > 0)
      m_file.Write(section, "LinkReferenceCount", references);
    // The rich text goes to a separate file and the section holds just its path. If that file
    // cannot be written, the item remains without a DataPath.
    if (!item.richText.empty())
      if (const std::optional<std::string> path = WriteRichTextFile(item.richText))
        m_file.Write(section, "DataPath", *path);
    // A table position needs both the row and the table name; a column on its own is not written.
    if (!item.row.empty() && !item.tableName.empty()) {
      m_file.Write(section, "Row", item.row);
      if (!item.column.empty())
        m_file.Write(section, "Column", item.column);
      m_file.Write(section, "TableName", item.tableName);
    }
  }

  // A new file in the work folder holding the rich text's bytes exactly.
  static std::optional<std::string> WriteRichTextFile(const std::string& richText)
  {
    const std::optional<std::string> path = MediumLifetimeTempFile("rtf");
    if (!path)
      return std::nullopt;
    CFile file;
    if (!file.Open(*path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
      return std::nullopt;
    try {
      file.Write(richText.data(), static_cast<UINT>(richText.size()));
      // Closing inside the try makes a failure at this point count like a failed write, so no path
      // to an incomplete file is returned.
      file.Close();
    } catch (const std::exception&) {
      return std::nullopt;
    }
    return path;
  }

  CCasebookDoc& m_document;
  DataFile& m_file;
  int m_diagrams = 0;
  int m_photos = 0;
  int m_customImages = 0;
  // Diagram names and attachment GUIDs to their sections, for the form items' link references.
  std::map<std::string, std::string> m_sections;
};

// A length setting of [PowerPoint_Dgm], else [Export], else the default text.
int DiagramLength(const char* key, const char* defaultText)
{
  return ExportLengthFromText(IniReadString("PowerPoint_Dgm", key, IniReadString("Export", key, defaultText)));
}

}  // namespace
}  // namespace presentation_data

// Both lookups are nested: the [Export] value serves as the default for [PowerPoint_Dgm], and the
// constant applies when neither section has the key. The marker setting is kept as text because
// the broadcast sends it that way; any value other than 0 gives "1".
DiagramImageSettings ReadDiagramImageSettings()
{
  using presentation_data::DiagramLength;
  DiagramImageSettings settings;
  settings.colorBits =
      static_cast<short>(IniReadInt("PowerPoint_Dgm", "ColorBits", IniReadInt("Export", "ColorBits", 8)));
  settings.resolution = static_cast<short>(IniReadInt("PowerPoint_Dgm", "PPI", IniReadInt("Export", "PPI", 200)));
  settings.width = DiagramLength("Width", "6 in");
  settings.height = DiagramLength("Height", "6 in");
  settings.margin = DiagramLength("Margin", ".1 in");
  settings.formMarkers = IniReadInt("PrintMeasurements", "InclFmMarkers", 0) != 0 ? "1" : "0";
  return settings;
}

// Scales the margin by the ratio of image width to length width. A margin of 0.1 in on a width of
// 6 in with a 1200 pixel image gives 20. The cast matters, because an integer division of a margin
// smaller than the width would give 0.
int PresentationPixelMargin(int margin, int width, int imageWidth)
{
  if (width <= 0)
    return 0;
  return presentation_data::RoundPixel(static_cast<double>(margin) / width * imageWidth);
}

// Maps a shape's bounds to image pixels. With an area from 0 to 1000 both ways, a 1200 by 1200
// image and a margin of 20, the inner size is 1160. Left 250 gives 290 + 20 = 310 and right 500
// gives 600; top 750 gives 1200 - (870 + 20) = 310 and bottom 500 gives 600.
RECT PresentationLinkRect(const SRect& bounds, const SRect& area, SIZE image, int pixelMargin)
{
  // The exported area's size in drawing units; an empty area maps everything onto the margin.
  const double areaWidth = area.Width() > 0 ? area.Width() : 1.0;
  const double areaHeight = area.Height() > 0 ? area.Height() : 1.0;
  // The image's inner size, inside the margin on either side.
  const double innerWidth = static_cast<double>(image.cx) - 2.0 * pixelMargin;
  const double innerHeight = static_cast<double>(image.cy) - 2.0 * pixelMargin;
  // Horizontal: offset from the area's left edge, scaled, then moved right by the margin.
  const auto x = [&](std::int32_t value) {
    // Subtracting in 64 bits keeps the offset from overflowing when the two coordinates lie far
    // apart on either side of zero.
    const double offset = static_cast<double>(std::int64_t{value} - area.left);
    return presentation_data::RoundPixel(offset / areaWidth * innerWidth) + pixelMargin;
  };
  // Vertical: offset above the area's bottom edge, scaled and moved up by the margin, then flipped
  // because image rows count down from the top.
  const auto y = [&](std::int32_t value) {
    const double offset = static_cast<double>(std::int64_t{value} - area.bottom);
    return static_cast<int>(image.cy) -
           (presentation_data::RoundPixel(offset / areaHeight * innerHeight) + pixelMargin);
  };
  // Nothing is clipped: a shape that reaches beyond the area gets coordinates in the margin or
  // outside the image.
  RECT rect{};
  rect.left = x(bounds.left);
  rect.top = y(bounds.top);
  rect.right = x(bounds.right);
  rect.bottom = y(bounds.bottom);
  return rect;
}

// An area of 300 by 200 gives "1.500000", or "1,500000" when the separator is a comma. A height of
// zero gives a ratio of 0 instead of a division by zero.
std::string PresentationAspectText(const SRect& area, const std::string& decimalSeparator)
{
  const double ratio = area.Height() != 0 ? static_cast<double>(area.Width()) / area.Height() : 0.0;
  // "%f" in the classic format first, so the process's own locale never decides the separator.
  std::string text = ClassicFixedText(ratio);
  if (decimalSeparator != ".")
    if (const std::size_t dot = text.find('.'); dot != std::string::npos)
      text.replace(dot, 1, decimalSeparator);
  return text;
}

std::string PresentationItemText(const std::string& text)
{
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the complete pair becomes a break tag, and the extra step skips its second character. A
    // lone CR or LF is copied like any other character.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      result += "<br />";
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// Asks the workbook's items for their briefing data by broadcast and turns the XML they add into
// records, in the order in which they were added. Without any answer the list is empty.
std::vector<BriefingItem> CollectBriefingItems(IWorkbook& workbook, ICasebookDocument* document)
{
  XmlCursor xml;
  xml.AddElement("Briefing");
  // Moves inside the root so that the answers are added as its children, where the reading loop
  // looks for them.
  xml.Enter();
  kBroadcastResources resources;
  resources.document = document;
  // The items answer into the cursor passed in the pointer-sized value.
  resources.value = reinterpret_cast<std::intptr_t>(&xml);
  // The cursor is a local variable, so receivers must add their items before this call returns and
  // must not keep the pointer.
  workbook.Ntfy_broadcast("BRIEFING_ITEMS_GET", "", resources);

  std::vector<BriefingItem> items;
  // Building the document left the cursor inside the root; reading has to start from the top
  // again.
  xml.Reset();
  if (!xml.FindNext("Briefing") || !xml.Enter())
    return items;
  while (xml.FindNext("Item")) {
    BriefingItem item;
    item.name = xml.Attribute("Name");
    item.itemType = xml.Attribute("ItemType");
    item.label = xml.Attribute("Label");
    item.text = xml.Attribute("Text");
    item.outputType = profile::ParseInt(xml.Attribute("OutputType"));
    item.classificationCode = xml.Attribute("ClassificationCode");
    item.classificationText = xml.Attribute("ClassificationText");
    item.linkId = xml.Attribute("LinkId");
    item.richText = xml.Attribute("RichText");
    item.row = xml.Attribute("Row");
    item.column = xml.Attribute("Column");
    item.tableName = xml.Attribute("TableName");
    // Starts the child search at the item's first child, so that no DgmLink is missed.
    xml.ResetChild();
    while (xml.FindChild("DgmLink"))
      item.diagramLinks.push_back(xml.ChildData());
    items.push_back(std::move(item));
  }
  return items;
}

// Returns false only when the data file cannot be created. A missing logo, diagram or photo merely
// leaves its section out, and an empty logoPath means there is no logo.
bool CCasebookDoc::WritePresentationData(std::string& dataPath, std::string& logoPath, std::string& error)
{
  using namespace presentation_data;
  IWorkbook* workbook = GetWrkBk();
  const std::optional<std::string> path = MediumLifetimeTempFile("ini", error);
  if (!path)
    return false;
  // Handed out before the file is prepared, so the caller has the path even if the next step
  // fails.
  dataPath = *path;
  // The generators read the UTF-8 form: case data in any script reaches the slides and the report.
  if (!profile::CreateUtf8(dataPath)) {
    error = "The presentation data file " + dataPath + " cannot be written.";
    return false;
  }
  DataFile file(dataPath);
  PresentationWriter writer(*this, file);
  writer.WriteHostApp();

  const ScopedBusyIndicator busy(true);
  SlowProgress progress(SlowProgress::Ownerless(kStrPreparingPresentation), kProgressDelayMs, NowTick);
  logoPath = writer.WriteLogo();
  // Diagrams need the concrete workbook class, while the briefing below works with any IWorkbook.
  // A null workbook fails the cast as well, so both steps are skipped.
  if (auto* model = dynamic_cast<kWrkBk*>(workbook))
    writer.WriteDiagrams(*model);
  // Must stay ahead of the briefing, whose form items can refer only to photos and custom images
  // that already have a section.
  writer.WriteAttachmentImages(progress);
  writer.WriteCounts();
  if (workbook)
    writer.WriteCasebookBriefing(*workbook);
  progress.Finish();
  // Holds up the calling thread for the closing second, unless a pause service takes over, while
  // the busy indicator is still in scope.
  Pause(kClosingPause);
  return true;
}
