/*
 * Keeps the uniform values of a material in maps keyed by uniform id and uploads them to GL.
 * setShader() fills the maps with defaults from the shader's uniform list and carries over old
 * values whose name, type and array size match. The set() overloads write single entries, the
 * getters read them back, and bind() rebuilds the maps first if the shader has a different uniform
 * list. The upload goes to the current program, so the shader must be in use before bind().
 */
#include "sre/Material.hpp"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include "sre/Log.hpp"
#include "sre/Texture.hpp"

namespace sre {

void UniformSet::clear() {
  textureValues.clear();
  vectorValues.clear();
  mat4Values.clear();
  mat4ArrayValues.clear();
  mat3ArrayValues.clear();
  floatValues.clear();
}

void UniformSet::bind() const {
  // Units are handed out in map order from 0, and the sampler uniform gets the unit number, not
  // the texture id. With two textures the first is on unit 0 and the second on unit 1.
  int unit = 0;
  for (auto& t : textureValues) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (t.second) {
      glBindTexture(t.second->getTarget(), t.second->getNativeTextureId());
    } else {
      glBindTexture(GL_TEXTURE_2D, 0);  // a null texture binds none to its unit
    }
    glUniform1i(t.first, unit);
    ++unit;
  }
  for (auto& v : vectorValues) glUniform4fv(v.first, 1, glm::value_ptr(v.second));
  for (auto& m : mat4Values) glUniformMatrix4fv(m.first, 1, GL_FALSE, glm::value_ptr(m.second));
  for (auto& f : floatValues) glUniform1f(f.first, f.second);
  // Null or empty arrays are skipped, since there is no first element to point to; the uniform
  // then keeps the value the program already holds.
  for (auto& m : mat3ArrayValues)
    if (m.second && !m.second->empty())
      glUniformMatrix3fv(m.first, static_cast<GLsizei>(m.second->size()), GL_FALSE, glm::value_ptr((*m.second)[0]));
  for (auto& m : mat4ArrayValues)
    if (m.second && !m.second->empty())
      glUniformMatrix4fv(m.first, static_cast<GLsizei>(m.second->size()), GL_FALSE, glm::value_ptr((*m.second)[0]));
}

Material::Material(std::shared_ptr<Shader> s) {
  setShader(std::move(s));
  name = "Undefined material";
}

namespace {
// Gives a uniform a value to start from: ones for a vector, a white or default cube texture,
// identity for a single 4x4 matrix, null for matrix arrays until set() supplies one. Returns false
// for a type that has no map here.
bool storeDefault(UniformSet& set, const Uniform& u) {
  switch (u.type) {
    case UniformType::Float: set.floatValues[u.id] = 0; return true;
    case UniformType::Mat3: set.mat3ArrayValues[u.id] = nullptr; return true;
    case UniformType::Mat4:
    case UniformType::Mat4Array:
      if (u.arraySize < 2) set.mat4Values[u.id] = glm::mat4(1.0f);
      else set.mat4ArrayValues[u.id] = nullptr;
      return true;
    case UniformType::Vec4: set.vectorValues[u.id] = glm::vec4(1, 1, 1, 1); return true;
    case UniformType::Texture: set.textureValues[u.id] = Texture::getWhiteTexture(); return true;
    case UniformType::TextureCube: set.textureValues[u.id] = Texture::getDefaultCubemapTexture(); return true;
    default:
      SRE_LOG_ERROR("'%s' Unsupported uniform type: %i. Only Vec4, Texture, TextureCube and Float is supported.",
                    u.name.c_str(), static_cast<int>(u.type));
      return false;
  }
}

template <typename M>
auto valueOr(const M& map, int key, typename M::mapped_type fallback) {
  // The fallback's type comes from the map alone, so callers can pass nullptr or 0.0f and have it
  // converted to the map's value type.
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

void Material::setShader(std::shared_ptr<Shader> s) {
  shader = std::move(s);
  // Uniform ids can differ between shaders, so the values are copied before the maps are cleared
  // and then carried over by name: a vector stored under id 3 goes to id 5 if the new shader has
  // it there.
  UniformSet old = uniformMap;
  uniformMap.clear();
  auto list = shader->getUniformList();
  if (list) {
    for (auto& u : *list) storeDefault(uniformMap, u);
    if (uniformList) {
      for (auto& o : *uniformList) {
        for (auto& u : *list) {
          if (u.type != o.type || u.arraySize != o.arraySize || u.name != o.name) continue;
          switch (u.type) {
            case UniformType::Float: uniformMap.floatValues[u.id] = valueOr(old.floatValues, o.id, 0.0f); break;
            case UniformType::Mat3: uniformMap.mat3ArrayValues[u.id] = valueOr(old.mat3ArrayValues, o.id, nullptr); break;
            case UniformType::Mat4:
            case UniformType::Mat4Array:
              if (u.arraySize < 2) uniformMap.mat4Values[u.id] = valueOr(old.mat4Values, o.id, glm::mat4(0.0f));
              else uniformMap.mat4ArrayValues[u.id] = valueOr(old.mat4ArrayValues, o.id, nullptr);
              break;
            case UniformType::Vec4: uniformMap.vectorValues[u.id] = valueOr(old.vectorValues, o.id, glm::vec4(0)); break;
            case UniformType::Texture:
            case UniformType::TextureCube:
              uniformMap.textureValues[u.id] = valueOr(old.textureValues, o.id, nullptr);
              break;
            default:
              SRE_LOG_ERROR("'%s' Unsupported uniform type: %i. Only Vec4, Texture, TextureCube and Float is supported.",
                            u.name.c_str(), static_cast<int>(u.type));
              break;
          }
          break;
        }
      }
    }
  }
  // Remembers the list the maps were built from, for the comparison in bind().
  uniformList = list;
}

void Material::bind() {
  // With a different list the ids in the maps may no longer fit the program, so the maps are
  // rebuilt with the matching values kept.
  if (shader->getUniformList() != uniformList) setShader(shader);
  uniformMap.bind();
}

// Stores the value under the id of the named uniform; nothing is sent to GL until bind().
bool Material::set(const std::string& n, float value) {
  uniformMap.floatValues[shader->getUniform(n).id] = value;
  return true;
}
bool Material::set(const std::string& n, const glm::mat4& value) {
  uniformMap.mat4Values[shader->getUniform(n).id] = value;
  return true;
}
bool Material::set(const std::string& n, const glm::vec4& value) {
  uniformMap.vectorValues[shader->getUniform(n).id] = value;
  return true;
}
bool Material::set(const std::string& n, std::shared_ptr<std::vector<glm::mat3>> value) {
  uniformMap.mat3ArrayValues[shader->getUniform(n).id] = std::move(value);
  return true;
}
bool Material::set(const std::string& n, std::shared_ptr<std::vector<glm::mat4>> value) {
  uniformMap.mat4ArrayValues[shader->getUniform(n).id] = std::move(value);
  return true;
}
bool Material::set(const std::string& n, std::shared_ptr<Texture> value) {
  uniformMap.textureValues[shader->getUniform(n).id] = std::move(value);
  return true;
}
bool Material::set(const std::string& n, Color value) {
  // The map holds linear colour values, so the colour is converted here and getColorOf() converts
  // it back.
  uniformMap.vectorValues[shader->getUniform(n).id] = value.toLinear();
  return true;
}

Color Material::getColorOf(const std::string& n) {
  Uniform u = shader->getUniform(n);
  auto it = uniformMap.vectorValues.find(u.id);
  // A uniform that is no Vec4, or has no stored value, gives transparent black.
  if (u.type == UniformType::Vec4 && it != uniformMap.vectorValues.end()) {
    Color c;
    c.setLinear(it->second);
    return c;
  }
  return Color(0, 0, 0, 0);
}

glm::vec2 Material::getMetallicRoughness() {
  Uniform u = shader->getUniform("metallicRoughness");
  auto it = uniformMap.vectorValues.find(u.id);
  if (u.type == UniformType::Vec4 && it != uniformMap.vectorValues.end()) return glm::vec2(it->second);
  return glm::vec2(0);
}

std::shared_ptr<Texture> Material::getTextureOf(const std::string& n) {
  Uniform u = shader->getUniform(n);
  auto it = uniformMap.textureValues.find(u.id);
  if ((u.type == UniformType::Texture || u.type == UniformType::TextureCube) && it != uniformMap.textureValues.end())
    return it->second;
  return nullptr;
}

}  // namespace sre
