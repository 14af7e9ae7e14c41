// The recorded engine wrappers (see wrapper_log.h).
#include "tests/gui/model/wrapper_log.h"

#include <sstream>

#include "gui/ftran/FortranRoutines.h"

namespace model_test {

// The log is built on the first call and handed out by reference, so a caller can read it or empty
// it; nothing here clears it, and entries from earlier calls stay until a caller does.
std::vector<std::string>& WrapperLog() {
  static std::vector<std::string> log;
  return log;
}

// The counts start at zero and only grow here. To measure one stretch of work, copy the struct
// before it and subtract that copy afterwards.
PlacingCalls& Placing() {
  static PlacingCalls calls;
  return calls;
}

}  // namespace model_test

namespace {

// Joins the name and the values with single spaces and appends one entry: Note("wlsetcur", -1)
// adds "wlsetcur -1". Doubles take the stream's default six significant digits, so 1234567.0 is
// logged as 1.23457e+06.
template <class... A>
void Note(const char* name, const A&... values) {
  std::ostringstream line;
  line << name;
  ((line << ' ' << values), ...);
  model_test::WrapperLog().push_back(line.str());
}

}  // namespace

// The wrappers under their linker names.
extern "C" {
// With --wrap the linker binds each __real_ name to the engine's own function. The rest of the
// name is the mangled signature, and under extern "C" the compiler doesn't check it against the
// parameters, so a changed wrapper signature needs both the name and the parameter list changed
// here.
void __real__Z15FTRANsvresetallv();
void __real__Z12FTRANcuresetv();
void __real__Z12FTRANwlclearv();
void __real__Z14FTRANwladdwellPiS_S_PdS0_S0_PKi(int*, int*, int*, double*, double*, double*, const int*);
void __real__Z15FTRANwladdtwellPiPdS0_S0_S0_S0_PKi(int*, double*, double*, double*, double*, double*, const int*);
void __real__Z13FTRANwlsetcurPi(int*);
void __real__Z16FTRANmnsetlayerqPiPbS0_(int*, bool*, bool*);
void __real__Z18FTRANmnleakbndsetqPbS_(bool*, bool*);
void __real__Z16FTRANplsetcolourPi(int*);
void __real__Z11FTRANpldrawPKdPKi(const double*, const int*);
void __real__Z19FTRANcuelementshapePKdS0_S0_PKiP12FtranCuShape(const double*, const double*, const double*, const int*,
                                                              FtranCuShape*);
void __real__Z19FTRANculocatepointsPKiPK12FtranCuShapeS0_PdPiS4_(const int*, const FtranCuShape*, const int*, double*,
                                                                int*, double*);

// The entry is written before the call is passed on, so the log keeps the order in which calls
// begin.
void __wrap__Z15FTRANsvresetallv() {
  Note("svresetall");
  __real__Z15FTRANsvresetallv();
}

void __wrap__Z12FTRANcuresetv() {
  Note("cureset");
  __real__Z12FTRANcuresetv();
}

void __wrap__Z12FTRANwlclearv() {
  Note("wlclear");
  __real__Z12FTRANwlclearv();
}

void __wrap__Z14FTRANwladdwellPiS_S_PdS0_S0_PKi(int* layer, int* layers, int* kind, double* position, double* radius,
                                                double* value, const int* label) {
  // Radius, value and label are passed on but not logged.
  Note("wladdwell", *layer, *layers, *kind, position[0], position[1]);
  __real__Z14FTRANwladdwellPiS_S_PdS0_S0_PKi(layer, layers, kind, position, radius, value, label);
}

void __wrap__Z15FTRANwladdtwellPiPdS0_S0_S0_S0_PKi(int* layer, double* position, double* radius, double* discharge,
                                                   double* start, double* yield, const int* label) {
  Note("wladdtwell", *layer, position[0], position[1]);
  __real__Z15FTRANwladdtwellPiPdS0_S0_S0_S0_PKi(layer, position, radius, discharge, start, yield, label);
}

void __wrap__Z13FTRANwlsetcurPi(int* value) {
  // Read before the engine runs, so the entry holds what the caller passed in.
  Note("wlsetcur", *value);
  __real__Z13FTRANwlsetcurPi(value);
}

void __wrap__Z16FTRANmnsetlayerqPiPbS0_(int* layer, bool* ask, bool* notify) {
  Note("mnsetlayerq", *layer);
  __real__Z16FTRANmnsetlayerqPiPbS0_(layer, ask, notify);
}

void __wrap__Z18FTRANmnleakbndsetqPbS_(bool* upper, bool* notify) {
  Note("mnleakbndsetq", *upper ? 1 : 0);
  __real__Z18FTRANmnleakbndsetqPbS_(upper, notify);
}

void __wrap__Z16FTRANplsetcolourPi(int* colour) {
  Note("plsetcolour", *colour);
  __real__Z16FTRANplsetcolourPi(colour);
}

void __wrap__Z11FTRANpldrawPKdPKi(const double* p, const int* pen) {
  Note("pldraw", p[0], p[1], *pen);
  __real__Z11FTRANpldrawPKdPKi(p, pen);
}

void __wrap__Z19FTRANcuelementshapePKdS0_S0_PKiP12FtranCuShape(const double* start, const double* anchor,
                                                              const double* end, const int* straight,
                                                              FtranCuShape* shape) {
  // Placing work is counted, not logged, so these calls add no entries to WrapperLog().
  ++model_test::Placing().shapes;
  __real__Z19FTRANcuelementshapePKdS0_S0_PKiP12FtranCuShape(start, anchor, end, straight, shape);
}

void __wrap__Z19FTRANculocatepointsPKiPK12FtranCuShapeS0_PdPiS4_(const int* count, const FtranCuShape* shapes,
                                                                const int* n, double* z, int* elements, double* arcs) {
  model_test::Placing().places += static_cast<std::uint64_t>(*n);
  // Points times shapes: 5 points among 3 shapes add 5 to places and 15 to visits. Both factors
  // are widened first, so the product can't overflow an int.
  model_test::Placing().visits += static_cast<std::uint64_t>(*n) * static_cast<std::uint64_t>(*count);
  __real__Z19FTRANculocatepointsPKiPK12FtranCuShapeS0_PdPiS4_(count, shapes, n, z, elements, arcs);
}
}
