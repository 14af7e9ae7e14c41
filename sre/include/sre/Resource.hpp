#pragma once
// Resource lookup of shader texts.
#include <map>
#include <string>

namespace sre {

struct ResourceFlags {
  static constexpr int BuiltIn = 1;
  static constexpr int File = 2;
  static constexpr int Memory = 4;
  static constexpr int All = 7;
};

// The text of a key, or an empty string when no allowed source has it.
std::string loadText(const std::string& key, int flags = ResourceFlags::All);
// The built-in table (30 keys), filled before main.
const std::map<std::string, std::string>& builtInShaderSources();
// The run-time table (empty in this system).
std::map<std::string, std::string>& memoryResources();

}  // namespace sre
