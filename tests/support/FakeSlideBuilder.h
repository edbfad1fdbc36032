#pragma once
// A slide builder behind the generators' builder seam while the object lives, recording each call
// with what the run handed it, and a copy of the run's collector as it was when the builder was made
// (after the data file was read).

#include "generators/base/PresentationModel.h"
#include "generators/base/SlideBuilder.h"
#include "generators/collector/FormItemInfoCls.h"

#include <memory>
#include <string>
#include <vector>

class FakeSlideBuilder {
public:
  // "UpdateSlideInfo <slide name> <slide number>", "FinishDuplicates", "AddPhotosToPPP <form items>",
  // "FinishPresentation", in order.
  std::vector<std::string> calls;
  // What the run had collected; made tells whether a builder was made at all.
  generators::FormItemInfoCls collected;
  bool made = false;

  FakeSlideBuilder()
      : m_previous(generators::SetSlideBuilderMaker([this](generators::FormItemInfoCls& collector) {
          collected = collector;
          made = true;
          return std::make_unique<Recorder>(*this);
        }))
  {}
  ~FakeSlideBuilder() { generators::SetSlideBuilderMaker(m_previous); }
  FakeSlideBuilder(const FakeSlideBuilder&) = delete;
  FakeSlideBuilder& operator=(const FakeSlideBuilder&) = delete;

private:
  class Recorder : public generators::SlideBuilder {
  public:
    explicit Recorder(FakeSlideBuilder& owner) : m_owner(owner) {}
    void UpdateSlideInfo(generators::ErrorClass&, generators::Presentation&, generators::Slide& pSlide,
                         generators::ProgressForm&, std::int16_t nSlideID) override
    {
      m_owner.calls.push_back("UpdateSlideInfo " + pSlide.Name() + " " + std::to_string(nSlideID));
    }
    void FinishDuplicates(generators::ErrorClass&, generators::Presentation&, generators::ProgressForm&) override
    {
      m_owner.calls.push_back("FinishDuplicates");
    }
    void AddPhotosToPPP(generators::ErrorClass&, generators::Presentation&, generators::ProgressForm&,
                        generators::Application&, std::int16_t nFormItems) override
    {
      m_owner.calls.push_back("AddPhotosToPPP " + std::to_string(nFormItems));
    }
    void FinishPresentation(generators::ErrorClass&, generators::Presentation&, generators::ProgressForm&) override
    {
      m_owner.calls.push_back("FinishPresentation");
    }

  private:
    FakeSlideBuilder& m_owner;
  };

  generators::SlideBuilderMaker m_previous;
};
