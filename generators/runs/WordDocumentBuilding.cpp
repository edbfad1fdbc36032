#include "generators/runs/WordDocumentBuilding.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/IniValues.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/TemplateNames.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/word/LoadPhotosToWordDoc.h"
#include "generators/word/PopulateWD.h"
#include "generators/word/WordPlacement.h"
#include "office/document/Application.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "office/document/TablesOfContents.h"
#include "shell/OpenWithUserProgram.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace generators {
namespace {

constexpr int kPrimary = 1;
constexpr int kCentred = 1;

// The failure of a statement as the run records it: a model's failure is the program's.
std::optional<GeneratorError> FailureOf(const std::function<void()>& statement, const std::string& source)
{
  try {
    statement();
    return std::nullopt;
  } catch (const GeneratorError& error) {
    return error.Source().empty() ? GeneratorError(error.Number(), error.Description(), source, error.SystemError())
                                  : error;
  } catch (const std::exception& error) {
    return GeneratorError(kInternalError, error.what(), source);
  }
}

class WordDocumentBuilder {
public:
  explicit WordDocumentBuilder(const WordDocumentBuilding& building)
      : m_building(building), m_source(GetBaseName(building.collector.ProgramName()))
  {}

  BuiltWordDocument Build();

private:
  // Steps 1 to 3: the document from its first template, saved under its name.
  std::optional<GeneratorError> Create();
  // A step after the first save: a failure is logged and the building goes on. False when it failed.
  bool Step(const std::function<void()>& statement);
  // The template file a selected name stands for; a name that finds none fails as a missing file.
  std::string TemplateFile(const std::string& name) const;
  bool HasSinglePage();
  void AppendParts();
  void FinishSections();
  void Populate(std::int16_t part);

  const WordDocumentBuilding& m_building;
  std::string m_source;
  office::docx::Document* m_document = nullptr;
  // The number of the first selected template to append.
  std::int16_t m_firstAppend = 0;
  // Whether the part added last stands on a page of its own.
  bool m_singlePage = false;
};

std::string WordDocumentBuilder::TemplateFile(const std::string& name) const
{
  const std::string file = FindTemplateFile(m_building.templateFolder, name);
  if (file.empty())
    throw GeneratorError(kFileNotFound, "File not found: " + name);
  return file;
}

std::optional<GeneratorError> WordDocumentBuilder::Create()
{
  std::vector<std::string>& selected = m_building.selectedTemplates;
  if (selected.empty())
    selected.emplace_back();
  std::string name;
  if (!m_building.templateName.empty()) {
    name = m_building.templateName;
    m_building.log.CurrentTemplate(TemplatePath(m_building.templateFolder, name));
    // One empty element, so that the appending runs once and skips it.
    if (selected.size() == 1)
      selected.emplace_back();
    m_firstAppend = 1;
  } else {
    for (std::size_t element = 1; element < selected.size(); ++element) {
      name = selected[element];
      m_building.log.CurrentTemplate(name);
      if (!FindTemplateFile(m_building.templateFolder, name).empty()) {
        m_firstAppend = static_cast<std::int16_t>(element + 1);
        break;
      }
    }
  }
  // The building's failure when no element exists: the last one's, as it is the last one tried.
  return FailureOf(
      [&] {
        m_document = &m_building.application.GetDocuments().Add(TemplateFile(name));
        // Only the filled document is written: the target never holds a half-made one.
        m_document->NameAs(m_building.documentName);
      },
      m_source);
}

bool WordDocumentBuilder::Step(const std::function<void()>& statement)
{
  const std::optional<GeneratorError> failure = FailureOf(statement, m_source);
  if (failure)
    m_building.log.LogProcessError(RunFailureRecord(*failure));
  return !failure;
}

bool WordDocumentBuilder::HasSinglePage()
{
  // A lookup that fails counts as no marker.
  bool has = false;
  FailureOf([&] { has = office::docx::Bookmarks(*m_document).Exists("SinglePage"); }, m_source);
  return has;
}

void WordDocumentBuilder::Populate(std::int16_t part)
{
  Step([&] { PopulateWD(m_building.log, m_building.collector, *m_document, part, m_building.processor); });
}

void WordDocumentBuilder::AppendParts()
{
  const std::vector<std::string>& selected = m_building.selectedTemplates;
  for (std::size_t element = static_cast<std::size_t>(m_firstAppend); element < selected.size(); ++element) {
    const std::string& name = selected[element];
    if (name.empty())
      continue;
    m_building.log.CurrentTemplate(name);
    m_building.progress.SetCaption(m_building.collector.ReadMessage(403, "Filling information...") + " (" + name + ")");
    std::optional<office::docx::Range> end;
    Step([&] {
      end = m_document->GetRange();
      end->Collapse(kWordCollapseEnd);
    });
    // A template that is missing adds nothing; its walk still runs.
    Step([&] {
      const std::string file = TemplateFile(name);
      end.value().InsertFile(file);
    });
    const bool has = HasSinglePage();
    if (has && !m_singlePage)
      Step([&] { end.value().InsertBreak(kWordPageBreak); });
    m_singlePage = has;
    Populate(static_cast<std::int16_t>(element));
  }
}

void WordDocumentBuilder::FinishSections()
{
  int count = 0;
  Step([&] { count = m_document->GetSections().Count(); });
  for (int index = 1; index <= count; ++index) {
    std::optional<office::docx::Section> section;
    Step([&] { section = m_document->GetSections().Item(index); });
    if (index > 1) {
      Step([&] { section.value().Headers(kPrimary).SetLinkToPrevious(true); });
      Step([&] { section.value().Footers(kPrimary).SetLinkToPrevious(true); });
      continue;
    }
    // The first section's footer repeats its header, centred.
    std::optional<office::docx::Range> header, footer;
    Step([&] { header = section.value().Headers(kPrimary).GetRange(); });
    Step([&] { footer = section.value().Footers(kPrimary).GetRange(); });
    Step([&] { footer.value().SetText(header.value().Text()); });
    Step([&] { footer.value().SetFont(header.value().GetFont()); });
    Step([&] { footer.value().GetParagraphFormat().SetAlignment(kCentred); });
  }
}

BuiltWordDocument WordDocumentBuilder::Build()
{
  BuiltWordDocument built;
  built.failure = Create();
  if (built.failure)
    return built;

  // The first part stands on a page of its own when it says so.
  if (HasSinglePage()) {
    Step([&] {
      office::docx::Range end = m_document->GetRange();
      end.Collapse(kWordCollapseEnd);
      end.InsertBreak(kWordPageBreak);
    });
    m_singlePage = true;
  }
  Populate(static_cast<std::int16_t>(m_firstAppend - 1));
  AppendParts();

  Step([&] {
    LoadPhotosToWordDoc(m_building.log, m_building.collector, *m_document, m_building.progress, m_building.processor);
  });
  // Tables of contents cannot be paginated here: the word processor refreshes them on opening.
  int contents = 0;
  Step([&] { contents = m_document->GetTablesOfContents().Count(); });
  for (int index = 1; index <= contents; ++index)
    Step([&] { m_document->GetTablesOfContents().Item(index).Update(); });
  FinishSections();

  built.saved = Step([&] { m_document->Save(); });
  if (m_building.openResult && !OpenWithUserProgram(m_building.documentName))
    m_building.log.LogProcessError("Could not open " + m_building.documentName + " with the desktop's viewer.");
  m_building.progress.ClosePB();
  return built;
}

}  // namespace

BuiltWordDocument BuildWordDocument(const WordDocumentBuilding& building)
{
  return WordDocumentBuilder(building).Build();
}

}  // namespace generators
