#pragma once
// How a shape is animated when its slide shows, as far as this model animates: a media shape that
// plays when the slide starts. The play effect lives in the slide's timing (p:timing), in its main
// sequence.

#include <pugixml.hpp>

namespace office {

class AnimationSettings {
public:
  AnimationSettings(pugi::xml_document& slide, unsigned shapeId) : m_slide(slide), m_shapeId(shapeId) {}

  // Whether the shape plays when the slide starts.
  bool PlayOnEntry() const;
  // True adds the play effect (after the previous one, no delay); false removes it.
  void SetPlayOnEntry(bool play);
  // 1 on a click, 2 after the previous effect; 0 without a play effect.
  int AdvanceMode() const;
  // Throws PackageError without a play effect or for another mode.
  void SetAdvanceMode(int mode);
  // The delay before playing, in seconds; 0 without a play effect.
  double AdvanceTime() const;
  void SetAdvanceTime(double seconds);

private:
  // The play effect's time node (the one of class "mediacall" aimed at the shape); empty for none.
  pugi::xml_node Effect() const;
  // The outer node of the effect in the main sequence.
  static pugi::xml_node Outer(pugi::xml_node effect);

  pugi::xml_document& m_slide;
  unsigned m_shapeId;
};

// Removes the shape's play effect and media node, if any.
void RemoveMediaTiming(pugi::xml_document& slide, unsigned shapeId);

// Adds the media node a slide's timing lists for each media shape, for the shape, when it has none.
void AddMediaTiming(pugi::xml_document& slide, unsigned shapeId);

}  // namespace office
