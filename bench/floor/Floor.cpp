// mw-floor: the least a program of the game's shape must do before its first frame, on bare
// SDL2: decode one 1080 x 1920 PNG, open the font, draw one line of text over the picture and
// present one frame. The benchmark runs it side by side with the game.
//
//   mw-floor --headless PICTURE FONT OUT.png   software canvas, the frame written as PNG
//   mw-floor --window PICTURE FONT             a 540 x 960 window, one frame presented
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool headless = argc == 5 && std::strcmp(argv[1], "--headless") == 0;
    const bool windowed = argc == 4 && std::strcmp(argv[1], "--window") == 0;
    if (!headless && !windowed) {
        std::fprintf(stderr,
                     "usage: mw-floor --headless PICTURE FONT OUT.png | --window PICTURE FONT\n");
        return 2;
    }
    if (SDL_Init(windowed ? SDL_INIT_VIDEO : 0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 ||
        TTF_Init() != 0) {
        std::fprintf(stderr, "mw-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_Load(argv[2]);
    TTF_Font* font = TTF_OpenFont(argv[3], 48);
    if (!picture || !font) {
        std::fprintf(stderr, "mw-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (windowed) {
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window ? SDL_CreateRenderer(window, -1,
                                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                          : nullptr;
    } else {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "mw-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* background = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, "真夜中の病棟 Midnight Ward", {255, 255, 255, 255});
    SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    if (!background || !text) {
        std::fprintf(stderr, "mw-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    const SDL_Rect at{100, 100, line->w, line->h};
    SDL_RenderCopy(renderer, text, nullptr, &at);
    SDL_RenderPresent(renderer);
    if (headless && IMG_SavePNG(canvas, argv[4]) != 0) {
        std::fprintf(stderr, "mw-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_DestroyTexture(text);
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (canvas) SDL_FreeSurface(canvas);
    SDL_FreeSurface(line);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
