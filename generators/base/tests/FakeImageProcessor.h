#pragma once
// An image processor for tests, plugged in where the image job wrapper calls the real one. It records
// every job text it receives, the observable contract between the generators and the processor, and
// then either writes a small one-colour PNG at the job's output path and answers 0, or answers the code
// the test chose without writing anything.

#include "generators/base/tests/PngPicture.h"
#include "generators/pictures/Pictrel.h"

#include <array>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace generators {

class FakeImageProcessor {
public:
  // The picture a successful job writes: 8 × 6 pixels in pure blue unless the test says otherwise.
  struct Picture {
    int width = 8;
    int height = 6;
    std::array<unsigned char, 3> rgb{0, 0, 255};
  };

  FakeImageProcessor() = default;
  explicit FakeImageProcessor(int answer) : m_answer(answer) {}
  FakeImageProcessor(int answer, Picture picture) : m_answer(answer), m_picture(picture) {}

  // The callable handed to the code under test; it refers to this fake, which must outlive it.
  Pictrel::Processor Processor()
  {
    return [this](std::string& jobText) { return Run(jobText); };
  }

  void Answer(int code) { m_answer = code; }

  const std::vector<std::string>& Jobs() const { return m_jobs; }
  // The job texts' output paths, in the order the jobs came; empty for a text that names none.
  const std::vector<std::string>& Outputs() const { return m_outputs; }

  // The first output path of a job text, its entities resolved; empty when the text is no XML or
  // names no output.
  static std::string OutputPathOf(const std::string& jobText) { return ValueAt(jobText, "//ImageFilepathOut"); }

  // The text of the first element an XPath query finds in a job text ("//Frame[Location='Top']/SizePct"),
  // for reading the values a job carried; empty when the text is no XML or the query finds nothing.
  static std::string ValueAt(const std::string& jobText, const char* query)
  {
    pugi::xml_document job;
    if (!job.load_buffer(jobText.data(), jobText.size()))
      return {};
    return job.select_node(query).node().child_value();
  }

private:
  int Run(const std::string& jobText)
  {
    m_jobs.push_back(jobText);
    m_outputs.push_back(OutputPathOf(jobText));
    if (m_answer == 0 && !m_outputs.back().empty())
      WritePng(std::filesystem::path(m_outputs.back()), m_picture.width, m_picture.height, m_picture.rgb);
    return m_answer;
  }

  int m_answer = 0;
  Picture m_picture;
  std::vector<std::string> m_jobs;
  std::vector<std::string> m_outputs;
};

}  // namespace generators
