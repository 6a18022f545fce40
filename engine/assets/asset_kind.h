// The kinds of asset that data assets may name, with the word messages use for
// each and how a resolved reference holds it. Clips, sprites, fonts and
// templates are shared and never change once made; a mixer group is shared too
// but stays changeable (its volume), and its reference keeps its mixer alive.
#pragma once

#include <memory>
#include <string_view>

namespace engine {

class AudioClip;
class AudioMixerGroup;
class ObjectTemplate;
class Sprite;
struct FontFace;

template <class T>
struct AssetKind;

template <>
struct AssetKind<AudioClip> {
  static constexpr std::string_view kName = "clip";
  using Pointer = std::shared_ptr<const AudioClip>;
};

template <>
struct AssetKind<Sprite> {
  static constexpr std::string_view kName = "sprite";
  using Pointer = std::shared_ptr<const Sprite>;
};

template <>
struct AssetKind<FontFace> {
  static constexpr std::string_view kName = "font";
  using Pointer = std::shared_ptr<const FontFace>;
};

template <>
struct AssetKind<AudioMixerGroup> {
  static constexpr std::string_view kName = "mixer group";
  using Pointer = std::shared_ptr<AudioMixerGroup>;
};

template <>
struct AssetKind<ObjectTemplate> {
  static constexpr std::string_view kName = "template";
  using Pointer = std::shared_ptr<const ObjectTemplate>;
};

template <class T>
concept AssetKindType = requires {
  AssetKind<T>::kName;
  typename AssetKind<T>::Pointer;
};

}  // namespace engine
