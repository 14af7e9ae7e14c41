// Mesh layout (15.108), shapes and derived attributes (15.109), primitive batch (15.110).
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "sre/Mesh.hpp"

using namespace sre;

// A vec3 takes a 16-byte slot just as a vec4 does, so three attributes give a stride of 48 bytes,
// or 12 floats. "normal" lands before "position" although it was added after it, so offsets do not
// follow the order of insertion.
TEST(MeshLayout, SlotsOffsetsAndStride) {
  MeshAttributes a;
  a.vec3Attributes["position"] = {{1, 2, 3}, {4, 5, 6}};
  a.vec3Attributes["normal"] = {{0, 0, 1}};
  a.vec4Attributes["uv"] = {{0.5f, 0.25f, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}};
  std::map<std::string, AttributeSlot> slots;
  int32_t count = 0;
  std::vector<float> data;
  int32_t stride = meshdata::interleave(a, slots, count, data);
  EXPECT_EQ(stride, 48);
  EXPECT_EQ(count, 3);  // the longest attribute
  EXPECT_EQ(slots["normal"].offset, 0);
  EXPECT_EQ(slots["position"].offset, 16);
  EXPECT_EQ(slots["uv"].offset, 32);
  EXPECT_EQ(slots["position"].componentCount, 3);
  EXPECT_EQ(slots["position"].shaderType, GL_FLOAT_VEC3);
  EXPECT_EQ(slots["uv"].shaderType, GL_FLOAT_VEC4);
  ASSERT_EQ(data.size(), 36u);
  // The data is indexed in floats: byte 16 is float 4, and vertex i starts at float 12 * i.
  EXPECT_EQ(data[4], 1);       // position 0 at byte 16
  EXPECT_EQ(data[12 + 4], 4);  // position 1
  EXPECT_EQ(data[24 + 4], 0);  // position 2: zeros after the shorter attribute
  EXPECT_EQ(data[7], 0);       // the fourth float of a vec3 slot stays 0
  EXPECT_EQ(data[24 + 8], 2);  // uv 2
}

// The attributes are added smallest first, yet the slots come out as vec3, vec4, ivec4, vec2,
// float. With the wide slots in front, the 8-byte and 4-byte ones pack together at 48 and 56
// without gaps.
TEST(MeshLayout, AllTypesInOrder) {
  MeshAttributes a;
  a.floatAttributes["particleSize"] = {1};
  a.vec2Attributes["b2"] = {{1, 2}};
  a.vec3Attributes["position"] = {{0, 0, 0}};
  a.vec4Attributes["uv"] = {{0, 0, 0, 0}};
  a.ivec4Attributes["bones"] = {{1, 2, 3, 4}};
  std::map<std::string, AttributeSlot> slots;
  int32_t count = 0;
  std::vector<float> data;
  EXPECT_EQ(meshdata::interleave(a, slots, count, data), 64);  // 16+16+16+8+4 = 60 -> 64
  EXPECT_EQ(slots["position"].offset, 0);
  EXPECT_EQ(slots["uv"].offset, 16);
  EXPECT_EQ(slots["bones"].offset, 32);
  EXPECT_EQ(slots["bones"].componentType, GL_INT);
  EXPECT_EQ(slots["b2"].offset, 48);
  EXPECT_EQ(slots["particleSize"].offset, 56);
  MeshAttributes none;
  // count still holds 1 from the call above, so this also shows that an empty set of attributes
  // resets it.
  EXPECT_EQ(meshdata::interleave(none, slots, count, data), 0);
  EXPECT_EQ(count, 0);
  auto b = meshdata::bounds(none);
  // With no positions the bounds stay inside out, the minimum at the largest float and the maximum
  // at its negative, so a caller must not take them for a real box.
  EXPECT_EQ(b[0].x, 3.4028235e38f);
  EXPECT_EQ(b[1].x, -3.4028235e38f);
}

TEST(MeshLayout, IndexSets16And32Bit) {
  std::vector<IndexRange> ranges;
  std::vector<uint8_t> block;
  // 70000 vertices: a set reaching the last vertex is 32-bit and 4-aligned, one whose largest
  // index is 65535 stays 16-bit.
  std::vector<std::vector<uint32_t>> sets{{0, 1, 2}, {69999, 1}, {65535, 0}};
  int32_t bytes = meshdata::packIndices(sets, 70000, ranges, block);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].type, GL_UNSIGNED_SHORT);
  EXPECT_EQ(ranges[0].offset, 0);
  EXPECT_EQ(ranges[1].type, GL_UNSIGNED_INT);
  EXPECT_EQ(ranges[1].offset, 8);  // 6 bytes rounded up to 8
  EXPECT_EQ(ranges[2].type, GL_UNSIGNED_SHORT);
  EXPECT_EQ(ranges[2].offset, 16);
  // The sets take 6 bytes, 2 of padding, 8 for the two 32-bit indices and 4 for the last two
  // 16-bit ones: 20 in all, with no padding at the end.
  EXPECT_EQ(bytes, 20);
  uint32_t v = 0;
  // The block is raw bytes, so the index is copied out rather than read through a cast pointer.
  std::memcpy(&v, block.data() + 8, 4);
  EXPECT_EQ(v, 69999u);
  // Fewer than 65535 vertices: always 16-bit.
  meshdata::packIndices({{70000}}, 100, ranges, block);
  EXPECT_EQ(ranges[0].type, GL_UNSIGNED_SHORT);
}

// The expected sizes follow from the grids. The cube has 4 vertices for each of 6 faces; the
// sphere has 6 * 2 * 5 = 60 vertices and no indices. A wire plane of n intervals has (n + 1)
// squared points and 2 * n * (n + 1) edges: for n = 3 that is 16 points and 24 edges, so 48
// indices.
TEST(MeshShapes, Counts) {
  struct Row {
    const char* name;
    Mesh::MeshBuilder builder;
    size_t vertices;
    size_t indices;
    MeshTopology topology;
  };
  std::vector<Row> rows{
      {"cube", Mesh::create().withCube(1), 24, 36, MeshTopology::Triangles},
      {"quad", Mesh::create().withQuad(1), 4, 6, MeshTopology::Triangles},
      {"sphere 2x4", Mesh::create().withSphere(2, 4, 1), 60, 0, MeshTopology::Triangles},
      {"torus 3x4", Mesh::create().withTorus(3, 4, 1, 0.25f), 6 * 3 * 5, 0, MeshTopology::Triangles},
      {"wire cube", Mesh::create().withWireCube(1), 8, 24, MeshTopology::Lines},
      {"wire plane 2", Mesh::create().withWirePlane(2, 1), 9, 24, MeshTopology::Lines},
      {"wire plane 3", Mesh::create().withWirePlane(3, 1), 16, 48, MeshTopology::Lines},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto& a = r.builder.getAttributes();
    EXPECT_EQ(a.vec3Attributes.at("position").size(), r.vertices);
    // A shape without indices may have no index sets at all, so the first set is read only when
    // there is one.
    size_t indices = r.builder.getIndexSets().empty() ? 0 : r.builder.getIndexSets()[0].size();
    EXPECT_EQ(indices, r.indices);
    EXPECT_EQ(r.builder.getTopologies()[0], r.topology);
  }
}

// Sizes appear in the generated names without trailing zeros, 1 and not 1.000. A name set before
// the shape is kept, not replaced by the generated one.
TEST(MeshShapes, NamesAndKeptNames) {
  EXPECT_EQ(Mesh::create().withCube(0.5f).getName(), "SRE Cube 0.5");
  EXPECT_EQ(Mesh::create().withQuad(1).getName(), "SRE Quad 1");
  EXPECT_EQ(Mesh::create().withSphere(2, 4, 1).getName(), "SRE Sphere 2-4-1");
  EXPECT_EQ(Mesh::create().withWirePlane(2, 1).getName(), "SRE Wire Plane, with 2 intervals");
  EXPECT_EQ(Mesh::create().withName("mine").withCube(1).getName(), "mine");
}

TEST(MeshShapes, WireCubeEdges) {
  auto b = Mesh::create().withWireCube(1);
  // Each pair is one edge with the larger index first, sorted by that index and then by the
  // smaller. Corners 0 to 3 run round one face and 4 to 7 round the opposite one, with i joined to
  // i + 4.
  std::vector<uint32_t> expected{1, 0, 2, 1, 3, 0, 3, 2, 4, 0, 5, 1, 5, 4, 6, 2, 6, 5, 7, 3, 7, 4, 7, 6};
  EXPECT_EQ(b.getIndexSets()[0], expected);
}

// Points are numbered with z running fastest, so in this 3 by 3 grid the index is 3 * column +
// row. Each point is joined to its lower neighbours: point 4 to 1 (one step in x) and to 3 (one
// step in z), while point 3 starts a new column and is joined only to 0.
TEST(MeshShapes, WirePlaneNeighbours) {
  auto b = Mesh::create().withWirePlane(2, 1);
  const auto& p = b.getAttributes().vec3Attributes.at("position");
  EXPECT_EQ(p[0], glm::vec3(-1, 0, -1));
  EXPECT_EQ(p[1], glm::vec3(-1, 0, 0));
  EXPECT_EQ(p[3], glm::vec3(0, 0, -1));
  const auto& idx = b.getIndexSets()[0];
  std::vector<uint32_t> expected{1, 0, 2, 1, 3, 0, 4, 1, 4, 3, 5, 2, 5, 4, 6, 3, 7, 4, 7, 6, 8, 5, 8, 7};
  EXPECT_EQ(idx, expected);
}

TEST(MeshShapes, QuadAndTorusValues) {
  auto q = Mesh::create().withQuad(1);
  const auto& p = q.getAttributes().vec3Attributes.at("position");
  EXPECT_EQ(p[0], glm::vec3(1, -1, 0));
  EXPECT_EQ(p[3], glm::vec3(-1, 1, 0));
  // The two triangles share the edge from 1 to 2, and keep the same winding because the second
  // runs along it the other way.
  EXPECT_EQ(q.getIndexSets()[0], (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
  auto t = Mesh::create().withTorus(8, 8, 1, 0.25f);
  const auto& tp = t.getAttributes().vec3Attributes.at("position");
  const auto& tn = t.getAttributes().vec3Attributes.at("normal");
  const auto& tuv = t.getAttributes().vec4Attributes.at("uv");
  // The first torus vertex lies on the outer rim, at radius 1 plus tube radius 0.25, so its normal
  // points straight out along x.
  EXPECT_NEAR(tp[0].x, 1.25f, 1e-6f);
  EXPECT_NEAR(tn[0].x, 1.0f, 1e-6f);
  EXPECT_NEAR(tuv[0].x, 1.0f, 1e-6f);
  EXPECT_NEAR(tuv[0].y, 0.0f, 1e-6f);
}

TEST(MeshShapes, RefusedCounts) {
  EXPECT_THROW(Mesh::create().withSphere(0, 4, 1), std::runtime_error);
  EXPECT_THROW(Mesh::create().withSphere(4, 256, 1), std::runtime_error);
  EXPECT_THROW(Mesh::create().withTorus(0, 4, 1, 0.25f), std::runtime_error);
  EXPECT_THROW(Mesh::create().withTorus(4, 300, 1, 0.25f), std::runtime_error);
  EXPECT_THROW(Mesh::create().withWirePlane(0, 1), std::runtime_error);
  testing::internal::CaptureStderr();
  EXPECT_THROW(Mesh::create().withSphere(-1, 4, 1), std::runtime_error);
  std::string err = testing::internal::GetCapturedStderr();
  // The match stops at "failed in: " because the source path and line follow it. The message
  // quotes the checked expression, so renaming stacks or maxGridSegments there changes what this
  // test must look for.
  EXPECT_NE(err.find("assertion `stacks > 0 && stacks <= maxGridSegments' failed in: "), std::string::npos) << err;
  // 255 is accepted for both counts while 256 is refused above, which pins the limit from both
  // sides.
  EXPECT_NO_THROW(Mesh::create().withSphere(255, 255, 1));
}

// The quad lies in the xy plane facing +z, with u growing along +x, so every vertex has normal (0,
// 0, 1) and tangent (1, 0, 0) with w = 1.
TEST(MeshDerived, QuadNormalsAndTangents) {
  auto q = Mesh::create().withQuad(1);
  auto normals = q.computeNormals();
  ASSERT_EQ(normals.size(), 4u);
  for (auto& n : normals) EXPECT_NEAR(glm::length(n - glm::vec3(0, 0, 1)), 0, 1e-6f);
  auto tangents = q.computeTangents(normals);
  ASSERT_EQ(tangents.size(), 4u);
  for (auto& t : tangents) EXPECT_NEAR(glm::length(t - glm::vec4(1, 0, 0, 1)), 0, 1e-6f);
}

TEST(MeshDerived, AngleWeightedNormalsByHand) {
  // Two triangles sharing vertex 0: one in the xy plane (angle 90 deg at 0), one in the xz
  // plane (angle 45 deg at 0). Normal at 0 = normalise(pi/2 (0,0,1) + pi/4 (0,-1,0)).
  std::vector<glm::vec3> p{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  auto b = Mesh::create().withPositions(p).withIndices(std::vector<uint32_t>{0, 1, 2, 0, 4, 5});
  auto n = b.computeNormals();
  // There is one normal for each position, even for vertex 3, which no index uses.
  ASSERT_EQ(n.size(), 6u);
  glm::vec3 expected = glm::normalize(glm::vec3(0, 0, 1) * 1.5707964f + glm::vec3(0, -1, 0) * 0.7853982f);
  // Triangle (0,4,5): e1 = (0,0,1), e2 = normalise(1,0,1); n = e1 x e2 = (0,1,0)/sqrt2 normalised.
  glm::vec3 n2 = glm::normalize(glm::cross(glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1))));
  expected = glm::normalize(glm::vec3(0, 0, 1) * 1.5707964f + n2 * 0.7853982f);
  EXPECT_NEAR(glm::length(n[0] - expected), 0, 1e-6f);
  // Vertices 1 and 4 belong to one triangle each, so the angle weight drops out on normalising and
  // the plain face normal remains.
  EXPECT_NEAR(glm::length(n[1] - glm::vec3(0, 0, 1)), 0, 1e-6f);
  EXPECT_NEAR(glm::length(n[4] - n2), 0, 1e-6f);
}

TEST(MeshDerived, TangentsByHand) {
  // A triangle with u along +y and v along -x: sdir = (0,1,0), tdir = (-1,0,0).
  std::vector<glm::vec3> p{{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  std::vector<glm::vec4> uv{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
  // No indices are given, so the positions themselves are taken three at a time as triangles.
  auto b = Mesh::create().withPositions(p).withUVs(uv).withMeshTopology(MeshTopology::Triangles);
  std::vector<glm::vec3> normals(3, glm::vec3(0, 0, 1));
  auto t = b.computeTangents(normals);
  ASSERT_EQ(t.size(), 3u);
  // (n x t) . tdir = ((0,0,1) x (0,1,0)) . (-1,0,0) = (-1,0,0).(-1,0,0) = 1 > 0: w = 1
  EXPECT_NEAR(glm::length(glm::vec3(t[0]) - glm::vec3(0, 1, 0)), 0, 1e-6f);
  // w is a sign and not a computed length, so it is compared exactly.
  EXPECT_EQ(t[0].w, 1.0f);
}

// Missing or unsuitable input gives an empty list and a message on stdout, not an exception, so
// callers have to check for an empty result.
TEST(MeshDerived, Refusals) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Mesh::create().withUVs({{0, 0, 0, 0}}).computeNormals().empty());
  auto lines = Mesh::create().withPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).withMeshTopology(MeshTopology::Lines);
  EXPECT_TRUE(lines.computeNormals().empty());
  EXPECT_TRUE(Mesh::create().withPositions({{0, 0, 0}}).computeTangents({}).empty());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Cannot find vertex attribute position (vec3) for recomputeNormals()"), std::string::npos);
  EXPECT_NE(out.find("Cannot only triangles supported for recomputeNormals()"), std::string::npos);
  EXPECT_NE(out.find("Cannot find vertex attribute uv (vec4) required for recomputeNormals()"), std::string::npos);
}

// Setting index set 2 on a new builder makes sets 0 and 1 as well, both without indices. Set 0 has
// the Triangles topology, while the gap at 1 is filled with Points. The 16-bit indices are stored
// as 32-bit ones.
TEST(MeshBuilder, IndicesGrowSetsAndTopologies) {
  auto b = Mesh::create().withIndices(std::vector<uint16_t>{1, 2}, MeshTopology::Lines, 2);
  ASSERT_EQ(b.getIndexSets().size(), 3u);
  EXPECT_TRUE(b.getIndexSets()[0].empty());
  EXPECT_EQ(b.getIndexSets()[2], (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(b.getTopologies().size(), 3u);
  EXPECT_EQ(b.getTopologies()[0], MeshTopology::Triangles);
  EXPECT_EQ(b.getTopologies()[1], MeshTopology::Points);
  EXPECT_EQ(b.getTopologies()[2], MeshTopology::Lines);
}

// Colour, line width and topology together choose the batch. Vertices of a matching style are
// appended in order, so the second line starts at element 2; a difference in any one of the three
// opens a new batch.
TEST(PrimitiveBatch, BatchesByStyle) {
  PrimitiveBatch batch;
  Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  batch.add({{0, 0, 0}, {1, 0, 0}}, red, 1, MeshTopology::Lines);
  batch.add({{0, 1, 0}, {1, 1, 0}}, red, 1, MeshTopology::Lines);
  EXPECT_EQ(batch.batchCount(), 1);
  EXPECT_EQ(batch.batchVertices(0).size(), 4u);
  EXPECT_EQ(batch.batchVertices(0)[2], glm::vec3(0, 1, 0));
  batch.add({{0, 0, 0}, {1, 0, 0}}, red, 2, MeshTopology::Lines);
  batch.add({{0, 0, 0}, {1, 0, 0}}, red, 1, MeshTopology::LineStrip);
  batch.add({{0, 0, 0}, {1, 0, 0}}, blue, 1, MeshTopology::Lines);
  EXPECT_EQ(batch.batchCount(), 4);
  batch.add({{0, 0, 0}}, red, NAN, MeshTopology::Lines);
  batch.add({{0, 0, 0}}, red, NAN, MeshTopology::Lines);
  EXPECT_EQ(batch.batchCount(), 6);  // a NaN width never matches
  for (int i = 0; i < batch.batchCount(); ++i) EXPECT_EQ(batch.batchStatus(i), 1);
  batch.clear();
  EXPECT_EQ(batch.batchCount(), 0);
  batch.add({{5, 5, 5}, {6, 6, 6}}, blue, 1, MeshTopology::Lines);
  EXPECT_EQ(batch.batchCount(), 1);
  // Only the new vertices may be here: a batch made after clear() must not bring back those held
  // before it.
  EXPECT_EQ(batch.batchVertices(0), (std::vector<glm::vec3>{{5, 5, 5}, {6, 6, 6}}));
  // -0 and +0 are equal colours: one batch.
  batch.add({{0, 0, 0}}, Color(-0.0f, 0, 1, 1), 1, MeshTopology::Lines);
  // The two zeros differ in their sign bit, so a lookup that compared or hashed the raw bits would
  // open a second batch here.
  EXPECT_EQ(batch.batchCount(), 1);
}

// Many styles whose float bits differ only in their high bits (as plotting
// colours do), added interleaved and again after a clear: each keeps one
// batch with exactly its own vertices, in order.
TEST(PrimitiveBatch, ManyStylesEachKeepTheirOwnBatch) {
  PrimitiveBatch batch;
  const float widths[2] = {1, 2};
  const int kColors = 300;
  for (int round = 0; round < 2; ++round) {
    batch.clear();
    for (int pass = 0; pass < 3; ++pass)
      for (int c = 0; c < kColors; ++c)
        for (float w : widths) {
          // Dividing by 512 is exact in a float, as is 1 - v below, so the colours stay distinct
          // and can be compared without a tolerance.
          const float v = static_cast<float>(c) / 512.0f;
          const float x = static_cast<float>(pass);
          // Each vertex carries its own style: y is the red value, z the width and x the pass. A
          // vertex put in the wrong batch therefore shows up in the checks below.
          batch.add({{x, v, w}, {x + 1, v, w}}, Color(v, 1 - v, 0.5f, 1), w, MeshTopology::Lines);
        }
    ASSERT_EQ(batch.batchCount(), 2 * kColors);
    for (int i = 0; i < batch.batchCount(); ++i) {
      const std::vector<glm::vec3>& list = batch.batchVertices(i);
      // Three passes of two vertices make 6, and element 2 * pass is the first vertex of that
      // pass. The expected values come from the batch's own colour and width, so the order of the
      // batches does not matter.
      ASSERT_EQ(list.size(), 6u) << i;
      for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(list[2 * pass].x, static_cast<float>(pass));
        EXPECT_EQ(list[2 * pass].y, batch.batchColor(i).r);
        EXPECT_EQ(list[2 * pass].z, batch.batchLineWidth(i));
      }
    }
  }
}

// The mesh build writes the vertices once into the kept block and takes the
// bounds in the same pass when "position" is the only attribute: for every
// count around the four-at-a-time loop, and with a second attribute (the
// general path), it gives the bytes and bounds of interleave and bounds.
TEST(MeshLayout, FusedVertexBuildEqualsInterleaveAndBounds) {
  // One block serves all the cases, so it must also shrink properly, as when the 1000-vertex case
  // is followed by the empty one with colour.
  meshdata::VertexBlock block;
  for (bool withColor : {false, true})
    for (int n : {0, 1, 2, 3, 4, 5, 17, 1000}) {
      MeshAttributes a;
      std::vector<glm::vec3>& p = a.vec3Attributes["position"];
      for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i);
        // x rises and falls so that its extremes fall at inner vertices, while z only descends,
        // putting its minimum at the last vertex, where a missed remainder would show. The -0 at
        // vertex 3 checks that the sign of zero survives the copy.
        p.push_back({std::sin(f) * 10.0f, f == 3.0f ? -0.0f : f * 0.25f, -f});
      }
      if (withColor) a.vec4Attributes["color"] = std::vector<glm::vec4>(n, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
      std::map<std::string, AttributeSlot> slotsWant, slotsGot;
      int32_t countWant = 0, countGot = 0;
      std::vector<float> want;
      const int32_t bytesWant = meshdata::interleave(a, slotsWant, countWant, want);
      std::array<glm::vec3, 2> boundsGot{};
      const int32_t bytesGot = meshdata::buildVertexData(a, slotsGot, countGot, block, boundsGot);
      // On failure the count and the colour flag are printed with nothing between them: 171 means
      // 17 vertices with colour.
      EXPECT_EQ(bytesGot, bytesWant) << n << withColor;
      EXPECT_EQ(countGot, countWant) << n << withColor;
      // This has to stop the test on a mismatch, since the memcmp below reads want.size() floats
      // from both.
      ASSERT_EQ(block.size(), want.size()) << n << withColor;
      // An empty vector may return a null data(), which memcmp must not be given even for zero
      // bytes.
      if (!want.empty()) {
        EXPECT_EQ(std::memcmp(block.data(), want.data(), want.size() * sizeof(float)), 0) << n << withColor;
      }
      if (n > 0) {
        const std::array<glm::vec3, 2> boundsWant = meshdata::bounds(a);
        // Unlike the byte comparison, == treats 0 and -0 as equal, so either zero may be kept as
        // the lower y bound.
        EXPECT_EQ(boundsGot[0], boundsWant[0]) << n << withColor;
        EXPECT_EQ(boundsGot[1], boundsWant[1]) << n << withColor;
      }
    }
}
