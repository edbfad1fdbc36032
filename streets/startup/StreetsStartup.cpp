#include "streets/startup/StreetsStartup.h"

#include "geometry/figures/IStripeFigure.h"
#include "streets/stripes/olStrp.h"

void InstallStreets()
{
  g_stripeFigures.Set(StripeFigures{
      [](std::unique_ptr<outlineFigure> base) -> std::unique_ptr<outlineFigure> {
        if (!base)
          return nullptr;
        return std::make_unique<olStrp>(std::move(base));
      },
  });
}

bool StreetsInstalled()
{
  return static_cast<bool>(g_stripeFigures.Get().make);
}
