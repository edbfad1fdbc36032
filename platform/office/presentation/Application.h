#pragma once
// The in-process presentation application: its presentations and the version callers branch on.

#include "office/presentation/Presentations.h"

#include <string>

namespace office {

class Application {
public:
  // The version the model writes the files of. Never "11.0": that version's row refits are for an
  // application that cannot read what this model writes.
  static std::string Version() { return "16.0"; }

  Presentations& GetPresentations() { return m_presentations; }
  // Releases every presentation; nothing is saved.
  void Quit() { m_presentations.CloseAll(); }

private:
  Presentations m_presentations;
};

}  // namespace office
