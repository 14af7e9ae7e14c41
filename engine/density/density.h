// Variable density: density data points per layer, their fit, and the
// density terms of head, potential and discharge. The routines other modules
// call of the variable-density module.
#pragma once

// The VARDENS command on the main menu's work arrays, and the module
// services.
void VARDENS(double* grid, int& neq, double* vec, int& nvec, int* unknowns);
void VDDEFAULTS(int& flag, double* grid, int& neq, double* vec, int& nvec, int* unknowns);
void VDSETLAYER(int& value);
void VDRESET();

// Variable density at a point: whether a layer has density data, the
// conversions between potential and head, the density, the reference
// density and the three-dimensional specific discharge of the density terms.
int VDLAYERON(const int& layer);
double VDPOTTOHEAD(const int& layer, const double& x, const double& y, const double& elevation, const double& phi,
                   const double& k, const double& H, const double& b);
double VDHEADTOPOT(const int& layer, const double& x, const double& y, const double& top, const double& head,
                   const double& k, const double& H, const double& b);
void VDQXYZ(const int& layer, const double& x, const double& y, const double& z, double& qx, double& qy, double& qz);
// The relative density at a point and elevation.
double VDRELDENS(const int& layer, const double& x, const double& y, const double& elevation);
double VDDENSITY(const int& layer, const double& x, const double& y, const double& z);
double VDREFDENS(const int& layer);

// CHECK VDEN.

void VDCHECK();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void VDRSTIO(int& direction, int& unit, int& status);
