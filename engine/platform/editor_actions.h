// The developer actions a desktop editor offers as buttons, here run by name
// from the command line (`chroma-catch --editor-action NAME`). The program and
// the game add theirs before the first scene is built; the program then runs
// the one asked for, in the editor run mode, after the scene has started, so an
// action may read the scene's controllers. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class EditorActions {
 public:
  // Does the work; on success answers one line for the developer ("wrote ...").
  using Action = std::function<Outcome<std::string>()>;

  // A name is one word of letters, digits and "-" ("write-readme"). An empty
  // or malformed name, one already taken, or an empty action is refused.
  Outcome<void> Add(std::string name, std::string description, Action action);

  bool Contains(std::string_view name) const;
  // Every name, in alphabetical order.
  std::vector<std::string> Names() const;
  // One line per action: name and description, for --help style listings.
  std::string Listing() const;

  // Success when `name` is known; otherwise says so and lists the known ones.
  Outcome<void> Check(std::string_view name) const;
  // Runs the action called `name`; an unknown name fails as Check does, and an
  // action that throws fails with what it threw.
  Outcome<std::string> Run(std::string_view name) const;

 private:
  struct Entry {
    std::string description;
    Action action;
  };
  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace engine
