// The targeting of one ad request: whether it is tagged for child-directed
// treatment and the named text extras, in the order they were added. Made by
// AdRequestBuilder; a plain value, copied into each load.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

class AdRequest {
 public:
  using Extra = std::pair<std::string, std::string>;

  AdRequest() = default;
  AdRequest(bool childDirected, std::vector<Extra> extras)
      : _childDirected(childDirected), _extras(std::move(extras)) {}

  bool ChildDirected() const { return _childDirected; }
  const std::vector<Extra>& Extras() const { return _extras; }
  // The value of a named extra, or nullptr.
  const std::string* FindExtra(const std::string& name) const;

  // One line for the log: "child-directed, max_ad_content_rating=PG" or "plain".
  std::string Describe() const;

 private:
  bool _childDirected = false;
  std::vector<Extra> _extras;
};

}  // namespace engine
