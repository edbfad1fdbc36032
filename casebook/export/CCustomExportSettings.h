#pragma once
// One export target of a casebook: a built-in one (PDF or presentation) or one that the zeruriz
// declares as an "Export" element of its custom settings XML (document property 9). The backstage
// Export page lists the targets whose menu text is not empty.
//
// The shell fields name a program to start after the export. They come from zeruriz content, which
// may come from outside (an embedded zeruriz master, a casebook server), so this record only carries
// them: whatever starts that program must use an argument vector, never a shell string, only for a
// zeruriz installed in the forms folder, and only after asking the user.

#include <string>

class XmlCursor;

class CCustomExportSettings {
public:
  // PromptType values.
  static constexpr int kPromptNone = 0;
  static constexpr int kPromptFile = 1;
  static constexpr int kPromptFolder = 2;
  static constexpr int kPromptPdf = 3;
  static constexpr int kPromptPresentation = 4;
  // DeliveryFormat values.
  static constexpr int kDeliveryOther = 0;
  static constexpr int kDeliveryIni = 1;
  static constexpr int kDeliveryXml = 2;
  static constexpr int kDeliveryCasebook = 3;
  // OnErrorAction values.
  static constexpr int kOnErrorNone = 0;
  static constexpr int kOnErrorContinue = 1;
  static constexpr int kOnErrorStop = 2;
  // The show-window commands ShowCmd takes.
  static constexpr int kShowHide = 0;
  static constexpr int kShowNormal = 1;
  static constexpr int kShowMinimized = 2;
  static constexpr int kShowMaximized = 3;
  static constexpr int kShowMax = 11;

  // The record of the "Export" element that is the reader's main element. A Standard attribute of
  // "GenericPdf" or "GenericPpt" (any case) gives that built-in target and nothing below the element
  // is read. Otherwise each field comes from the first child path that names it (see the .cpp), and
  // the reader is left on the same "Export" element, so that the caller can find the next sibling.
  explicit CCustomExportSettings(XmlCursor& xml);

  // The ShowCmd value of a text: "normal" 1, "maximize" 3, "minimize" 2, "hide" 0 (any case); a
  // leading decimal integer when it is 0 to 11; anything else 1.
  static int ShowCmdFromText(const std::string& text);
  // The DeliveryFormat value of a text: "ini" 1, "xml" 2, "casebook" 3 (any case); anything else 0.
  static int DeliveryFormatFromText(const std::string& text);

  int OnErrorAction = kOnErrorNone;
  // Literal "\n" in the element's Message attribute stands for a line break (CR LF here).
  std::string OnErrorMessage;
  // MenuText with its blanks removed when the element gives none.
  std::string ExportKey;
  std::string MenuText;
  std::string PromptHeading;
  std::string PromptDefaultFolder;
  std::string SaveAsDescription;
  std::string SaveAsExtension;
  std::string FileNamePrefix;
  std::string FileNameFormula;
  std::string DeliveryTransform;
  std::string DeliveryZeruriz;
  // The whole "XmlContent" element, its own start and end tags included.
  std::string DeliveryXmlContent;
  int PromptType = kPromptNone;
  int DeliveryFormat = kDeliveryOther;
  std::string ShellOperation;
  std::string ShellFile;
  std::string ShellParameters;
  std::string ShellDirectory;
  int ShowCmd = kShowNormal;
};
