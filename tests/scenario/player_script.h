// The script lines a player's way through the first screens takes in many
// runs: reaching the main menu, the first song of a run with the tutorial it
// opens, and the age gate's form on a first start. A run adds its own lines
// around them.
#pragma once

#include <string>

namespace playerscript {

// The main menu is up.
inline constexpr const char* kMenuUp = "wait-until screen == MainMenu 10\n";
// The main menu is up and its grow-in is over.
inline constexpr const char* kAtMenu = "wait-until screen == MainMenu 10\nwait-until-tappable Play Button 5\n";
// Play tapped on the menu: the first song of a run opens the tutorial over it,
// here slid in.
inline constexpr const char* kAtTutorial =
    "wait-until-tappable Play Button 10\ntap Play Button\nwait-until screen == Tutorial 5\n"
    "wait-until-tappable Tutorial Close Button 5\n";
// Play tapped where a finger would press it while the menu still grows in
// (canvas units: the button's centre, 40 above the middle of 1080 x 1920),
// then the tutorial of the first song of a run, slid in.
inline constexpr const char* kTapPlayWhileMenuGrows =
    "tap-at 540 1000\nwait-until screen == Tutorial 5\nwait-until-tappable Tutorial Close Button 5\n";
// The tutorial's Play button closes it and the song's start animation runs.
inline constexpr const char* kCloseTutorial = "tap Tutorial Close Button\n";
// The start animation is over.
inline constexpr const char* kUntilPlaying = "wait-until gameState == GamePlaying 5\n";
// The form of a first start is up.
inline constexpr const char* kAtAgeGate =
    "wait-until screen == \"Privacy\" 10\nwait-until-tappable \"Month Dropdown\" 5\n";

// From the menu into the first song of a run, past its tutorial.
inline std::string FirstSong() { return std::string(kAtTutorial) + kCloseTutorial; }
// The same, on to play.
inline std::string FirstSongPlaying() { return FirstSong() + kUntilPlaying; }

// The birth date `month` (the dropdown's index) / `day` / `year` typed into
// the age gate's form, the personal-data consent switched off when
// `withholdData`, and the form sent: on to the main menu.
inline std::string AnswerAgeGate(int month, int day, int year, bool withholdData = false) {
  return "choose \"Month Dropdown\" " + std::to_string(month) + "\n" +  //
         "type \"Day Field\" " + std::to_string(day) + "\n" +           //
         "type \"Year Field\" " + std::to_string(year) + "\n" +         //
         (withholdData ? "tap \"Personal Data Toggle\"\n" : "") +       //
         "tap \"Privacy Submit Button\"\n"
         "wait-until screen == \"MainMenu\" 5\n";
}

}  // namespace playerscript
