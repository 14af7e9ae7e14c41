#pragma once
// Mesh, mesh primitives and derived attributes,
// primitive batch.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "sre/Color.hpp"

namespace sre {

class Material;
class RenderPass;
class Shader;
struct RenderStats;

// The OpenGL primitive mode of an index set.
enum class MeshTopology : int32_t { Points = 0, Lines = 1, LineStrip = 3, Triangles = 4, TriangleStrip = 5 };

// Place of one attribute inside an interleaved vertex.
struct AttributeSlot {
  int32_t offset = 0;
  int32_t componentCount = 0;
  int32_t componentType = 0;  // GL_FLOAT or GL_INT
  int32_t shaderType = 0;     // GL_FLOAT, GL_FLOAT_VEC2..4, GL_INT_VEC4
};

// Place of one index set in the index buffer.
struct IndexRange {
  int32_t offset = 0;
  int32_t count = 0;
  int32_t type = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
};

// The five attribute maps of a mesh or builder.
struct MeshAttributes {
  std::map<std::string, std::vector<float>> floatAttributes;
  std::map<std::string, std::vector<glm::vec2>> vec2Attributes;
  std::map<std::string, std::vector<glm::vec3>> vec3Attributes;
  std::map<std::string, std::vector<glm::vec4>> vec4Attributes;
  std::map<std::string, std::vector<glm::ivec4>> ivec4Attributes;
};

// The CPU side of a mesh build, without OpenGL (interleaved vertex data,
// "Index buffer", "Bounds").
namespace meshdata {
// Assigns the slots and writes the interleaved vertices; returns bytesPerVertex.
int32_t interleave(const MeshAttributes& attributes, std::map<std::string, AttributeSlot>& slots,
                   int32_t& vertexCount, std::vector<float>& data);

// Storage for interleaved vertex data that keeps its memory from one build to the next, so
// that building meshes one after another writes into memory already mapped instead of
// touching a fresh allocation page by page. Its contents are unspecified after resize.
class VertexBlock {
 public:
  // Makes room for n floats (growing only) and returns where to write them.
  float* resize(size_t n);
  const float* data() const { return m_floats.get(); }
  size_t size() const { return m_size; }
  size_t byteSize() const { return m_size * sizeof(float); }
  // Frees the memory when more than maxBytes are held, so that one huge mesh does not
  // keep its block for the rest of the run.
  void trim(size_t maxBytes);

 private:
  std::unique_ptr<float[]> m_floats;
  size_t m_size = 0;
  size_t m_capacity = 0;
};

// What a mesh build computes on the CPU before the upload: the slots, the interleaved
// vertices (written once into the block) and the bounds of "position", in one pass over
// the positions when they are the only attribute. Returns bytesPerVertex.
int32_t buildVertexData(const MeshAttributes& attributes, std::map<std::string, AttributeSlot>& slots,
                        int32_t& vertexCount, VertexBlock& block, std::array<glm::vec3, 2>& bounds);
// The block the meshes are built through (the meshes are built on one thread), and the most
// memory it keeps between builds.
VertexBlock& uploadBlock();
constexpr size_t kUploadBlockKeepBytes = size_t{64} << 20;
// Lays out the index sets in one block; returns its byte count.
int32_t packIndices(const std::vector<std::vector<uint32_t>>& indexSets, int32_t vertexCount,
                    std::vector<IndexRange>& ranges, std::vector<uint8_t>& block);
std::array<glm::vec3, 2> bounds(const MeshAttributes& attributes);
}  // namespace meshdata

class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  class MeshBuilder {
   public:
    MeshBuilder& operator=(const MeshBuilder&) = default;
    MeshBuilder(const MeshBuilder&) = default;

    MeshBuilder& withAttribute(const std::string& name, const std::vector<float>& values);
    MeshBuilder& withAttribute(const std::string& name, const std::vector<glm::vec2>& values);
    MeshBuilder& withAttribute(const std::string& name, const std::vector<glm::vec3>& values);
    MeshBuilder& withAttribute(const std::string& name, const std::vector<glm::vec4>& values);
    MeshBuilder& withAttribute(const std::string& name, const std::vector<glm::ivec4>& values);
    MeshBuilder& withPositions(const std::vector<glm::vec3>& v) { return withAttribute("position", v); }
    MeshBuilder& withNormals(const std::vector<glm::vec3>& v) { return withAttribute("normal", v); }
    MeshBuilder& withUVs(const std::vector<glm::vec4>& v) { return withAttribute("uv", v); }
    MeshBuilder& withColors(const std::vector<glm::vec4>& v) { return withAttribute("vertex_color", v); }
    MeshBuilder& withTangents(const std::vector<glm::vec4>& v) { return withAttribute("tangent", v); }
    MeshBuilder& withParticleSizes(const std::vector<float>& v) { return withAttribute("particleSize", v); }
    MeshBuilder& withIndices(const std::vector<uint32_t>& indices, MeshTopology topology = MeshTopology::Triangles,
                             int indexSet = 0);
    MeshBuilder& withIndices(const std::vector<uint16_t>& indices, MeshTopology topology = MeshTopology::Triangles,
                             int indexSet = 0);
    MeshBuilder& withMeshTopology(MeshTopology topology);
    MeshBuilder& withName(const std::string& n);
    MeshBuilder& withLineWidth(float w);
    MeshBuilder& withLocation(glm::vec3 l);
    MeshBuilder& withRotation(glm::vec3 degrees);
    MeshBuilder& withScaling(float s);
    MeshBuilder& withScaling(glm::vec3 s);
    MeshBuilder& withMaterial(std::shared_ptr<Material> m);
    MeshBuilder& withRecomputeNormals(bool b);
    MeshBuilder& withRecomputeTangents(bool b);

    // Shapes. Counts outside what a shape can hold are failed checks.
    MeshBuilder& withCube(float halfSideLength = 1);
    MeshBuilder& withQuad(float halfSize = 1);
    MeshBuilder& withSphere(int stacks = 16, int slices = 32, float radius = 1);
    MeshBuilder& withTorus(int segmentsC = 24, int segmentsA = 24, float radiusC = 1, float radiusA = 0.25f);
    MeshBuilder& withWireCube(float halfSideLength = 1);
    MeshBuilder& withWirePlane(int intervals = 10, float halfSize = 1);

    std::shared_ptr<Mesh> build();

    // Derived attributes; empty on failure, with a warning.
    std::vector<glm::vec3> computeNormals();
    std::vector<glm::vec4> computeTangents(const std::vector<glm::vec3>& normals);

    // What the builder holds (for inspection without a GL context).
    const MeshAttributes& getAttributes() const { return attributes; }
    const std::vector<std::vector<uint32_t>>& getIndexSets() const { return indexSets; }
    const std::vector<MeshTopology>& getTopologies() const { return topologies; }
    const std::string& getName() const { return name; }

   private:
    MeshBuilder() = default;
    template <typename T>
    MeshBuilder& setAttribute(std::map<std::string, std::vector<T>>& map, const std::string& n,
                              const std::vector<T>& values, const char* typeName);
    bool forEachTriangle(const char* warning, const std::function<void(uint32_t, uint32_t, uint32_t)>& f);

    MeshAttributes attributes;
    std::vector<MeshTopology> topologies{MeshTopology::Triangles};
    std::vector<std::vector<uint32_t>> indexSets;
    Mesh* updateMesh = nullptr;
    bool recomputeNormals = false;
    bool recomputeTangents = false;
    std::string name;
    float lineWidth = 1;
    glm::vec3 location{0, 0, 0};
    glm::vec3 rotation{0, 0, 0};
    glm::vec3 scaling{1, 1, 1};
    std::shared_ptr<Material> material;
    friend class Mesh;
  };

  static MeshBuilder create();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  int getVertexCount() const { return vertexCount; }
  std::vector<glm::vec3> getPositions() const { return getVec3("position"); }
  std::vector<glm::vec3> getNormals() const { return getVec3("normal"); }
  std::vector<glm::vec4> getUVs() const { return getVec4("uv"); }
  std::vector<glm::vec4> getColors() const { return getVec4("vertex_color"); }
  std::vector<glm::vec4> getTangents() const { return getVec4("tangent"); }
  std::vector<float> getParticleSizes() const;
  MeshTopology getMeshTopology(int indexSet = 0) const { return topologies.at(indexSet); }
  int getIndexSets() const { return static_cast<int>(indexSets.size()); }
  const std::vector<uint32_t>& getIndices(int indexSet = 0) const { return indexSets.at(indexSet); }
  int getIndicesSize(int indexSet = 0) const;
  std::array<glm::vec3, 2> getBoundsMinMax() const { return boundsMinMax; }
  void setBoundsMinMax(const std::array<glm::vec3, 2>& b) { boundsMinMax = b; }
  const std::string& getName() const { return name; }
  int getDataSize() const { return dataSize; }
  int getBytesPerVertex() const { return bytesPerVertex; }
  uint16_t getMeshId() const { return meshId; }
  float getLineWidth() const { return lineWidth; }
  std::vector<std::string> getAttributeNames() const;
  std::pair<int, int> getType(const std::string& attributeName) const;
  const std::map<std::string, AttributeSlot>& getAttributeSlots() const { return attributeSlots; }
  const std::vector<IndexRange>& getIndexRanges() const { return indexRanges; }
  glm::vec3 getLocation() const { return location; }
  void setLocation(glm::vec3 l) { location = l; }
  glm::vec3 getRotation() const { return rotation; }
  void setRotation(glm::vec3 degrees);
  glm::vec3 getScaling() const { return scaling; }
  void setScaling(float s) { scaling = glm::vec3(s); }
  void setScaling(glm::vec3 s) { scaling = s; }
  std::shared_ptr<Material> getMaterial() const { return material; }
  void setMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
  glm::mat4 getModelTransform() const;

  MeshBuilder update();
  void draw(RenderPass& renderPass);

 private:
  struct ShaderVertexArray {
    uint32_t shaderUniqueId = 0;
    uint32_t vertexArrayId = 0;
  };
  Mesh(MeshAttributes&& attributes, std::vector<std::vector<uint32_t>>&& indexSets,
       const std::vector<MeshTopology>& topologies, const std::string& name, float lineWidth, glm::vec3 location,
       glm::vec3 rotation, glm::vec3 scaling, std::shared_ptr<Material> material);
  void update(MeshAttributes&& attributes, std::vector<std::vector<uint32_t>>&& indexSets,
              const std::vector<MeshTopology>& topologies, const std::string& name, float lineWidth,
              glm::vec3 location, glm::vec3 rotation, glm::vec3 scaling, std::shared_ptr<Material> material);
  void bind(Shader* shader);
  void bindIndexSet();
  void setVertexAttributePointers(Shader* shader);
  void updateIndexBuffers();
  bool hasAttribute(const std::string& attributeName) const { return attributeSlots.count(attributeName) != 0; }
  std::vector<glm::vec3> getVec3(const std::string& n) const;
  std::vector<glm::vec4> getVec4(const std::string& n) const;

  static uint16_t meshIdCount;

  int32_t bytesPerVertex = 0;
  uint16_t meshId = 0;
  std::vector<MeshTopology> topologies;
  uint32_t vertexBuffer = 0;
  std::map<uint32_t, ShaderVertexArray> vertexArrays;
  uint32_t indexBuffer = 0;
  std::vector<IndexRange> indexRanges;
  int32_t vertexCount = 0;
  int32_t dataSize = 0;
  std::string name;
  std::map<std::string, AttributeSlot> attributeSlots;
  MeshAttributes attributes;
  std::vector<std::vector<uint32_t>> indexSets;
  std::array<glm::vec3, 2> boundsMinMax;
  float lineWidth = 1;
  glm::vec3 location{0}, rotation{0}, scaling{1};
  std::shared_ptr<Material> material;

  friend class RenderPass;
};

// Batches of coloured lines drawn with one mesh per (colour, topology, line width).
class PrimitiveBatch {
 public:
  void add(const std::vector<glm::vec3>& vertices, const Color& color, const float lineWidth,
           const MeshTopology topology);
  void draw(RenderPass& renderPass);
  void clear();

  int batchCount() const { return static_cast<int>(m_colors.size()); }
  const std::vector<glm::vec3>& batchVertices(int i) const { return m_vertices.at(i); }
  const Color& batchColor(int i) const { return m_colors.at(i); }
  float batchLineWidth(int i) const { return m_lineWidths.at(i); }
  MeshTopology batchTopology(int i) const { return m_topologies.at(i); }
  int batchStatus(int i) const { return m_status.at(i); }
  std::shared_ptr<Mesh> batchMesh(int i) const { return m_meshes.at(i); }

 private:
  // The bits of a style as three words: (r, g), (b, a) and (width, topology), so that a key
  // is compared and hashed with a few 64-bit operations.
  struct StyleKey {
    uint64_t words[3];
    bool operator==(const StyleKey& o) const {
      return ((words[0] ^ o.words[0]) | (words[1] ^ o.words[1]) | (words[2] ^ o.words[2])) == 0;
    }
  };
  static bool styleKey(const Color& c, float w, MeshTopology t, StyleKey& key);
  static uint64_t styleHash(const StyleKey& k);
  int findStyle(const StyleKey& key) const;
  void insertStyle(const StyleKey& key, int batch);
  [[gnu::noinline]] void open(const std::vector<glm::vec3>& vertices, const Color& color, float lineWidth,
                              MeshTopology topology, const StyleKey& key, bool keyed);

  std::vector<Color> m_colors;
  std::vector<std::shared_ptr<Material>> m_materials;
  std::vector<MeshTopology> m_topologies;
  std::vector<float> m_lineWidths;
  std::vector<std::vector<glm::vec3>> m_vertices;
  std::vector<std::shared_ptr<Mesh>> m_meshes;
  std::vector<int> m_status;
  // Index of the batch of each style, an open-addressing table (power-of-two size, linear
  // probing) of batch numbers whose keys are in m_batchKeys: at most one batch can match a
  // style, since a batch is opened only when none matches; styles with a NaN component never
  // match and are not kept. The table is kept sparse (at most 1/32 full): styles arrive in any
  // order, and a lookup that has to probe past a collision is a mispredicted branch.
  std::vector<StyleKey> m_batchKeys;
  // The table exists from the start, so that a lookup needs no test for an empty one.
  std::vector<int32_t> m_styleSlots = std::vector<int32_t>(256, -1);
  size_t m_styleCount = 0;
  size_t m_styleMask = 255;  // table size - 1
  int m_styleShift = 56;     // 64 - log2 of the table size: the hash's high bits index it
};

// The style lookup and the adding to an open batch are inline: they run once
// per added primitive.

inline uint64_t PrimitiveBatch::styleHash(const StyleKey& k) {
  // The keys are float bits whose low bits are mostly zero (1, 0.5, 0.25
  // ...): the words are folded with rotations, so that equal values in
  // different fields do not cancel, and one multiplication mixes them into
  // the high bits, which the table takes.
  const uint64_t a = k.words[0], b = k.words[1], c = k.words[2];
  const uint64_t h = a ^ (b << 21 | b >> 43) ^ (c << 42 | c >> 22);
  return h * 0x9E3779B97F4A7C15ull;
}

inline int PrimitiveBatch::findStyle(const StyleKey& key) const {
  for (size_t h = styleHash(key) >> m_styleShift;; h = (h + 1) & m_styleMask) {
    const int32_t batch = m_styleSlots[h];
    if (batch < 0) return -1;
    if (m_batchKeys[static_cast<size_t>(batch)] == key) return batch;
  }
}

inline bool PrimitiveBatch::styleKey(const Color& c, float w, MeshTopology t, StyleKey& key) {
  // -0 and +0 compare equal, so both get the key of +0 (adding +0 turns -0
  // into +0 and keeps every other value).
  const float rgba[4] = {c.r + 0.0f, c.g + 0.0f, c.b + 0.0f, c.a + 0.0f};
  std::memcpy(key.words, rgba, sizeof rgba);
  const float width = w + 0.0f;
  uint32_t widthBits;
  std::memcpy(&widthBits, &width, 4);
  key.words[2] = widthBits | static_cast<uint64_t>(static_cast<uint32_t>(t)) << 32;
  // NaN never equals anything: such a style is never kept, so its key finds
  // no batch either.
  return !(c.r != c.r || c.g != c.g || c.b != c.b || c.a != c.a || w != w);
}

inline void PrimitiveBatch::add(const std::vector<glm::vec3>& vertices, const Color& color, const float lineWidth,
                                const MeshTopology topology) {
  StyleKey key;
  const bool keyed = styleKey(color, lineWidth, topology, key);
  const int found = findStyle(key);
  if (found < 0) {
    open(vertices, color, lineWidth, topology, key, keyed);
    return;
  }
  // Stored only when it changes: a batch already marked is the common case, and a store
  // whose address is known late holds up the loads of the adds after it.
  int& status = m_status[static_cast<size_t>(found)];
  if (status != 1) status = 1;
  // A few vertices at a time (a segment is two): appending them one by
  // one costs less than a range insert's general path.
  std::vector<glm::vec3>& list = m_vertices[static_cast<size_t>(found)];
  // The batches fill side by side, each at its own end: fetch the memory a little ahead of
  // this one's end for writing, as the hardware cannot follow that many streams at once.
  __builtin_prefetch(list.data() + list.size() + 16, 1);
  for (const glm::vec3& v : vertices) list.push_back(v);
}

}  // namespace sre
