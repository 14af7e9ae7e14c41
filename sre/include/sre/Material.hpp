/*
 * Pairs a shader with the uniform values to draw with. Callers address a uniform by name through
 * the set() overloads, while the values sit in a UniformSet under integer keys, in one map per
 * value type. The named accessors, such as setColor and getTexture, go through the same storage
 * with a fixed uniform name. Construction and bind() are private and reached through the friends
 * Shader and RenderPass.
 */
#pragma once
// Material.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "sre/Color.hpp"
#include "sre/Shader.hpp"

namespace sre {

class Texture;

// Copying a set copies the scalars, vectors and single matrices, but textures and matrix arrays
// are shared pointers: changing an array's elements shows in each copy.
struct UniformSet {
  std::map<int, std::shared_ptr<Texture>> textureValues;
  std::map<int, glm::vec4> vectorValues;
  std::map<int, glm::mat4> mat4Values;
  std::map<int, std::shared_ptr<std::vector<glm::mat4>>> mat4ArrayValues;
  std::map<int, std::shared_ptr<std::vector<glm::mat3>>> mat3ArrayValues;
  std::map<int, float> floatValues;
  void clear();
  void bind() const;
};

class Material {
 public:
  ~Material() = default;
  std::shared_ptr<Shader> getShader() const { return shader; }
  void setShader(std::shared_ptr<Shader> shader);
  const std::string& getName() const { return name; }
  void setName(const std::string& n) { name = n; }

  bool set(const std::string& uniformName, float value);
  bool set(const std::string& uniformName, const glm::mat4& value);
  bool set(const std::string& uniformName, const glm::vec4& value);
  bool set(const std::string& uniformName, std::shared_ptr<std::vector<glm::mat3>> value);
  bool set(const std::string& uniformName, std::shared_ptr<std::vector<glm::mat4>> value);
  bool set(const std::string& uniformName, std::shared_ptr<Texture> value);
  bool set(const std::string& uniformName, Color value);

  bool setColor(const Color& color) { return set("color", color); }
  bool setSpecularity(const Color& color) { return set("specularity", color); }
  // Packs the pair into the x and y of a vec4, so (0.2, 0.7) is passed on as (0.2, 0.7, 0, 0).
  bool setMetallicRoughness(glm::vec2 mr) { return set("metallicRoughness", glm::vec4(mr, 0, 0)); }
  bool setTexture(std::shared_ptr<Texture> t) { return set("tex", std::move(t)); }
  bool setMetallicRoughnessTexture(std::shared_ptr<Texture> t) { return set("mrTex", std::move(t)); }

  Color getColor() { return getColorOf("color"); }
  Color getSpecularity() { return getColorOf("specularity"); }
  glm::vec2 getMetallicRoughness();
  std::shared_ptr<Texture> getTexture() { return getTextureOf("tex"); }
  std::shared_ptr<Texture> getMetallicRoughnessTexture() { return getTextureOf("mrTex"); }

  // Refers to the live set, not a snapshot; the reference must not outlive the material.
  const UniformSet& getUniformSet() const { return uniformMap; }

 private:
  explicit Material(std::shared_ptr<Shader> shader);
  void bind();
  Color getColorOf(const std::string& n);
  std::shared_ptr<Texture> getTextureOf(const std::string& n);

  std::shared_ptr<std::vector<Uniform>> uniformList;
  std::string name;
  std::shared_ptr<Shader> shader;
  UniformSet uniformMap;

  friend class Shader;
  friend class RenderPass;
};

}  // namespace sre
