/*
 * Keeps a table of named actions and runs one by name. Add admits an entry only after checking its
 * name, its function and that the name is free, so Run can call what it finds without testing it
 * again. Check words the error for an unknown name and Run passes it on. The map is sorted by
 * name, which gives Names, Listing and the list in Check their order.
 */
#include "engine/platform/editor_actions.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace engine {

namespace {

bool IsActionName(std::string_view name) {
  // The empty test must come first, since front and back need a character. "a--b" passes; "-a" and
  // "a-" do not.
  if (name.empty() || name.front() == '-' || name.back() == '-') return false;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '-') return false;
  }
  return true;
}

}  // namespace

Outcome<void> EditorActions::Add(std::string name, std::string description, Action action) {
  if (!IsActionName(name))
    return Outcome<void>::Failure(fmt::format("'{}' is no action name (letters, digits and inner '-' only)", name));
  if (!action) return Outcome<void>::Failure(fmt::format("the editor action '{}' has nothing to run", name));
  // Needed because emplace leaves an existing entry alone and its return value is not looked at
  // here.
  if (Contains(name)) return Outcome<void>::Failure(fmt::format("the editor action '{}' is there already", name));
  _entries.emplace(std::move(name), Entry{std::move(description), std::move(action)});
  return Outcome<void>::Success();
}

bool EditorActions::Contains(std::string_view name) const { return _entries.find(name) != _entries.end(); }

std::vector<std::string> EditorActions::Names() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const auto& [name, entry] : _entries) names.push_back(name);
  return names;
}

std::string EditorActions::Listing() const {
  std::string text;
  // Names are padded to 26 columns; a longer one is not cut and pushes its description right.
  for (const auto& [name, entry] : _entries) text += fmt::format("  {:<26} {}\n", name, entry.description);
  return text;
}

Outcome<void> EditorActions::Check(std::string_view name) const {
  if (Contains(name)) return Outcome<void>::Success();
  if (_entries.empty())
    return Outcome<void>::Failure(fmt::format("there is no editor action '{}' (none is known)", name));
  std::string known;
  for (const auto& [knownName, entry] : _entries) known += (known.empty() ? "" : ", ") + knownName;
  return Outcome<void>::Failure(fmt::format("there is no editor action '{}'; the known ones are: {}", name, known));
}

Outcome<std::string> EditorActions::Run(std::string_view name) const {
  if (auto known = Check(name); !known) return Outcome<std::string>::Failure(known.Error());
  // Check has just found the name, so find cannot return end here.
  const Entry& entry = _entries.find(name)->second;
  try {
    return entry.action();
  } catch (const std::exception& failure) {
    return Outcome<std::string>::Failure(fmt::format("the editor action '{}' failed: {}", name, failure.what()));
  }
}

}  // namespace engine
