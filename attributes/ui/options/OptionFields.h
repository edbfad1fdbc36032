#pragma once
// What the options sheet reads from app.ini into its pages and writes back from them: one record per
// page, held by the sheet, so that a page (shown or not) edits the values through its sheet and the
// settings survive a page that is never added.

#include <array>
#include <string>

// "Print Standard" of the control (2429): the parts a standard print includes.
struct PrintOcxFields {
  bool inclProperties = true;
  bool inclPageNbr = true;
  bool inclLogo = true;
  bool inclDrDescriptions = true;
  std::string logo;
};

// The proxy server (10025). The password is not held here: it never goes through app.ini.
struct ProxyServerFields {
  std::string httpVersion = "1.0";
  std::string serverName;
  int serverPort = 8080;
  std::string userId;
};

// "Custom Logo" (2433).
struct PrintLogoFields {
  bool useLogo = false;
  std::string logoPath;
};

// "Print to Scale" (1040): margin texts as shown, with their unit words.
struct PrintToScaleFields {
  std::string topMargin;
  std::string bottomMargin;
  std::string leftMargin;
  std::string rightMargin;
  bool border = true;
};

// "Print Measurement Items" (2428).
struct PrintFmFields {
  bool markers = false;
  bool table = false;
};

// List positions of the export page.
inline constexpr int kNoListSelection = -1;

// "Export" (1043).
struct ExportFields {
  int dpiPosition = kNoListSelection;
  int colorPosition = kNoListSelection;
  bool compress = true;
  std::string height;
  std::string margin;
  std::string width;
  bool exportOnSave = false;
  std::string format;
};

// "Editor" (1041).
struct EditorFields {
  bool apexMarks = false;
  bool grayLayers = true;
  bool maximise = true;
  bool tooltips = true;
  bool whiteFill = false;
  bool lockGrid = false;
  int handleSizePosition = 0;
  int unitSystemPosition = 0;
  int gridSize = 2;
};

// "Text" (1045): two fields show the same size; the first is saved.
struct TextFields {
  std::string textSize;
  std::string secondTextSize;
};

// "Streets" (1042): world length texts with their unit words, and the vehicle alignment position.
struct StreetsFields {
  std::string curbReturnSetback;
  std::string shoulderWidth;
  std::string travelLaneWidth;
  std::string breakLineSetback;
  std::string dashLength;
  std::string gapLength;
  int vehicleAlignmentPosition = 0;
};

// "Templates" (1044).
struct TemplatesFields {
  std::array<std::string, 3> folders;
  bool autoUpdate = true;
};

// "File Locations" (1047).
struct FoldersFields {
  std::string saveFolder;
  std::string rememberedFolder;
  std::string exportFolder;
  std::string pdfFolder;
  std::string powerPointFolder;
  std::string attachmentFolder;
  std::string quickAttachmentFolder;
};

// The zeruriz choices (40526).
struct ZerurizsSelectionFields {
  std::string hideFileNames;
  bool hideCaseWizard = false;
  std::string defaultZerurizName;
};

// "Language" (2443).
struct LanguageFields {
  std::string code;
};

struct OptionFields {
  PrintOcxFields printOcx;
  ProxyServerFields proxyServer;
  PrintLogoFields printLogo;
  PrintToScaleFields printToScale;
  PrintFmFields printFm;
  ExportFields exportImage;
  EditorFields editor;
  TextFields text;
  StreetsFields streets;
  TemplatesFields templates;
  FoldersFields folders;
  ZerurizsSelectionFields zerurizs;
  LanguageFields language;
};
