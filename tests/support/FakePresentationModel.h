/*
 * The constructor swaps in a maker that hands the run a FakeApplication, and the destructor puts
 * the earlier maker back. From the application the run reaches the presentations, an opened
 * working presentation, its slide list and the single slides. All of these refer back to the one
 * FakePresentationModel, where they log calls and look up the failure switches, so it must outlive
 * the application it made. Switched-on failures surface as GeneratorError. Tests read calls and
 * savedSlides after the run.
 */
#pragma once
// A presentation model in memory behind the generators' model seam while the object lives, recording
// every call the run makes. A template file's lines are its slides' names (an empty file is one
// unnamed slide); failures are switched on per call. Slide ids count from 256 in the order the slides
// were made; a slide's shapes and tags are FakeSlideShapes.h's.

#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "tests/support/FakeSlideShapes.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class FakePresentationModel {
public:
  // What fails, set before the run.
  bool failStart = false;
  // Compared without the folder: "b.pptx" makes the insertion of "/t/b.pptx" fail.
  std::string failInsertOf;  // the file name whose insertion fails
  bool failSave = false;
  bool failClose = false;
  // The calls, in order: "Open <file name> <read-only> <untitled> <with window>", "InsertFromFile
  // <file name> <index> <first> <last>", "Name <position> <name>", "SaveCopyAs <path> <format>
  // <embedding>", "Close", "Quit".
  std::vector<std::string> calls;
  // The slides' names of the working presentation as saved.
  std::vector<std::string> savedSlides;

  // The maker captures this, which is why the object can't be copied. Each object restores the
  // maker it found, so nested ones must end in reverse order. failStart is looked up only when the
  // run asks for an application, so it can be set after construction.
  FakePresentationModel()
      : m_previous(generators::SetPresentationAppMaker([this]() -> std::unique_ptr<generators::Application> {
          if (failStart)
            throw generators::GeneratorError(generators::kCannotCreateObject, "ActiveX component can't create object");
          return std::make_unique<FakeApplication>(*this);
        }))
  {}
  ~FakePresentationModel() { generators::SetPresentationAppMaker(m_previous); }
  FakePresentationModel(const FakePresentationModel&) = delete;
  FakePresentationModel& operator=(const FakePresentationModel&) = delete;

private:
  // Lines "A" and "B" give two slides. A file that can't be opened yields no lines and so counts
  // as one unnamed slide, like an empty one. Only the line feed splits names; a carriage return
  // would stay in the name.
  static std::vector<std::string> SlidesOf(const std::string& path)
  {
    std::vector<std::string> names;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      names.push_back(line);
    if (names.empty())
      names.emplace_back();
    return names;
  }
  static std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

public:
  class FakeSlides;
  class FakeSlide : public generators::Slide {
  public:
    // Takes the next id from the owning list, so an id is never given twice within a presentation.
    // The name is stored without the duplicate check that renaming makes, so slides read from
    // files may share a name.
    FakeSlide(FakePresentationModel& model, FakeSlides& owner, std::string name)
        : m_model(model), m_owner(owner), m_name(std::move(name)), m_id(owner.nextId++)
    {}
    int SlideID() const override { return m_id; }
    generators::Shapes& Shapes() override { return shapes; }
    generators::Tags& Tags() override { return tags; }
    FakeShapes shapes;
    FakeTags tags;

    std::string Name() const override { return m_name; }
    void Name(const std::string& name) override
    {
      // A name held by another slide is refused before anything changes, and the refused call is
      // not recorded. Giving a slide the name it already has passes.
      for (const auto& other : m_owner.items)
        if (other.get() != this && other->m_name == name)
          throw generators::GeneratorError(-2147188160, "Slide (unknown member) : Invalid request.", "Slide");
      m_name = name;
      m_model.calls.push_back("Name " + std::to_string(m_owner.PositionOf(*this)) + " " + name);
    }

  private:
    FakePresentationModel& m_model;
    FakeSlides& m_owner;
    std::string m_name;
    int m_id;
  };

  class FakeSlides : public generators::Slides {
  public:
    explicit FakeSlides(FakePresentationModel& model) : m_model(model) {}
    int Count() const override { return static_cast<int>(items.size()); }
    generators::Slide& Item(int index) override
    {
      // Positions count from 1: Item(1) is items[0], while 0 and Count() + 1 throw.
      if (index < 1 || index > Count())
        throw generators::GeneratorError(-2147188160, "Slides.Item : Integer out of range.", "Slides");
      return *items[static_cast<std::size_t>(index - 1)];
    }
    // The new slides go after position index, and 0 puts them first; index must lie between 0 and
    // Count(). With slides A, B and index 1, a file of X, Y gives A, X, Y, B. The slide range is
    // only recorded: all slides of the file are inserted. The call is logged before the failure
    // check, so a failed insertion shows up in calls too.
    void InsertFromFile(const std::string& fileName, int index, int firstSlide, int lastSlide) override
    {
      m_model.calls.push_back("InsertFromFile " + FileName(fileName) + " " + std::to_string(index) + " " +
                              std::to_string(firstSlide) + " " + std::to_string(lastSlide));
      if (FileName(fileName) == m_model.failInsertOf)
        throw generators::GeneratorError(-2147467259, "Slides.InsertFromFile : Error reading file.", "Slides");
      std::size_t at = static_cast<std::size_t>(index);
      for (const std::string& name : SlidesOf(fileName))
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at++),
                     std::make_unique<FakeSlide>(m_model, *this, name));
    }
    // Answers the position counted from 1, or 0 for a slide that is not in this list.
    int PositionOf(const FakeSlide& slide) const
    {
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == &slide)
          return static_cast<int>(i + 1);
      return 0;
    }
    // Held by pointer, so that a Slide reference given out earlier stays valid when an insertion
    // shifts the list.
    std::vector<std::unique_ptr<FakeSlide>> items;
    int nextId = 256;

  private:
    FakePresentationModel& m_model;
  };

private:
  class WorkingPresentation : public generators::Presentation {
  public:
    WorkingPresentation(FakePresentationModel& model, const std::string& path) : m_model(model), m_slides(model)
    {
      // Slides of the opened file are added directly, so they leave no "InsertFromFile" line in
      // calls.
      for (const std::string& name : SlidesOf(path))
        m_slides.items.push_back(std::make_unique<FakeSlide>(model, m_slides, name));
    }
    generators::Slides& Slides() override { return m_slides; }
    // Writes no file; it keeps the slide names in their present order, replacing those of an
    // earlier save. On failSave the call is recorded but savedSlides stays as it was. Unlike Open,
    // it logs the whole path.
    void SaveCopyAs(const std::string& fileName, int fileFormat, int embedTrueTypeFonts) override
    {
      m_model.calls.push_back("SaveCopyAs " + fileName + " " + std::to_string(fileFormat) + " " +
                              std::to_string(embedTrueTypeFonts));
      if (m_model.failSave)
        throw generators::GeneratorError(-2147467259, "Presentation.SaveCopyAs : Could not write.", "Presentation");
      m_model.savedSlides.clear();
      for (const auto& slide : m_slides.items)
        m_model.savedSlides.push_back(slide->Name());
    }
    // Only records the call. The presentation stays in m_open, so references to it and its slides
    // remain valid until the application is destroyed.
    void Close() override
    {
      m_model.calls.push_back("Close");
      if (m_model.failClose)
        throw generators::GeneratorError(-2147467259, "Presentation.Close : Failed.", "Presentation");
    }

  private:
    FakePresentationModel& m_model;
    FakeSlides m_slides;
  };

  class OpenPresentations : public generators::Presentations {
  public:
    explicit OpenPresentations(FakePresentationModel& model) : m_model(model) {}
    generators::Presentation& Open(const std::string& fileName, bool readOnly, bool untitled, bool withWindow) override
    {
      // The flags are written as 1 or 0, for example "Open a.pptx 1 0 0".
      m_model.calls.push_back("Open " + FileName(fileName) + " " + std::to_string(readOnly) + " " +
                              std::to_string(untitled) + " " + std::to_string(withWindow));
      m_open.push_back(std::make_unique<WorkingPresentation>(m_model, fileName));
      return *m_open.back();
    }

  private:
    FakePresentationModel& m_model;
    std::vector<std::unique_ptr<WorkingPresentation>> m_open;
  };

  class FakeApplication : public generators::Application {
  public:
    explicit FakeApplication(FakePresentationModel& model) : m_model(model), m_presentations(model) {}
    std::string Version() const override { return "16.0"; }
    generators::Presentations& Presentations() override { return m_presentations; }
    void Quit() override { m_model.calls.push_back("Quit"); }

  private:
    FakePresentationModel& m_model;
    OpenPresentations m_presentations;
  };

  generators::PresentationAppMaker m_previous;
};
