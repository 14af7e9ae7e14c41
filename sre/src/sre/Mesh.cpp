/*
 * Turns per-attribute arrays into interleaved vertex buffers and packed index buffers, and draws
 * them. A builder collects attributes and index sets; build() makes a new Mesh or refills an
 * existing one, and both ways end in Mesh::update(), which lays out the vertices, uploads them and
 * adjusts the Renderer's byte counts. bind() connects the buffers to a shader's inputs and caches
 * one vertex array object per program. PrimitiveBatch sits on top: it keeps parallel arrays with
 * one entry per batch and builds a batch's mesh on draw when its status asks for it. The define
 * must precede the GLM includes, because the gtx headers require it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "sre/Mesh.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "sre/Log.hpp"
#include "sre/Material.hpp"
#include "sre/RenderPass.hpp"
#include "sre/Renderer.hpp"
#include "sre/Shader.hpp"

namespace sre {

namespace {
constexpr float degToRad = 0.017453292f;
}

// ---------------------------------------------------------------- CPU side

namespace meshdata {

namespace {

// Assigns the slots and counts the vertices; returns bytesPerVertex.
int32_t layout(const MeshAttributes& a, std::map<std::string, AttributeSlot>& slots, int32_t& vertexCount) {
  slots.clear();
  // The longest attribute decides the vertex count: 3 positions and 2 texture coordinates give 3
  // vertices, and writeVertices() leaves zeros for the missing one.
  size_t count = 0;
  for (auto& e : a.floatAttributes) count = std::max(count, e.second.size());
  for (auto& e : a.vec2Attributes) count = std::max(count, e.second.size());
  for (auto& e : a.vec3Attributes) count = std::max(count, e.second.size());
  for (auto& e : a.vec4Attributes) count = std::max(count, e.second.size());
  for (auto& e : a.ivec4Attributes) count = std::max(count, e.second.size());
  vertexCount = static_cast<int32_t>(count);
  int32_t bytes = 0;
  auto slot = [&](const std::string& n, int32_t size, int32_t comps, int32_t ctype, int32_t stype) {
    slots[n] = AttributeSlot{bytes, comps, ctype, stype};
    bytes += size;
  };
  // The order of these loops fixes the offsets. The 16-byte attributes come first, then 8, then 4,
  // so each offset is a multiple of its attribute's size. A vec3 takes a full 16 bytes, the last 4
  // being padding.
  for (auto& e : a.vec3Attributes) slot(e.first, 16, 3, GL_FLOAT, GL_FLOAT_VEC3);
  for (auto& e : a.vec4Attributes) slot(e.first, 16, 4, GL_FLOAT, GL_FLOAT_VEC4);
  for (auto& e : a.ivec4Attributes) slot(e.first, 16, 4, GL_INT, GL_INT_VEC4);
  for (auto& e : a.vec2Attributes) slot(e.first, 8, 2, GL_FLOAT, GL_FLOAT_VEC2);
  for (auto& e : a.floatAttributes) slot(e.first, 4, 1, GL_FLOAT, GL_FLOAT);
  // Rounds the stride up to a multiple of 16: a position and a vec2 take 16 + 8 = 24 bytes, and
  // (24 + 15) / 16 * 16 gives 32.
  return (bytes + 15) / 16 * 16;
}

// True when "position" is the only attribute (the line batches' meshes): each vertex is
// then its position and a zero, written once, and the bounds come from the same pass.
bool positionsOnly(const MeshAttributes& a) {
  return a.vec3Attributes.size() == 1 && a.vec3Attributes.begin()->first == "position" && a.vec4Attributes.empty() &&
         a.ivec4Attributes.empty() && a.vec2Attributes.empty() && a.floatAttributes.empty();
}

// Writes 4 floats per position, so out needs room for 4 * v.size() floats. Non-null bounds are
// widened from the values they hold and not reset, so the caller has to fill them in first.
void writePositions(const std::vector<glm::vec3>& v, float* out, std::array<glm::vec3, 2>* bounds) {
  const size_t n = v.size();
  const glm::vec3* p = v.data();
  size_t i = 0;
#if defined(__SSE2__)
  // Four lanes at a time: a 16-byte load of a position takes the next one's x along (so the
  // last position is left to the scalar loop), the mask clears that lane, and the store
  // writes the whole vertex. min(q, lo) and max(q, hi) keep lo and hi where q is NaN, as
  // glm::min(lo, q) and glm::max(hi, q) do.
  const __m128 keepXyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
  __m128 lo = _mm_set1_ps(FLT_MAX), hi = _mm_set1_ps(-FLT_MAX);
  if (bounds != nullptr) {
    lo = _mm_setr_ps((*bounds)[0].x, (*bounds)[0].y, (*bounds)[0].z, 0.0f);
    hi = _mm_setr_ps((*bounds)[1].x, (*bounds)[1].y, (*bounds)[1].z, 0.0f);
  }
  for (; i + 1 < n; ++i) {
    const __m128 q = _mm_and_ps(_mm_loadu_ps(&p[i].x), keepXyz);
    _mm_storeu_ps(out + 4 * i, q);
    lo = _mm_min_ps(q, lo);
    hi = _mm_max_ps(q, hi);
  }
  if (bounds != nullptr) {
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, lo);
    _mm_store_ps(h, hi);
    (*bounds)[0] = glm::vec3(l[0], l[1], l[2]);
    (*bounds)[1] = glm::vec3(h[0], h[1], h[2]);
  }
#endif
  // Handles the last position after the SSE loop, or all positions without SSE2. An empty v writes
  // nothing and leaves the bounds as they were.
  for (; i < n; ++i) {
    const glm::vec3 q = p[i];
    out[4 * i] = q.x;
    out[4 * i + 1] = q.y;
    out[4 * i + 2] = q.z;
    out[4 * i + 3] = 0.0f;
    if (bounds != nullptr) {
      (*bounds)[0] = glm::min((*bounds)[0], q);
      (*bounds)[1] = glm::max((*bounds)[1], q);
    }
  }
}

// Writes count vertices of the given stride at out (count * floatsPerVertex floats).
void writeVertices(const MeshAttributes& a, const std::map<std::string, AttributeSlot>& slots, size_t count,
                   size_t floatsPerVertex, float* out) {
  // A lone vec4 attribute also has 4 floats per vertex, so the stride alone does not allow the
  // short path.
  if (floatsPerVertex == 4 && positionsOnly(a)) {
    writePositions(a.vec3Attributes.begin()->second, out, nullptr);
    return;
  }
  // Zeros go in first because the copies below skip the padding and the tail of attributes shorter
  // than count.
  std::fill(out, out + floatsPerVertex * count, 0.0f);
  auto write = [&](const std::string& n, const auto& values, size_t comps) {
    // Offsets are in bytes while out counts floats, so byte offset 16 becomes index 4.
    size_t off = static_cast<size_t>(slots.at(n).offset) / 4;
    for (size_t i = 0; i < values.size(); ++i) {
      // Copies the bits unchanged. An ivec4 thus stays integer data inside the float block,
      // matching the GL_INT recorded in its slot.
      std::memcpy(out + i * floatsPerVertex + off, &values[i], comps * 4);
    }
  };
  for (auto& e : a.vec3Attributes) write(e.first, e.second, 3);
  for (auto& e : a.vec4Attributes) write(e.first, e.second, 4);
  for (auto& e : a.ivec4Attributes) write(e.first, e.second, 4);
  for (auto& e : a.vec2Attributes) write(e.first, e.second, 2);
  for (auto& e : a.floatAttributes) write(e.first, e.second, 1);
}

}  // namespace

// Same vertex layout as buildVertexData(), but into a vector owned by the caller and without
// bounds. Returns the stride in bytes.
int32_t interleave(const MeshAttributes& a, std::map<std::string, AttributeSlot>& slots, int32_t& vertexCount,
                   std::vector<float>& data) {
  const int32_t bytes = layout(a, slots, vertexCount);
  const size_t count = static_cast<size_t>(vertexCount);
  const size_t floatsPerVertex = static_cast<size_t>(bytes) / 4;
  data.resize(floatsPerVertex * count);
  writeVertices(a, slots, count, floatsPerVertex, data.data());
  return bytes;
}

// Grows only when n exceeds the capacity, and a smaller n reuses the block. New floats are
// uninitialised, so the caller must write all n. The returned pointer holds until the next growth
// or trim().
float* VertexBlock::resize(size_t n) {
  if (n > m_capacity) {
    m_floats.reset();  // the old block is not copied: its contents are not kept
    m_floats.reset(new float[n]);
    m_capacity = n;
  }
  m_size = n;
  return m_floats.get();
}

// A block above the limit is freed completely, contents included, so the data must have been used
// by then. A block of exactly maxBytes is kept.
void VertexBlock::trim(size_t maxBytes) {
  if (m_capacity * sizeof(float) <= maxBytes) return;
  m_floats.reset();
  m_capacity = 0;
  m_size = 0;
}

int32_t buildVertexData(const MeshAttributes& a, std::map<std::string, AttributeSlot>& slots, int32_t& vertexCount,
                        VertexBlock& block, std::array<glm::vec3, 2>& b) {
  const int32_t bytes = layout(a, slots, vertexCount);
  const size_t count = static_cast<size_t>(vertexCount);
  const size_t floatsPerVertex = static_cast<size_t>(bytes) / 4;
  float* out = block.resize(floatsPerVertex * count);
  if (floatsPerVertex == 4 && positionsOnly(a)) {
    // Starting from an inverted box lets the first position set both corners. writePositions()
    // widens it in the same pass that fills the block.
    b = {glm::vec3(FLT_MAX), glm::vec3(-FLT_MAX)};
    writePositions(a.vec3Attributes.begin()->second, out, &b);
    return bytes;
  }
  writeVertices(a, slots, count, floatsPerVertex, out);
  b = bounds(a);
  return bytes;
}

// All callers share this one block, so the contents last only until the next one resizes it.
VertexBlock& uploadBlock() {
  static VertexBlock block;
  return block;
}

int32_t packIndices(const std::vector<std::vector<uint32_t>>& sets, int32_t vertexCount,
                    std::vector<IndexRange>& ranges, std::vector<uint8_t>& block) {
  ranges.clear();
  int32_t T = 0;
  std::vector<bool> wide;
  for (auto& set : sets) {
    // max_element on an empty set returns end(), which must not be dereferenced, so an empty set
    // counts as 0.
    uint32_t largest = set.empty() ? 0 : *std::max_element(set.begin(), set.end());
    // With 70000 vertices, a set whose largest index is 69999 gets 32-bit indices, while one that
    // stops at 65535 stays at 16 bits. The choice is made per set, so one buffer can hold both
    // kinds.
    bool is32 = vertexCount >= 65535 && largest > 65535;
    // 32-bit indices must start on a multiple of 4. T is even here, so the remainder is 0 or 2:
    // after three 16-bit indices T is 6 and moves to 8.
    if (is32 && T % 4 == 2) T += 2;
    ranges.push_back(IndexRange{T, static_cast<int32_t>(set.size()),
                                is32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT});
    T += static_cast<int32_t>(set.size()) * (is32 ? 4 : 2);
  }
  // The size is known only after the first pass, hence the second loop for copying. The zero fill
  // also covers the alignment gaps.
  block.assign(static_cast<size_t>(T), 0);
  for (size_t s = 0; s < sets.size(); ++s) {
    uint8_t* p = block.data() + ranges[s].offset;
    if (ranges[s].type == GL_UNSIGNED_INT) {
      std::memcpy(p, sets[s].data(), sets[s].size() * 4);
    } else {
      for (size_t i = 0; i < sets[s].size(); ++i) {
        uint16_t v = static_cast<uint16_t>(sets[s][i]);
        std::memcpy(p + i * 2, &v, 2);
      }
    }
  }
  return T;
}

std::array<glm::vec3, 2> bounds(const MeshAttributes& a) {
  // Without positions the box stays inverted, with the minimum above the maximum.
  std::array<glm::vec3, 2> b{glm::vec3(FLT_MAX), glm::vec3(-FLT_MAX)};
  auto it = a.vec3Attributes.find("position");
  if (it != a.vec3Attributes.end()) {
    for (auto& p : it->second) {
      b[0] = glm::min(b[0], p);
      b[1] = glm::max(b[1], p);
    }
  }
  return b;
}

}  // namespace meshdata

// ---------------------------------------------------------------- builder

Mesh::MeshBuilder Mesh::create() { return MeshBuilder(); }

template <typename T>
Mesh::MeshBuilder& Mesh::MeshBuilder::setAttribute(std::map<std::string, std::vector<T>>& map, const std::string& n,
                                                   const std::vector<T>& values, const char* typeName) {
  // A builder from Mesh::update() starts with the mesh's attributes and may only replace one of
  // the same name and type. Anything else is logged and dropped, leaving the builder as it was.
  if (updateMesh != nullptr && map.find(n) == map.end()) {
    SRE_LOG_ERROR("Cannot change mesh structure. %s dis not exist in the original mesh as a %s.", n.c_str(), typeName);
    return *this;
  }
  map[n] = values;
  return *this;
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withAttribute(const std::string& n, const std::vector<float>& v) {
  return setAttribute(attributes.floatAttributes, n, v, "float");
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withAttribute(const std::string& n, const std::vector<glm::vec2>& v) {
  return setAttribute(attributes.vec2Attributes, n, v, "vec2");
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withAttribute(const std::string& n, const std::vector<glm::vec3>& v) {
  return setAttribute(attributes.vec3Attributes, n, v, "vec3");
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withAttribute(const std::string& n, const std::vector<glm::vec4>& v) {
  return setAttribute(attributes.vec4Attributes, n, v, "vec4");
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withAttribute(const std::string& n, const std::vector<glm::ivec4>& v) {
  const RenderInfo& info = renderInfo();
  // ES 2 has no integer vertex attributes, so the values are converted to floats and stored with
  // the vec4 attributes.
  if (info.graphicsAPIVersionES && info.graphicsAPIVersionMajor <= 2) {
    SRE_LOG_INFO("Converting attribute %s to vec4. ES %i Version %i", n.c_str(), info.graphicsAPIVersionES ? 1 : 0,
                 info.graphicsAPIVersionMajor);
    std::vector<glm::vec4> f(v.begin(), v.end());
    return withAttribute(n, f);
  }
  return setAttribute(attributes.ivec4Attributes, n, v, "ivec4");
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withIndices(const std::vector<uint32_t>& indices, MeshTopology topology,
                                                  int indexSet) {
  // The two loops below fill gaps up to indexSet: calling this with 2 on a fresh builder adds
  // empty sets 0 and 1 with Points topology. This keeps indexSets[i] and topologies[i] paired.
  SRE_ASSERT(indexSet >= 0);
  while (static_cast<int>(indexSets.size()) <= indexSet) indexSets.emplace_back();
  while (static_cast<int>(topologies.size()) <= indexSet) topologies.push_back(MeshTopology::Points);
  indexSets[indexSet] = indices;
  topologies[indexSet] = topology;
  return *this;
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withIndices(const std::vector<uint16_t>& indices, MeshTopology topology,
                                                  int indexSet) {
  // Sets are held as 32-bit until packIndices() picks the width for the buffer.
  return withIndices(std::vector<uint32_t>(indices.begin(), indices.end()), topology, indexSet);
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withMeshTopology(MeshTopology topology) {
  // Only entry 0 changes; topologies of further index sets stay.
  if (topologies.empty()) topologies.push_back(topology);
  topologies[0] = topology;
  return *this;
}

Mesh::MeshBuilder& Mesh::MeshBuilder::withName(const std::string& n) {
  name = n;
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withLineWidth(float w) {
  lineWidth = w;
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withLocation(glm::vec3 l) {
  location = l;
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withRotation(glm::vec3 degrees) {
  // Angles come in as degrees and are kept in radians: 180 becomes about 3.1416.
  rotation = degrees * degToRad;
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withScaling(float s) {
  scaling = glm::vec3(s);
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withScaling(glm::vec3 s) {
  scaling = s;
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withMaterial(std::shared_ptr<Material> m) {
  material = std::move(m);
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withRecomputeNormals(bool b) {
  recomputeNormals = b;
  return *this;
}
Mesh::MeshBuilder& Mesh::MeshBuilder::withRecomputeTangents(bool b) {
  recomputeTangents = b;
  return *this;
}

std::shared_ptr<Mesh> Mesh::MeshBuilder::build() {
  if (name.empty()) name = "Unnamed Mesh";
  // Normals come before tangents, because the tangent step reads the normal attribute and should
  // see the new one.
  if (recomputeNormals) {
    auto normals = computeNormals();
    if (!normals.empty()) withAttribute("normal", normals);
  }
  if (recomputeTangents) {
    auto it = attributes.vec3Attributes.find("normal");
    // Without a normal attribute, normals are computed for the tangents alone and not added to the
    // mesh.
    std::vector<glm::vec3> normals =
        it != attributes.vec3Attributes.end() ? it->second : computeNormals();
    auto tangents = computeTangents(normals);
    if (!tangents.empty()) withAttribute("tangent", tangents);
  }
  if (updateMesh != nullptr) {
    // The old size has to come off before update(), which resets dataSize and adds the new size.
    // Going from 1000 to 1500 bytes changes meshBytes by -1000 + 1500 = 500.
    if (Renderer::instance) Renderer::instance->currentStats().meshBytes -= updateMesh->dataSize;
    updateMesh->update(std::move(attributes), std::move(indexSets), topologies, name, lineWidth, location, rotation,
                       scaling, material);
    // The containers were moved from, so both are reset to a definite empty state in case the
    // builder is used again.
    attributes = MeshAttributes();
    indexSets.clear();
    return updateMesh->shared_from_this();
  }
  std::shared_ptr<Mesh> mesh(new Mesh(std::move(attributes), std::move(indexSets), topologies, name, lineWidth,
                                      location, rotation, scaling, material));
  attributes = MeshAttributes();
  indexSets.clear();
  Renderer::instance->currentStats().meshCount++;
  return mesh;
}

// ---------------------------------------------------------------- mesh

uint16_t Mesh::meshIdCount = 0;

Mesh::Mesh(MeshAttributes&& attrs, std::vector<std::vector<uint32_t>>&& sets, const std::vector<MeshTopology>& topo,
           const std::string& n, float lw, glm::vec3 loc, glm::vec3 rot, glm::vec3 sc, std::shared_ptr<Material> mat) {
  meshId = meshIdCount++;
  if (Renderer::instance == nullptr) {
    // With the default log handler this throws, so no GL call below runs without a Renderer.
    SRE_LOG_FATAL("Cannot instantiate sre::Mesh before sre::Renderer is created.");
  }
  glGenBuffers(1, &vertexBuffer);
  update(std::move(attrs), std::move(sets), topo, n, lw, loc, rot, sc, std::move(mat));
  // Registered last, so a constructor that throws earlier leaves no dangling pointer in the list.
  Renderer::instance->meshes.push_back(this);
}

Mesh::~Mesh() {
  // Without a Renderer the statistics, the mesh list and the GL deletes are all skipped.
  if (Renderer::instance != nullptr) {
    RenderStats& stats = Renderer::instance->currentStats();
    stats.meshBytes -= dataSize;
    stats.meshBytesDeallocated += dataSize;
    stats.meshCount--;
    unregisterFrom(Renderer::instance->meshes, this);
    if (renderInfo().graphicsAPIVersionMajor >= 3) {
      for (auto& va : vertexArrays) glDeleteVertexArrays(1, &va.second.vertexArrayId);
    }
    glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
  }
}

void Mesh::update(MeshAttributes&& attrs, std::vector<std::vector<uint32_t>>&& sets,
                  const std::vector<MeshTopology>& topo, const std::string& n, float lw, glm::vec3 loc, glm::vec3 rot,
                  glm::vec3 sc, std::shared_ptr<Material> mat) {
  topologies = topo;
  name = n;
  // Every refill takes a new id. The constructor has already taken one, so a new mesh uses up two;
  // the 16-bit counter wraps to 0 after 65535.
  meshId = meshIdCount++;
  vertexCount = 0;
  dataSize = 0;
  if (renderInfo().graphicsAPIVersionMajor >= 3) {
    // The vertex arrays recorded the old stride and offsets. They are dropped here and bind()
    // makes new ones on demand.
    for (auto& va : vertexArrays) glDeleteVertexArrays(1, &va.second.vertexArrayId);
    vertexArrays.clear();
  }
  attributeSlots.clear();
  indexSets = std::move(sets);
  attributes = std::move(attrs);
  meshdata::VertexBlock& block = meshdata::uploadBlock();
  // Reads the attributes member, so it has to follow the move above. It also sets vertexCount,
  // which updateIndexBuffers() needs to choose the index width.
  bytesPerVertex = meshdata::buildVertexData(attributes, attributeSlots, vertexCount, block, boundsMinMax);
  // The element buffer binding belongs to the bound vertex array object. Unbinding first keeps
  // updateIndexBuffers() from changing the index buffer of whichever mesh was bound last.
  if (renderInfo().graphicsAPIVersionMajor >= 3) glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(block.byteSize()), block.data(), GL_STATIC_DRAW);
  // glBufferData has copied the data by now, so an oversized block can go.
  block.trim(meshdata::kUploadBlockKeepBytes);
  updateIndexBuffers();
  int32_t indexBytes = 0;
  for (size_t i = 0; i < indexRanges.size(); ++i) {
    // The furthest range end gives the byte size with alignment gaps included: three 16-bit
    // indices at 0 end at 6, three 32-bit ones at 8 end at 20, so the result is 20.
    indexBytes = std::max(indexBytes, indexRanges[i].offset + indexRanges[i].count *
                                                                  (indexRanges[i].type == GL_UNSIGNED_INT ? 4 : 2));
  }
  dataSize = bytesPerVertex * vertexCount + indexBytes;
  RenderStats& stats = Renderer::instance->currentStats();
  stats.meshBytes += dataSize;
  stats.meshBytesAllocated += dataSize;
  lineWidth = lw;
  location = loc;
  rotation = rot;
  scaling = sc;
  material = std::move(mat);
}

void Mesh::updateIndexBuffers() {
  indexRanges.clear();
  // A mesh without index sets has no index buffer. Id 0 records that, and bind() then binds no
  // element buffer.
  if (indexSets.empty()) {
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
    indexBuffer = 0;
    return;
  }
  if (indexBuffer == 0) glGenBuffers(1, &indexBuffer);
  std::vector<uint8_t> block;
  int32_t T = meshdata::packIndices(indexSets, vertexCount, indexRanges, block);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, T, block.data(), GL_STATIC_DRAW);
}

std::vector<glm::vec3> Mesh::getVec3(const std::string& n) const {
  auto it = attributes.vec3Attributes.find(n);
  return it == attributes.vec3Attributes.end() ? std::vector<glm::vec3>() : it->second;
}
std::vector<glm::vec4> Mesh::getVec4(const std::string& n) const {
  auto it = attributes.vec4Attributes.find(n);
  return it == attributes.vec4Attributes.end() ? std::vector<glm::vec4>() : it->second;
}
std::vector<float> Mesh::getParticleSizes() const {
  auto it = attributes.floatAttributes.find("particleSize");
  return it == attributes.floatAttributes.end() ? std::vector<float>() : it->second;
}

int Mesh::getIndicesSize(int indexSet) const {
  // An unknown set is logged and gives -1, which sets it apart from an empty set with 0.
  if (indexSet < 0 || indexSet >= static_cast<int>(indexSets.size())) {
    SRE_LOG_ERROR("Indexset %i out of bounds.", indexSet);
    return -1;
  }
  return static_cast<int>(indexSets[indexSet].size());
}

std::vector<std::string> Mesh::getAttributeNames() const {
  std::vector<std::string> names;
  for (auto& s : attributeSlots) names.push_back(s.first);
  return names;
}

std::pair<int, int> Mesh::getType(const std::string& n) const {
  auto it = attributeSlots.find(n);
  // An attribute the mesh does not have gives -1 for both type and component count.
  if (it == attributeSlots.end()) return {-1, -1};
  return {it->second.componentType, it->second.componentCount};
}

void Mesh::setRotation(glm::vec3 degrees) { rotation = degrees * degToRad; }

glm::mat4 Mesh::getModelTransform() const {
  // Read from right to left: scale, then rotate about z, x and y, then move. Without rotation,
  // scaling 2 and location (5, 0, 0) take the point (1, 0, 0) to (7, 0, 0).
  return glm::translate(glm::mat4(1.0f), location) * glm::eulerAngleYXZ(rotation.y, rotation.x, rotation.z) *
         glm::scale(glm::mat4(1.0f), scaling);
}

// The builder gets copies, so changes reach the mesh only at build(), and attributes left alone
// are written back as they were. It keeps a raw pointer, so the mesh must outlive it.
Mesh::MeshBuilder Mesh::update() {
  MeshBuilder b;
  b.attributes = attributes;
  b.indexSets = indexSets;
  b.topologies = topologies;
  b.updateMesh = this;
  return b;
}

void Mesh::draw(RenderPass& renderPass) {
  // Works only if a shared_ptr already owns this mesh; otherwise shared_from_this() throws.
  std::shared_ptr<Mesh> self = shared_from_this();
  renderPass.draw(self, getModelTransform(), material);
}

void Mesh::bind(Shader* shader) {
  if (renderInfo().graphicsAPIVersionMajor < 3) {
    // Vertex array objects are not used below version 3, so the attribute pointers are set again
    // on each bind.
    setVertexAttributePointers(shader);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glLineWidth(lineWidth);
    return;
  }
  uint32_t program = shader->getProgramId();
  auto it = vertexArrays.find(program);
  GLuint vao = 0;
  if (it != vertexArrays.end()) {
    // GL can give the id of a deleted program to a new one, so a matching program id is not
    // enough. The shader's unique id tells whether the cached locations still apply.
    if (it->second.shaderUniqueId == static_cast<uint32_t>(shader->getUniqueId())) {
      glBindVertexArray(it->second.vertexArrayId);
      glLineWidth(lineWidth);
      return;
    }
    // The entry belongs to another shader state: its vertex array object is kept and its attribute
    // pointers are set again below.
    vao = it->second.vertexArrayId;
  } else {
    glGenVertexArrays(1, &vao);
  }
  glBindVertexArray(vao);
  setVertexAttributePointers(shader);
  vertexArrays[program] = ShaderVertexArray{static_cast<uint32_t>(shader->getUniqueId()), vao};
  // Must come after glBindVertexArray: the vertex array object records this binding, and the early
  // return above relies on it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glLineWidth(lineWidth);
}

void Mesh::bindIndexSet() { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer); }

void Mesh::setVertexAttributePointers(Shader* shader) {
  // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
  // must be bound first.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  for (auto& shaderAttribute : shader->getAttributes()) {
    const std::string& n = shaderAttribute.first;
    const ShaderAttribute& sa = shaderAttribute.second;
    auto slotIt = attributeSlots.find(n);
    bool fed = false;
    if (slotIt != attributeSlots.end() && sa.arraySize == 1) {
      int32_t slotType = slotIt->second.shaderType;
      // The float vector enums rise with the component count, so >= accepts data narrower than the
      // input. A vec3 attribute can feed a vec4 input, with GL supplying w = 1, while a vec4
      // attribute does not feed a vec3 input.
      bool floatVec = sa.type == GL_FLOAT_VEC2 || sa.type == GL_FLOAT_VEC3 || sa.type == GL_FLOAT_VEC4;
      bool intVec = sa.type >= GL_INT_VEC2 && sa.type <= GL_INT_VEC4;
      fed = sa.type == slotType || (floatVec && sa.type >= slotType) || (intVec && sa.type >= slotType);
    }
    // A negative location cannot be bound and would turn into a huge number in the cast below.
    if (sa.position < 0) continue;
    GLuint loc = static_cast<GLuint>(sa.position);
    if (fed) {
      const AttributeSlot& s = slotIt->second;
      glEnableVertexAttribArray(loc);
      const void* offset = reinterpret_cast<const void*>(static_cast<intptr_t>(s.offset));
      if (sa.type >= GL_INT_VEC2 && sa.type <= GL_INT_VEC4) {
        glVertexAttribIPointer(loc, s.componentCount, s.componentType, bytesPerVertex, offset);
      } else {
        glVertexAttribPointer(loc, s.componentCount, s.componentType, GL_FALSE, bytesPerVertex, offset);
      }
    } else {
      SRE_ASSERT(sa.arraySize == 1 && "Constant vertex attributes not supported as arrays");
      // With the array disabled, GL gives every vertex the current constant value, set to zero
      // below for inputs the mesh cannot feed.
      glDisableVertexAttribArray(loc);
      static const float zeros[4] = {0, 0, 0, 0};
      static const int izeros[4] = {0, 0, 0, 0};
      switch (sa.type) {
        case GL_FLOAT: glVertexAttrib1fv(loc, zeros); break;
        case GL_FLOAT_VEC2: glVertexAttrib2fv(loc, zeros); break;
        case GL_FLOAT_VEC3: glVertexAttrib3fv(loc, zeros); break;
        case GL_FLOAT_VEC4: glVertexAttrib4fv(loc, zeros); break;
        case GL_INT_VEC4: glVertexAttribI4iv(loc, izeros); break;
        default: SRE_LOG_ERROR("Unhandled attribute type: %i", sa.type); break;
      }
    }
  }
}

// ---------------------------------------------------------------- primitive batch

void PrimitiveBatch::insertStyle(const StyleKey& key, int batch) {
  // Keeps the table at most 1/32 full so probing stays short. With 256 slots the ninth insert
  // needs 9 * 32 = 288 and doubles the table to 512. Old entries are inserted again because their
  // slot depends on the capacity.
  if ((m_styleCount + 1) * 32 > m_styleSlots.size()) {
    std::vector<int32_t> slots = std::move(m_styleSlots);
    size_t capacity = std::max<size_t>(256, slots.size() * 2);
    m_styleSlots.assign(capacity, -1);
    // Makes the hash shift yield its top log2(capacity) bits: for 256, clzll gives 55, the shift
    // is 56, and 8 bits remain for slots 0 to 255. The capacity must be a power of two, here and
    // for the mask.
    m_styleShift = __builtin_clzll(static_cast<unsigned long long>(capacity)) + 1;
    m_styleMask = capacity - 1;
    m_styleCount = 0;
    for (int32_t b : slots)
      if (b >= 0) insertStyle(m_batchKeys[static_cast<size_t>(b)], b);
  }
  size_t h = styleHash(key) >> m_styleShift;
  while (m_styleSlots[h] >= 0) h = (h + 1) & m_styleMask;
  // The loop above steps to the first slot holding -1, wrapping at the end through the mask. Free
  // slots always exist at this fill level, so it ends.
  m_styleSlots[h] = batch;
  ++m_styleCount;
}

// Opening a batch is rare and heavy (a material, the style table); kept out
// of add() so that adding to an open batch stays a short call.
void PrimitiveBatch::open(const std::vector<glm::vec3>& vertices, const Color& color, const float lineWidth,
                          const MeshTopology topology, const StyleKey& key, const bool keyed) {
  SRE_ASSERT(m_colors.size() == m_topologies.size());
  SRE_ASSERT(m_colors.size() == m_lineWidths.size());
  SRE_ASSERT(m_colors.size() == m_status.size());
  // m_vertices may be longer than the other arrays, because clear() empties its entries without
  // removing them.
  SRE_ASSERT(m_colors.size() <= m_vertices.size());
  size_t i = m_colors.size();
  m_colors.push_back(color);
  std::shared_ptr<Material> material;
  // Without a Renderer the entry stays null, and draw() creates the material later.
  if (Renderer::instance != nullptr) {
    material = Shader::getUnlit()->createMaterial();
    material->setColor(color);
  }
  m_materials.push_back(material);
  m_lineWidths.push_back(lineWidth);
  m_topologies.push_back(topology);
  m_status.push_back(1);
  m_meshes.emplace_back();
  // Adds a vertex list only when none is left over from before clear(); a leftover one is
  // overwritten and its memory reused.
  if (m_vertices.size() == i) m_vertices.emplace_back();
  SRE_ASSERT(i < m_vertices.size());
  m_vertices[i] = vertices;
  // Stored for unkeyed batches too, so that the index into m_batchKeys is the batch number. It
  // must precede insertStyle(), which looks keys up here when the table grows.
  m_batchKeys.push_back(key);
  if (keyed) insertStyle(key, static_cast<int>(i));
}

void PrimitiveBatch::draw(RenderPass& renderPass) {
  SRE_ASSERT(m_colors.size() == m_status.size());
  SRE_ASSERT(m_colors.size() == m_meshes.size());
  SRE_ASSERT(m_colors.size() == m_materials.size());
  SRE_ASSERT(m_colors.size() == m_lineWidths.size());
  SRE_ASSERT(m_colors.size() == m_topologies.size());
  SRE_ASSERT(m_colors.size() <= m_vertices.size());
  for (size_t j = 0; j < m_colors.size(); ++j) {
    // Status 1 means the mesh has to be built from the vertices. It drops to 0 afterwards, so
    // later draws reuse the mesh until the status is set again.
    if (m_status[j] == 1) {
      if (!m_materials[j]) {
        m_materials[j] = Shader::getUnlit()->createMaterial();
        m_materials[j]->setColor(m_colors[j]);
      }
      m_meshes[j] = Mesh::create()
                        .withMaterial(m_materials[j])
                        .withLineWidth(m_lineWidths[j])
                        .withMeshTopology(m_topologies[j])
                        .withPositions(m_vertices[j])
                        .build();
      m_status[j] = 0;
    }
    m_meshes[j]->draw(renderPass);
  }
}

void PrimitiveBatch::clear() {
  m_colors.clear();
  m_materials.clear();
  m_lineWidths.clear();
  m_topologies.clear();
  m_meshes.clear();
  m_status.clear();
  m_batchKeys.clear();
  // The table keeps its capacity, so m_styleShift and m_styleMask remain valid; only the slots are
  // marked free.
  std::fill(m_styleSlots.begin(), m_styleSlots.end(), -1);
  m_styleCount = 0;
  // Clears each list but keeps its allocation, so refilling the batches with similar amounts needs
  // little new memory.
  for (auto& v : m_vertices) v.clear();
}

}  // namespace sre
