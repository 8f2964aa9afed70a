// pictures.h: the ten pictures the game loads from its working folder at start-up, by file name,
// in the order it loads them (each gets the next image handle). The page fetches the same files.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view kAlienPicture = "ailen.png";
inline constexpr std::string_view kExplosionPicture = "alienexp.png";
inline constexpr std::string_view kShipPicture = "shot.png";
inline constexpr std::string_view kFiringShipPicture = "shot2.png";
// The beam's stages 1 to 6.
inline constexpr std::array<std::string_view, 6> kBeamPictures{
    "beam1.png", "beam2.png", "beam3.png", "beam4.png", "beam5.png", "beam6.png"};

inline constexpr std::array<std::string_view, 10> kPictures{
    kAlienPicture,    kExplosionPicture, kShipPicture,     kFiringShipPicture, kBeamPictures[0],
    kBeamPictures[1], kBeamPictures[2],  kBeamPictures[3], kBeamPictures[4],   kBeamPictures[5]};
