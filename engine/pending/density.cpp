// Placeholders of the variable-density module until it is built: no layer
// has density data, the conversions are the ordinary ones of the aquifer,
// the density is the reference density 1000 (relative density 0) and the three-dimensional
// specific discharge of the density terms is 0.
#include "engine/density/density.h"

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"

void VARDENS(double*, int&, double*, int&, int*) {}
void VDDEFAULTS(int&, double*, int&, double*, int&, int*) {}
void VDSETLAYER(int&) {}
void VDRESET() {}

int VDLAYERON(const int&) { return LFALSE; }
double VDPOTTOHEAD(const int&, const double&, const double&, const double&, const double& phi, const double& k,
                   const double& H, const double& b) {
  return AQHEADFORMULA(phi, k, H, b);
}
double VDHEADTOPOT(const int&, const double&, const double&, const double&, const double& head, const double& k,
                   const double& H, const double& b) {
  return AQPOTFORMULA(head, k, H, b);
}
void VDQXYZ(const int&, const double&, const double&, const double&, double& qx, double& qy, double& qz) {
  qx = qy = qz = 0.0;
}
double VDRELDENS(const int&, const double&, const double&, const double&) { return 0.0; }
double VDDENSITY(const int&, const double&, const double&, const double&) { return 1000.0; }
double VDREFDENS(const int&) { return 1000.0; }

void VDCHECK() {}

// The density record moves nothing until the module is built.
void VDRSTIO(int&, int&, int&) {}
