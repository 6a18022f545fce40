/*
 * Gathers targeting through chained calls, keeping one entry per extra name by searching the list
 * before adding.
 */
#include "engine/sdk/ads/ad_request_builder.h"

#include <utility>

namespace engine {

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
  _childDirected = childDirected;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string name, std::string value) {
  for (auto& [key, kept] : _extras)
    if (key == name) {
      kept = std::move(value);
      return *this;
    }
  _extras.emplace_back(std::move(name), std::move(value));
  return *this;
}

// Copies the extras, so the builder can be changed and used again without touching earlier
// requests.
AdRequest AdRequestBuilder::Build() const { return AdRequest(_childDirected, _extras); }

}  // namespace engine
