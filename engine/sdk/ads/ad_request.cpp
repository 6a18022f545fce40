/*
 * Searches and prints a request's extras in the order they are stored.
 */
#include "engine/sdk/ads/ad_request.h"

namespace engine {

// The pointer leads into this request's own list, so it must not outlive the request.
const std::string* AdRequest::FindExtra(const std::string& name) const {
  for (const auto& [key, value] : _extras)
    if (key == name) return &value;
  return nullptr;
}

std::string AdRequest::Describe() const {
  std::string text = _childDirected ? "child-directed" : "";
  for (const auto& [key, value] : _extras) {
    if (!text.empty()) text += ", ";
    text += key + "=" + value;
  }
  return text.empty() ? "plain" : text;
}

}  // namespace engine
