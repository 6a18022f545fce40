/*
 * Turns a folder, an argument string and a script into one shell command, runs it to its end and
 * reads the results back from files. Start and Execute make the folder and put a save in place,
 * where one is wanted, before the program launches; Program then builds the command line and
 * Collect runs it. Runs in the same folder share its data, so a later run finds what an earlier
 * one left there, while run.txt, out and err are overwritten.
 */
#include "tests/scenario/program_run.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/privacy/ui_privacy_controller.h"
#include "game/services/save/save_file_writer.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/save/save_game_data.h"

namespace {

// The quotes keep a path with spaces in one piece when the shell splits the command.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// `command` through the shell, its two outputs into the folder's "out" and "err".
ProgramRun Collect(const std::filesystem::path& folder, const std::string& command) {
  const std::string redirected = command + " > " + Quoted(folder / "out") + " 2> " + Quoted(folder / "err");
  const int status = std::system(redirected.c_str());
  ProgramRun run;
  // -1 marks a shell that did not exit normally, which no real exit code (0 to 255) can be
  // confused with.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream out(folder / "out");
  for (std::string line; std::getline(out, line);) {
    if (!line.empty() && line.front() == '{') {
      // A line that only looks like a dump is left to the test reading `out`.
      auto dump = nlohmann::json::parse(line, nullptr, false);
      if (!dump.is_discarded()) run.dumps.push_back(std::move(dump));
    }
    // Moved only here, after the parse above has read the line; getline refills the emptied
    // string.
    run.out.push_back(std::move(line));
  }
  std::stringstream err;
  // An empty err file sets the stream's failbit, but str() still returns the empty text.
  err << std::ifstream(folder / "err").rdbuf();
  run.err = err.str();
  return run;
}

std::string Program(const std::filesystem::path& folder, const std::string& arguments) {
  // The program's path is a string literal joined at compile time; `arguments` goes in unquoted,
  // so callers quote their own values.
  return "'" CHROMA_CATCH_PROGRAM "' --headless --data-dir " + Quoted(folder / "data") + " " + arguments;
}

}  // namespace

void ProgramRun::WriteAnsweredSave(const std::filesystem::path& folder, int ageRange) {
  const std::filesystem::path file = folder / "data" / std::string(game::SaveGameController::kFileName);
  if (std::filesystem::exists(file)) return;
  std::filesystem::create_directories(file.parent_path());
  game::SaveGameData record;
  record.AgeRangeType = ageRange;
  // The temporary stream closes at the end of this statement, so the save is fully on disk before
  // the program starts.
  std::ofstream(file, std::ios::binary) << game::SaveFileWriter::SignedText(record);
}

ProgramRun ProgramRun::Start(const std::filesystem::path& folder, const std::string& arguments,
                             const std::string& script, ScriptFrom from, SaveFrom save) {
  std::filesystem::create_directories(folder);
  if (save == SaveFrom::Adult)
    WriteAnsweredSave(folder, static_cast<int>(game::UIPrivacyController::AgeRangeType::EighteenAndOlder));
  const auto file = folder / "run.txt";
  std::ofstream(file) << script;
  if (from == ScriptFrom::StandardInput)
    return Collect(folder, Program(folder, arguments + " --script -") + " < " + Quoted(file));
  return Collect(folder, Program(folder, arguments + " --script " + Quoted(file)));
}

ProgramRun ProgramRun::Execute(const std::filesystem::path& folder, const std::string& arguments) {
  std::filesystem::create_directories(folder);
  WriteAnsweredSave(folder, static_cast<int>(game::UIPrivacyController::AgeRangeType::EighteenAndOlder));
  return Collect(folder, Program(folder, arguments));
}

bool ProgramRun::Reachable(const nlohmann::json& dump, const std::string& widget) {
  // The dump is const, so "ui" must exist: a const lookup does not add a missing key.
  const nlohmann::json& ui = dump["ui"];
  return std::find(ui.begin(), ui.end(), nlohmann::json(widget)) != ui.end();
}
