// Curvilinear elements: strings of data points with their boundary
// conditions, laid on geometry strings. The routines other modules call of
// the curvilinear and string modules.
#pragma once

#include <array>
#include <complex>
#include <string>
#include <vector>

#include "engine/curvilinear/cutables.h"

namespace nuvek {

struct SvTables;

// The STRING and SD (CUREL) commands and the module services.
void STRING();
void SD();
// The two change markers of the shell: each stores its value and answers
// the number of curvilinear strings (layer word) or geometry strings (link
// word).
int CUGETLAYER();
int CUSETLAYER(int& value);
int CUGETSTRLINK();
int CUSETSTRLINK(int& value);
// Draws the strings of the layer (and their control points when the
// display flag is on); writes their layout records to a formatted unit.
void CUDRAW(int& layer);
void CULABELS(int& layer, int& unit);
void CURESET();
void CUZERO();
void STDRAW();
void STRESET();
float STTOLABS();

// Field side of the curvilinear strings: the given strings, all others, and
// the end and total-discharge terms that superblock mode keeps.
void CUPOTGIVEN(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void CUPOTSTRINGS(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void CUPOTENDS(std::complex<double>& omega, const int& box, const int& layer, const std::complex<double>& z);
// Superblock boxing of the curvilinear elements for one slot (the contract
// of SBINIT).
void CUSBOXES(const int& layer, const int& box, const std::complex<float>& zc, const float& R, const float& Rw,
              const int& N, std::complex<double>* work, std::complex<double>* coef, int& error);
void CUDISGIVEN(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void CUDISSTRINGS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void CUDISENDS(std::complex<double>& w, const int& box, const int& layer, const std::complex<double>& z);

// The number of unknowns of the curvilinear strings.
int CUNUMUNKNOWN();

// The four solver phases and the convergence test (engine/solver/solver.h).
void CUEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void CUEQKNOWN(const int& nlayers, int& n, SvTables& t);
void CUEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void CUEQSTR(const int& nlayers, const double* sol, int& col);
void CUEQCONV(int& converged, const double& accuracy);

// The arc geometry the shell asks for: the point of the curved element on
// the chord z1-z2 with BIG G and DYMIMA at the reference coordinate zeta.
void CUARCPOINT(std::complex<double>& point, const std::complex<double>& zeta, const std::complex<double>& bigG,
                const double& dymima, const std::complex<double>& z1, const std::complex<double>& z2);

// Rebuilds the element totals of string s from its strengths.
void CUELTOTALS(const int& s);

// CHECK CURE, CHECK STRI, the summary and the control listing.

void CUCHECK();
void CUSUMM();
// mode 0: every string; 2: the check loop's range.
void CUCNTRL(int& mode);
void STCHECK();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSCURVEIO(int& direction, int& unit, int& status);
// The module's values that the record moves, kept in memory and put back:
// a read of a solution file that fails restores the engine's tables and,
// through these, the values of the curvilinear store (the shell's), so
// that the strings before the read come back whole. Restore after the
// engine's tables.
namespace cu {
void keepModule(std::vector<unsigned char>& image);
void restoreModule(const std::vector<unsigned char>& image);
}  // namespace cu
// The rule of a data point's values that the SD command and the shell's
// data points share: the resistances, the transmissivity and the width that
// a string's condition divides by must be positive. refusedValue answers the
// place of the first value of the data point's record that the condition
// type refuses (1 resistance, 2 second resistance, 3 thickness, the width,
// 5 transmissivity), 0 when it takes them all; the refusal's words are
// kIllegalConditions.
namespace cu {
constexpr const char* kIllegalConditions = "+++ILLEGAL OR MISSING BOUNDARY CONDITIONS IN CURVILINEAR ELEMENT+++";
int refusedValue(int type, double r1, double r2, double thickness, double transmissivity);
// The rule of a data point's place that the SD command and the shell's data
// points share. A string takes its data points in order along it: a point
// that does not lie beyond the one before it (one at the same place) is
// ignored, with the words of ignoredPointLines, the count-th of its string.
// A point closer to a node of its element than nodeSnap of the element's
// chord length lies at the node; the node between two elements is the start
// of the second. The closing node of a closed string is the start of its
// first element and the end of its last: the nearer of the two points that
// those elements compute for it decides (the first on a tie), so that
// rounding of its coordinates puts it at either end.
double nodeSnap(double chord);
std::array<std::string, 3> ignoredPointLines(int count);

// An element of a string as the placing of data points sees it: its start
// and end node, the mapping of an ordinary element onto the reference
// element (BIG G and the bound DYMIMA of its bulge, both 0 when it is
// straight), its chord length, its arc length and its kind.
struct ElementShape {
  dcomplex z1{0.0, 0.0}, z2{0.0, 0.0};
  dcomplex bigG{0.0, 0.0};
  double dymima = 0.0;
  double chord = 0.0;
  double arc = 0.0;
  bool straight = true;
  bool tip = false;
};
// The shape that a string's input gives the element from z1 to z2 with its
// anchor: the geometry string's straight flag and tip flag, then the
// element's mapping (CUELMAPPING, CUTIPMAPPING; an anchor on the chord
// makes it straight) and its arc length (LFCUBUILDELEMENTS). Pure: the
// engine's tables are neither read nor written.
ElementShape elementShape(const dcomplex& z1, const dcomplex& anchor, const dcomplex& z2, bool straight, bool tip);
// The place of a data point at z on the string of the m elements (m >= 1)
// in their order: the element it lies on (from 0), the point moved onto it
// and its arc length from the string's start. CULOCATEPOINT on the
// engine's own tables; pure.
struct DataPointPlace {
  int element = 0;
  dcomplex z{0.0, 0.0};
  double arc = 0.0;
};
DataPointPlace locateDataPoint(const ElementShape* elements, int m, const dcomplex& z);
// Whether a string ignores a data point at arc length `arc` that follows a
// point it took at arc length `previous`.
bool ignoredAfter(double arc, double previous);
// The rule of a string's condition that the SD command and the shell's
// strings share: a closed string takes no left-discharge condition. The
// refusal's words of the condition type on an open or a closed string;
// empty when the string takes it.
std::string conditionRefusal(int type, bool open);

// The shell's road for a change of the data points of strings that stand
// as they were sent otherwise, which leaves the tables as sending every
// string again would, at the cost of the change alone.
//
// A data point (values as addDataPoint takes them) put in at place k
// (1-based) of string s's points, placed on the string as its input
// places it; the control points whose values it changes take them again.
// Refused, nothing changed and nothing said, where the string's input
// would not take it there: values it refuses, a full table, a point that
// does not lie beyond the one before it, or one the point after it does not
// lie beyond.
bool insertDataPoint(int s, int k, dcomplex& z, const double (&values)[8]);
// Data point k of string s taken out; the control points whose values it
// gave take them again. False, nothing changed, for a given-strength string
// (its strengths come from its data points: it is built again whole).
bool removeDataPoint(int s, int k);
// What a solution leaves of the strings cleared, as a new send of them
// leaves it: the strengths of every string whose strengths are unknowns
// (given-strength strings keep theirs, which their data give), the element
// totals, the superblock tables and the module's solution state.
void clearSolution();
}  // namespace cu
// The curvilinear elements' strokes of the layout file.
void CULAYOUTIO(int& direction, int& unit, int& status, const int& layer);

}  // namespace nuvek
