// The CPU side of PrimitiveBatch: adding 10^6 line segments of mixed colours and
// widths and building the vertex data of their meshes (the interleaving and bounds that Mesh
// computes before the upload), against filling a plain std::vector with the same vertex data.
// Reports segments per second; the "ratio" benchmark gives batch time / plain time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "sre/Mesh.hpp"

namespace {

constexpr int kSegments = 1000000;

struct Segment {
  glm::vec3 a, b;
  sre::Color color;
  float width;
};

const std::vector<Segment>& segments() {
  static const std::vector<Segment> s = [] {
    std::vector<Segment> v;
    v.reserve(kSegments);
    const sre::Color colors[8] = {{1, 0, 0, 1},   {0, 1, 0, 1},   {0, 0, 1, 1}, {1, 1, 0, 1},
                                  {0, 1, 1, 1},   {1, 0, 1, 1},   {0.5f, 0.5f, 0.5f, 1}, {0, 0, 0, 1}};
    const float widths[3] = {1, 2, 3};
    uint32_t x = 12345;
    for (int i = 0; i < kSegments; ++i) {
      x = x * 1664525u + 1013904223u;
      float f = static_cast<float>(i);
      v.push_back(Segment{{f, f * 0.5f, 0}, {f + 1, f * 0.5f + 1, 0}, colors[(x >> 8) % 8], widths[(x >> 16) % 3]});
    }
    return v;
  }();
  return s;
}

// What the batch does: add every segment, then for each batch the CPU part of its mesh build
// (the builder's copy of the positions, the interleaved vertex block the upload reads and
// the bounds), as Mesh does it; only the OpenGL calls are left out.
// With reuse, one batch object is cleared and refilled, as the drawing window does every
// time it redraws (the vertex lists keep their memory); without, a fresh batch each time.
double runBatch(sre::PrimitiveBatch& batch) {
  const auto& segs = segments();
  auto t0 = std::chrono::steady_clock::now();
  batch.clear();
  std::vector<glm::vec3> pair(2);
  for (const Segment& s : segs) {
    pair[0] = s.a;
    pair[1] = s.b;
    batch.add(pair, s.color, s.width, sre::MeshTopology::Lines);
  }
  size_t floats = 0;
  for (int j = 0; j < batch.batchCount(); ++j) {
    sre::MeshAttributes attributes;
    attributes.vec3Attributes["position"] = batch.batchVertices(j);
    std::map<std::string, sre::AttributeSlot> slots;
    int32_t count = 0;
    std::array<glm::vec3, 2> bounds;
    sre::meshdata::VertexBlock& block = sre::meshdata::uploadBlock();
    sre::meshdata::buildVertexData(attributes, slots, count, block, bounds);
    floats += block.size();
    benchmark::DoNotOptimize(block.data());
    benchmark::DoNotOptimize(bounds);
    block.trim(sre::meshdata::kUploadBlockKeepBytes);
  }
  benchmark::DoNotOptimize(floats);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The plain way: one std::vector filled with the same vertex data in the same layout.
double runPlain(bool reserve) {
  const auto& segs = segments();
  auto t0 = std::chrono::steady_clock::now();
  std::vector<float> data;
  if (reserve) data.reserve(segs.size() * 8);
  for (const Segment& s : segs) {
    for (const glm::vec3& p : {s.a, s.b}) {
      data.push_back(p.x);
      data.push_back(p.y);
      data.push_back(p.z);
      data.push_back(0.0f);
    }
  }
  benchmark::DoNotOptimize(data.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double runBatch() {
  sre::PrimitiveBatch fresh;
  return runBatch(fresh);
}

// state.range(0): 1 reuses one batch (steady state), 0 builds a fresh batch each time.
void BM_PrimitiveBatch(benchmark::State& state) {
  segments();
  sre::PrimitiveBatch reused;
  for (auto _ : state) state.SetIterationTime(state.range(0) ? runBatch(reused) : runBatch());
  state.SetItemsProcessed(state.iterations() * kSegments);
  state.counters["segments/s"] = benchmark::Counter(static_cast<double>(kSegments), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrimitiveBatch)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// state.range(0): 1 when the vector is reserved up front, 0 when it grows by push_back.
void BM_PlainVector(benchmark::State& state) {
  segments();
  for (auto _ : state) state.SetIterationTime(runPlain(state.range(0) != 0));
  state.counters["segments/s"] = benchmark::Counter(static_cast<double>(kSegments), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainVector)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Batch time over plain time (grown, and reserved), best of each over several rounds;
// the batch must stay within 3x of the reserved plain vector.
void BM_Ratio(benchmark::State& state) {
  segments();
  double ratio = 0, ratioReserved = 0;
  for (auto _ : state) {
    double batch = 1e30, plain = 1e30, reserved = 1e30;
    sre::PrimitiveBatch reused;
    for (int i = 0; i < 5; ++i) {
      batch = std::min(batch, runBatch(reused));
      plain = std::min(plain, runPlain(false));
      reserved = std::min(reserved, runPlain(true));
    }
    ratio = batch / plain;
    ratioReserved = batch / reserved;
    state.SetIterationTime(batch);
  }
  state.counters["batch/plain"] = ratio;
  state.counters["batch/reserved"] = ratioReserved;
  // The reserved vector is the fair measure: a vector grown by push_back pays for its
  // reallocations and makes any batch look fast.
  if (ratioReserved > 3.0) state.SkipWithError("PrimitiveBatch is more than 3x slower than a reserved std::vector");
}
BENCHMARK(BM_Ratio)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
