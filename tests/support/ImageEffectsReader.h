#pragma once
// For tests: installs image services whose effects query reads the `values` member of one picture
// shape class (the picture's brightness, contrast and midtones), and puts back the services it found
// when it goes.

#include "shapes/seams/ImageShapeServices.h"

template <class Picture>
class ImageEffectsReader {
public:
  ImageEffectsReader()
  {
    ImageShapeServices services;
    services.effects = [](const kShape& shape, ImageEffectValues& values) {
      const auto* picture = dynamic_cast<const Picture*>(&shape);
      if (picture != nullptr)
        values = picture->values;
      return picture != nullptr;
    };
    m_previous = SetImageShapeServices(services);
  }
  ~ImageEffectsReader() { SetImageShapeServices(m_previous); }
  ImageEffectsReader(const ImageEffectsReader&) = delete;
  ImageEffectsReader& operator=(const ImageEffectsReader&) = delete;

private:
  ImageShapeServices m_previous;
};
