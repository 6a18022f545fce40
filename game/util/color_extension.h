// Colour construction, hexadecimal colour text and the named web colours.
//
// The hexadecimal forms are the ones the rich-text colour tags use: "<#" +
// ColorToHex(c) + ">" ... "</color>". The named colours are the 140 extended
// colour keywords of CSS3 (the X11 web colours, without the "grey" spellings),
// opaque, each channel its 0-255 value / 255. Some names keep the capitalisation
// the game's data was written with (Lavenderblush, Mintcream, Olivedrab,
// Orangered, PaleVioletred) and LightGoldenodYellow is lightgoldenrodyellow.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace game {

namespace detail {
// Plain division without a clamp: 128 becomes about 0.502 and 510 would become 2.0. It is a free
// function defined ahead of the class because the class's own static functions cannot be called in
// the constant initialisers of its members while the class is still incomplete.
constexpr engine::Color Rgb255(int red, int green, int blue) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
          1.0f};
}
}  // namespace detail

// The members are static, so there is no instance state: the functions take and return colours by
// value, and the named colours are compile-time constants. A static constexpr data member is
// implicitly inline, so a new colour needs only its line here and no definition in the source
// file.
class ColorExtension {
 public:
  // (red, green, blue) / 255 from 0-255 integers, opaque or with alpha in 0..1.
  static engine::Color RGBToColor(int red, int green, int blue);
  // Only the three integers are divided by 255; alpha is stored as passed. An alpha of 128 would
  // therefore stay 128.0 in the colour, and ColorToHex would clamp it to FF.
  static engine::Color RGBToColor(int red, int green, int blue, float alpha);
  // "#" + 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA, either
  // case; a short form repeats each digit; missing alpha is FF). A text without
  // "#" gets one put in front ("1F2428"). Anything else is transparent black.
  static engine::Color HexToColor(std::string_view hex);
  // Works on a copy, so a named constant passed in stays as it is: WithAlpha(Red, 0.5f) returns
  // (1, 0, 0, 0.5). The alpha is not clamped.
  static engine::Color WithAlpha(engine::Color color, float alpha);
  // Eight upper-case digits RRGGBBAA, no "#": each channel * 255 rounded to the
  // nearest (halves to even), clamped to 0..255 (NaN as 0).
  static std::string ColorToHex(engine::Color color);

  // ColorToHex multiplies each channel by 255 again and rounds, so the integers survive the
  // division: 240, 248, 255 print as F0F8FFFF, the last FF being the alpha.
  static constexpr engine::Color AliceBlue = detail::Rgb255(240, 248, 255);
  static constexpr engine::Color AntiqueWhite = detail::Rgb255(250, 235, 215);
  // Holds the same channels as Cyan below, so a lookup from colour back to name cannot tell the
  // two apart.
  static constexpr engine::Color Aqua = detail::Rgb255(0, 255, 255);
  static constexpr engine::Color Aquamarine = detail::Rgb255(127, 255, 212);
  static constexpr engine::Color Azure = detail::Rgb255(240, 255, 255);
  static constexpr engine::Color Beige = detail::Rgb255(245, 245, 220);
  static constexpr engine::Color Bisque = detail::Rgb255(255, 228, 196);
  // Opaque, with alpha 1. The colour HexToColor returns for text it cannot read is also black but
  // has alpha 0, so the two differ only in alpha.
  static constexpr engine::Color Black = detail::Rgb255(0, 0, 0);
  static constexpr engine::Color BlanchedAlmond = detail::Rgb255(255, 235, 205);
  // The brightest of four colours that use the blue channel alone: 128 in Navy, 139 in DarkBlue,
  // 205 in MediumBlue and 255 here.
  static constexpr engine::Color Blue = detail::Rgb255(0, 0, 255);
  static constexpr engine::Color BlueViolet = detail::Rgb255(138, 43, 226);
  static constexpr engine::Color Brown = detail::Rgb255(165, 42, 42);
  static constexpr engine::Color Burlywood = detail::Rgb255(222, 184, 135);
  static constexpr engine::Color CadetBlue = detail::Rgb255(95, 158, 160);
  static constexpr engine::Color Chartreuse = detail::Rgb255(127, 255, 0);
  static constexpr engine::Color Chocolate = detail::Rgb255(210, 105, 30);
  static constexpr engine::Color Coral = detail::Rgb255(255, 127, 80);
  // Prints as 6495EDFF: 100 is 6 * 16 + 4, 149 is 9 * 16 + 5 and 237 is 14 * 16 + 13.
  static constexpr engine::Color CornflowerBlue = detail::Rgb255(100, 149, 237);
  static constexpr engine::Color Cornsilk = detail::Rgb255(255, 248, 220);
  static constexpr engine::Color Crimson = detail::Rgb255(220, 20, 60);
  // Equal to Aqua channel for channel; an edit to one has to be repeated in the other to keep them
  // equal.
  static constexpr engine::Color Cyan = detail::Rgb255(0, 255, 255);
  static constexpr engine::Color DarkBlue = detail::Rgb255(0, 0, 139);
  static constexpr engine::Color DarkCyan = detail::Rgb255(0, 139, 139);
  static constexpr engine::Color DarkGoldenrod = detail::Rgb255(184, 134, 11);
  // Lighter than Gray despite the name: 169 in each colour channel against 128.
  static constexpr engine::Color DarkGray = detail::Rgb255(169, 169, 169);
  // Green channel 100, below the 128 of Green, so here the name does match the order.
  static constexpr engine::Color DarkGreen = detail::Rgb255(0, 100, 0);
  static constexpr engine::Color DarkKhaki = detail::Rgb255(189, 183, 107);
  static constexpr engine::Color DarkMagenta = detail::Rgb255(139, 0, 139);
  static constexpr engine::Color DarkOliveGreen = detail::Rgb255(85, 107, 47);
  static constexpr engine::Color DarkOrange = detail::Rgb255(255, 140, 0);
  // 153 / 255 is 0.6, 50 / 255 about 0.196 and 204 / 255 is 0.8; it prints as 9932CCFF.
  static constexpr engine::Color DarkOrchid = detail::Rgb255(153, 50, 204);
  static constexpr engine::Color DarkRed = detail::Rgb255(139, 0, 0);
  static constexpr engine::Color DarkSalmon = detail::Rgb255(233, 150, 122);
  static constexpr engine::Color DarkSeaGreen = detail::Rgb255(143, 188, 143);
  static constexpr engine::Color DarkSlateBlue = detail::Rgb255(72, 61, 139);
  static constexpr engine::Color DarkSlateGray = detail::Rgb255(47, 79, 79);
  static constexpr engine::Color DarkTurquoise = detail::Rgb255(0, 206, 209);
  static constexpr engine::Color DarkViolet = detail::Rgb255(148, 0, 211);
  static constexpr engine::Color DeepPink = detail::Rgb255(255, 20, 147);
  static constexpr engine::Color DeepSkyBlue = detail::Rgb255(0, 191, 255);
  // The darkest of the neutral greys, at 105; Gray follows at 128 and DarkGray at 169.
  static constexpr engine::Color DimGray = detail::Rgb255(105, 105, 105);
  static constexpr engine::Color DodgerBlue = detail::Rgb255(30, 144, 255);
  static constexpr engine::Color FireBrick = detail::Rgb255(178, 34, 34);
  static constexpr engine::Color FloralWhite = detail::Rgb255(255, 250, 240);
  static constexpr engine::Color ForestGreen = detail::Rgb255(34, 139, 34);
  // Holds the same channels as Magenta below; the two names are interchangeable in code.
  static constexpr engine::Color Fuchsia = detail::Rgb255(255, 0, 255);
  // A neutral grey, since its three channels are equal; 220 puts it between LightGray at 211 and
  // WhiteSmoke at 245.
  static constexpr engine::Color Gainsboro = detail::Rgb255(220, 220, 220);
  static constexpr engine::Color GhostWhite = detail::Rgb255(248, 248, 255);
  static constexpr engine::Color Gold = detail::Rgb255(255, 215, 0);
  static constexpr engine::Color Goldenrod = detail::Rgb255(218, 165, 32);
  // 128 / 255 is about 0.502, not exactly one half. A channel of 0.5 also prints as 80, so equal
  // hexadecimal text does not prove that two colours are equal as floats.
  static constexpr engine::Color Gray = detail::Rgb255(128, 128, 128);
  // Green at 128, about half strength. The full-strength green (0, 255, 0) is Lime, so code that
  // wants the pure primary must use that name.
  static constexpr engine::Color Green = detail::Rgb255(0, 128, 0);
  // A different colour from YellowGreen at the end of the list: 173, 255, 47 here against 154,
  // 205, 50 there.
  static constexpr engine::Color GreenYellow = detail::Rgb255(173, 255, 47);
  static constexpr engine::Color Honeydew = detail::Rgb255(240, 255, 240);
  static constexpr engine::Color HotPink = detail::Rgb255(255, 105, 180);
  static constexpr engine::Color IndianRed = detail::Rgb255(205, 92, 92);
  static constexpr engine::Color Indigo = detail::Rgb255(75, 0, 130);
  static constexpr engine::Color Ivory = detail::Rgb255(255, 255, 240);
  static constexpr engine::Color Khaki = detail::Rgb255(240, 230, 140);
  static constexpr engine::Color Lavender = detail::Rgb255(230, 230, 250);
  static constexpr engine::Color Lavenderblush = detail::Rgb255(255, 240, 245);
  static constexpr engine::Color LawnGreen = detail::Rgb255(124, 252, 0);
  static constexpr engine::Color LemonChiffon = detail::Rgb255(255, 250, 205);
  static constexpr engine::Color LightBlue = detail::Rgb255(173, 216, 230);
  static constexpr engine::Color LightCoral = detail::Rgb255(240, 128, 128);
  static constexpr engine::Color LightCyan = detail::Rgb255(224, 255, 255);
  static constexpr engine::Color LightGoldenodYellow = detail::Rgb255(250, 250, 210);
  static constexpr engine::Color LightGray = detail::Rgb255(211, 211, 211);
  static constexpr engine::Color LightGreen = detail::Rgb255(144, 238, 144);
  static constexpr engine::Color LightPink = detail::Rgb255(255, 182, 193);
  static constexpr engine::Color LightSalmon = detail::Rgb255(255, 160, 122);
  static constexpr engine::Color LightSeaGreen = detail::Rgb255(32, 178, 170);
  static constexpr engine::Color LightSkyBlue = detail::Rgb255(135, 206, 250);
  // Each channel has two equal hexadecimal digits, 77, 88 and 99, so the short form "#789" given
  // to HexToColor describes this colour.
  static constexpr engine::Color LightSlateGray = detail::Rgb255(119, 136, 153);
  static constexpr engine::Color LightSteelBlue = detail::Rgb255(176, 196, 222);
  static constexpr engine::Color LightYellow = detail::Rgb255(255, 255, 224);
  // The pure green primary; Green is the darker one with 128 in the channel.
  static constexpr engine::Color Lime = detail::Rgb255(0, 255, 0);
  static constexpr engine::Color LimeGreen = detail::Rgb255(50, 205, 50);
  static constexpr engine::Color Linen = detail::Rgb255(250, 240, 230);
  // The same channels as Fuchsia: red and blue full, green zero, or "#F0F" in the short form.
  static constexpr engine::Color Magenta = detail::Rgb255(255, 0, 255);
  // Red alone at 128, which makes it slightly darker than DarkRed at 139.
  static constexpr engine::Color Maroon = detail::Rgb255(128, 0, 0);
  // 102 / 255 is 0.4, 205 / 255 about 0.804 and 170 / 255 about 0.667.
  static constexpr engine::Color MediumAquamarine = detail::Rgb255(102, 205, 170);
  static constexpr engine::Color MediumBlue = detail::Rgb255(0, 0, 205);
  static constexpr engine::Color MediumOrchid = detail::Rgb255(186, 85, 211);
  static constexpr engine::Color MediumPurple = detail::Rgb255(147, 112, 219);
  static constexpr engine::Color MediumSeaGreen = detail::Rgb255(60, 179, 113);
  static constexpr engine::Color MediumSlateBlue = detail::Rgb255(123, 104, 238);
  // Differs from SpringGreen (0, 255, 127) by slightly less green and more blue.
  static constexpr engine::Color MediumSpringGreen = detail::Rgb255(0, 250, 154);
  static constexpr engine::Color MediumTurquoise = detail::Rgb255(72, 209, 204);
  static constexpr engine::Color MediumVioletRed = detail::Rgb255(199, 21, 133);
  static constexpr engine::Color MidnightBlue = detail::Rgb255(25, 25, 112);
  static constexpr engine::Color Mintcream = detail::Rgb255(245, 255, 250);
  static constexpr engine::Color MistyRose = detail::Rgb255(255, 228, 225);
  static constexpr engine::Color Moccasin = detail::Rgb255(255, 228, 181);
  static constexpr engine::Color NavajoWhite = detail::Rgb255(255, 222, 173);
  static constexpr engine::Color Navy = detail::Rgb255(0, 0, 128);
  static constexpr engine::Color OldLace = detail::Rgb255(253, 245, 230);
  // Red and green both at 128 with no blue: Yellow at about half strength.
  static constexpr engine::Color Olive = detail::Rgb255(128, 128, 0);
  static constexpr engine::Color Olivedrab = detail::Rgb255(107, 142, 35);
  static constexpr engine::Color Orange = detail::Rgb255(255, 165, 0);
  static constexpr engine::Color Orangered = detail::Rgb255(255, 69, 0);
  static constexpr engine::Color Orchid = detail::Rgb255(218, 112, 214);
  static constexpr engine::Color PaleGoldenrod = detail::Rgb255(238, 232, 170);
  static constexpr engine::Color PaleGreen = detail::Rgb255(152, 251, 152);
  static constexpr engine::Color PaleTurquoise = detail::Rgb255(175, 238, 238);
  static constexpr engine::Color PaleVioletred = detail::Rgb255(219, 112, 147);
  static constexpr engine::Color PapayaWhip = detail::Rgb255(255, 239, 213);
  static constexpr engine::Color PeachPuff = detail::Rgb255(255, 218, 185);
  static constexpr engine::Color Peru = detail::Rgb255(205, 133, 63);
  static constexpr engine::Color Pink = detail::Rgb255(255, 192, 203);
  static constexpr engine::Color Plum = detail::Rgb255(221, 160, 221);
  static constexpr engine::Color PowderBlue = detail::Rgb255(176, 224, 230);
  // Red and blue at 128, darker than DarkMagenta, which has 139 in both.
  static constexpr engine::Color Purple = detail::Rgb255(128, 0, 128);
  static constexpr engine::Color Red = detail::Rgb255(255, 0, 0);
  static constexpr engine::Color RosyBrown = detail::Rgb255(188, 143, 143);
  static constexpr engine::Color RoyalBlue = detail::Rgb255(65, 105, 225);
  static constexpr engine::Color SaddleBrown = detail::Rgb255(139, 69, 19);
  static constexpr engine::Color Salmon = detail::Rgb255(250, 128, 114);
  static constexpr engine::Color SandyBrown = detail::Rgb255(244, 164, 96);
  static constexpr engine::Color SeaGreen = detail::Rgb255(46, 139, 87);
  static constexpr engine::Color Seashell = detail::Rgb255(255, 245, 238);
  static constexpr engine::Color Sienna = detail::Rgb255(160, 82, 45);
  // A neutral grey at 192, between DarkGray at 169 and LightGray at 211.
  static constexpr engine::Color Silver = detail::Rgb255(192, 192, 192);
  static constexpr engine::Color SkyBlue = detail::Rgb255(135, 206, 235);
  static constexpr engine::Color SlateBlue = detail::Rgb255(106, 90, 205);
  static constexpr engine::Color SlateGray = detail::Rgb255(112, 128, 144);
  static constexpr engine::Color Snow = detail::Rgb255(255, 250, 250);
  static constexpr engine::Color SpringGreen = detail::Rgb255(0, 255, 127);
  static constexpr engine::Color SteelBlue = detail::Rgb255(70, 130, 180);
  static constexpr engine::Color Tan = detail::Rgb255(210, 180, 140);
  // Green and blue at 128, darker than DarkCyan, which has 139 in both.
  static constexpr engine::Color Teal = detail::Rgb255(0, 128, 128);
  static constexpr engine::Color Thistle = detail::Rgb255(216, 191, 216);
  // Prints as FF6347FF: 99 is 6 * 16 + 3 and 71 is 4 * 16 + 7.
  static constexpr engine::Color Tomato = detail::Rgb255(255, 99, 71);
  static constexpr engine::Color Turquoise = detail::Rgb255(64, 224, 208);
  static constexpr engine::Color Violet = detail::Rgb255(238, 130, 238);
  static constexpr engine::Color Wheat = detail::Rgb255(245, 222, 179);
  // 255 / 255 is exactly 1, so all four channels are 1.0f.
  static constexpr engine::Color White = detail::Rgb255(255, 255, 255);
  static constexpr engine::Color WhiteSmoke = detail::Rgb255(245, 245, 245);
  static constexpr engine::Color Yellow = detail::Rgb255(255, 255, 0);
  // Prints as 9ACD32FF. The reversed name, GreenYellow, is the brighter colour, with green at 255
  // instead of 205.
  static constexpr engine::Color YellowGreen = detail::Rgb255(154, 205, 50);
};

}  // namespace game
