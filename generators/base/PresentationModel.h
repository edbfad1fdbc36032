#pragma once
// The presentation object model the generator drives: only the members the generator calls, each
// failing with a GeneratorError as the model reports it. The office layer's model stands behind it at
// start-up; until a maker is installed, starting the model fails, and the run says the presentation
// writer could not be started.

#include <functional>
#include <memory>
#include <string>

namespace generators {

class Slide {
public:
  virtual ~Slide() = default;
  virtual std::string Name() const = 0;
  // Fails when another slide of the presentation has the name.
  virtual void Name(const std::string& name) = 0;
};

class Slides {
public:
  virtual ~Slides() = default;
  virtual int Count() const = 0;
  // 1-based.
  virtual Slide& Item(int index) = 0;
  // Inserts the slides `firstSlide` to `lastSlide` (-1: to the end) of the file after position `index`.
  virtual void InsertFromFile(const std::string& fileName, int index, int firstSlide, int lastSlide) = 0;
};

class Presentation {
public:
  virtual ~Presentation() = default;
  virtual generators::Slides& Slides() = 0;
  // Writes the presentation to the file in the format (11: the default) with the font embedding
  // (-2: mixed); the presentation stays as it is.
  virtual void SaveCopyAs(const std::string& fileName, int fileFormat, int embedTrueTypeFonts) = 0;
  // Releases the presentation without saving; no use of it may follow.
  virtual void Close() = 0;
};

class Presentations {
public:
  virtual ~Presentations() = default;
  virtual Presentation& Open(const std::string& fileName, bool readOnly, bool untitled, bool withWindow) = 0;
};

class Application {
public:
  virtual ~Application() = default;
  virtual std::string Version() const = 0;
  virtual generators::Presentations& Presentations() = 0;
  // Releases every presentation, nothing saved.
  virtual void Quit() = 0;
};

// Makes the model's application; fails with a GeneratorError when it cannot.
using PresentationAppMaker = std::function<std::unique_ptr<Application>()>;

// Installs the maker and returns the one it replaces.
PresentationAppMaker SetPresentationAppMaker(PresentationAppMaker maker);
PresentationAppMaker GetPresentationAppMaker();
// A new application from the installed maker; fails with kCannotCreateObject while none is installed.
std::unique_ptr<Application> CreatePresentationApp();

}  // namespace generators
