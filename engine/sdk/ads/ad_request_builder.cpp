/*
 * Gathers the tag and the extras through chained calls until Build copies them into a request.
 */
#include "engine/sdk/ads/ad_request_builder.h"

#include <utility>

namespace engine {

AdRequestBuilder& AdRequestBuilder::TagForChildDirectedTreatment(bool childDirected) {
  childDirected_ = childDirected;
  return *this;
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string name, std::string value) {
  // Names stay unique: adding a=1, b=2, a=3 leaves a=3, b=2.
  for (auto& [key, kept] : extras_)
    if (key == name) {
      kept = std::move(value);
      return *this;
    }
  extras_.emplace_back(std::move(name), std::move(value));
  return *this;
}

AdRequest AdRequestBuilder::Build() const { return AdRequest(childDirected_, extras_); }

}  // namespace engine
