#pragma once
// The original laid its windows out in twips; the screens it ran on had 15 twips per pixel.
namespace plat {

constexpr int TwipsParPixel = 15;

// Pixels for a length in twips (rounded; 1 twip gives 0 pixels, which hides a row or column).
constexpr int twips(int longueur)
{
    return longueur >= 0 ? (longueur + TwipsParPixel / 2) / TwipsParPixel
                         : -((-longueur + TwipsParPixel / 2) / TwipsParPixel);
}

// Twips for a length in pixels.
constexpr int enTwips(int pixels)
{
    return pixels * TwipsParPixel;
}

} // namespace plat
