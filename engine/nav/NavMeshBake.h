#pragma once
// Nav meshes baked ahead of time: a scene's Detour data saved with the hash
// of the input it was built from, so a scene load reads it instead of
// running Recast. A bake whose hash no longer matches the scene is stale and
// the load builds instead (see NavMeshWorld).
//
// File layout (little-endian): "DNAV", format version (u32), input hash
// (u64), data size (u64), the Detour tile data.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct NavMeshBake {
  std::uint64_t inputHash = 0;
  std::vector<unsigned char> data;
};

// Bumped whenever the builder makes different data from the same input, so
// older bakes read as stale.
inline constexpr std::uint32_t kNavBakeVersion = 1;

// The file a scene's bake lives in under `dir`: the scene name in lower case
// with every character but letters and digits made "_" ("Hutan Scene" ->
// "hutan_scene.navmesh").
std::filesystem::path NavMeshBakePath(const std::filesystem::path& dir, const std::string& sceneName);

// False with `error` set when the file cannot be written.
bool WriteNavMeshBake(const std::filesystem::path& file, const NavMeshBake& bake, std::string& error);
// False when the file is missing (error empty) or unreadable, damaged or of
// another format version (error says which).
bool ReadNavMeshBake(const std::filesystem::path& file, NavMeshBake& bake, std::string& error);

}  // namespace eng
