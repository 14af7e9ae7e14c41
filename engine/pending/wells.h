// Placeholders of the point and line elements (wells, line-sinks,
// double-roots, doublets, superblocks) until they are built.
#pragma once

#include <complex>

void WELL();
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

void WLSETCUR(int& item);
void WLDRAW(int& layer);
void WLRESET();
int WLNGIVEN();
int WLNHEAD();
int WLNTRANS();
int WLNMULTI();

void LSDRAW(int& layer);
void LSRESET();
int LSCOUNT();

void DBSETLAYER(int& value);
void DBDRAW(int& layer);
void DBRESET();
void DBZERO();

void DRDRAW(int& layer);
void DRRESET();

// Field side of the wells, line-sinks, double-roots, doublets and superblock
// boxes: complex potential and discharge in a layer at a point (the box
// variants for the box's near list). Until the elements exist they add
// nothing.
void WLOMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void WLOMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void WLOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void WLDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void WLDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void WLDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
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
