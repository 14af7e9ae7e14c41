/*
 * Wraps a GPU shader program together with the drawing state that goes with it (blending, depth,
 * culling, stencil, colour mask, polygon offset). Shader::create() starts a builder for a new
 * shader and update() one from an existing shader; chained with* calls fill it, and build() hands
 * back a shared_ptr<Shader>. Material and RenderPass are friends and can read or change the
 * private state directly. The free functions at the end work on source text and take what they
 * need as arguments.
 */
#pragma once
// Shader, source preprocessing, built-in shaders.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace sre {

class Material;
class Mesh;
class WorldLights;

// The type is the key of the shaderSources maps, so the numeric order is also their iteration
// order: Vertex comes before Fragment.
enum class ShaderType { Vertex = 0, Fragment = 1, Geometry = 2, TessellationControl = 3, TessellationEval = 4 };
enum class BlendType { Disabled = 0, AlphaBlending = 1, AdditiveBlending = 2 };
enum class CullFace { Front = 0, Back = 1, None = 2 };
enum class UniformType {
  Int = 0, Float = 1, Mat3 = 2, Mat4Array = 3, Mat4 = 4, Vec3 = 5, Vec4 = 6, IVec4 = 7, Texture = 8,
  TextureCube = 9, Invalid = 10
};
const char* uniformTypeName(UniformType t);

// Handled by value: withStencil() takes a copy and getStencil() returns one, so editing a Stencil
// held outside leaves the shader as it was.
struct Stencil {
  int32_t func = 0x0208;
  uint16_t ref = 0;
  uint16_t mask = 0;
  int32_t fail = 0x1E00;
  int32_t zfail = 0x1E00;
  int32_t zpass = 0x1E00;
};

// A default-constructed Uniform has id -1 and type Invalid; -1 is also what GL reports as the
// location of a name the program lacks.
struct Uniform {
  std::string name;
  int32_t id = -1;
  UniformType type = UniformType::Invalid;
  int32_t arraySize = -1;
};

struct ShaderAttribute {
  int32_t position = 0;
  int32_t type = 0;
  int32_t arraySize = 0;
};

class Shader {
 public:
  class ShaderBuilder {
   public:
    ShaderBuilder& withSourceResource(const std::string& key, ShaderType type);
    ShaderBuilder& withSourceFile(const std::string& path, ShaderType type);
    ShaderBuilder& withSourceString(const std::string& source, ShaderType type);
    ShaderBuilder& withName(const std::string& n);
    ShaderBuilder& withBlend(BlendType b);
    ShaderBuilder& withColorWrite(glm::bvec4 c);
    ShaderBuilder& withCullFace(CullFace c);
    ShaderBuilder& withDepthTest(bool b);
    ShaderBuilder& withDepthWrite(bool b);
    ShaderBuilder& withOffset(float factor, float units);
    ShaderBuilder& withStencil(Stencil s);
    // The messages come back through errors; the overload without the parameter has no way to hand
    // them to the caller.
    std::shared_ptr<Shader> build(std::vector<std::string>& errors);
    std::shared_ptr<Shader> build();

   private:
    ShaderBuilder() = default;
    // One text per stage: the map cannot hold two sources for the same ShaderType.
    std::map<ShaderType, std::string> shaderSources;
    std::map<std::string, std::string> specializationConstants;
    // These defaults match those of the Shader fields below (depth test and write on, back faces
    // culled, no blending), so change both together.
    bool depthTest = true;
    bool depthWrite = true;
    glm::bvec4 colorWrite{true, true, true, true};
    glm::vec2 offset{0, 0};
    CullFace cullFace = CullFace::Back;
    std::string name;
    // Does not own the shader: a builder that holds this pointer must not outlive it.
    Shader* updateShader = nullptr;
    BlendType blend = BlendType::Disabled;
    Stencil stencil;
    friend class Shader;
  };

  static ShaderBuilder create();
  ShaderBuilder update();
  ~Shader();

  // A caller that keeps one of these pointers keeps that shader alive after resetBuiltInShaders(),
  // which can give up no reference but the cache's own.
  static std::shared_ptr<Shader> getUnlit();
  static std::shared_ptr<Shader> getUnlitWithAlpha();
  static std::shared_ptr<Shader> getUnlitSprite();
  static std::shared_ptr<Shader> getStandardPBR();
  static std::shared_ptr<Shader> getStandardBlinnPhong();
  static std::shared_ptr<Shader> getStandardPhong();
  static std::shared_ptr<Shader> getStandardParticles();
  static std::shared_ptr<Shader> getSkybox();
  static std::shared_ptr<Shader> getSkyboxProcedural();
  static std::shared_ptr<Shader> getShadow();
  static std::shared_ptr<Shader> getBlit();
  // Drops the cached built-in shaders (before the Renderer goes away).
  static void resetBuiltInShaders();

  void bind();
  std::shared_ptr<Material> createMaterial(std::map<std::string, std::string> constants = {});
  std::set<std::string> getAllSpecializationConstants();
  std::map<std::string, std::string> getCurrentSpecializationConstants() const { return specializationConstants; }
  bool setLights(WorldLights* lights);
  bool validateMesh(Mesh* mesh, std::string& info);
  Uniform getUniform(const std::string& name) const;
  std::vector<std::string> getUniformNames() const;
  std::vector<std::string> getAttributeNames() const;
  std::pair<int, int> getAttibuteType(const std::string& name);
  // Refers into the shader, so it must not be used once the shader is gone. getUniformList()
  // shares ownership of its list instead.
  const std::map<std::string, ShaderAttribute>& getAttributes() const { return attributes; }
  std::shared_ptr<std::vector<Uniform>> getUniformList() const { return uniforms; }

  const std::string& getName() const { return name; }
  BlendType getBlend() const { return blend; }
  glm::bvec4 getColorWrite() const { return colorWrite; }
  CullFace getCullFace() const { return cullFace; }
  glm::vec2 getOffset() const { return offset; }
  Stencil getStencil() const { return stencil; }
  bool isDepthTest() const { return depthTest; }
  bool isDepthWrite() const { return depthWrite; }
  uint32_t getProgramId() const { return shaderProgramId; }
  int32_t getUniqueId() const { return shaderUniqueId; }

  // GL ignores uniform writes to location -1. Members of a uniform block have no location, so
  // where the built-in texts put g_view, g_projection and the lights in a block, a location lookup
  // for them gives -1.
  int32_t uniformLocationModel = -1, uniformLocationView = -1, uniformLocationProjection = -1,
          uniformLocationModelInverseTranspose = -1, uniformLocationModelViewInverseTranspose = -1,
          uniformLocationViewport = -1, uniformLocationAmbientLight = -1, uniformLocationLightPosType = -1,
          uniformLocationLightColorRange = -1, uniformLocationCameraPosition = -1;

  // Preprocessing.
  std::string precompile(std::string source, std::vector<std::string>& errors, uint32_t shaderType);
  // Inside member functions this name hides the free function of the same name, which must then be
  // called as sre::insertPreprocessorDefines().
  std::string insertPreprocessorDefines(std::string source, const std::map<std::string, std::string>& constants,
                                        uint32_t shaderType);
  static std::string translateToGLSLES(std::string source, bool vertexShader, int version);

 private:
  Shader();
  bool build(std::map<ShaderType, std::string> shaderSources, std::vector<std::string>& errors);
  bool compileShader(const std::string& key, uint32_t type, uint32_t& shader, std::vector<std::string>& errors);
  bool linkProgram(std::vector<std::string>& errors);
  void updateUniformsAndAttributes();
  void logCurrentCompileInfo(uint32_t shader, uint32_t type, const std::string& key, bool success,
                             const std::string& source, std::vector<std::string>& errors);

  // Weak, because a shared_ptr to itself would keep the shader from being freed.
  std::weak_ptr<Shader> self;
  std::map<std::string, std::string> specializationConstants;
  // Strong towards the parent, weak towards the specializations: strong links both ways would form
  // a cycle that is not freed. An entry of specializations can have expired, so check the result
  // of lock().
  std::shared_ptr<Shader> parentShader;
  std::vector<std::weak_ptr<Shader>> specializations;
  uint32_t shaderProgramId = 0;
  bool depthTest = true;
  bool depthWrite = true;
  CullFace cullFace = CullFace::Back;
  int32_t shaderUniqueId = 0;
  glm::bvec4 colorWrite{true, true, true, true};
  std::string name;
  BlendType blend = BlendType::Disabled;
  glm::vec2 offset{0, 0};
  Stencil stencil;
  std::map<ShaderType, std::string> shaderSources;
  std::shared_ptr<std::vector<Uniform>> uniforms;
  std::map<std::string, ShaderAttribute> attributes;

  friend class Material;
  friend class RenderPass;
};

// Free helpers of the preprocessing (no GL needed).
std::vector<std::string> split(const std::string& text, char delimiter);
std::string processIncludes(const std::string& source, std::vector<std::string>& errors, uint32_t shaderType);
// The defines block and its insertion, with the light count and capabilities given.
std::string insertPreprocessorDefines(const std::string& source, const std::map<std::string, std::string>& constants,
                                      uint32_t shaderType, int maxSceneLights, bool framebufferSRGB,
                                      bool texSamplerSRGB, bool fboDepthAttachment);
// Being a set, the result names a constant once however often the source tests it, in sorted
// order.
std::set<std::string> findSpecializationConstants(const std::string& source);

}  // namespace sre
