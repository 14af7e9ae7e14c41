// Vertical sections: the SECTION command and its section view.
#pragma once

#include <complex>

using SectionValue = float (*)(int& layer, std::complex<float>& z);
using SectionOmega = std::complex<float> (*)(int& layer, std::complex<float>& z);

// The SECTION command loop with its six section callbacks.
void SECTION(SectionValue head, SectionOmega omega, SectionValue psi, SectionValue headTop, SectionValue base,
             SectionValue baseTwin);

// The section view and section points of the SECTION command: the values
// the aquifer's section curves read.
constexpr int SCMAXPOINTS = 5000;  // points of a section

struct ScSettings {
  float VFAC = 1.0f;              // vertical factor: every ordinate is drawn as value x VFAC
  int NSECT1 = 20;                // number of points along the section
  float SECTX[SCMAXPOINTS] = {};  // distance of point j from the first end
};
extern ScSettings SCSETTINGS;
