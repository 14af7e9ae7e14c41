// Variable-strength area elements ("varels"): polygons of control points
// whose areal strength varies over the polygon. The routines other modules
// call of the VAREL module.
#pragma once

#include <complex>
#include <memory>

namespace nuvek {

struct SvTables;

// The VAREL command (ZYAR or VARE) on the main menu's work arrays, and the
// module services.
void VAREL(double* grid, int& neq, double* vec, int& nvec);
void VASETLAYER(int& value);
void VADRAW(int& layer);
// The polygons and points of layer L as records of the grid layout file.
void VAWRITEPOINTS(const int& layer, const int& unit);
void VARESET();
void VAZERO();
// Restart transfer: the reader's three transfer cells, the grid work array
// with its dimension and the vector work array in four parts.
void VARESTART(int& cell1, int& cell2, int& cell3, double* grid, int& neq, double* part1, double* part2,
               double* part3, double* part4);
// The module's share of the layout file: varels write no layout records.
void VALAYOUTIO(int& direction, int& unit, int& status, int& flag);
// The module's values in the shell's store, kept before a read of the
// solution file and put back when the read fails.
namespace va {
std::shared_ptr<void> keepStore();
void restoreStore(const std::shared_ptr<void>& image);
// The first line of the refusal of a control point outside its polygon.
constexpr const char* kOutsideBoundary = "+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY ";
// Whether z may be a control point of the polygon of vertices
// w[0..count-1], as the VAREL menu takes one: inside the polygon and off
// the line through each of its sides, where the side kernels are singular.
// The shell's dialogs refuse with it.
bool controlPointInside(const std::complex<double>& z, int count, const std::complex<double>* w);
// Whether two control points of one varel polygon lie within the
// coincidence tolerance of each other, which makes its system singular.
bool controlPointsCoincide(const std::complex<double>& a, const std::complex<double>& b);
constexpr const char* kCoincides = "+++CONTROL POINT COINCIDES WITH AN EARLIER POINT; LAST ENTRY VOID +++";
// The refusal of a typed resistance of a resistance or leaky varel, or null
// when it may be stored: it is divided by, so it must be positive.
const char* resistanceRefusal(double resistance);
}  // namespace va
void VASETUPGUI(double* grid, int& neq, double* vec, int& nvec);

// The shell's view of the varels: limits, counts, the n-th element of a
// kind (n left at its position within its list; flags 1/0, labels as 16
// character codes with their length), and the polygons and elements the
// shell adds. VAISNOCONT is true (-1) while there is no varel polygon.
int VAGETMAXVAREL();
int VAGETMAXCONT();
int VAGETMAXNODES();
int VAGETMAXSIDES();
int VAGETMAXPAIRS();
int VAGETTOTGIVEN();
int VAGETTOTCONST();
int VAGETTOTRES();
int VAGETTOTMRES();
int VAGETTOTLEAK();
int VAISNOCONT();
void VAGETGIVENNTH(int& layer, int& top, int& n, std::complex<double>& z, int& extra, double& strength, int& poly,
                   int* label, int& length);
void VAGETRESNTH(int& layer, int& top, int& n, std::complex<double>& z, int& aquitard, int& extra,
                 double& resistance, double& head, double& thickness, int& poly, int* label, int& length);
void VAGETMRESNTH(int& layer, int& top, int& n, std::complex<double>& z, int& extra, double& unused1,
                  double& unused2, double& unused3, double& unused4, double& unused5, double& thickness, int& poly,
                  int* label, int& length);
void VAGETLEAKNTH(int& interface, int& interface2, int& n, std::complex<double>& z, int& aquitard, int& extra,
                  double& resistance, double& porosity, int& poly, int* label, int& length);
// Returns the new varel polygon's number (0 when the table is full).
int VAADDCONT(const int& layer, const int& polygon, const int& boundary, const int& kind);
// Kind -1 a constant-strength element, 1 given, 2 resistance, 3
// multi-resistance, 4 leaky; the kind is left at its absolute value and,
// with the aquitard flag, the resistance at the aquitard's.
void VAADDVAREL(int& kind, const int& layer, const int& boundary, const int& interface, const int& aquitard,
                const int& polygon, const std::complex<double>& z, const int& extra, const double& porosity,
                const double& thickness, double& resistance, const double& unused1, const double& unused2,
                const double& head, const double& unused3, const double& strength, const int* label);

// Field side of the variable-strength area elements: potential, discharge
// and leakage of the given and of the solved strengths, and the porosity
// they set.
void VAPOTGIVEN(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void VAPOTUNKN(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void VADISGIVEN(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void VADISUNKN(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void VAPOTGIVENSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void VAPOTUNKNSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void VADISGIVENSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void VADISUNKNSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
double VALEAKGIVEN(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
double VALEAKUNKN(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
float VAPOROSAT(const int& boundary, const std::complex<float>& z);

// Solver services: the number of solved unknowns, and the solve of the given
// strengths of the storage elements of a layer (dense solver on the work
// arrays: store, equation row, the permutation, work and inverse
// permutation vectors); status 1 when a group was refused.
int VANEQN();
// The four solver phases and the convergence test (engine/solver/solver.h).
void VAEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void VAEQKNOWN(const int& nlayers, int& n, SvTables& t);
void VAEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void VAEQSTR(const int& nlayers, const double* sol, int& col);
void VAEQCONV(int& converged, const double& accuracy);
void VASOLVESTOR(const int& layer, const int& maxEq, double* grid, double* row, int* perm, double* work,
                 int* pinv, int& status);

// The strength of the varel polygons integrated over polygon p of the
// polygon store (0 for a number that names no polygon).
double VAPOLYLEAK(const int& p);
// values(k) = k z for k = 1..n and out = 2 Re(z); the first two arguments
// are not read.
void VAMULTIPLES(const double& a1, const double& a2, const std::complex<double>& z, double& out,
                 std::complex<double>* values, const int& n);

// CHECK VARE, the summary and the control listing.

void VACHECK();
void VASUMM();
// The control listing reached from CHECK: mode 0 every varel, 2 the check
// loop's selection; the second argument is not read and the value is
// passed on in double precision.
void VACHKCTRLSGL(int& mode, int& unused, float& value);

}  // namespace nuvek
