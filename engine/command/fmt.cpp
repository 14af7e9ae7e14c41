// Fortran edit descriptors for the engine's listings.
//
// Decimal digits come from the C library's %e and %f conversions, which on
// glibc convert the exact binary value and round it to nearest, ties to even.
// That is what gfortran does by default (it also lets the C library round),
// so ties of the exact binary value (0.125 in F5.2, 2.5 in F3.0) come out as
// gfortran writes them: 0.12 and 2.
//
// Where the Fortran standard leaves a detail to the processor, the code
// follows gfortran; each such place says so.

#include "engine/command/fmt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/decimals.h"

namespace nuvek {

namespace {

// A double has at most 767 significant decimal digits and at most 1074
// decimals; past that its exact expansion goes on with zeros only.
constexpr int MAXSIG = 780;
constexpr int MAXDEC = 1100;
// Room for %.*f of the largest double with MAXDEC decimals, or %.*e with
// MAXSIG digits.
constexpr int BUFLEN = 1536;

std::string stars(int w) { return std::string(w > 0 ? w : 0, '*'); }

// NaN and Infinity as gfortran writes them in a field of width w: "NaN";
// "Infinity" when it fits ("-Infinity" for a negative one), else "Inf" or
// "-Inf"; asterisks when not even that fits. w == 0 (F0.d) takes the least.
std::string infnan(double v, int w) {
  if (w == 0) w = (std::isinf(v) && std::signbit(v)) ? 4 : 3;
  if (w < 3) return stars(w);
  std::string r(w, ' ');
  if (std::isnan(v)) {
    r.replace(w - 3, 3, "NaN");
    return r;
  }
  const bool neg = std::signbit(v);
  if (neg && w == 3) return stars(w);
  const int room = neg ? w - 1 : w;
  if (room >= 8) {
    r.replace(w - 8, 8, "Infinity");
  } else {
    r.replace(w - 3, 3, "Inf");
  }
  if (neg) r[w - (room >= 8 ? 9 : 4)] = '-';
  return r;
}

// The decimal significand of |v| rounded to nsig >= 1 digits, written to
// digs (no point, no sign), and the decimal exponent x of the rounded value
// d.ddd x 10**x; zero gives zeros and x = 0. At most MAXSIG digits are
// written (*ndig of them): the digits past those are zeros.
int sigdigits(double v, int nsig, char* digs, int* ndig) {
  char buf[BUFLEN];
  const int prec = (nsig < MAXSIG ? nsig : MAXSIG) - 1;
  std::snprintf(buf, sizeof buf, "%.*e", prec, std::fabs(v));
  // buf: d[.ddd]e[+-]xx
  int n = 0;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digs[n++] = *p;
  }
  *ndig = n;
  return std::atoi(p + 1);
}

// Ew.d (k = 0, letter E or D), Ew.dEe (e > 0) and 1PEw.d / 1PDw.d (k = 1).
std::string expform(double v, int w, int d, int e, int k, char letter) {
  if (w <= 0) return std::string();
  if (std::isnan(v) || std::isinf(v)) return infnan(v, w);
  // Without a scale factor at least one digit is needed; gfortran rejects
  // Ew.0 and we give asterisks. A negative count is never valid.
  if (d < 0 || (k == 0 && d == 0) || e < 0) return stars(w);
  const int nsig = d + k;
  if (nsig > w) return stars(w);  // the digits alone do not fit
  char digs[BUFLEN];
  int ndig;
  const int x = sigdigits(v, nsig, digs, &ndig);
  const int ex = (v == 0.0) ? 0 : x + 1 - k;  // exponent of 0.ddd or d.ddd
  const int aex = ex < 0 ? -ex : ex;

  // Exponent part: E+ee, or +eee without the letter past 99 when no Ee is
  // given; with Ee, the letter, the sign and e digits.
  int edig;     // exponent digits written
  bool eletter = true;
  if (e == 0) {
    if (aex <= 99) {
      edig = 2;
    } else if (aex <= 999) {
      edig = 3;
      eletter = false;
    } else {
      return stars(w);
    }
  } else {
    int nexp = 1;
    for (int t = aex; t >= 10; t /= 10) ++nexp;
    if (nexp > e) return stars(w);
    edig = e;
  }
  const int elen = (eletter ? 2 : 1) + edig;

  const bool neg = std::signbit(v);
  // sign, mantissa (d.ddd or .ddd), exponent
  const int need = (neg ? 1 : 0) + (k == 1 ? 2 : 1) + d + elen;
  if (need > w) return stars(w);
  std::string r(w, ' ');
  int m = w;
  for (int i = 0, t = aex; i < edig; ++i, t /= 10) r[--m] = static_cast<char>('0' + t % 10);
  r[--m] = ex < 0 ? '-' : '+';
  if (eletter) r[--m] = letter;
  m -= d;
  for (int i = 0; i < d; ++i) r[m + i] = k + i < ndig ? digs[k + i] : '0';
  r[--m] = '.';
  if (k == 1) {
    r[--m] = digs[0];
  } else if (m > (neg ? 1 : 0)) {
    r[--m] = '0';  // the optional leading zero, where the field has room
  }
  if (neg) r[--m] = '-';
  return r;
}

// Fw.d; w == 0 is the minimal width of F0.d. With trail > 0 the field is
// followed by that many blanks (the fixed form of Gw.d), and a value that
// does not fit gives w + trail asterisks, as gfortran writes it there.
std::string fixform(double v, int w, int d, int trail = 0) {
  if (w < 0 || d < 0) return stars(w + trail);
  if (std::isnan(v) || std::isinf(v)) return infnan(v, w);
  if (w > 0 && d >= w) return stars(w + trail);  // not even the point and d digits fit
  const bool neg = std::signbit(v);
  const double a = std::fabs(v);
  // Integer digits alone would not fit: asterisks without converting.
  if (w > 0 && a >= 1e17 && std::log10(a) >= w) return stars(w + trail);
  char buf[BUFLEN];
  const int dec = d < MAXDEC ? d : MAXDEC;
  int n = std::snprintf(buf, sizeof buf, "%.*f", dec, a);
  // buf: iii[.fff]
  const char* dot = static_cast<const char*>(std::memchr(buf, '.', n));
  const int ilen = dot ? static_cast<int>(dot - buf) : n;
  const bool izero = (ilen == 1 && buf[0] == '0');
  // gfortran writes a minus sign also for a value that rounds to zero and
  // for negative zero (-0.00).
  const int base = (neg ? 1 : 0) + 1 + d;  // sign, point, decimals
  int need = base + (izero ? 0 : ilen);
  // The zero before the point is optional except when there are no decimals
  // (a lone point is no number); gfortran also leaves it out in F0.d.
  bool lead0 = false;
  if (izero) {
    if (d == 0) {
      lead0 = true;
      ++need;
    } else if (w > 0 && need + 1 <= w) {
      lead0 = true;
      ++need;
    }
  }
  if (w == 0) w = need;
  if (need > w) return stars(w + trail);
  std::string r(w + trail, ' ');
  int m = w;
  if (d > 0) {
    m -= d;
    const int have = d < dec ? d : dec;
    std::memcpy(&r[m], dot + 1, have);
    for (int i = have; i < d; ++i) r[m + i] = '0';
  }
  r[--m] = '.';
  if (!izero) {
    m -= ilen;
    std::memcpy(&r[m], buf, ilen);
  } else if (lead0) {
    r[--m] = '0';
  }
  if (neg) r[--m] = '-';
  return r;
}

// 10**n as gfortran computes it, by repeated products in T.
template <class T>
T pow10n(int n) {
  T r = 1;
  for (int i = 0; i < (n >= 0 ? n : -n); ++i) r *= 10;
  return n >= 0 ? r : T(1) / r;
}

// The digits before the point of the fixed form that Gw.d chooses for
// m = |value|, or -1 for the exponent form. The standard's ranges for
// rounding to nearest are 10**(s-1)*(1 - 0.5*10**-d) <= m < 10**s*(1 -
// 0.5*10**-d), s = 0..d. The default rounding mode is the processor's, and
// gfortran evaluates these bounds in the floating-point type of the item (T)
// rather than exactly, so a value a few units of the last place below a bound
// (0.95 in G12.1, which is 0.9499999999999999556) takes the upper range and
// is written "1.". We follow gfortran.
template <class T>
int grange(T m, int d) {
  const T r = 0.5;
  const T expd = pow10n<T>(d);
  const T rsc = 1 - r / expd;
  if (m == 0) return 1;  // zero: the fixed form with d-1 decimals
  const T low = static_cast<T>(0.1 * rsc);
  if (m < low || r >= expd - m) return -1;
  // Binary search for the smallest s with m < 10**s * rsc, as gfortran does
  // it (a value equal to a bound goes to the upper range).
  int lo = 0, hi = d + 1, mid = 0, lb = 0, ub = d + 1;
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    const T t = pow10n<T>(mid - 1) * rsc;
    if (m < t) {
      ub = mid;
      if (ub == lb + 1) break;
      hi = mid - 1;
    } else if (m > t) {
      lb = mid;
      if (ub == lb + 1) {
        ++mid;
        break;
      }
      lo = mid + 1;
    } else {
      ++mid;
      break;
    }
  }
  return mid - 1;
}

// Gw.d (e = 0) and the real items of list-directed output. The fixed form is
// F(w-n).(d-s) followed by n blanks, n = 4 for Gw.d and e+2 with an exponent
// width e; the exponent form is Ew.d, or with k = 1 the 1P form with d-1
// decimals (list-directed output). s comes from the magnitude m in the
// item's own precision.
template <class T>
std::string gform(double v, T m, int w, int d, int e, int k) {
  if (w <= 0) return std::string();
  if (std::isnan(v) || std::isinf(v)) return infnan(v, w);
  // gfortran rejects Gw.0 for a real value; asterisks here.
  if (d <= 0) return stars(w);
  const int s = grange<T>(m < 0 ? -m : m, d);
  if (s < 0) {
    return k == 1 ? expform(v, w, d - 1, e, 1, 'E') : expform(v, w, d, e, 0, 'E');
  }
  int nblank = e > 0 ? e + 2 : 4;
  if (nblank >= w) nblank = w - 1;  // as gfortran does in a narrow field
  return fixform(v, w - nblank, d - s, nblank);
}

}  // namespace

std::string fmt::iw(long long v, int w) { return fmt::iw(v, w, 1); }

// Iw.m: at least m digits (zero with m = 0 is all blanks); w == 0 is the
// minimal width of I0.
std::string fmt::iw(long long v, int w, int m) {
  if (w < 0 || m < 0) return stars(w);
  const bool neg = v < 0;
  unsigned long long a = neg ? 0ULL - static_cast<unsigned long long>(v)
                             : static_cast<unsigned long long>(v);
  char digs[24];
  int n = 0;
  while (a != 0) {
    digs[n++] = static_cast<char>('0' + a % 10);
    a /= 10;
  }
  const int nd = n > m ? n : m;
  const int need = (neg ? 1 : 0) + nd;
  if (w == 0) w = need > 0 ? need : 1;  // gfortran writes I0.0 of zero as one blank
  if (need > w) return stars(w);
  std::string r(w, ' ');
  int p = w;
  for (int i = 0; i < n; ++i) r[--p] = digs[i];
  for (int i = n; i < nd; ++i) r[--p] = '0';
  if (neg) r[--p] = '-';
  return r;
}

std::string fmt::fw(double v, int w, int d) { return fixform(v, w, d); }

std::string fmt::ew(double v, int w, int d, int e) { return expform(v, w, d, e, 0, 'E'); }

std::string fmt::dw(double v, int w, int d) { return expform(v, w, d, 0, 0, 'D'); }

std::string fmt::pew(double v, int w, int d, int e) { return expform(v, w, d, e, 1, 'E'); }

std::string fmt::pdw(double v, int w, int d) { return expform(v, w, d, 0, 1, 'D'); }

namespace {

// The text, read by the engine's number reader, gives the value back (its
// float, for a value kept in single precision).
bool readsBack(const std::string& text, double v, bool single) {
  double back = 0.0;
  if (!nv::isTrue(GUPARSENUM(text.c_str(), static_cast<int>(text.size()), back))) return false;
  return single ? static_cast<float>(back) == static_cast<float>(v) : back == v;
}

// 1PEw.d, with the exponent's letter kept where it has three digits.
std::string modelForm(double v, int w, int d) {
  const std::string text = fmt::pew(v, w, d);
  if (!std::isfinite(v) || text.find('E') != std::string::npos) return text;
  return fmt::pew(v, w + 1, d, 3);
}

}  // namespace

std::string fmt::modelReal(double v, int w, int d, bool single) {
  // A float stands for the decimal given for it, where one was: the text
  // reads back to that decimal.
  double given = 0.0;
  if (single && std::isfinite(v) && cmd::givenDecimal(static_cast<float>(v), given)) {
    v = given;
    single = false;
  }
  const std::string text = modelForm(v, w, d);
  if (readsBack(text, v, single)) return text;
  const int most = single ? 8 : 16;
  for (int decimals = std::max(d + 1, 1); decimals < most; ++decimals) {
    const std::string more = modelForm(v, decimals + 8, decimals);
    if (readsBack(more, v, single)) return more;
  }
  return modelForm(v, most + 8, most);
}

std::string fmt::gw(double v, int w, int d) { return gform<double>(v, v, w, d, 0, 0); }

std::string fmt::aw(std::string_view s, int w) {
  if (w < 0) return std::string(s);
  const size_t uw = static_cast<size_t>(w);
  if (s.size() >= uw) return std::string(s.substr(0, uw));
  std::string r(uw - s.size(), ' ');
  r.append(s);
  return r;
}

std::string fmt::nx(int n) { return std::string(n > 0 ? n : 0, ' '); }

std::string fmt::lw(bool b, int w) {
  if (w <= 0) return std::string();
  std::string r(w, ' ');
  r[w - 1] = b ? 'T' : 'F';
  return r;
}

// List-directed items as gfortran writes them. Every item is preceded by one
// blank: the record's leading blank (fmt::listStart) for the first, and the
// separator blank between items for the others; the items below do not
// include it.
std::string fmt::listStart() { return std::string(1, ' '); }

// An integer item: I11 as for a default (4-byte) integer, I20 for a value
// only an 8-byte integer holds.
std::string fmt::listI(long long v) {
  const bool small = v >= -2147483648LL && v <= 2147483647LL;
  return fmt::iw(v, small ? 11 : 20);
}

// Real items: gfortran writes them as G16.9E2 (REAL*4) and G25.17E3
// (REAL*8), except that the exponent form has one digit before the point and
// keeps 9 and 17 significant digits (1PE16.8E2, 1PE25.16E3).
std::string fmt::listR(float v) { return gform<float>(static_cast<double>(v), v, 16, 9, 2, 1); }

std::string fmt::listD(double v) { return gform<double>(v, v, 25, 17, 3, 1); }

}  // namespace nuvek
