#pragma once
// Named texts and lists that every subsystem uses by value.

#include <array>
#include <string_view>

// XML files and localised texts.
inline constexpr std::string_view kXmlFileExtension = ".xml";
inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
inline constexpr std::string_view kLocalisedTextKey = "LocText";
inline constexpr std::string_view kZerurizTextKey = "FsetText";
inline constexpr std::string_view kCustomTextKey = "CustText";
inline constexpr std::string_view kExcludeCustomKey = "ExcludeCust";

// Report placeholders with their English labels; the labels are the defaults of the system form
// fields.
struct ReportPlaceholder {
  std::string_view key;
  std::string_view label;
};
inline constexpr std::array<ReportPlaceholder, 5> kReportPlaceholders{{
    {"CASE_NUMBER", "Case Number:"},
    {"DATE_FULL", "Date:"},
    {"LOCATION", "Location:"},
    {"NARRATIVE_HEADING", "Narrative:"},
    {"DIAGRAM_DESCRIPTION", "Description:"},
}};

// Print placeholders of form pages and drawings.
inline constexpr std::string_view kPrintPageNumber = "PrintPageNumber";
inline constexpr std::string_view kContinuedFromPageNumber = "ContinuedFromPageNumber";
inline constexpr std::string_view kPrintCustomerName = "PrintCustomerName";
inline constexpr std::string_view kPrintRowNumber = "PrintRowNumber";
inline constexpr std::string_view kPrintRowEntryTimestamp = "PrintRowEntryTimestamp";
inline constexpr std::string_view kPrintCasebookName = "PrintCasebookName";
inline constexpr std::string_view kPrintRowClassification = "PrintRowClassification";

// Casebook section names.
inline constexpr std::string_view kSectionZerurizTables = "Zeruriz Tables";
inline constexpr std::string_view kSectionImageMetadata = "Image Metadata";
inline constexpr std::string_view kSectionAttachmentMetadata = "Attachment Metadata";
inline constexpr std::string_view kSectionDiagramPage = "Diagram Page";
inline constexpr std::string_view kSectionOtherAttachments = "Other Attachments";

// The first ten Base64 characters of a compound file's signature bytes D0 CF 11 E0 A1 B1 1A E1: a
// Base64 text starting with them is an encoded compound file.
inline constexpr std::string_view kCompoundFileBase64Signature = "0M8R4KGxGu";

// Extensions of casebook and template files of earlier editions, which template up-conversion
// recognises: the eight of the earlier products, then this product's own drawing files and those of
// the family's two drawing formats.
inline constexpr std::array<std::string_view, 11> kLegacyDocumentExtensions{
    ".qcb", ".qct", ".qcd", ".qtp", ".qdg", ".qsd", ".qsy", ".qwb", ".zqt", ".kvd", ".bre"};

inline constexpr std::string_view kScriptFileExtension = ".lua";

// Layer names of the symbol bar, index 0 being the empty name.
inline constexpr std::array<std::string_view, 20> kSymbolBarLayerNames{
    "",           "Streets",  "Symbols",    "Field Measurements", "Person",     "Labels",    "MilvehLabels", "Image",
    "Map",        "Vehicle",  "Circuit",    "Form Lines",         "Form Entry", "Form Rows", "Layer1",       "Symbol",
    "Drag Image", "$_Temp_$", "IconLayer1", "IconsLayer1"};
// The layer-icon number of a layer name: the index of the last of entries 1 to 8 that equals the
// name without regard to case ("Streets" -> 1, "Map" -> 8), 0 for any other name.
int LayerIconIndex(std::string_view layerName);

// Spell checking.
inline constexpr std::string_view kDictionaryExtensionNoDot = "dic";
inline constexpr std::string_view kDefaultSpellLanguageName = "English(United States)";
inline constexpr std::string_view kBaseDictionaryPattern = "*Hunspell.dic";
inline constexpr std::string_view kDictionaryExtension = ".dic";
inline constexpr std::string_view kAffixExtension = ".aff";

inline constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Form and item filters of casebook scripts: the path and its attribute names.
inline constexpr std::string_view kFormFilterPath = "/*/formfilter/";
inline constexpr std::array<std::string_view, 6> kFormFilterAttributes{"context", "name",  "property",
                                                                       "guid",    "limit", "scan"};
inline constexpr std::string_view kItemFilterPath = "/*/itemfilter/";
inline constexpr std::array<std::string_view, 7> kItemFilterAttributes{"name",     "namematch", "namesearch", "alias",
                                                                       "property", "type",      "id"};

// Extensions (without the dot) of the image files the library accepts.
inline constexpr std::array<std::string_view, 7> kImageExtensions{"bmp", "gif", "jpeg", "jpg", "png", "tif", "tiff"};
// Whether the extension, without its dot and lower-cased, is one of kImageExtensions.
bool IsImageExtension(std::string_view extension);

inline constexpr std::string_view kSymbolConfigFileName = "SymbolConfig.xml";
inline constexpr std::string_view kTemplateConfigFileName = "TemplateConfig.xml";
