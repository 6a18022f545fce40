// chroma-catch itself, started once headless as a tester would: with its
// arguments and a script, its data folder, script and output all in one folder.
// What it leaves: the exit code, standard output by line (and the dumps among
// those lines, parsed) and standard error, for a test to read back.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class ProgramRun {
 public:
  enum class ScriptFrom { File, StandardInput };

  int exitCode = -1;
  std::vector<std::string> out;
  std::vector<nlohmann::json> dumps;
  std::string err;

  // The program with `arguments` on `script`, its files in `folder` (made if missing),
  // the save in `folder`/data.
  static ProgramRun Start(const std::filesystem::path& folder, const std::string& arguments, const std::string& script,
                          ScriptFrom from = ScriptFrom::File);
  // The program with `arguments` alone, for runs that name their own script.
  static ProgramRun Execute(const std::filesystem::path& folder, const std::string& arguments);
};
