// Mesh primitives and derived attributes.
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include "sre/Log.hpp"
#include "sre/Mesh.hpp"

namespace sre {

namespace {
std::string num(float f) {
  std::ostringstream s;
  s.precision(2);
  s << f;
  return s.str();
}

// Largest grid count a shape with an 8-bit corner table can hold.
constexpr int maxGridSegments = 255;
}  // namespace

// L is half the edge, so the corners lie at plus and minus L and the cube is 2L wide. Each face
// has four corners of its own, 24 in all, because a vertex shared by three faces could hold only
// one normal and one uv.
Mesh::MeshBuilder& Mesh::MeshBuilder::withCube(float L) {
  if (name.empty()) name = "SRE Cube " + num(L);
  // For a positive L the corners of each face run counter-clockwise seen from outside. uvs[k]
  // belongs to corner k of every face, so reordering a row also turns the texture and can flip the
  // winding.
  static const float faces[6][4][3] = {
      {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}},     {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}},
      {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}},
      {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}},     {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}};
  static const glm::vec3 normals[6] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  static const glm::vec3 tangents[6] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
  static const glm::vec4 uvs[4] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
  std::vector<glm::vec3> p, n;
  std::vector<glm::vec4> uv, t;
  std::vector<uint32_t> idx;
  for (uint32_t f = 0; f < 6; ++f) {
    for (int k = 0; k < 4; ++k) {
      p.emplace_back(faces[f][k][0] * L, faces[f][k][1] * L, faces[f][k][2] * L);
      n.push_back(normals[f]);
      uv.push_back(uvs[k]);
      t.emplace_back(tangents[f], 1.0f);
    }
    uint32_t b = 4 * f;
    // Splits the face along the diagonal from corner 0 to corner 2. For f = 1, b is 4 and the
    // triangles are 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {b, b + 1, b + 2, b, b + 2, b + 3}) idx.push_back(i);
  }
  withAttribute("position", p).withAttribute("normal", n).withAttribute("uv", uv).withAttribute("tangent", t);
  return withIndices(idx, MeshTopology::Triangles, 0);
}

// S is half the side. The quad lies in the plane z = 0, with u growing along x and v along y.
Mesh::MeshBuilder& Mesh::MeshBuilder::withQuad(float S) {
  if (name.empty()) name = "SRE Quad " + num(S);
  std::vector<glm::vec3> p{{S, -S, 0}, {S, S, 0}, {-S, -S, 0}, {-S, S, 0}};
  std::vector<glm::vec3> n(4, glm::vec3(0, 0, 1));
  std::vector<glm::vec4> t(4, glm::vec4(1, 0, 0, 1));
  std::vector<glm::vec4> uv{{1, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0}};
  withAttribute("position", p).withAttribute("normal", n).withAttribute("tangent", t).withAttribute("uv", uv);
  // The two triangles share the edge between vertices 1 and 2, and both run counter-clockwise seen
  // from +z, the side the normals point to.
  return withIndices(std::vector<uint32_t>{0, 1, 2, 2, 1, 3}, MeshTopology::Triangles, 0);
}

namespace {
// The triangle corners of a (rows + 1) x (cols + 1) grid, as the sphere and the torus walk it.
template <typename F>
void gridTriangles(int rows, int cols, F corner) {
  for (int i = 0; i < rows; ++i) {
    // The loop includes k = cols, whose neighbour k2 wraps to column 0. With cols = 3 the last
    // cell joins column 3 to column 0, and each row calls corner 6 * 4 = 24 times.
    for (int k = 0; k <= cols; ++k) {
      int k2 = (k + 1) % (cols + 1);
      // Two triangles that share the diagonal from (i, k) to (i + 1, k2). Since i + 1 reaches
      // rows, the caller's grid must hold rows + 1 rows.
      const int c[6][2] = {{i, k}, {i + 1, k2}, {i, k2}, {i, k}, {i + 1, k}, {i + 1, k2}};
      for (auto& e : c) corner(e[0], e[1]);
    }
  }
}
}  // namespace

// Computes the grid points first, then copies them out corner by corner without indices: stacks =
// 2 and slices = 4 give 3 x 5 points and 2 * 5 * 6 = 60 vertices. As no vertex is shared,
// computeNormals() could not smooth across these triangles; the smooth normals come from the
// formula below.
Mesh::MeshBuilder& Mesh::MeshBuilder::withSphere(int stacks, int slices, float radius) {
  // The corner table holds stack and slice numbers as 8-bit values.
  SRE_ASSERT(stacks > 0 && stacks <= maxGridSegments);
  // Both counts are divisors in the angles and uvs below, so neither may be zero.
  SRE_ASSERT(slices > 0 && slices <= maxGridSegments);
  if (name.empty()) name = "SRE Sphere " + std::to_string(stacks) + "-" + std::to_string(slices) + "-" + num(radius);
  // The last column lies at theta = 2 pi, on top of the first, but has u = 0 where the first has u
  // = 1. That lets the texture end and begin again at the seam.
  const int cols = slices + 1;
  std::vector<glm::vec3> gp, gn;
  std::vector<glm::vec4> gt, guv;
  for (int i = 0; i <= stacks; ++i) {
    for (int k = 0; k <= slices; ++k) {
      // phi climbs from -pi/2 at the bottom pole to pi/2 at the top one; with stacks = 2 the rows
      // lie at y = -radius, 0 and radius.
      double phi = i * (M_PI / stacks) - M_PI / 2;
      double theta = k * (2 * M_PI / slices);
      glm::vec3 n = glm::normalize(glm::vec3(static_cast<float>(std::cos(phi) * std::cos(theta)),
                                             static_cast<float>(std::sin(phi)),
                                             static_cast<float>(std::cos(phi) * std::sin(theta))));
      gn.push_back(n);
      gp.push_back(radius * n);
      // The tangent points where theta grows, a quarter turn ahead in the xz plane. It does not
      // depend on phi, so it keeps its length at the poles, where the ring of points shrinks to
      // one spot.
      glm::vec3 t = glm::normalize(glm::vec3(static_cast<float>(std::cos(theta + M_PI / 2)), 0.0f,
                                             static_cast<float>(std::sin(theta + M_PI / 2))));
      gt.emplace_back(t, 1.0f);
      guv.emplace_back(1.0f - static_cast<float>(k) / static_cast<float>(slices),
                       static_cast<float>(i) / static_cast<float>(stacks), 0.0f, 0.0f);
    }
  }
  std::vector<glm::vec3> p, n;
  std::vector<glm::vec4> t, uv;
  gridTriangles(stacks, slices, [&](int i, int k) {
    int g = i * cols + k;
    p.push_back(gp[g]);
    n.push_back(gn[g]);
    t.push_back(gt[g]);
    uv.push_back(guv[g]);
  });
  withAttribute("position", p).withAttribute("normal", n).withAttribute("tangent", t).withAttribute("uv", uv);
  return withMeshTopology(MeshTopology::Triangles);
}

// The ring lies in the xy plane around the z axis: R reaches from the centre to the middle of the
// tube and r is the tube's radius. Index i steps round the ring and k round the tube.
Mesh::MeshBuilder& Mesh::MeshBuilder::withTorus(int m, int tcount, float R, float r) {
  SRE_ASSERT(m > 0 && m <= maxGridSegments);
  SRE_ASSERT(tcount > 0 && tcount <= maxGridSegments);
  if (name.empty())
    name = "SRE Torus " + std::to_string(m) + "-" + std::to_string(tcount) + "-" + num(R) + "-" + num(r);
  const int cols = tcount + 1;
  auto point = [](float g, float a, float R_, float r_) {
    return glm::vec3((R_ + r_ * std::cos(a)) * std::cos(g), (R_ + r_ * std::cos(a)) * std::sin(g), r_ * std::sin(a));
  };
  std::vector<glm::vec3> gp, gn;
  std::vector<glm::vec4> gt, guv;
  for (int i = 0; i <= m; ++i) {
    for (int k = 0; k <= tcount; ++k) {
      float g = static_cast<float>(i) * 6.2831855f / static_cast<float>(m);
      float a = static_cast<float>(k) * 6.2831855f / static_cast<float>(tcount);
      glm::vec3 pos = point(g, a, R, r);
      gp.push_back(pos);
      // The same angles on a tube twice as thick give a point straight outwards. With R = 2, r =
      // 0.5 and both angles 0, (3, 0, 0) - (2.5, 0, 0) normalizes to (1, 0, 0). This needs r to be
      // nonzero.
      gn.push_back(glm::normalize(point(g, a, R, 2 * r) - pos));
      double gd = static_cast<double>(g);
      gt.emplace_back(glm::normalize(glm::vec3(static_cast<float>(std::cos(gd + M_PI / 2)),
                                               static_cast<float>(std::sin(gd + M_PI / 2)), 0.0f)),
                      1.0f);
      guv.emplace_back(1.0f - static_cast<float>(i) / static_cast<float>(m),
                       static_cast<float>(k) / static_cast<float>(tcount), 0.0f, 0.0f);
    }
  }
  std::vector<glm::vec3> p, n;
  std::vector<glm::vec4> t, uv;
  gridTriangles(m, tcount, [&](int i, int k) {
    // cols is the length of one grid row: with tcount = 4 it is 5, and (1, 2) maps to point 7.
    int g = i * cols + k;
    p.push_back(gp[g]);
    n.push_back(gn[g]);
    t.push_back(gt[g]);
    uv.push_back(guv[g]);
  });
  withAttribute("position", p).withAttribute("normal", n).withAttribute("tangent", t).withAttribute("uv", uv);
  return withMeshTopology(MeshTopology::Triangles);
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withWireCube(float L) {
  if (name.empty()) name = "SRE WireCube " + num(L);
  std::vector<glm::vec3> c{{L, L, L},   {-L, L, L},   {-L, -L, L},  {L, -L, L},
                           {L, L, -L},  {-L, L, -L},  {-L, -L, -L}, {L, -L, -L}};
  std::vector<uint32_t> idx;
  // Corners on a common edge are 2L apart and those on a face diagonal about 2.83L, so the limit
  // of 2.1L keeps just the 12 edges. Taking j < i lists each edge once, 24 indices in all.
  for (uint32_t i = 0; i < 8; ++i)
    for (uint32_t j = 0; j < i; ++j)
      if (glm::length(c[i] - c[j]) <= 2.1f * L) {
        idx.push_back(i);
        idx.push_back(j);
      }
  withAttribute("position", c);
  withIndices(idx, MeshTopology::Triangles, 0);
  // The indices are pairs of line ends, so Lines is set after the Triangles passed with them.
  return withMeshTopology(MeshTopology::Lines);
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withWirePlane(int n, float S) {
  // (n + 1)^2 vertices must be addressable by the 32-bit index sets.
  SRE_ASSERT(n > 0 && n < 65535);
  if (name.empty()) name = "SRE Wire Plane, with " + std::to_string(n) + " intervals";
  float d = (S + S) / static_cast<float>(n);
  std::vector<glm::vec3> p;
  // Each factor is widened before the product, which would overflow an int for a large n.
  p.reserve(static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1));
  // x and z advance by repeated addition, so rounding builds up and neighbours are not exactly d
  // apart. The factor 1.1 in the tests below leaves room for that.
  float x = -S;
  for (int r = 0; r <= n; ++r, x += d) {
    float z = -S;
    for (int c = 0; c <= n; ++c, z += d) p.emplace_back(x, 0.0f, z);
  }
  // The pairs (i, j), j < i, no farther apart than 1.1 d: for a grid vertex those are the
  // vertex one row before (j = i - (n + 1)) and then the one before it in its row (j = i - 1).
  std::vector<uint32_t> idx;
  const uint32_t cols = static_cast<uint32_t>(n + 1);
  for (uint32_t i = 0; i < cols * cols; ++i) {
    // The first row has no row before it, and i - cols would wrap around as an unsigned value, so
    // i >= cols must be tested first. With n = 2, cols is 3 and the centre vertex 4 pairs with 1
    // here and with 3 below.
    if (i >= cols && glm::length(p[i] - p[i - cols]) <= 1.1f * d) {
      idx.push_back(i);
      idx.push_back(i - cols);
    }
    // A vertex that starts a row must not be joined to the end of the previous row: for n = 2,
    // vertex 3 gets no pair with 2.
    if (i % cols != 0 && glm::length(p[i] - p[i - 1]) <= 1.1f * d) {
      idx.push_back(i);
      idx.push_back(i - 1);
    }
  }
  withAttribute("position", p);
  withIndices(idx, MeshTopology::Triangles, 0);
  return withMeshTopology(MeshTopology::Lines);
}

bool Mesh::MeshBuilder::forEachTriangle(const char* warning,
                                        const std::function<void(uint32_t, uint32_t, uint32_t)>& f) {
  // Without index sets the positions themselves are read in threes, and an incomplete tail is
  // dropped: 7 positions give triangles at 0 and 3. Both callers have already found "position", so
  // the lookup by [] adds no empty entry.
  if (indexSets.empty()) {
    if (topologies.empty() || topologies[0] != MeshTopology::Triangles) {
      SRE_LOG_WARNING("%s", warning);
      return false;
    }
    size_t count = attributes.vec3Attributes["position"].size();
    for (uint32_t i = 0; i + 2 < count; i += 3) f(i, i + 1, i + 2);
    return true;
  }
  for (size_t s = 0; s < indexSets.size(); ++s) {
    // A set that is not triangles stops the walk, but f has already run for the sets before it.
    // Callers must therefore throw away what they gathered when this returns false, as both do.
    if (s >= topologies.size() || topologies[s] != MeshTopology::Triangles) {
      SRE_LOG_WARNING("%s", warning);
      return false;
    }
    const auto& set = indexSets[s];
    for (size_t i = 0; i + 2 < set.size(); i += 3) f(set[i], set[i + 1], set[i + 2]);
  }
  return true;
}

// Sums the face normals at each vertex, weighted by the triangle's angle there, and normalizes at
// the end. The weight keeps the result independent of how a flat face is cut: two 45 degree
// corners count as much as one of 90. An empty result signals failure.
std::vector<glm::vec3> Mesh::MeshBuilder::computeNormals() {
  auto it = attributes.vec3Attributes.find("position");
  if (it == attributes.vec3Attributes.end()) {
    SRE_LOG_WARNING("Cannot find vertex attribute position (vec3) for recomputeNormals()");
    return {};
  }
  const std::vector<glm::vec3>& P = it->second;
  std::vector<glm::vec3> normals(P.size(), glm::vec3(0));
  const float pi = 3.1415927f;
  bool ok = forEachTriangle("Cannot only triangles supported for recomputeNormals()", [&](uint32_t a, uint32_t b,
                                                                                            uint32_t c) {
    glm::vec3 e1 = glm::normalize(P[b] - P[a]);
    glm::vec3 e2 = glm::normalize(P[c] - P[a]);
    glm::vec3 n = glm::normalize(glm::cross(e1, e2));
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN, hence
    // the clamp.
    float angleA = std::acos(glm::clamp(glm::dot(e1, e2), -1.0f, 1.0f));
    // e1 points towards b, so the angle inside the triangle is pi minus the one between e1 and the
    // edge from b to c. For (0,0), (1,0), (0,1) that is 180 - 135 = 45 degrees.
    float angleB = pi - std::acos(glm::clamp(glm::dot(glm::normalize(P[c] - P[b]), e1), -1.0f, 1.0f));
    float angleC = pi - angleA - angleB;
    normals[a] += n * angleA;
    normals[b] += n * angleB;
    normals[c] += n * angleC;
  });
  if (!ok) return {};
  for (auto& n : normals) n = glm::normalize(n);
  return normals;
}

// Gathers per vertex the directions in which u and v grow, then makes the first perpendicular to
// the normal. Needs one uv for each position.
std::vector<glm::vec4> Mesh::MeshBuilder::computeTangents(const std::vector<glm::vec3>& normals) {
  auto pit = attributes.vec3Attributes.find("position");
  if (pit == attributes.vec3Attributes.end()) {
    SRE_LOG_WARNING("Cannot find vertex attribute position (vec3) required for recomputeNormals()");
    return {};
  }
  auto uit = attributes.vec4Attributes.find("uv");
  if (uit == attributes.vec4Attributes.end()) {
    SRE_LOG_WARNING("Cannot find vertex attribute uv (vec4) required for recomputeNormals()");
    return {};
  }
  const std::vector<glm::vec3>& P = pit->second;
  const std::vector<glm::vec4>& UV = uit->second;
  std::vector<glm::vec3> tan1(P.size(), glm::vec3(0)), tan2(P.size(), glm::vec3(0));
  bool ok = forEachTriangle("Cannot only triangles supported for recomputeTangents()", [&](uint32_t a, uint32_t b,
                                                                                             uint32_t c) {
    float x1 = P[b].x - P[a].x, x2 = P[c].x - P[a].x;
    float y1 = P[b].y - P[a].y, y2 = P[c].y - P[a].y;
    float z1 = P[b].z - P[a].z, z2 = P[c].z - P[a].z;
    float s1 = UV[b].x - UV[a].x, s2 = UV[c].x - UV[a].x;
    float t1 = UV[b].y - UV[a].y, t2 = UV[c].y - UV[a].y;
    // Solves the two edges for the directions of u and v. Edges (2, 0, 0) with uv step (1, 0) and
    // (0, 2, 0) with uv step (0, 1) give q = 1, sdir = (2, 0, 0) and tdir = (0, 2, 0).
    float q = 1.0f / (s1 * t2 - s2 * t1);
    glm::vec3 sdir((t2 * x1 - t1 * x2) * q, (t2 * y1 - t1 * y2) * q, (t2 * z1 - t1 * z2) * q);
    glm::vec3 tdir((s1 * x2 - s2 * x1) * q, (s1 * y2 - s2 * y1) * q, (s1 * z2 - s2 * z1) * q);
    for (uint32_t v : {a, b, c}) {
      tan1[v] += sdir;
      tan2[v] += tdir;
    }
  });
  if (!ok) return {};
  std::vector<glm::vec4> tangents(P.size());
  for (size_t i = 0; i < P.size(); ++i) {
    // A missing normal counts as zero: the tangent is then only normalized and w becomes 1.
    glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0);
    glm::vec3 t = tan1[i];
    // Takes out the part along the normal: n = (0, 0, 1) and t = (2, 0, 1) leave (2, 0, 0), so the
    // tangent is (1, 0, 0).
    glm::vec3 tangent = glm::normalize(t - n * glm::dot(n, t));
    // w is -1 where the uvs are mirrored, so that w * cross(n, t) points to the side on which v
    // grows.
    float w = glm::dot(glm::cross(n, t), tan2[i]) < 0.0f ? -1.0f : 1.0f;
    tangents[i] = glm::vec4(tangent, w);
  }
  return tangents;
}

}  // namespace sre
