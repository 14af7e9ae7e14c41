// Placeholder of the arc geometry of the curvilinear elements that the shell
// asks the engine for, until the curvilinear module is built.
#pragma once

#include <complex>

// The point of the curved element on the chord z1-z2 with BIG G and DYMIMA at
// the reference coordinate zeta. The placeholder answers 0.
void CUARCPOINT(std::complex<double>& point, const std::complex<double>& zeta, const std::complex<double>& bigG,
                const double& dymima, const std::complex<double>& z1, const std::complex<double>& z2);
