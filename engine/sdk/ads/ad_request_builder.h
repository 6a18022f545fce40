// Builds an AdRequest step by step, as the ad network's builder does:
//   AdRequest request = AdRequestBuilder().TagForChildDirectedTreatment(true)
//                           .AddExtra("max_ad_content_rating", "PG").Build();
#pragma once

#include <string>
#include <vector>

#include "engine/sdk/ads/ad_request.h"

namespace engine {

class AdRequestBuilder {
 public:
  AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
  // A later extra of the same name replaces the earlier value in its place.
  AdRequestBuilder& AddExtra(std::string name, std::string value);
  AdRequest Build() const;

 private:
  bool _childDirected = false;
  std::vector<AdRequest::Extra> _extras;
};

}  // namespace engine
