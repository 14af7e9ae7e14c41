// Placeholders of the solver; see solver.h.
#include "engine/pending/solver.h"

#include "engine/command/bridge.h"

SvState SVSTATE = {0, LTRUE, -1.0, 1.0e-8};

void SVSOLVE(double*, int&, int&, double*, int&, int*, std::complex<double>*, int*, double*, double*, double*,
             int*, std::complex<double>*, int*, double*, double*, double*, int*, int&, int*, int*, double*, int&,
             int*, int*) {}
void ITERATE(double*, int&, int&, double*, int&, int*, std::complex<double>*, int*, double*, double*, double*,
             int*, std::complex<double>*, int*, double*, double*, double*, int*, int&, int*, int*, double*, int&,
             int*, int*) {}
void SVCHKCOINC(std::complex<double>*, int*, double*, double*, std::complex<double>*, int*, double*, double*,
                int*, int*, int*, int*) {}

int SVCOINCISON() { return SVSTATE.COINCCHECK; }
void SVCOINCON() { SVSTATE.COINCCHECK = LTRUE; }
void SVCOINCOFF() { SVSTATE.COINCCHECK = LFALSE; }
void SVINVALID() {}
void SVRESETALL() {
  SVSTATE.COINCDIST = -1.0;
  SVSTATE.COINCFACTOR = 1.0e-8;
  SVSTATE.ITERNR = 0;
}
void SVDRAWCOINC(int&) {}
void SVRESET() {}
