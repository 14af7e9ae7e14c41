// The field of curvilinear strings: potential and discharge of 200 elements
// at DOF 4 at 10^4 points, summed from the element totals (as field
// evaluation does) and from every unknown's unit function times its
// strength; near points (within the near field of an element) and far
// points apart. The two sums agree to 1e-10 relative (checked before the
// timing; the counter "agree" is 1 when they do).
//
// A river of 500 unknowns beside a well: the time of one solve, assembly
// and elimination together (the solver's own timing report).
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <vector>

#include "bench/bench_support.h"
#include "engine/command/bridge.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"

using namespace nuvek;

namespace {

using cd = std::complex<double>;

// A head string of 200 straight elements of 10 m along a gentle arc, DOF 4,
// with strengths of their own and its totals built.
void model() {
  bench::freshConsole();
  CURESET();
  STCLEAR();
  int key[1] = {'F'};
  STBEGINSTRING(key, 1, LTRUE);
  cd z(0.0, 0.0);
  for (int i = 0; i < 200; ++i) {
    cd start = z, end = z + std::polar(10.0, 0.002 * i), anchor = 0.5 * (start + end);
    STADDELEMENT(LFALSE, start, end, anchor);
    z = end;
  }
  LFCUSETSTR(1, 6, 1, 0.0);
  LFCUBUILDELEMENTS(4, 1.0);
  LFCUSETSTRENGTHFLAGS();
  cd p(5.0, 0.0);
  LFCUADDBC(p, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 10.0, 0.0);
  LFCUGENERATECON();
  double v = 0.3;
  auto next = [&v] { return v = std::fmod(v * 7.3 + 0.11, 2.0) - 0.6; };
  const int f = CUGETSTRFIRSTEL(1);
  for (int j = f; j < f + CUGETSTRNUMNODE(1); ++j)
    for (int imu = 1; imu <= 2; ++imu) LFCUSETNODESTRG(imu, j, nv::isTrue(CUGETSTRGFLAG(imu, j)) ? next() : 0.0);
  LFCUSETSTRQTOT(1, next());
  for (int n = f; n < f + CUGETSTRNUMEL(1); ++n)
    for (int k = 1; k <= CUGETELORDER(n); ++k) LFCUSETELCOEF(k, n, next());
  CUELTOTALS(1);
}

// 10^4 points: near ones at 3 m beside the string, far ones 1 km away.
std::vector<cd> points(bool near) {
  std::vector<cd> p;
  const int f = CUGETSTRFIRSTEL(1);
  for (int i = 0; i < 10000; ++i) {
    const int n = f + i % 200;
    const cd a = CUGETNODE(n), b = CUGETNODE(n + 1);
    const cd t = (b - a) / std::abs(b - a);
    const cd mid = a + (0.2 + 0.6 * (i % 7) / 6.0) * (b - a);
    p.push_back(near ? mid + cd(0, 3.0 - 6.0 * (i % 2)) * t : cd(-1000.0 + 0.2 * i, 1000.0));
  }
  return p;
}

cd byTotals(const cd& z) {
  cd o, w;
  CUPOTSTRINGS(o, 1, z);
  CUDISSTRINGS(w, 1, z);
  return o + w;
}

cd byUnknowns(const cd& z) {
  const int f = CUGETSTRFIRSTEL(1), q = CUGETIQELT(1);
  cd w, sum;
  CUCOEFDIS(w, z, q, 1, LTRUE);
  sum = CUGETSTRQTOT(1) * (CUCOEFPOT(z, q, 1, LTRUE) + w);
  for (int j = f; j < f + CUGETSTRNUMNODE(1); ++j)
    for (int imu = 1; imu <= 2; ++imu) {
      if (!nv::isTrue(CUGETSTRGFLAG(imu, j))) continue;
      CUCOEFDIS(w, z, j, imu, LFALSE);
      sum += CUGETNODESTRG(imu, j) * (CUCOEFPOT(z, j, imu, LFALSE) + w);
    }
  for (int n = f; n < f + CUGETSTRNUMEL(1); ++n)
    for (int k = 1; k <= CUGETELORDER(n); ++k) {
      CUCOEFDISEXP(w, z, n, k);
      sum += CUGETELCOEF(k, n) * (CUCOEFPOTEXP(z, n, k) + w);
    }
  return sum;
}

bool agree(const std::vector<cd>& pts) {
  for (size_t i = 0; i < pts.size(); i += 97) {
    const cd a = byTotals(pts[i]), b = byUnknowns(pts[i]);
    if (std::abs(a - b) > 1e-10 * std::abs(b)) return false;
  }
  return true;
}

template <cd (*Sum)(const cd&)>
void BM_Field(benchmark::State& state) {
  model();
  const std::vector<cd> pts = points(state.range(0) == 1);
  const bool ok = agree(pts);
  for (auto _ : state) {
    cd total;
    for (const cd& z : pts) total += Sum(z);
    benchmark::DoNotOptimize(total);
  }
  state.counters["agree"] = ok ? 1 : 0;
  state.counters["points"] = static_cast<double>(pts.size());
}

// Arg 1: near points; 0: far points.
BENCHMARK_TEMPLATE(BM_Field, byTotals)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Field, byUnknowns)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A river of 501 unknowns beside a well: 50 straight elements at DOF 8
// (2 nodal unknowns per inner node, 1 at each end, 8 per element, and the
// total discharge).
void BM_SolveRiver(benchmark::State& state) {
  bench::freshConsole();
  CURESET();
  STCLEAR();
  bench::typed({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-3000 0 20", "RETU", "WELL", "HEAD",
                "100 0 15 0.1", "RETU"});
  int key[1] = {'R'};
  STBEGINSTRING(key, 1, LTRUE);
  for (int i = 0; i < 50; ++i) {
    cd start(0.0, -2000.0 + 80.0 * i), end(0.0, -2000.0 + 80.0 * (i + 1)), anchor = 0.5 * (start + end);
    STADDELEMENT(LFALSE, start, end, anchor);
  }
  LFCUSETSTR(1, 6, 1, 0.0);
  LFCUBUILDELEMENTS(8, 1.2);
  LFCUSETSTRENGTHFLAGS();
  cd p(0.0, 0.0);
  LFCUADDBC(p, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 20.0, 0.0);
  LFCUGENERATECON();
  for (auto _ : state) bench::typed({"SOLV"});
  state.counters["unknowns"] = CUNUMUNKNOWN();
}

BENCHMARK(BM_SolveRiver)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
