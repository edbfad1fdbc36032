#pragma once
// The slide builder of the presentation generator program: the slide update passes over the run's item
// collector. The run goes on past whatever a pass lets through, without a record: each pass logs what
// it handles itself.

namespace generators {

// Installs the maker of this builder behind the generators' slide builder seam.
void UseCollectorSlideBuilder();

}  // namespace generators
