/*
 * Finds the folder of the bundled files and the files in it. Path makes the choice anew on each
 * call, from the override, the environment or the candidate folders, so a later SetPath takes
 * effect at once. Resolve builds on Path and falls back to the generated folder for a single file,
 * and CheckFiles runs Resolve over a list to report everything missing in one message. The two
 * overrides are the state that the setters change, without a lock.
 */
#include "engine/render/asset_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/render/program_folder.h"

#ifndef CHROMA_ASSET_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define CHROMA_ASSET_DIR "assets"
#endif
#ifndef CHROMA_GENERATED_ASSET_DIR
#define CHROMA_GENERATED_ASSET_DIR ""
#endif

namespace engine {

namespace {

// A static inside a function is made on first use, so it is ready even when called while other
// globals are being initialised. The setters assign through the reference.
std::string& Override() {
  static std::string path;
  return path;
}

std::string& GeneratedOverride() {
  static std::string path;
  return path;
}

std::string FileIn(std::string base, std::string_view relative) {
  // An empty base gets no "/", which would turn a relative name into one at the file system's
  // root.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(relative);
}

const char* FromEnvironment() {
  const char* value = std::getenv("CHROMA_ASSET_DIR");
  // A variable that is set but empty counts as not set.
  return value && *value ? value : nullptr;
}

// The executable's own folder, with a "/" at the end; empty when the platform cannot tell.
const std::string& ExecutableFolder() {
  // Asked for once; later calls reuse the answer, even an empty one.
  static const std::string folder = ProgramFolder::Get();
  return folder;
}

bool IsFolder(const std::string& path) {
  // With an error code the call does not throw: a path that cannot be examined is simply not a
  // folder. IsFile does the same.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string Joined(std::span<const std::string> texts) {
  std::string all;
  for (const std::string& text : texts) all += (all.empty() ? "" : ", ") + text;
  return all;
}

}  // namespace

std::string AssetFolder::Path() {
  if (!Override().empty()) return Override();
  // Neither the override nor this folder is tested for existence, so a wrong one shows up as
  // missing files rather than as a silent switch to another folder.
  if (const char* given = FromEnvironment()) return given;
  const std::vector<std::string> candidates = Candidates();
  return FirstExisting(candidates);
}

void AssetFolder::SetPath(std::string path) { Override() = std::move(path); }

std::string AssetFolder::Resolve(std::string_view relative) {
  std::string inFolder = FileIn(Path(), relative);
  if (IsFile(inFolder)) return inFolder;
  const std::string generated = GeneratedPath();
  if (!generated.empty()) {
    // The chosen folder comes first, so a file present in both places is read from there.
    std::string made = FileIn(generated, relative);
    if (IsFile(made)) return made;
  }
  return inFolder;
}

std::string AssetFolder::GeneratedPath() {
  return GeneratedOverride().empty() ? std::string(CHROMA_GENERATED_ASSET_DIR) : GeneratedOverride();
}

void AssetFolder::SetGeneratedPath(std::string path) { GeneratedOverride() = std::move(path); }

std::vector<std::string> AssetFolder::Candidates() {
  std::vector<std::string> candidates;
  if (!ExecutableFolder().empty()) {
    candidates.push_back(ExecutableFolder() + "assets");
    // Installed: PREFIX/bin/chroma-catch reads PREFIX/share/chroma-catch/assets.
    candidates.push_back(ExecutableFolder() + "../share/chroma-catch/assets");
  }
  // Added last and without a condition, so the list is never empty and this is the folder
  // FirstExisting falls back to.
  candidates.emplace_back(CHROMA_ASSET_DIR);
  return candidates;
}

std::string AssetFolder::FirstExisting(std::span<const std::string> candidates) {
  for (const std::string& candidate : candidates)
    if (IsFolder(candidate)) return candidate;
  return candidates.empty() ? std::string{} : candidates.back();
}

// Gathers all missing files before failing; an empty list succeeds. The folder's description is
// worked out only on failure, testing the sources in the same order as Path so that it names the
// one that was used.
Outcome<void> AssetFolder::CheckFiles(std::span<const std::string_view> required) {
  std::vector<std::string> missing;
  for (std::string_view file : required)
    if (!IsFile(Resolve(file))) missing.emplace_back(file);
  if (missing.empty()) return Outcome<void>::Success();
  std::string where = Path();
  if (!Override().empty()) {
    where += " (the folder the program was given)";
  } else if (FromEnvironment()) {
    where += " (from CHROMA_ASSET_DIR)";
  } else {
    const std::vector<std::string> candidates = Candidates();
    where += fmt::format(" (folders looked at, in order: {})", Joined(candidates));
  }
  return Outcome<void>::Failure(
      fmt::format("the game's files are missing: no {} in {}; put the assets folder beside the program or name it in "
                  "CHROMA_ASSET_DIR",
                  Joined(missing), where));
}

std::string AssetFolder::DataPath() {
  std::error_code error;
  // On failure the path is kept as Path gave it, so the result may then be relative.
  std::filesystem::path absolute = std::filesystem::absolute(Path(), error);
  if (error) absolute = Path();
  // Normalising works on the text alone and follows no links: "/game/bin/../share/assets/" becomes
  // "/game/share/assets/", and the loop then drops the last "/". It stops at one character so that
  // the root stays "/".
  std::string text = absolute.lexically_normal().generic_string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace engine
