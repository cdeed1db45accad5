// PNG files to and from SDL surfaces through libpng, without SDL_image (which would bring its
// JPEG, TIFF and WebP libraries into every start of the game).
#pragma once

#include <SDL.h>

#include <string>

#include "runtime/backend/sdl/SdlPtrs.h"

namespace rt::sdl {

/// Reads a PNG of any colour type into a 32-bit RGBA surface; nullptr (and `error` set, naming
/// the file) when it is missing or not a readable PNG.
SurfacePtr loadPng(const std::string& file, std::string& error);

/// Writes `surface` as an 8-bit RGB PNG (a frame is opaque), with zlib's fastest level: a
/// screenshot is written in a fraction of the time the default level takes, for a somewhat
/// larger file. The file appears complete or not at all. False (and `error` set) on failure.
bool savePng(SDL_Surface* surface, const std::string& file, std::string& error);

}  // namespace rt::sdl
