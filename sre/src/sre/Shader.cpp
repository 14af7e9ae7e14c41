/*
 * Turns GLSL sources into linked OpenGL programs and keeps with them the render state they are
 * drawn with. A builder collects sources and state; building compiles and links first and copies
 * the state over only on success. The active uniforms and attributes are then read back: names
 * starting with g_ go to fixed location fields, other uniforms to a list searched by name. Binding
 * makes the program current and sets its state, and the light uniforms go to whichever program is
 * current, so binding comes first. Specialized variants hang off one parent shader, and the
 * built-in shaders are built on first request and cached.
 */
#include "sre/Shader.hpp"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>
#include <iostream>

#include "sre/Log.hpp"
#include "sre/Material.hpp"
#include "sre/Mesh.hpp"
#include "sre/Renderer.hpp"
#include "sre/Resource.hpp"

namespace sre {

namespace {
// Source of shaderUniqueId. Each successful builder build takes the next number, an update
// included: two new shaders get 1 and 2, and updating the first then gives it 3. A changed id
// therefore tells that the program or its state was rebuilt.
int32_t shaderUniqueIdCounter = 1;

GLenum glStage(ShaderType t) {
  switch (t) {
    case ShaderType::Vertex: return GL_VERTEX_SHADER;
    case ShaderType::Fragment: return GL_FRAGMENT_SHADER;
    case ShaderType::Geometry: return GL_GEOMETRY_SHADER;
    case ShaderType::TessellationControl: return GL_TESS_CONTROL_SHADER;
    case ShaderType::TessellationEval: return GL_TESS_EVALUATION_SHADER;
  }
  // Reached only by a value outside the enumerators above, for instance one cast from an integer.
  return GL_VERTEX_SHADER;
}

// One slot for each built-in shader. The slots own their shaders, so a built-in stays alive, with
// its GL program, even when no material uses it, until resetBuiltInShaders() empties them.
struct BuiltInCache {
  std::shared_ptr<Shader> unlit, unlitAlpha, sprite, pbr, blinn, phong, particles, skybox, skyboxProc, shadow, blit;
};
// The function-local static is constructed on the first call, so the cache can be used regardless
// of the order in which other globals are initialized.
BuiltInCache& cache() {
  static BuiltInCache c;
  return c;
}

// Builds only when the slot is empty. The callers put the builder together on every call, which
// costs a few strings, but compile just once. A failed build leaves the slot null, so the next
// request compiles again and returns null again if it still fails.
std::shared_ptr<Shader> builtIn(std::shared_ptr<Shader>& slot, Shader::ShaderBuilder builder) {
  if (!slot) slot = builder.build();
  return slot;
}
}  // namespace

// The names go into the type errors that updateUniformsAndAttributes() logs.
const char* uniformTypeName(UniformType t) {
  switch (t) {
    case UniformType::Int: return "int";
    case UniformType::Float: return "float";
    case UniformType::Mat3: return "mat3";
    case UniformType::Mat4Array: return "mat4";
    case UniformType::Vec3: return "vec3";
    case UniformType::Vec4: return "vec4";
    case UniformType::Texture: return "texture";
    case UniformType::TextureCube: return "textureCube";
    default: return "invalid";
  }
}

// ---------------------------------------------------------------- builder

Shader::ShaderBuilder Shader::create() { return ShaderBuilder(); }

// Starts a builder from this shader's sources, so a caller needs to replace only the stage that
// changed. The builder keeps a plain pointer to the shader, which must still be alive when build()
// is called.
Shader::ShaderBuilder Shader::update() {
  ShaderBuilder b;
  b.updateShader = this;
  b.depthTest = depthTest;
  b.depthWrite = depthWrite;
  b.blend = blend;
  b.name = name;
  b.offset = offset;
  b.shaderSources = shaderSources;
  return b;
}

// Stores the key, not the text: loading happens in compileShader(), at build time. There is one
// source for each stage, so a second call for the same stage, by this method or by
// withSourceFile(), replaces the first.
Shader::ShaderBuilder& Shader::ShaderBuilder::withSourceResource(const std::string& key, ShaderType type) {
  shaderSources[type] = key;
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withSourceFile(const std::string& path, ShaderType type) {
  shaderSources[type] = path;
  return *this;
}
// Both arguments are ignored. The sources collected so far stay as they are and the chain can go
// on.
Shader::ShaderBuilder& Shader::ShaderBuilder::withSourceString(const std::string&, ShaderType) {
  SRE_LOG_ERROR("Shader::ShaderBuilder::withSourceString() no longer supported");
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withName(const std::string& n) {
  name = n;
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withBlend(BlendType b) {
  blend = b;
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withColorWrite(glm::bvec4 c) {
  colorWrite = c;
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withCullFace(CullFace c) {
  cullFace = c;
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withDepthTest(bool b) {
  depthTest = b;
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withDepthWrite(bool b) {
  depthWrite = b;
  return *this;
}
// The two values go to glPolygonOffset in bind(): factor scales with the slope of the polygon,
// units is a constant step of depth. Zero for both turns the offset off.
Shader::ShaderBuilder& Shader::ShaderBuilder::withOffset(float factor, float units) {
  offset = {factor, units};
  return *this;
}
Shader::ShaderBuilder& Shader::ShaderBuilder::withStencil(Stencil s) {
  stencil = s;
  return *this;
}

// For callers that do not need the messages: the list is dropped here, but compile and link errors
// have been logged by then.
std::shared_ptr<Shader> Shader::ShaderBuilder::build() {
  std::vector<std::string> errors;
  return build(errors);
}

std::shared_ptr<Shader> Shader::ShaderBuilder::build(std::vector<std::string>& errors) {
  std::shared_ptr<Shader> shader;
  if (updateShader != nullptr) {
    // An update works on the existing object instead of making a new one, so whoever already holds
    // this shader draws with the new program from the next bind on.
    shader = updateShader->self.lock();
  } else {
    if (name.empty()) name = "Unnamed shader";
    shader = std::shared_ptr<Shader>(new Shader());
    // The object keeps only a weak reference to itself, which update and createMaterial() turn
    // back into a shared one. A strong one would keep it alive for ever.
    shader->self = shader;
    // Set before the build below, so that the constants are in place when the sources are
    // precompiled.
    shader->specializationConstants = specializationConstants;
  }
  // The state is copied only after this succeeds. A failed update thus leaves the old program
  // together with its old state and still returns the shader, so the pointer does not tell the
  // caller of the failure. A new shader that fails gives null, and its half-made object is
  // released on return.
  if (!shader->build(shaderSources, errors)) {
    if (updateShader != nullptr) return shader;
    return nullptr;
  }
  shader->depthTest = depthTest;
  shader->depthWrite = depthWrite;
  shader->blend = blend;
  shader->name = name;
  shader->offset = offset;
  shader->shaderSources = shaderSources;
  shader->stencil = stencil;
  shader->colorWrite = colorWrite;
  shader->cullFace = cullFace;
  shader->shaderUniqueId = shaderUniqueIdCounter++;
  return shader;
}

// ---------------------------------------------------------------- shader

Shader::Shader() {
  if (Renderer::instance == nullptr) {
    SRE_LOG_FATAL("Cannot instantiate sre::Shader before sre::Renderer is created.");
  }
  Renderer::instance->currentStats().shaderCount++;
  // The renderer gets a plain pointer, not a share in the ownership; the destructor takes it out
  // again, or the list would be left pointing at a dead object.
  Renderer::instance->shaders.push_back(this);
}

namespace {

// Deletes a program, unbinding it first when it is the current one: a
// deleted program that is still current keeps its name only until another
// program is bound, and whoever restores the binding it read before (the
// ImGui renderer does) then binds a name that no longer exists, which is
// GL_INVALID_VALUE.
void deleteProgram(GLuint program) {
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  if (static_cast<GLuint>(current) == program) glUseProgram(0);
  glDeleteProgram(program);
}

}  // namespace

Shader::~Shader() {
  // Shaders may outlive the renderer, as those in the static cache can. With no renderer left
  // there is no list or count to correct, and no GL call is made.
  if (Renderer::instance != nullptr) {
    Renderer::instance->currentStats().shaderCount--;
    unregisterFrom(Renderer::instance->shaders, this);
    if (shaderProgramId != 0) deleteProgram(shaderProgramId);
  }
}

// Builds the new program beside the old one and swaps them only when all stages compile and link.
// On failure the old id is put back, so a shader being edited at run time keeps drawing with its
// last working program.
bool Shader::build(std::map<ShaderType, std::string> sources, std::vector<std::string>& errors) {
  uint32_t previous = shaderProgramId;
  shaderProgramId = glCreateProgram();
  SRE_ASSERT(shaderProgramId != 0);
  std::vector<GLuint> stages;
  bool ok = true;
  for (auto& s : sources) {
    GLuint stage = 0;
    if (!compileShader(s.second, glStage(s.first), stage, errors)) {
      // A stage that failed to compile still has a GL object, and it is not yet in the list
      // deleted below, so it goes here. The loop then stops: errors from later stages show up only
      // once this one compiles.
      if (stage) glDeleteShader(stage);
      ok = false;
      break;
    }
    glAttachShader(shaderProgramId, stage);
    stages.push_back(stage);
  }
  if (ok) ok = linkProgram(errors);
  // GL only marks an attached stage for deletion and frees it along with its program, so this is
  // right after a good link as well as after a failure.
  for (GLuint s : stages) glDeleteShader(s);
  if (!ok) {
    glDeleteProgram(shaderProgramId);
    shaderProgramId = previous;
    return false;
  }
  // The old program may be the current one, hence the helper that unbinds it. The failed program
  // above was never bound and needs no such care.
  if (previous != 0) deleteProgram(previous);
  if (Renderer::instance->getGlobalUniformBuffer() != 0) {
    // Leaves the new program current; code that relied on another one being bound has to bind it
    // again.
    glUseProgram(shaderProgramId);
    GLuint index = glGetUniformBlockIndex(shaderProgramId, "g_global_uniforms");
    if (index != GL_INVALID_INDEX) {
      // The block's binding point belongs to the program and is back at its default after a link,
      // so each build has to set it to 1. The buffer range below is bound to that same point; the
      // two numbers must stay equal.
      glUniformBlockBinding(shaderProgramId, index, 1);
      glBindBufferRange(GL_UNIFORM_BUFFER, 1, Renderer::instance->getGlobalUniformBuffer(), 0,
                        Renderer::instance->getGlobalUniformBufferSize());
    }
  }
  updateUniformsAndAttributes();
  return true;
}

// The stage object is handed back through the shader parameter even when compiling fails, and the
// caller has to delete it. The errors list also goes to precompile(), so it can hold messages from
// before the GL compile.
bool Shader::compileShader(const std::string& key, uint32_t type, uint32_t& shader, std::vector<std::string>& errors) {
  std::string source = precompile(loadText(key, ResourceFlags::All), errors, type);
  shader = glCreateShader(type);
  const char* text = source.c_str();
  GLint length = static_cast<GLint>(source.size());
  // GL copies the text during this call, so the local string may go out of scope. The explicit
  // length means that GL does not look for a terminating zero.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint status = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  logCurrentCompileInfo(shader, type, key, status == GL_TRUE, source, errors);
  return status == GL_TRUE;
}

void Shader::logCurrentCompileInfo(uint32_t shader, uint32_t type, const std::string& key, bool success,
                                   const std::string& source, std::vector<std::string>& errors) {
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  // The length counts the terminating zero, so 1 means an empty log. A compile that fails without
  // a log therefore adds nothing to errors; the return value of compileShader() is what tells
  // success.
  if (logLength <= 1) return;
  std::string log(static_cast<size_t>(logLength), '\0');
  glGetShaderInfoLog(shader, logLength, nullptr, &log[0]);
  log.resize(std::strlen(log.c_str()));
  std::string stage;
  switch (type) {
    case GL_VERTEX_SHADER: stage = "Vertex shader"; break;
    case GL_FRAGMENT_SHADER: stage = "Fragment shader"; break;
    case GL_GEOMETRY_SHADER: stage = "Geometry shader"; break;
    case GL_TESS_CONTROL_SHADER: stage = "Tessellation control shader"; break;
    case GL_TESS_EVALUATION_SHADER: stage = "Tessellation eval shader"; break;
    default: stage = "Unknown error type: " + std::to_string(type); break;
  }
  if (success) {
    SRE_LOG_WARNING("Shader compile warning in %s (%s): %s", key.c_str(), stage.c_str(), log.c_str());
  } else {
    SRE_LOG_ERROR("Shader compile error in %s (%s): %s", key.c_str(), stage.c_str(), log.c_str());
  }
  // Warnings are added as well, so a list that is not empty does not mean that the build failed.
  // The stage follows the text as a decimal GL constant: a message from a fragment shader
  // (GL_FRAGMENT_SHADER, 0x8B30) ends in ##35632.
  errors.push_back(log + "##" + std::to_string(type));
  // The text printed is the precompiled one, the one that line numbers in the log refer to. It is
  // printed only up to frame 1, which keeps a shader that fails again later from flooding the
  // output.
  if (!success && Renderer::instance && Renderer::instance->getRenderStats().frame <= 1) {
    std::cout << source << std::endl;
  }
}

bool Shader::linkProgram(std::vector<std::string>& errors) {
  // Takes effect only at the next link, so it must come before glLinkProgram. It ties the output
  // named fragColor to color buffer 0.
  glBindFragDataLocation(shaderProgramId, 0, "fragColor");
  glLinkProgram(shaderProgramId);
  GLint status = 0;
  glGetProgramiv(shaderProgramId, GL_LINK_STATUS, &status);
  if (status == GL_TRUE) return true;
  GLint logLength = 0;
  glGetProgramiv(shaderProgramId, GL_INFO_LOG_LENGTH, &logLength);
  if (logLength <= 1) return false;
  std::string log(static_cast<size_t>(logLength), '\0');
  glGetProgramInfoLog(shaderProgramId, logLength, nullptr, &log[0]);
  log.resize(std::strlen(log.c_str()));
  // Link messages carry no ## suffix, as they belong to no single stage.
  errors.push_back(log);
  SRE_LOG_ERROR("Shader linker error: %s", log.c_str());
  return false;
}

// Rebuilds everything known about the program's inputs. It has to run after every successful link,
// because locations may change even when the names do not.
void Shader::updateUniformsAndAttributes() {
  // A location of -1 means that the program lacks the uniform. Resetting first keeps a location of
  // the previous program from surviving when the new one dropped that uniform.
  uniformLocationModel = uniformLocationView = uniformLocationProjection = -1;
  uniformLocationModelInverseTranspose = uniformLocationModelViewInverseTranspose = -1;
  uniformLocationViewport = uniformLocationAmbientLight = uniformLocationLightPosType = -1;
  uniformLocationLightColorRange = uniformLocationCameraPosition = -1;
  // A new list, not a cleared one: whoever still shares the previous list sees it unchanged.
  uniforms = std::make_shared<std::vector<Uniform>>();
  bool hasGlobalBuffer = Renderer::instance->getGlobalUniformBuffer() != 0;
  bool usesBlock = hasGlobalBuffer &&
                   glGetUniformBlockIndex(shaderProgramId, "g_global_uniforms") != GL_INVALID_INDEX;
  int maxLights = Renderer::instance->getMaxSceneLights();
  GLint count = 0;
  glGetProgramiv(shaderProgramId, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char nameBuf[50];
    GLsizei nameLength = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(shaderProgramId, static_cast<GLuint>(i), sizeof nameBuf, &nameLength, &size, &type, nameBuf);
    std::string uname(nameBuf);
    UniformType code = UniformType::Invalid;
    switch (type) {
      case GL_INT: code = UniformType::Int; break;
      case GL_FLOAT: code = UniformType::Float; break;
      case GL_FLOAT_MAT3: code = UniformType::Mat3; break;
      // GL reports size 1 for a uniform that is no array, so a mat4 of size 1 is a single matrix
      // and one of size 2 or more an array.
      case GL_FLOAT_MAT4: code = size >= 2 ? UniformType::Mat4Array : UniformType::Mat4; break;
      case GL_FLOAT_VEC3: code = UniformType::Vec3; break;
      case GL_FLOAT_VEC4: code = UniformType::Vec4; break;
      case GL_INT_VEC4: code = UniformType::IVec4; break;
      case GL_SAMPLER_2D:
      case GL_SAMPLER_2D_SHADOW: code = UniformType::Texture; break;
      case GL_SAMPLER_CUBE: code = UniformType::TextureCube; break;
      default:
        SRE_LOG_ERROR("Unsupported shader type %s name %s", std::to_string(type).c_str(), uname.c_str());
        break;
    }
    // GL reports an array by its first element: bones[0] is stored as bones. Asking for the
    // location of the bare name gives that of element 0, so nothing is lost.
    size_t bracket = uname.find('[');
    if (bracket != std::string::npos) uname = uname.substr(0, bracket);
    GLint location = glGetUniformLocation(shaderProgramId, uname.c_str());
    // The prefix g_ is reserved for values the engine sets. Such uniforms never enter the list, so
    // getUniform() and getUniformNames() do not know them; a uniform of a shader's own must not
    // start with it.
    if (uname.compare(0, 2, "g_") != 0) {
      uniforms->push_back(Uniform{uname, location, code, size});
      continue;
    }
    // These three depend on the object being drawn, so they remain ordinary uniforms even when the
    // other g_ values come from the shared buffer.
    bool perDraw = uname == "g_model" || uname == "g_model_it" || uname == "g_model_view_it";
    // With a global buffer the other g_ values are read from the block, and their location fields
    // stay -1. A program that declares them without the block gets an error in the log but is
    // still built.
    if (hasGlobalBuffer && !perDraw) {
      if (!usesBlock) {
        SRE_LOG_ERROR("global uniform %s must be loaded using #pragma include \"global_uniforms_incl.glsl\"",
                      uname.c_str());
      }
      continue;
    }
    // Does nothing unless the name fits. A wrong type or array size is logged and the slot stays
    // -1, so the value is not sent. A requiredSize of -1 accepts any size. With 4 scene lights,
    // g_lightPosType declared and used as vec4[4] passes, while vec4[3] logs "was vec4[3]".
    auto match = [&](const char* n, UniformType required, int32_t& slot, const char* message, bool withSize,
                     int requiredSize) {
      if (uname != n) return;
      if (code == required && (requiredSize < 0 || size == requiredSize)) {
        slot = location;
      } else if (withSize) {
        SRE_LOG_ERROR(message, uniformTypeName(code), size);
      } else {
        SRE_LOG_ERROR(message, uniformTypeName(code));
      }
    };
    match("g_model", UniformType::Mat4, uniformLocationModel, "Invalid g_model uniform type. Expected mat4 - was %s.",
          false, -1);
    match("g_model_it", UniformType::Mat3, uniformLocationModelInverseTranspose,
          "Invalid g_model_it uniform type. Expected mat3 - was %s.", false, -1);
    match("g_model_view_it", UniformType::Mat3, uniformLocationModelViewInverseTranspose,
          "Invalid g_model_view_it uniform type. Expected mat3 - was %s.", false, -1);
    match("g_view", UniformType::Mat4, uniformLocationView, "Invalid g_view uniform type. Expected mat4 - was %s.",
          false, -1);
    match("g_projection", UniformType::Mat4, uniformLocationProjection,
          "Invalid g_projection uniform type. Expected mat4 - was %s.", false, -1);
    match("g_viewport", UniformType::Vec4, uniformLocationViewport,
          "Invalid g_viewport uniform type. Expected vec4 - was %s.", false, -1);
    match("g_ambientLight", UniformType::Vec4, uniformLocationAmbientLight,
          "Invalid g_ambientLight uniform type. Expected vec4 - was %s.", false, -1);
    match("g_lightPosType", UniformType::Vec4, uniformLocationLightPosType,
          "Invalid g_lightPosType uniform type. Expected vec4[Renderer::maxSceneLights] - was %s[%i].", true,
          maxLights);
    match("g_lightColorRange", UniformType::Vec4, uniformLocationLightColorRange,
          "Invalid g_lightColorRange uniform type. Expected vec4[Renderer::maxSceneLights] - was %s[%i].", true,
          maxLights);
    match("g_cameraPos", UniformType::Vec4, uniformLocationCameraPosition,
          "Invalid g_cameraPos uniform type. Expected vec4 - was %s[%i].", true, -1);
  }
  attributes.clear();
  GLint attributeCount = 0;
  glGetProgramiv(shaderProgramId, GL_ACTIVE_ATTRIBUTES, &attributeCount);
  for (GLint i = 0; i < attributeCount; ++i) {
    char nameBuf[50];
    GLsizei nameLength = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveAttrib(shaderProgramId, static_cast<GLuint>(i), sizeof nameBuf, &nameLength, &size, &type, nameBuf);
    // The index i only counts the active attributes; the location that vertex data is bound to is
    // a separate number and has to be asked for.
    GLint location = glGetAttribLocation(shaderProgramId, nameBuf);
    attributes[nameBuf] = ShaderAttribute{location, static_cast<int32_t>(type), size};
  }
}

// Sets nearly every state in both directions, on or off, because GL keeps what the shader bound
// before has left. A state added here needs its off branch too, or it leaks into the next shader's
// draws.
void Shader::bind() {
  glUseProgram(shaderProgramId);
  if (depthTest) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
  if (stencil.func == 0x0208) {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0);
  } else {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(static_cast<GLenum>(stencil.func), stencil.ref, stencil.mask);
    glStencilOp(static_cast<GLenum>(stencil.fail), static_cast<GLenum>(stencil.zfail),
                static_cast<GLenum>(stencil.zpass));
    glStencilMask(0xFFFF);
  }
  if (cullFace == CullFace::None) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(cullFace == CullFace::Back ? GL_BACK : GL_FRONT);
  }
  // The depth and color masks hold for glClear too: a clear that follows a bind with writes off
  // leaves those buffers as they were.
  glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
  glColorMask(colorWrite.r, colorWrite.g, colorWrite.b, colorWrite.a);
  switch (blend) {
    case BlendType::Disabled: glDisable(GL_BLEND); break;
    case BlendType::AlphaBlending:
      glEnable(GL_BLEND);
      // Source alpha weighs the new color against the old. With alpha 0.25, a new 0.8 over an old
      // 0.4 gives 0.2 + 0.3 = 0.5. The result depends on the order of drawing.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendType::AdditiveBlending:
      glEnable(GL_BLEND);
      // The old color is kept whole: the same 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.4 = 0.6.
      // Apart from clamping, the order of drawing does not matter.
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    default: SRE_LOG_ERROR("Invalid blend value - was %i", static_cast<int>(blend)); break;
  }
  if (offset.x == 0 && offset.y == 0) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_POLYGON_OFFSET_POINT);
  } else {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glEnable(GL_POLYGON_OFFSET_POINT);
    glPolygonOffset(offset.x, offset.y);
  }
}

std::shared_ptr<Material> Shader::createMaterial(std::map<std::string, std::string> constants) {
  // Variants are made and listed by the parent only, so the tree is one level deep. The constants
  // given replace those of the variant, they are not merged: an empty map gives a material of the
  // plain parent.
  if (parentShader) return parentShader->createMaterial(std::move(constants));
  std::shared_ptr<Shader> me = self.lock();
  if (constants.empty()) return std::shared_ptr<Material>(new Material(me));
  for (auto& weak : specializations) {
    auto s = weak.lock();
    // The whole map must match, keys and values. The list holds weak references, so a variant no
    // longer used by anything has expired and is passed over, and a new one gets built.
    if (s && s->specializationConstants == constants) return std::shared_ptr<Material>(new Material(s));
  }
  ShaderBuilder b;
  b.depthTest = depthTest;
  b.depthWrite = depthWrite;
  b.blend = blend;
  b.name = name;
  b.offset = offset;
  b.shaderSources = shaderSources;
  // Only the presence of the key counts, not its value: S_TWO_SIDED set to 0 turns culling off
  // just as 1 does, though the two make separate variants.
  b.cullFace = constants.count("S_TWO_SIDED") ? CullFace::None : cullFace;
  b.specializationConstants = constants;
  auto derived = b.build();
  if (derived) {
    // The variant owns its parent while the parent refers to it weakly. Strong references both
    // ways would form a cycle and neither would be freed.
    derived->parentShader = me;
    specializations.push_back(derived);
    return std::shared_ptr<Material>(new Material(derived));
  }
  SRE_LOG_WARNING("Cannot create specialized shader. Using shader without specialization.");
  // Falls back to the plain shader, so the caller still gets a material that draws, without the
  // requested constants.
  return std::shared_ptr<Material>(new Material(me));
}

// glUniform writes to the current program, so this shader must be bound first. Returns true when
// lights were given, false when null made it send zeros.
bool Shader::setLights(WorldLights* lights) {
  int maxLights = Renderer::instance ? Renderer::instance->getMaxSceneLights() : 0;
  std::vector<glm::vec4> posType(static_cast<size_t>(maxLights), glm::vec4(0));
  std::vector<glm::vec4> colorRange(static_cast<size_t>(maxLights), glm::vec4(0));
  if (lights) {
    if (uniformLocationAmbientLight != -1) glUniform4fv(uniformLocationAmbientLight, 1, glm::value_ptr(lights->ambientLight));
    // Also the way out when the lights come from the global buffer, as the locations are then -1.
    if (uniformLocationLightPosType == -1 || uniformLocationLightColorRange == -1) return true;
    for (int i = 0; i < maxLights; ++i) {
      Light* l = lights->getLight(i);
      if (l == nullptr || l->lightType == Light::LightType::NoLight) {
        // The fourth component tells the kind of light: 1 for a point light, whose xyz is a
        // position, 0 for a directional one, whose xyz is a unit direction, and 2 for an unused
        // slot. All slots are sent, so a light that was removed does not linger in the program.
        posType[i] = glm::vec4(0, 0, 0, 2);
        continue;
      }
      if (l->lightType == Light::LightType::Point) posType[i] = glm::vec4(l->position, 1);
      else if (l->lightType == Light::LightType::Directional) posType[i] = glm::vec4(glm::normalize(l->direction), 0);
      colorRange[i] = glm::vec4(l->color, l->range);
    }
    glUniform4fv(uniformLocationLightPosType, maxLights, glm::value_ptr(posType[0]));
    glUniform4fv(uniformLocationLightColorRange, maxLights, glm::value_ptr(colorRange[0]));
    return true;
  }
  glm::vec4 zero(0);
  if (uniformLocationAmbientLight != -1) glUniform4fv(uniformLocationAmbientLight, 1, glm::value_ptr(zero));
  // No check of the locations is needed: GL silently ignores a write to location -1.
  if (maxLights > 0) {
    glUniform4fv(uniformLocationLightPosType, maxLights, glm::value_ptr(posType[0]));
    glUniform4fv(uniformLocationLightColorRange, maxLights, glm::value_ptr(colorRange[0]));
  }
  return false;
}

// Checks only that the mesh has each attribute the program uses, not that the types agree. One
// line is appended to info for each absent attribute, and info is not cleared first, so the caller
// should pass an empty string.
bool Shader::validateMesh(Mesh* mesh, std::string& info) {
  bool result = true;
  for (auto& a : attributes) {
    if (mesh->getType(a.first).first != -1) continue;
    result = false;
    const char* word = "";
    switch (a.second.type) {
      case GL_FLOAT: word = "float"; break;
      case GL_FLOAT_VEC2: word = "vec2"; break;
      case GL_FLOAT_VEC3: word = "vec3"; break;
      case GL_FLOAT_VEC4: word = "vec4"; break;
      case GL_INT_VEC4: word = "ivec4"; break;
      default: break;
    }
    info += "Cannot find vertex attribute '" + a.first + "' in mesh of type " + word + "\n";
  }
  return result;
}

Uniform Shader::getUniform(const std::string& n) const {
  if (uniforms) {
    for (auto& u : *uniforms)
      if (u.name == n) return u;
  }
  // An unknown name is no error: the caller recognizes it by the location -1 or the type Invalid.
  return Uniform{"", -1, UniformType::Invalid, -1};
}

std::vector<std::string> Shader::getUniformNames() const {
  std::vector<std::string> names;
  if (uniforms)
    for (auto& u : *uniforms) names.push_back(u.name);
  return names;
}

std::vector<std::string> Shader::getAttributeNames() const {
  std::vector<std::string> names;
  for (auto& a : attributes) names.push_back(a.first);
  return names;
}

std::pair<int, int> Shader::getAttibuteType(const std::string& n) {
  auto& a = attributes[n];
  return {a.type, a.arraySize};
}

// ---------------------------------------------------------------- built-in shaders

std::shared_ptr<Shader> Shader::getUnlit() {
  return builtIn(cache().unlit, create()
                                    .withSourceResource("unlit_vert.glsl", ShaderType::Vertex)
                                    .withSourceResource("unlit_frag.glsl", ShaderType::Fragment)
                                    .withName("Unlit"));
}
std::shared_ptr<Shader> Shader::getUnlitWithAlpha() {
  // Same sources and name as getUnlit(), but a slot of its own, since blending belongs to the
  // shader and not to the material.
  return builtIn(cache().unlitAlpha, create()
                                         .withSourceResource("unlit_vert.glsl", ShaderType::Vertex)
                                         .withSourceResource("unlit_frag.glsl", ShaderType::Fragment)
                                         .withName("Unlit")
                                         .withBlend(BlendType::AlphaBlending));
}
std::shared_ptr<Shader> Shader::getUnlitSprite() {
  // With the depth test off GL writes no depth either, so sprites cover each other purely in the
  // order they are drawn.
  return builtIn(cache().sprite, create()
                                     .withSourceResource("sprite_vert.glsl", ShaderType::Vertex)
                                     .withSourceResource("sprite_frag.glsl", ShaderType::Fragment)
                                     .withName("Unlit Sprite")
                                     .withBlend(BlendType::AlphaBlending)
                                     .withDepthTest(false));
}
std::shared_ptr<Shader> Shader::getStandardPBR() {
  return builtIn(cache().pbr, create()
                                  .withSourceResource("standard_pbr_vert.glsl", ShaderType::Vertex)
                                  .withSourceResource("standard_pbr_frag.glsl", ShaderType::Fragment)
                                  .withName("Standard"));
}
std::shared_ptr<Shader> Shader::getStandardBlinnPhong() {
  return builtIn(cache().blinn, create()
                                    .withSourceResource("standard_blinn_phong_vert.glsl", ShaderType::Vertex)
                                    .withSourceResource("standard_blinn_phong_frag.glsl", ShaderType::Fragment)
                                    .withName("StandardBlinnPhong"));
}
std::shared_ptr<Shader> Shader::getStandardPhong() {
  return builtIn(cache().phong, create()
                                    .withSourceResource("standard_phong_vert.glsl", ShaderType::Vertex)
                                    .withSourceResource("standard_phong_frag.glsl", ShaderType::Fragment)
                                    .withName("StandardPhong"));
}
std::shared_ptr<Shader> Shader::getStandardParticles() {
  // Particles write no depth, so one does not hide another behind it, and additive blending makes
  // their order irrelevant.
  return builtIn(cache().particles, create()
                                        .withSourceResource("particles_vert.glsl", ShaderType::Vertex)
                                        .withSourceResource("particles_frag.glsl", ShaderType::Fragment)
                                        .withName("Standard Particles")
                                        .withBlend(BlendType::AdditiveBlending)
                                        .withDepthWrite(false));
}
std::shared_ptr<Shader> Shader::getSkybox() {
  // Without depth writes the sky cannot hide anything drawn after it.
  return builtIn(cache().skybox, create()
                                     .withSourceResource("skybox_vert.glsl", ShaderType::Vertex)
                                     .withSourceResource("skybox_frag.glsl", ShaderType::Fragment)
                                     .withName("Skybox")
                                     .withDepthWrite(false));
}
std::shared_ptr<Shader> Shader::getSkyboxProcedural() {
  return builtIn(cache().skyboxProc, create()
                                         .withSourceResource("skybox_proc_vert.glsl", ShaderType::Vertex)
                                         .withSourceResource("skybox_proc_frag.glsl", ShaderType::Fragment)
                                         .withName("Skybox Procedural")
                                         .withDepthWrite(false));
}
std::shared_ptr<Shader> Shader::getShadow() {
  bool depthAttachment = renderInfo().supportFBODepthAttachment;
  // The offset pushes the drawn depth away from the viewer, by 2.5 times the slope plus 10 of the
  // smallest depth steps, which keeps surfaces from shadowing themselves. With a depth attachment
  // all four color channels are masked off; without one, color is written. The choice is fixed
  // when the shader is first built.
  return builtIn(cache().shadow, create()
                                     .withSourceResource("shadow_vert.glsl", ShaderType::Vertex)
                                     .withSourceResource("shadow_frag.glsl", ShaderType::Fragment)
                                     .withName("Shadow")
                                     .withOffset(2.5f, 10.0f)
                                     .withColorWrite(glm::bvec4(!depthAttachment)));
}
std::shared_ptr<Shader> Shader::getBlit() {
  return builtIn(cache().blit, create()
                                   .withSourceResource("blit_vert.glsl", ShaderType::Vertex)
                                   .withSourceResource("blit_frag.glsl", ShaderType::Fragment)
                                   .withName("Blit"));
}

// Drops the cache's references; a shader still held elsewhere lives on, and the next request
// builds a new one. It has to run while the renderer exists, because the destructor deletes GL
// programs only then.
void Shader::resetBuiltInShaders() { cache() = BuiltInCache(); }

}  // namespace sre
