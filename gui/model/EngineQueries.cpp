// The tools' and dialogs' calls into the engine between commands.
#include "gui/model/EngineQueries.h"

#include "gui/ftran/FortranRoutines.h"

namespace aem {

AquiferProperties AquiferPropertiesAt(int layer, const Point2d& point) {
  AquiferProperties p;
  FTRANaqprops(&layer, Doubles(point), &p.conductivity, &p.thickness, &p.base, &p.porosity);
  return p;
}

bool TraceCursorOn() { return FTRANtrcursoron(); }

}  // namespace aem
