// Placeholders of the area-element module until it is built: no elements,
// no unknowns, no field, and the check prints nothing. The table exists for
// the shell's queries; the corners stay in the order given and no
// quadrilateral passes the convexity test.
#include "engine/areas/areas.h"
#include "engine/command/start.h"

#include "engine/command/bridge.h"

NV_CONSTINIT ArTable ARTABLE;

void AREL() {}
void ARDRAW(int&) {}
void ARRESET() {}
int ARNEQN() { return 0; }

void AROMEGAGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void AROMEGASOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void AROMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void ARDISCHGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void ARDISCHSOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void ARDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
float ARLEAKGIVEN(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
float ARLEAKSOLVED(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
float ARPOROSAT(const int&, const std::complex<float>&) { return 0.0f; }

void AREQCTRL(const int&, const int&, int&, SvTables&) {}
void AREQKNOWN(const int&, int&, SvTables&) {}
void AREQROW(const int&, const int&, int&, SvTables&) {}
void AREQSTR(const int&, const double*, int&) {}
void AREQCONV(int& converged, const double&) { converged = LTRUE; }

void ARCHECK() {}
void ARSUMM() {}
void ARCNTRL(int&) {}

void ARCORNERS(std::complex<float>*) {}
int ARCONVEX(const std::complex<float>*) { return LFALSE; }

void ARSBFAR() {}
void ARSBOXES(const int&, const int&, const std::complex<float>&, const float&, const float&, const int&,
              std::complex<double>*, std::complex<double>*, int&) {}

// The area-element record and layout strokes move nothing until the module is built.
void RSAREAIO(int&, int&, int&) {}
void ARLAYOUTIO(int&, int&, int&, const int&) {}
