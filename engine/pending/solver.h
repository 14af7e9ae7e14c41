// Placeholders of the equations of the element families that are not built
// yet (line-sinks, area elements, double-roots, doublets, variable-strength
// area elements and curvilinear elements): each family takes part in the
// solve through the element contract of engine/solver/solver.h, and until it
// is built it adds no row and no unknown, writes nothing and has converged.
#pragma once

#include "engine/solver/solver.h"

// Variable-strength area elements.
void VAEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void VAEQKNOWN(const int& nlayers, int& n, SvTables& t);
void VAEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void VAEQSTR(const int& nlayers, const double* sol, int& col);
void VAEQCONV(int& converged, const double& accuracy);

// Curvilinear elements.
void CUEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void CUEQKNOWN(const int& nlayers, int& n, SvTables& t);
void CUEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void CUEQSTR(const int& nlayers, const double* sol, int& col);
void CUEQCONV(int& converged, const double& accuracy);

// Line-sinks.
void LSEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void LSEQKNOWN(const int& nlayers, int& n, SvTables& t);
void LSEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void LSEQSTR(const int& nlayers, const double* sol, int& col);
void LSEQCONV(int& converged, const double& accuracy);

// Area elements.
void AREQCTRL(const int& first, const int& last, int& n, SvTables& t);
void AREQKNOWN(const int& nlayers, int& n, SvTables& t);
void AREQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void AREQSTR(const int& nlayers, const double* sol, int& col);
void AREQCONV(int& converged, const double& accuracy);

// Double-roots (no convergence test).
void DRPZC(const int& first, const int& last, int& n, SvTables& t);
void DREQKNOWN(const int& nlayers, int& n, SvTables& t);
void DREQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void DREQSTR(const int& nlayers, const double* sol, int& col);

// Doublets.
void DBEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void DBEQKNOWN(const int& nlayers, int& n, SvTables& t);
void DBEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void DBEQSTR(const int& nlayers, const double* sol, int& col);
void DBEQCONV(int& converged, const double& accuracy);
