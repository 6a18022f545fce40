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
  // What the data folder holds before the run: an adult's save (the age gate
  // answered, so the game opens on its first screen), or nothing at all.
  enum class SaveFrom { Adult, Fresh };

  int exitCode = -1;
  std::vector<std::string> out;
  std::vector<nlohmann::json> dumps;
  std::string err;

  // The program with `arguments` on `script`, its files in `folder` (made if missing),
  // the save in `folder`/data. Unless `save` is Fresh, a data folder without a
  // save first gets an adult's (WriteAnsweredSave).
  static ProgramRun Start(const std::filesystem::path& folder, const std::string& arguments, const std::string& script,
                          ScriptFrom from = ScriptFrom::File, SaveFrom save = SaveFrom::Adult);
  // Writes `folder`/data/GameData.dat, a new save record with the age gate
  // answered with `ageRange` (a UIPrivacyController::AgeRangeType value),
  // through the game's own save code so that its digest holds. A save already
  // there is left alone.
  static void WriteAnsweredSave(const std::filesystem::path& folder, int ageRange);
  // The program with `arguments` alone, for runs that name their own script (an adult's save, as Start).
  static ProgramRun Execute(const std::filesystem::path& folder, const std::string& arguments);
  // Whether a dump lists `widget` among the widgets a tap could reach ("ui").
  static bool Reachable(const nlohmann::json& dump, const std::string& widget);
};
