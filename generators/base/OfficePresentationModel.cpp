#include "generators/base/OfficePresentationModel.h"

#include "generators/base/GeneratorError.h"
#include "office/presentation/Application.h"

#include <exception>
#include <map>
#include <utility>

namespace generators {
namespace {

constexpr const char* kSource = "Presentation";

// The file formats a copy may be saved in: the default and the presentation format, both the
// presentation package this model writes.
constexpr int kDefaultFormat = 11;
constexpr int kPresentationFormat = 24;

// Runs a call of the model; what it throws comes out as the run's error.
template <class Call>
decltype(auto) Guarded(Call&& call)
{
  try {
    return call();
  } catch (const GeneratorError&) {
    throw;
  } catch (const std::exception& error) {
    throw GeneratorError(kAutomationFailure, error.what(), kSource);
  }
}

class OfficeSlide : public Slide {
public:
  explicit OfficeSlide(office::Slide& slide) : m_slide(slide) {}
  std::string Name() const override
  {
    return Guarded([&] { return m_slide.Name(); });
  }
  void Name(const std::string& name) override
  {
    Guarded([&] { m_slide.SetName(name); });
  }

private:
  office::Slide& m_slide;
};

class OfficeSlides : public Slides {
public:
  explicit OfficeSlides(office::Slides& slides) : m_slides(slides) {}
  int Count() const override { return m_slides.Count(); }
  Slide& Item(int index) override
  {
    office::Slide& slide = Guarded([&]() -> office::Slide& { return m_slides.Item(index); });
    // One wrapper a slide, kept while the presentation is open: callers hold the references.
    auto [at, added] = m_wrappers.try_emplace(&slide, slide);
    return at->second;
  }
  void InsertFromFile(const std::string& fileName, int index, int firstSlide, int lastSlide) override
  {
    Guarded([&] { m_slides.InsertFromFile(fileName, index, firstSlide, lastSlide); });
  }

private:
  office::Slides& m_slides;
  std::map<const office::Slide*, OfficeSlide> m_wrappers;
};

class OfficePresentation : public Presentation {
public:
  OfficePresentation(office::Presentations& owner, office::Presentation& presentation)
      : m_owner(owner), m_presentation(presentation), m_slides(presentation.GetSlides())
  {}
  generators::Slides& Slides() override { return m_slides; }
  void SaveCopyAs(const std::string& fileName, int fileFormat, int) override
  {
    if (fileFormat != kDefaultFormat && fileFormat != kPresentationFormat)
      throw GeneratorError(kAutomationFailure, "The file format " + std::to_string(fileFormat) + " cannot be written",
                           kSource);
    // Fonts are never embedded: the package names them and the reader substitutes.
    Guarded([&] { m_presentation.SaveCopyAs(fileName); });
  }
  void Close() override { m_owner.Close(m_presentation); }

private:
  office::Presentations& m_owner;
  office::Presentation& m_presentation;
  OfficeSlides m_slides;
};

class OfficePresentations : public Presentations {
public:
  explicit OfficePresentations(office::Presentations& presentations) : m_presentations(presentations) {}
  // The model opens every file as an untitled copy without a window, read-only or not.
  Presentation& Open(const std::string& fileName, bool, bool, bool) override
  {
    office::Presentation& opened = Guarded([&]() -> office::Presentation& { return m_presentations.Open(fileName); });
    return *m_open.emplace_back(std::make_unique<OfficePresentation>(m_presentations, opened));
  }

private:
  office::Presentations& m_presentations;
  std::vector<std::unique_ptr<OfficePresentation>> m_open;
};

class OfficeApplication : public Application {
public:
  std::string Version() const override { return office::Application::Version(); }
  generators::Presentations& Presentations() override { return m_presentations; }
  void Quit() override { m_application.Quit(); }

private:
  office::Application m_application;
  OfficePresentations m_presentations{m_application.GetPresentations()};
};

}  // namespace

std::unique_ptr<Application> MakeOfficePresentationApp()
{
  return std::make_unique<OfficeApplication>();
}

void UseOfficePresentationModel()
{
  SetPresentationAppMaker(&MakeOfficePresentationApp);
}

}  // namespace generators
