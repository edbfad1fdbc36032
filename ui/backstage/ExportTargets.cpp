/*
 * Builds the list of things a document can be exported as, from its type and its export
 * definitions. A master gets two fixed targets, a casebook gets its custom exports plus the
 * built-in PDF and presentation, and another type gets an empty list. The custom targets are
 * appended first in definition order, and the built-in ones are then inserted among them. A custom
 * target stores its definition's index rather than a command, and Command() turns that into the
 * command to send.
 */
#include "ui/backstage/ExportTargets.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/language/LoadResString.h"

#include <algorithm>

namespace {

constexpr int kDocTypeZerurizMaster = 1;
constexpr int kDocTypeCasebook = 7;
constexpr auto kCmdZerurizSchema = static_cast<std::uint16_t>(Commands::kZerurizSchema);
constexpr auto kCmdZerurizLocalization = static_cast<std::uint16_t>(Commands::kZerurizLocalization);
constexpr auto kCmdFirstCustomExport = static_cast<std::uint16_t>(Commands::kFirstCustomExport);
constexpr unsigned kIconZeruriz = 173;
constexpr unsigned kIconPdf = 174;
constexpr unsigned kIconPresentation = 175;
constexpr unsigned kIconCustomExport = 178;
constexpr unsigned kStrPdfTitle = 40541;
constexpr unsigned kStrPresentationTitle = 40542;
constexpr unsigned kStrPdfDescription = 40547;
constexpr unsigned kStrPresentationDescription = 40548;
constexpr unsigned kStrSchemaTitle = 40549;
constexpr unsigned kStrSchemaDescription = 40550;
constexpr unsigned kStrLocalizationTitle = 40551;
constexpr unsigned kStrLocalizationDescription = 40552;
constexpr unsigned kStrCustomDescription = 40554;

// The text with each of "%1", "%2" and "%3" replaced by its argument.
std::string Substitute(std::string text, const std::string& one, const std::string& two, const std::string& three)
{
  // The search resumes after the inserted value, so a value that contains its own placeholder
  // doesn't make the loop endless.
  const std::pair<const char*, const std::string*> arguments[] = {{"%1", &one}, {"%2", &two}, {"%3", &three}};
  for (const auto& [placeholder, value] : arguments)
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value->size()))
      text.replace(at, 2, *value);
  return text;
}

BackstageExportTarget Target(std::uint16_t command, std::uint16_t kind, unsigned icon, bool fileIcon, std::string title,
                             std::string extension, std::string description)
{
  // The virtual destructor inherited from BackstageTarget rules out aggregate initialisation, so
  // the fields are assigned one by one.
  BackstageExportTarget target;
  target.commandId = command;
  target.exportKind = kind;
  target.iconId = icon;
  target.useFileIcon = fileIcon;
  target.title = std::move(title);
  target.fileExtension = std::move(extension);
  target.description = std::move(description);
  return target;
}

// Inserts at `position`, or at the top of an empty list.
void InsertAt(std::vector<BackstageExportTarget>& targets, std::size_t position, BackstageExportTarget target)
{
  // Clamping keeps the iterator in range: position 1 becomes 0 in an empty list and stays 1 in a
  // list of three.
  targets.insert(targets.begin() + static_cast<std::ptrdiff_t>(std::min(position, targets.size())), std::move(target));
}

}  // namespace

// The sum is narrowed back to 16 bits; a custom target with commandId 2 sends
// kCmdFirstCustomExport + 2.
std::uint16_t BackstageExportTarget::Command() const
{
  // A custom export's command counts from the first custom command by its definition's index.
  return exportKind == kCustom ? static_cast<std::uint16_t>(kCmdFirstCustomExport + commandId) : commandId;
}

std::vector<BackstageExportTarget> ExportTargetsFor(int docType, const std::vector<ExportDefinition>& definitions,
                                                    const std::string& masterFile,
                                                    const std::string& zerurizDescription)
{
  using Kind = BackstageExportTarget::Kind;
  std::vector<BackstageExportTarget> targets;
  if (docType == kDocTypeZerurizMaster) {
    targets.push_back(Target(kCmdZerurizSchema, Kind::kZerurizSchema, kIconZeruriz, false,
                             LoadResString(kStrSchemaTitle), {}, LoadResString(kStrSchemaDescription)));
    targets.push_back(Target(kCmdZerurizLocalization, Kind::kZerurizLocalization, kIconZeruriz, false,
                             LoadResString(kStrLocalizationTitle), {}, LoadResString(kStrLocalizationDescription)));
    return targets;
  }
  if (docType != kDocTypeCasebook)
    return targets;

  // Without definitions both built-in targets are offered; otherwise each needs a definition of
  // its kind that has a menu text.
  bool pdf = definitions.empty();
  bool presentation = definitions.empty();
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    const ExportDefinition& definition = definitions[i];
    if (definition.menuText.empty())
      continue;
    if (definition.kind == Kind::kPdf) {
      pdf = true;
    } else if (definition.kind == Kind::kPresentation) {
      presentation = true;
    } else {
      // The index counts all definitions, skipped and built-in ones too, because Command() adds it
      // to the first custom command. With a PDF definition at 0 and a custom one at 1, the custom
      // target stores 1.
      targets.push_back(Target(static_cast<std::uint16_t>(i), Kind::kCustom, kIconCustomExport, true,
                               definition.menuText, definition.saveAsExtension,
                               Substitute(LoadResString(kStrCustomDescription), masterFile, zerurizDescription,
                                          definition.saveAsDescription)));
    }
  }
  // The built-in targets go in second place, the presentation first so that the PDF ends above it.
  if (presentation)
    InsertAt(targets, 1,
             Target(static_cast<std::uint16_t>(Commands::kCreatePresentation), Kind::kPresentation, kIconPresentation,
                    true, LoadResString(kStrPresentationTitle), "pptx", LoadResString(kStrPresentationDescription)));
  // With custom targets A and B the list is now A, presentation, B, and this makes it A, PDF,
  // presentation, B. Without custom targets the presentation is at the top and the PDF comes
  // second.
  if (pdf)
    InsertAt(targets, 1,
             Target(static_cast<std::uint16_t>(Commands::kCreatePdf), Kind::kPdf, kIconPdf, true,
                    LoadResString(kStrPdfTitle), "pdf", LoadResString(kStrPdfDescription)));
  return targets;
}
