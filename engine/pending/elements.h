#pragma once

#include <complex>

// Placeholders of the line-sink, double-root and doublet routines that the
// solver calls, until those families are built: no unknowns, and nothing to
// prepare.

// Unknowns of the line-sinks (head, resistance and multi-resistance), of the
// double-roots and of the doublets.
int LSNEQN();
int DRNEQN();
int DBNEQN();
// Prepares the doublets for solving (aquifer data at their control points,
// Chebyshev matrices).
void DBSETUP();

// Placeholders of the point and line elements (line-sinks, double-roots,
// doublets, superblocks) until they are built. The wells are built:
// engine/elements/wells.h.

void LINESINK();
void DROOT();
void DOUBLET();
void SUPERBLOCK();

void SBINIT();
int SBISON();
void SBOFF();
void SBSETFLAG(int& flag);
void SBDRAW();
void SBRESET();

void LSDRAW(int& layer);
void LSRESET();
int LSCOUNT();

void DBSETLAYER(int& value);
void DBDRAW(int& layer);
void DBRESET();
void DBZERO();

void DRDRAW(int& layer);
void DRRESET();

// Field side of the line-sinks, double-roots, doublets and superblock
// boxes: complex potential and discharge in a layer at a point (the box
// variants for the box's near list). Until the elements exist they add
// nothing.
void LSOMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void LSOMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void LSOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void LSDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void LSDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void LSDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
void DROMEGA(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void DRDISCH(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void DBOMEGA(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void DBDISCH(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void DBOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void DBDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
// Box holding the point; the number of boxes + 1 when none does.
int SBFINDBOX(const std::complex<float>& z);
void SBOMEGAFAR(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void SBDISCHFAR(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
// Appends one doublet element along the segment a-b (the polygon store lines
// polygons with doublets through it).
void DBADDSEG(const std::complex<double>& a, const std::complex<double>& b, const int& layer, const int& order,
              const int& factor, const int& product);

// Superblock services of the element families' boxing routines: the number
// of boxes (the window slot is the next slot), the proximity test of a point
// element (true: far enough from the slot to go into its series), and the
// local and outer series of a point sink Q log(z - z0) + A0 about zc (the
// outer series writes n + 1 values).
int SBNBOXES();
int SBFARPOINT(const int& box, const std::complex<float>& z, const float& factor, const float& radius);
void SBPTLOCAL(const int& n, const std::complex<double>& q, const std::complex<double>& a0,
               const std::complex<double>& zc, const std::complex<double>& z0, std::complex<double>* c,
               const double& r);
void SBPTOUTER(const int& n, const std::complex<double>& q, const std::complex<double>& a0,
               const std::complex<double>& zc, const std::complex<double>& z0, std::complex<double>* c,
               const double& r);

// Placeholders of the checks of the line-sinks, double-roots, doublets and
// superblocks until they are built: the loops return at once, the summaries
// and control listings print nothing.

void LSCHECK();
void LSSUMM();
// selector 0: every layer and element; 2: the check loop's range.
void LSCNTRL(int& selector);
void DRCHECK();
void DRSUMM();
void DRCNTRL(int& selector);
void DBCHECK();
void DBSUMM();
void DBCNTRL(int& selector);
void SBCHECK();
