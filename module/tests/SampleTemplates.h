#pragma once
// The office templates of the sample's zeruriz, which its diagram form selects by name: the slide the
// presentation export's generator fills ("Diagram.pptx") and the document the report generator fills
// ("Report.docx"). Each shape or bookmark is named after the form item that fills it: the case number,
// location and date, the scene's title and description, its viewport (the diagram's picture), the skid
// length, the photograph's evidence item and the narrative.

#include <filesystem>
#include <string>

namespace sample_casebook {
// The items of the diagram form that name the templates, and the templates' files.
constexpr const char* kSlideSelectorItem = "SlideSelector";
constexpr const char* kDocSelectorItem = "DocSelector";
constexpr const char* kSlideTemplateFile = "Diagram.pptx";
constexpr const char* kReportTemplateFile = "Report.docx";
// The folder of the templates beside the zeruriz in the forms folder, and the zeruriz's setting that
// names it for the presentation export, under the program folder the module runs from.
constexpr const char* kTemplateFolder = "Templates";
constexpr const char* kTemplateFolderSetting =
    "<settings><setting name=\"PptTemplateFolder\">&amp;PgmFldr/forms/"
    "Templates</setting></settings>";
// The names the scene's title and description go by outside the form, where their row's names would
// not do as the names of shapes and bookmarks.
constexpr const char* kTitleBriefingName = "DiagramTitle";
constexpr const char* kDescriptionBriefingName = "DiagramDescription";
// The items' names on the templates that are not the diagram form's own constants.
constexpr const char* kViewItem = "View";

// Writes the two templates into the folder, as new files; false with the reason in `error`.
bool WriteSampleTemplates(const std::filesystem::path& folder, std::string& error);
}  // namespace sample_casebook
