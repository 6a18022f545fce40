/*
 * Builds the showcase in code. A load plan first registers the made assets and then reads the data
 * file that refers to them by name; Build then creates the controller, the world objects and the
 * panel of widgets. The builders store handles to what they create in the controller, and the
 * widgets report back through listeners that call it. The controller relies on those handles in
 * its Start, so they have to be filled while the scene is being built. Starting values of widgets
 * and controller are written separately and have to agree.
 */
#include "game/scenes/showcase_scene.h"

#include <fmt/core.h>

#include <cmath>
#include <vector>

#include "engine/assets/asset_load_plan.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_assets.h"
#include "engine/assets/object_template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/render/font_face.h"
#include "game/scenes/portrait_canvas.h"
#include "game/scenes/showcase_asset.h"
#include "game/scenes/showcase_controller.h"
#include "game/util/color_extension.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* kDataFile = "data/showcase.json";

// A short plucked tone: a decaying sine with a little second harmonic.
std::shared_ptr<const AudioClip> MakeClickClip() {
  constexpr int rate = 44100;
  // Integer division gives 5512 samples, an eighth of a second. By then the envelope has fallen to
  // exp(-3.5), about 0.03, so the tone does not stop with an audible step. The two sines add up to
  // at most 0.8, which keeps the samples below full scale.
  constexpr int length = rate / 8;
  std::vector<float> samples(length);
  for (int i = 0; i < length; ++i) {
    float t = static_cast<float>(i) / rate;
    float envelope = std::exp(-t * 28.0f);
    samples[i] = envelope * (0.6f * std::sin(2.0f * 3.14159265f * 880.0f * t) +
                             0.2f * std::sin(2.0f * 3.14159265f * 1760.0f * t));
  }
  return AudioClip::Create("click", samples, 1, rate).Value();
}

// A row of the song list: a filled rectangle with a caption across it. The
// scene colours each row and writes its caption.
std::shared_ptr<const ObjectTemplate> MakeSongRow() {
  // Anchored to both top corners, so the width follows the parent while the height is a fixed 70.
  // The list's layout sets widths and leaves heights alone, so this 70 is the height the rows
  // keep.
  auto row = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{
      .name = "Song", .rect = ObjectTemplate::RectSettings{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .sizeDelta = {0, 70}}});
  auto caption = row->AddChild(row->Root(), {.name = "Caption",
                                             .rect = ObjectTemplate::RectSettings{.anchorMin = {0, 0},
                                                                                  .anchorMax = {1, 1},
                                                                                  .sizeDelta = {-24, 0}}});
  row->Add<Image>(row->Root());
  row->Add<Label>(caption, [](Label& label) {
    label.SetFontSize(30);
    label.SetAlignment(Label::HorizontalAlignment::Left, Label::VerticalAlignment::Middle);
    label.SetColor(Color::White());
    label.SetRaycastTarget(false);
  });
  return row;
}

// What showcase.json names, made in code: registered once, kept across loads.
Outcome<void> RegisterShowcaseAssets(AssetRegistry& registry) {
  if (registry.Contains<AudioClip>("Click")) return Outcome<void>::Success();
  auto mixer = std::make_shared<AudioMixer>("Showcase");
  mixer->AddGroup("Effects");
  // All four additions run while the list is being built, before the loop looks at the first
  // result. The loop then reports the earliest failure, which fails the load step.
  for (auto added : {registry.Add<AudioClip>("Click", MakeClickClip()),
                     registry.Add<Sprite>("RoundedBar", ShapeSprites::RoundedBar(256, 64)),
                     registry.Add<ObjectTemplate>("Song Row", MakeSongRow()), registry.AddMixer(std::move(mixer))})
    if (!added) return added;
  return Outcome<void>::Success();
}

// A UI rectangle under `parent`, anchored at a point (or stretched between two).
RectTransform& Rect(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                    Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
  // Where the anchors coincide, size is the full size. Where they lie apart it is added to the
  // span between them, so a negative number leaves a margin: -24 with a centred pivot takes 12 off
  // each side.
  RectTransform& r = *GameObject::CreateUI(name, &parent).rectTransform();
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetAnchoredPosition(position);
  r.SetSizeDelta(size);
  return r;
}

// Places a strip by its distance from the parent's top edge, with 30 units free on each side. The
// panel's rows take 30 to 140, 160 to 240 and 260 to 340, so a taller row means moving those below
// it.
RectTransform& Row(const char* name, Transform& parent, float top, float height) {
  return Rect(name, parent, {0, 1}, {1, 1}, {0, -top}, {-60, height}, {0.5f, 1});
}

Image& Fill(RectTransform& r, Color color, SpriteRef sprite = {}) {
  auto& image = r.gameObject().AddComponent<Image>();
  // Callers that pass no sprite get an image with just a colour, used for the plain rectangles.
  if (sprite) image.SetSprite(std::move(sprite));
  image.SetColor(color);
  return image;
}

Label& Text(RectTransform& r, std::string text, float size, Label::HorizontalAlignment align) {
  auto& label = r.gameObject().AddComponent<Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(align, Label::VerticalAlignment::Middle);
  label.SetColor(Color::White());
  return label;
}

Label& Caption(RectTransform& parent, std::string text, float size = 34,
               Label::HorizontalAlignment align = Label::HorizontalAlignment::Center) {
  // The text gets a child object of its own, stretched over the parent. It takes no raycasts, so a
  // press on the words reaches the widget underneath.
  auto& r = Rect("Caption", parent, {0, 0}, {1, 1}, {0, 0}, {-24, 0});
  auto& label = Text(r, std::move(text), size, align);
  label.SetRaycastTarget(false);
  return label;
}

void BuildWorld(const ShowcaseAsset& asset, ShowcaseController& controller) {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  // The sprites lie at z 0, so the camera stands back from them on the z axis.
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor({0.05f, 0.06f, 0.1f, 1.0f});

  SpriteSettings unit{.pixelsPerUnit = 128.0f};
  GameObject& skyline = GameObject::Create("Skyline");
  skyline.transform().SetPosition({0, 1.7f, 0});
  auto& skylineRenderer = skyline.AddComponent<SpriteRenderer>(
      ShapeSprites::CitySkyline(1024, 384, 7, {.pixelsPerUnit = 150.0f}), Color{0.3f, 0.35f, 0.6f, 1.0f});
  controller._skyline = skylineRenderer;

  auto disc = [&](const char* name, float x, Color color) -> Transform& {
    GameObject& go = GameObject::Create(name);
    // The height 4.8 is the top of the fall: the controller tweens each disc from here to 2.3 and
    // back, so moving the start changes the length of the path.
    go.transform().SetPosition({x, 4.8f, 0});
    go.transform().SetLocalScale({0.8f, 0.8f, 1});
    go.AddComponent<SpriteRenderer>(ShapeSprites::Disc(128, unit), color).SetSortingOrder(2);
    return go.transform();
  };
  // The discs start in the first palette's colours.
  const ShowcaseAsset::PaletteData first = asset.Palettes.empty() ? ShowcaseAsset::PaletteData{}
                                                                  : asset.Palettes.begin()->second;
  controller._leftDisc = disc("Left Disc", -1.3f, first.Left);
  controller._rightDisc = disc("Right Disc", 1.3f, first.Right);

  GameObject& star = GameObject::Create("Star");
  star.transform().SetPosition({0, 3.9f, 0});
  star.AddComponent<SpriteRenderer>(ShapeSprites::Star(128, 5, 0.45f, unit), ColorExtension::Gold).SetSortingOrder(1);
  controller._star = star.transform();

  GameObject& coin = GameObject::Create("Coin");
  coin.transform().SetPosition({2.4f, 5.0f, 0});
  coin.transform().SetLocalScale({0.7f, 0.7f, 1});
  coin.AddComponent<SpriteRenderer>(ShapeSprites::Coin(128, unit), Color::White()).SetSortingOrder(1);
  controller._coin = coin.transform();

  GameObject& burst = GameObject::Create("Burst");
  burst.transform().SetPosition({0, 3.0f, 0});
  // Nothing is emitted until the play button is pressed. The controller overwrites the burst count
  // and start colour before each burst, so the 24 here is just a starting value. Sorting order 3
  // draws the particles over the discs at 2 and the star and coin at 1.
  controller._burst = burst.AddComponent<ParticleSystem>(ParticleSystemSettings{
      .startSize = 0.18f, .startSpeed = 4.0f, .startLifetime = 0.8f, .burstCount = 24, .gravity = 3.0f,
      .duration = 0.9f, .playOnAwake = false, .sortingOrder = 3});
}

void BuildHeader(RectTransform& canvas, const ShowcaseAsset& asset, ShowcaseController& controller) {
  auto& title = Rect("Title", canvas, {0, 1}, {1, 1}, {0, -30}, {-40, 90}, {0.5f, 1});
  Label& titleLabel = Text(title, asset.Title, 56, Label::HorizontalAlignment::Center);
  // The title font is used for its bold flag alone and is dereferenced unchecked, so the data file
  // must name a font that resolves.
  titleLabel.SetBold(asset.TitleFont->bold);
  titleLabel.SetRaycastTarget(false);
  auto& status = Rect("Status", canvas, {0, 1}, {1, 1}, {0, -120}, {-40, 60}, {0.5f, 1});
  // Left empty here; the controller writes the hint in its Start. The title ends 120 units below
  // the top, exactly where this line begins.
  controller._statusLabel = Text(status, "", 32, Label::HorizontalAlignment::Center);
  controller._statusLabel->SetRaycastTarget(false);
}

void BuildButtonsAndBars(RectTransform& panel, const ShowcaseAsset& asset, ShowcaseController& controller) {
  auto& row = Row("Play Row", panel, 30, 110);
  auto& play = Rect("Play Button", row, {0, 0}, {0.5f, 1}, {0, 0}, {-20, 0});
  Fill(play, asset.AccentColor, asset.ButtonSprite.Shared()).SetType(Image::Type::Sliced);
  // The listener holds a handle and not a reference, so a press that arrives after the controller
  // is destroyed does nothing. The other widgets below are bound the same way.
  play.gameObject().AddComponent<Button>().OnClick().AddListener(controller, [c = Handle<ShowcaseController>(controller)] {
    if (c) c->OnPlayClicked();
  });
  Caption(play, fmt::format("<b>{}</b>", asset.PlayCaption), 40).SetColor({0.05f, 0.06f, 0.1f, 1.0f});

  auto& barBack = Rect("Progress", row, {0.5f, 0.5f}, {1, 0.5f}, {10, 0}, {-150, 44});
  Image& back = Fill(barBack, asset.WidgetColor, asset.ButtonSprite.Shared());
  back.SetType(Image::Type::Sliced);
  back.SetRaycastTarget(false);
  auto& barFill = Rect("Fill", barBack, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image& fill = Fill(barFill, ColorExtension::LimeGreen, asset.ButtonSprite.Shared());
  fill.SetType(Image::Type::Filled);
  fill.SetFillMethod(Image::FillMethod::Horizontal);
  // This amount, and the 0.25 of the ring below, are the values at which the controller's sequence
  // ends its fall. The first round therefore starts like the later ones, and a change here without
  // one there makes the bars jump at each restart.
  fill.SetFillAmount(0.15f);
  fill.SetRaycastTarget(false);
  controller._progressFill = fill;

  auto& ring = Rect("Radial", row, {1, 0.5f}, {1, 0.5f}, {-50, 0}, {96, 96});
  Image& radial = Fill(ring, ColorExtension::Gold, ShapeSprites::Ring(128, 0.3f));
  radial.SetType(Image::Type::Filled);
  radial.SetFillMethod(Image::FillMethod::Radial360);
  radial.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  radial.SetFillAmount(0.25f);
  radial.SetRaycastTarget(false);
  controller._radialFill = radial;
}

void BuildSliderAndToggle(RectTransform& panel, const ShowcaseAsset& asset, ShowcaseController& controller) {
  auto& row = Row("Volume Row", panel, 160, 80);
  Caption(Rect("Label", row, {0, 0}, {0.25f, 1}, {0, 0}, {0, 0}), "Volume", 34, Label::HorizontalAlignment::Left);
  auto& sliderRect = Rect("Slider", row, {0.25f, 0.5f}, {0.7f, 0.5f}, {0, 0}, {0, 20});
  Fill(sliderRect, asset.WidgetColor);
  auto& fillArea = Rect("Fill", sliderRect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Fill and handle ignore raycasts so that drags land on the slider's own rectangle, which
  // carries the Slider component.
  Fill(fillArea, asset.AccentColor).SetRaycastTarget(false);
  auto& handle = Rect("Handle", sliderRect, {1, 0.5f}, {1, 0.5f}, {0, 0}, {48, 48});
  Fill(handle, Color::White(), ShapeSprites::Disc(64)).SetRaycastTarget(false);
  auto& slider = sliderRect.gameObject().AddComponent<Slider>();
  slider.SetFillRect(&fillArea);
  slider.SetHandleRect(&handle);
  // Set without notifying, so building the scene neither sets the listener's volume nor writes a
  // status line. Full volume matches the controller's initial volume_.
  slider.SetValueWithoutNotify(1.0f);
  slider.OnValueChanged().AddListener(controller, [c = Handle<ShowcaseController>(controller)](float v) {
    if (c) c->OnVolumeChanged(v);
  });

  auto& toggleRect = Rect("Skyline Toggle", row, {0.75f, 0.5f}, {0.75f, 0.5f}, {30, 0}, {56, 56});
  Fill(toggleRect, asset.WidgetColor);
  auto& check = Rect("Checkmark", toggleRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  Image& checkImage = Fill(check, asset.AccentColor, ShapeSprites::Disc(64));
  checkImage.SetRaycastTarget(false);
  auto& toggle = toggleRect.gameObject().AddComponent<Toggle>();
  toggle.SetCheckmark(&checkImage);
  // The skyline object is created active, so the toggle has to start on to agree with it.
  toggle.SetIsOnWithoutNotify(true);
  toggle.OnValueChanged().AddListener(controller, [c = Handle<ShowcaseController>(controller)](bool on) {
    if (c) c->OnSkylineToggled(on);
  });
  Caption(Rect("Toggle Label", row, {0.8f, 0}, {1, 1}, {0, 0}, {0, 0}), "City", 30, Label::HorizontalAlignment::Left);
}

void BuildDropdownAndField(RectTransform& panel, const ShowcaseAsset& asset, ShowcaseController& controller) {
  auto& row = Row("Choice Row", panel, 260, 80);
  auto& dropRect = Rect("Palette", row, {0, 0}, {0.55f, 1}, {0, 0}, {-20, 0});
  Fill(dropRect, asset.WidgetColor);
  Label& caption = Caption(dropRect, "", 32, Label::HorizontalAlignment::Left);
  auto& dropdown = dropRect.gameObject().AddComponent<Dropdown>();
  dropdown.SetCaptionText(&caption);
  dropdown.SetListStyle({.itemHeight = 64, .maxListHeight = 260, .fontSize = 30, .textInset = 16,
                         .listColor = {0.3f, 0.32f, 0.42f, 1.0f}});
  std::vector<std::string> options;
  // The options follow the map's order, and OnPaletteChosen steps through the same map by the
  // chosen index. Sorting or filtering them here would make a choice select another palette's
  // colours.
  for (const auto& [type, palette] : asset.Palettes) options.push_back(palette.Title);
  dropdown.SetOptions(std::move(options));
  dropdown.OnValueChanged().AddListener(controller, [c = Handle<ShowcaseController>(controller)](int i) {
    if (c) c->OnPaletteChosen(i);
  });

  auto& fieldRect = Rect("Burst Size", row, {0.55f, 0}, {1, 1}, {10, 0}, {-10, 0});
  Fill(fieldRect, {0.9f, 0.92f, 0.96f, 1.0f});
  Label& text = Caption(fieldRect, "24", 34, Label::HorizontalAlignment::Left);
  text.SetColor({0.05f, 0.06f, 0.1f, 1.0f});
  auto& field = fieldRect.gameObject().AddComponent<InputField>();
  field.SetTextComponent(&text);
  field.SetContentType(InputField::ContentType::IntegerNumber);
  // Two characters still let through 0 and 65 to 99, so OnBurstSizeEdited checks the range itself.
  field.SetCharacterLimit(2);
  // Must match the caption text above and the controller's default _burstSize, since no
  // notification is sent to bring them into line.
  field.SetTextWithoutNotify("24");
  field.OnEndEdit().AddListener(controller, [c = Handle<ShowcaseController>(controller)](const std::string& t) {
    if (c) c->OnBurstSizeEdited(t);
  });
}

void BuildScrollList(RectTransform& panel, const ShowcaseAsset& asset) {
  // The panel is 980 high, so the list gets 980 - 420 = 560. Its centre lies 190 below the panel's
  // centre, which puts its top 400 below the panel's top, 60 under the choice row, and its bottom
  // 20 above the panel's lower edge.
  auto& viewport = Rect("Song List", panel, {0, 0}, {1, 1}, {0, -190}, {-60, -420});
  Fill(viewport, {0.08f, 0.09f, 0.13f, 1.0f});
  viewport.gameObject().AddComponent<RectMask>();
  // The height starts at zero and is left to the fitter. With the pivot on the top edge the
  // content grows downwards and its first row stays at the top of the viewport.
  auto& content = Rect("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
  auto& layout = content.gameObject().AddComponent<VerticalLayoutGroup>();
  layout.SetPadding({.left = 16, .right = 16, .top = 12, .bottom = 12});
  layout.SetSpacing(10);
  layout.SetChildControlSize(true, false);
  layout.SetChildForceExpand(true, false);
  // With the default 20 songs the height comes to 20 x 70 for the rows, 19 x 10 for the gaps and
  // 24 for the padding: 1614, well over the 560 visible, so the list scrolls.
  content.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 1; i <= asset.SongCount; ++i) {
    GameObject& item = asset.SongRow->Instantiate(&content);
    // Odd rows take the widget colour and even ones a fixed tone, which makes stripes. Both
    // component lookups are used unchecked, so a template named in the data needs an Image on its
    // root and a Label on or below it.
    item.GetComponent<Image>()->SetColor(i % 2 ? asset.WidgetColor : Color{0.2f, 0.22f, 0.29f, 1.0f});
    item.GetComponentInChildren<Label>()->SetText(
        fmt::format("Song {:>2}   <#FFD700FF>{} coins</color>", i, i * 250));
  }
  auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  scroll.SetViewport(&viewport);
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);
}

void BuildInterface(const ShowcaseAsset& asset, ShowcaseController& controller) {
  RectTransform& canvas = PortraitCanvas::Create();

  BuildHeader(canvas, asset, controller);
  // Anchored and pivoted at the bottom edge, so the panel keeps its 980 units there and the moving
  // world objects stay visible above it.
  auto& panel = Rect("Panel", canvas, {0, 0}, {1, 0}, {0, 20}, {-40, 980}, {0.5f, 0});
  Fill(panel, asset.PanelColor);
  BuildButtonsAndBars(panel, asset, controller);
  BuildSliderAndToggle(panel, asset, controller);
  BuildDropdownAndField(panel, asset, controller);
  BuildScrollList(panel, asset);
}

}  // namespace

// Registration has to come before the data step, because the clip, sprite and template names in
// the file refer to what it adds.
SceneDefinition ShowcaseScene::Definition() {
  return {Name, {AssetLoadPlan().Register(&RegisterShowcaseAssets).Data<ShowcaseAsset>(kDataFile).Step()},
          &ShowcaseScene::Build};
}

void ShowcaseScene::Build(Scene&) {
  // The load step put it there; without it the scene is not built.
  std::shared_ptr<const ShowcaseAsset> asset = Engine::Current().Service<DataAssets>().Get<ShowcaseAsset>();
  GameObject& root = GameObject::Create("Showcase");
  auto& controller = root.AddComponent<ShowcaseController>();
  // The controller shares ownership of the asset, so its texts and palettes outlive this function.
  // The builders below get a plain reference and copy what they need.
  controller._asset = asset;
  controller._clickSource = root.AddComponent<AudioSource>();
  BuildWorld(*asset, controller);
  BuildInterface(*asset, controller);
}

}  // namespace game
