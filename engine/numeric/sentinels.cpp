// The fixed thresholds of the engine's tests for negligible and very large
// values. The dilogarithm and the element kernels compare moduli with them.
#include "engine/numeric/numeric.h"

namespace nuvek {

float NMTINYR() { return 1.0e-25f; }
double NMTINYD() { return 1.0e-50; }
double NMBIGD() { return 1.0e50; }

}  // namespace nuvek
