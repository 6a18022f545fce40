// A scripted run of the program straight into the game scene, from a seed of
// its own and in a folder of its own: where the runs through the game's
// screens start. A derived fixture adds what its runs read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

class InGameRunTest : public ::testing::Test {
 protected:
  // The program in the game scene on `script`, with `arguments` after the run's own.
  ProgramRun StartInGame(const std::string& script, const std::string& arguments = "") {
    return ProgramRun::Start(_folder.Path(), "--no-render --seed 5 --scene game " + arguments, script);
  }

  testsupport::TempFolder _folder;
};
