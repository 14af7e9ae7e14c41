// Placeholder of the arc geometry; see curvilinear_arc.h.
#include "engine/pending/curvilinear_arc.h"

void CUARCPOINT(std::complex<double>& point, const std::complex<double>&, const std::complex<double>&,
                const double&, const std::complex<double>&, const std::complex<double>&) {
  point = {0.0, 0.0};
}
