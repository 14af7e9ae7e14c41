// Dense linear equations: the engine's row-by-row solver against a plain
// unblocked LU factorisation with partial pivoting and against the
// optimised serial LAPACK's dgesv (OpenBLAS), on the same random systems of
// N = 500 to 2500 equations. All do about N^3/3 multiply-adds; the
// row-by-row solver keeps only the reduced system (about N^2/4 numbers) and
// receives the matrix one equation at a time.
#include "engine/numeric/numeric.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

using namespace nuvek;

// LAPACK's solve of A X = B by LU factorisation with partial pivoting.
extern "C" void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b,
                       const int* ldb, int* info);

namespace {

// A random system: row-major N x (N + 1), the right-hand side last.
struct System {
  int n = 0;
  std::vector<double> a;
};

const System& systemof(int n) {
  static std::map<int, System> cache;
  System* s = &cache[n];
  if (s->n != n) {
    std::mt19937_64 gen(12345 + n);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    s->n = n;
    s->a.resize(static_cast<std::size_t>(n) * (n + 1));
    for (double& v : s->a) v = dist(gen);
  }
  return *s;
}

// Unblocked LU with partial pivoting (row interchanges), then the two
// triangular solves. a: N x N row-major, b: N; the solution replaces b.
void plainlu(std::vector<double>& a, std::vector<double>& b, int n) {
  for (int k = 0; k < n; ++k) {
    int p = k;
    double big = std::fabs(a[static_cast<std::size_t>(k) * n + k]);
    for (int i = k + 1; i < n; ++i) {
      const double v = std::fabs(a[static_cast<std::size_t>(i) * n + k]);
      if (v > big) {
        big = v;
        p = i;
      }
    }
    if (p != k) {
      for (int j = 0; j < n; ++j) std::swap(a[static_cast<std::size_t>(k) * n + j], a[static_cast<std::size_t>(p) * n + j]);
      std::swap(b[k], b[p]);
    }
    const double* rk = &a[static_cast<std::size_t>(k) * n];
    const double piv = rk[k];
    for (int i = k + 1; i < n; ++i) {
      double* ri = &a[static_cast<std::size_t>(i) * n];
      const double l = ri[k] / piv;
      ri[k] = l;
      for (int j = k + 1; j < n; ++j) ri[j] -= l * rk[j];
    }
  }
  for (int i = 0; i < n; ++i) {
    const double* ri = &a[static_cast<std::size_t>(i) * n];
    double s = b[i];
    for (int j = 0; j < i; ++j) s -= ri[j] * b[j];
    b[i] = s;
  }
  for (int i = n - 1; i >= 0; --i) {
    const double* ri = &a[static_cast<std::size_t>(i) * n];
    double s = b[i];
    for (int j = i + 1; j < n; ++j) s -= ri[j] * b[j];
    b[i] = s / ri[i];
  }
}

void BM_NMDENSESOLVE(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const System& sys = systemof(n);
  const std::size_t m = static_cast<std::size_t>(n) * n / 4 + n + 3;
  std::vector<double> w(m), row(n + 1), x(n + 1);
  std::vector<int> perm(n + 1), pinv(n + 1);
  for (auto _ : state) {
    for (int k = 1; k <= n; ++k) {
      const double* src = &sys.a[static_cast<std::size_t>(k - 1) * (n + 1)];
      for (int j = 0; j <= n; ++j) row[j] = src[j];
      NMDENSESOLVE(w.data(), n, row.data(), k, perm.data(), x.data(), pinv.data());
    }
    benchmark::DoNotOptimize(row.data());
    benchmark::ClobberMemory();
  }
}

void BM_PlainLU(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const System& sys = systemof(n);
  std::vector<double> a(static_cast<std::size_t>(n) * n), b(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const double* src = &sys.a[static_cast<std::size_t>(i) * (n + 1)];
      for (int j = 0; j < n; ++j) a[static_cast<std::size_t>(i) * n + j] = src[j];
      b[i] = src[n];
    }
    plainlu(a, b, n);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}

// The optimised LAPACK's solve of the same system: column-major, so the
// rows are copied in as the columns of the transpose (solved with TRANS).
void BM_OptimisedDgesv(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const System& sys = systemof(n);
  std::vector<double> a(static_cast<std::size_t>(n) * n), b(n);
  std::vector<int> ipiv(n);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const double* src = &sys.a[static_cast<std::size_t>(i) * (n + 1)];
      for (int j = 0; j < n; ++j) a[static_cast<std::size_t>(j) * n + i] = src[j];
      b[i] = src[n];
    }
    const int one = 1;
    int info = 0;
    dgesv_(&n, &one, a.data(), &n, ipiv.data(), b.data(), &n, &info);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

// N = 50 .. 300, then 500 .. 2500 by 500.
void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {50, 100, 200, 300}) b->Arg(n);
  b->DenseRange(500, 2500, 500)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NMDENSESOLVE)->Apply(sizes);
BENCHMARK(BM_PlainLU)->Apply(sizes);
BENCHMARK(BM_OptimisedDgesv)->Apply(sizes);

// The console report, and after it the ratio of the two solvers' times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.benchmark_name();
      const auto slash = name.find('/');
      if (slash == std::string::npos) continue;
      const int n = std::stoi(name.substr(slash + 1));
      const double t = r.GetAdjustedRealTime();
      if (name.rfind("BM_NMDENSESOLVE", 0) == 0) dense_[n] = t;
      else if (name.rfind("BM_PlainLU", 0) == 0) lu_[n] = t;
      else dgesv_[n] = t;
    }
  }
  void PrintRatios() const {
    print("plain LU", lu_);
    print("the optimised dgesv", dgesv_);
  }

 private:
  void print(const char* other, const std::map<int, double>& times) const {
    std::printf("\nNMDENSESOLVE time / %s time\n", other);
    for (const auto& [n, t] : dense_) {
      const auto it = times.find(n);
      if (it == times.end() || it->second <= 0.0) continue;
      std::printf("  N = %4d: %10.2f ms / %10.2f ms = %.3f\n", n, t, it->second, t / it->second);
    }
  }
  std::map<int, double> dense_, lu_, dgesv_;
};

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
