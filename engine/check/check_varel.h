// The one-dimensional strip of the VAREL check: flow between two edges of
// given head, x = -A/2 (head h1) and x = +A/2 (head h2), under a leaky layer
// of head hr, in closed form. The varel models of such a strip are checked
// against it.
#pragma once

#include <complex>

namespace nuvek {

// The state of the VAREL check kept between its visits: the range, the
// range refusal due before the next banner, the test point of DENS and
// CAPG, and the control listing's selection (the resistance varels of
// layer 1's top at first) with its all-elements flag.
struct CkVarel {
  int layer = 1;  // the loop layer: the active layer at each entry
  std::complex<double> point{0.0, 0.0};
  int kind = 1, first = 1, last = 1;
  int rangeSet = 0;
  int needRange = 0;
  int selLayer = 1, selSide = 1, selKind = 2, selFirst = 1, selLast = 1;
  int all = 0;
  double leakSum = 0.0;  // PLEA's running sum of polygon leakages
};
extern CkVarel CKVAREL;

struct StripData {
  float A = 0.0f;       // strip width
  float lambda = 0.0f;  // leakage factor
  float phi1 = 0.0f;    // potential above the leaky-layer value at x = -A/2
  float phi2 = 0.0f;    // the same at x = +A/2
  float k = 0.0f;       // hydraulic conductivity
  float H = 0.0f;       // aquifer thickness
  float hr = 0.0f;      // head of the leaky layer
};
extern StripData STRIPDATA;

float VSINH(float& u);
float VCOSH(float& u);
// The deviation D(x) of the potential from the leaky-layer value; y is not
// read.
float VSTRIPDEV(float& x, float& y);
float VSTRIPPOT(float& x);
float VSTRIPLEAK(float& x);
float VSTRIPDIS(float& x);
float VSTRIPHEAD(float& x);

// The examination switch of the check: while it is on, the given-varel
// potential of a layer is the single side term of one given varel.
struct VaExam {
  int point = 0;  // position in the layer's given varels of the upper face
  int side = 0;   // side of varel polygon 1
  int on = 0;
};
extern VaExam VAEXAM;
// The examined term of the given-varel potential of a layer at z; false
// (omega untouched) while the switch is off.
bool VAEXAMTERM(std::complex<double>& omega, const int& layer, const std::complex<double>& z);

}  // namespace nuvek
