// The showcase's data asset, assets/data/showcase.json: its texts, colours,
// palettes, click sound and the template of its song rows. The names in it
// (clip, mixer group, font, sprite, template) are what ShowcaseScene registers
// while the scene loads.
#pragma once

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "engine/assets/asset_ref.h"
#include "engine/core/enum_names.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/platform/json_field.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class ObjectTemplate;
class Sprite;
struct FontFace;
}  // namespace engine

namespace game {

struct ShowcaseAsset {
  // The choices of the palette dropdown, in its order.
  enum class PaletteType { SkyAndRose = 0, GoldAndViolet = 1, LimeAndFlame = 2 };
  friend constexpr auto EnumNameTable(PaletteType) {
    using enum PaletteType;
    return std::to_array<engine::EnumName<PaletteType>>(
        {{SkyAndRose, "SkyAndRose"}, {GoldAndViolet, "GoldAndViolet"}, {LimeAndFlame, "LimeAndFlame"}});
  }

  // The colours of the two discs and of the bursts on their side.
  struct PaletteData {
    std::string Title;
    engine::Color Left;
    engine::Color Right{1, 1, 1, 1};
    static constexpr auto Fields() {
      return std::tuple{engine::JsonField{"Title", &PaletteData::Title}, engine::JsonField{"Left", &PaletteData::Left},
                        engine::JsonField{"Right", &PaletteData::Right}};
    }
  };

  // Rich text of the header.
  std::string Title;
  // The status line before the first burst.
  std::string StatusHint;
  std::string PlayCaption = "Play";
  engine::AssetRef<engine::FontFace> TitleFont;
  engine::Color PanelColor;
  engine::Color WidgetColor;
  engine::Color AccentColor;
  engine::AssetRef<engine::Sprite> ButtonSprite;
  engine::AssetRef<engine::AudioClip> ClickSound;
  engine::AssetRef<engine::AudioMixerGroup> ClickGroup;
  // The click's pitch is drawn from [x, y].
  engine::Vector2 ClickPitchRange{1, 1};
  std::map<PaletteType, PaletteData> Palettes;
  engine::AssetRef<engine::ObjectTemplate> SongRow;
  int SongCount = 20;

  static constexpr auto Fields() {
    using engine::JsonField;
    return std::tuple{JsonField{"Title", &ShowcaseAsset::Title},
                      JsonField{"StatusHint", &ShowcaseAsset::StatusHint},
                      JsonField{"PlayCaption", &ShowcaseAsset::PlayCaption},
                      JsonField{"TitleFont", &ShowcaseAsset::TitleFont},
                      JsonField{"PanelColor", &ShowcaseAsset::PanelColor},
                      JsonField{"WidgetColor", &ShowcaseAsset::WidgetColor},
                      JsonField{"AccentColor", &ShowcaseAsset::AccentColor},
                      JsonField{"ButtonSprite", &ShowcaseAsset::ButtonSprite},
                      JsonField{"ClickSound", &ShowcaseAsset::ClickSound},
                      JsonField{"ClickGroup", &ShowcaseAsset::ClickGroup},
                      JsonField{"ClickPitchRange", &ShowcaseAsset::ClickPitchRange},
                      JsonField{"Palettes", &ShowcaseAsset::Palettes},
                      JsonField{"SongRow", &ShowcaseAsset::SongRow},
                      JsonField{"SongCount", &ShowcaseAsset::SongCount}};
  }
};

}  // namespace game
