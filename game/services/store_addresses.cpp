/*
 * Builds store links in two steps: the project name is reduced to each store's spelling, then
 * placed in a fixed address pattern that is stripped of white space as a whole.
 */
#include "game/services/store_addresses.h"

#include <fmt/format.h>

#include <vector>

#include "game/util/string_extension.h"

namespace game {

namespace {

// Only A to Z change, whatever the locale; other bytes, including those of UTF-8 letters, pass
// through.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

std::string StoreAddresses::AndroidForm(std::string_view projectName) {
  std::string form;
  for (char c : Lower(projectName)) {
    const char spaced = c == '-' ? ' ' : c;
    if (spaced != ' ') form += spaced;
  }
  return form;
}

// Spaces are replaced one for one, so two in a row give two dashes.
std::string StoreAddresses::IOSForm(std::string_view projectName) {
  std::string form = Lower(projectName);
  for (char& c : form)
    if (c == ' ') c = '-';
  return form;
}

std::string StoreAddresses::AndroidUrl(std::string_view host, std::string_view packagePrefix,
                                       std::string_view projectName) {
  return StringExtension::RemoveWhiteSpaces(
      fmt::format("https://{}/store/apps/details?id={}{}", host, packagePrefix, AndroidForm(projectName)));
}

std::string StoreAddresses::IOSUrl(std::string_view host, std::string_view projectName, std::int32_t appleId) {
  return StringExtension::RemoveWhiteSpaces(
      fmt::format("https://{}/ca/app/{}/id{}?mt=8", host, IOSForm(projectName), appleId));
}

// Empty pieces count. "/work/Song/Assets" splits into "", "work", "Song", "Assets" and gives
// "Song", while a trailing slash adds an empty last piece and gives "Assets".
std::string StoreAddresses::ProjectFolderName(std::string_view dataPath) {
  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  while (true) {
    const std::size_t slash = dataPath.find('/', begin);
    pieces.push_back(dataPath.substr(begin, slash == std::string_view::npos ? std::string_view::npos : slash - begin));
    if (slash == std::string_view::npos) break;
    begin = slash + 1;
  }
  if (pieces.size() < 2) return {};
  return std::string(pieces[pieces.size() - 2]);
}

}  // namespace game
