#pragma once
// Texts through SDL2_ttf in DejaVu Sans: a string laid out to fit a box (word-wrapped, the largest
// size up to a cap at which it fits, lines centred), rendered once in white and kept as a texture
// that draws tint with colour and alpha modulation. Textures not asked for during a number of
// frames are freed, so a ticking timer does not pile them up.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace desktop {

// The first DejaVu Sans found in the Debian font folders; empty when none is installed.
std::string FindDejaVuSans();

class TextRenderer {
public:
    // `fontFile` empty: the text renderer draws nothing (and says so once).
    TextRenderer(SDL_Renderer* renderer, std::string fontFile);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool usable() const { return usable_; }

    struct Block {
        SDL_Texture* texture = nullptr;  // white on transparent; owned by the renderer
        int width = 0;                   // pixels
        int height = 0;
        int pixelSize = 0;
    };
    // The text fitted into a box of `boxWidth` x `boxHeight` pixels at no more than `maxPixelSize`
    // (and no less than kMinPixelSize, where it may then overflow), its lines aligned to the
    // left (0), centre (1) or right (2) of the block. Null texture for an empty or blank text, a
    // box too small to hold a line, or no font.
    Block Fit(std::string_view text, int boxWidth, int boxHeight, int maxPixelSize, int align = 1);

    // Frees what has not been used for kKeepFrames calls.
    void EndFrame();
    size_t cachedBlocks() const { return blocks_.size(); }

    static constexpr int kMinPixelSize = 6;
    static constexpr int kKeepFrames = 120;

private:
    TTF_Font* Font(int pixelSize);
    // Greedy word wrap at `width` pixels; a word wider than the line stands alone on one.
    std::vector<std::string> Wrap(TTF_Font* font, std::string_view text, int width);
    int LinesWidth(TTF_Font* font, const std::vector<std::string>& lines);
    Block Render(TTF_Font* font, const std::vector<std::string>& lines, int pixelSize, int align);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool usable_ = false;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    struct Cached {
        Block block;
        long lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, int, int>, Cached> blocks_;
    long frame_ = 0;
};

}  // namespace desktop
