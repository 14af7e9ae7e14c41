#pragma once

// Placeholders of the variable-density module until it is built.

void VARDENS(double* grid, int& neq, double* vec, int& nvec, int* unknowns);
void VDDEFAULTS(int& flag, double* grid, int& neq, double* vec, int& nvec, int* unknowns);
void VDSETLAYER(int& value);
void VDRESET();

// Variable density at a point. Until the module exists no layer has density
// data: the conversions are the ordinary ones of the aquifer, the density is
// the reference density 1000 and the three-dimensional specific discharge 0.
int VDLAYERON(const int& layer);
double VDPOTTOHEAD(const int& layer, const double& x, const double& y, const double& elevation, const double& phi,
                   const double& k, const double& H, const double& b);
double VDHEADTOPOT(const int& layer, const double& x, const double& y, const double& top, const double& head,
                   const double& k, const double& H, const double& b);
void VDQXYZ(const int& layer, const double& x, const double& y, const double& z, double& qx, double& qy, double& qz);
double VDDENSITY(const int& layer, const double& x, const double& y, const double& z);
double VDREFDENS(const int& layer);

// Placeholder of the variable-density check until it is built: the loop
// returns at once.

void VDCHECK();
