/*
 * Turns a string and a box into one cached texture. Fit is the way in: it looks the request up in
 * blocks_, and on a miss searches for a size, asking Font for each candidate and testing it with
 * Wrap and LinesWidth, then has Render draw the chosen lines. EndFrame moves the frame counter
 * that Fit stamps on each block and frees those with an old stamp, so callers ask Fit again each
 * frame instead of keeping a texture. The SDL renderer must outlive this object, whose destructor
 * destroys the textures.
 */
#include "desktop/Text.hpp"

#include <algorithm>
#include <filesystem>

#include "desktop/Sdl.hpp"
#include "engine/Log.hpp"

namespace desktop {

std::string FindDejaVuSans() {
    // fonts-dejavu-core puts it in the first; older layouts used the second.
    for (const char* f :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
        // This overload reports through `ec` and does not throw, so a folder that cannot be read
        // just leads to the next candidate.
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (fontFile_.empty()) {
        engine::Log::Error("no font for texts (install fonts-dejavu-core): texts are not drawn");
        return;
    }
    if (Sdl().TTF_Init() != 0) {
        engine::Log::Error(std::string("SDL_ttf could not start: ") + Sdl().TTF_GetError());
        return;
    }
    // Set only after TTF_Init succeeded, so that the destructor calls TTF_Quit only when there is
    // a start to undo.
    ttfStarted_ = true;
    // Opened once here so that a broken font is reported at start-up, not on the first text.
    usable_ = Font(16) != nullptr;
}

TextRenderer::~TextRenderer() {
    for (auto& [key, c] : blocks_) Sdl().SDL_DestroyTexture(c.block.texture);
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [size, f] : fonts_) Sdl().TTF_CloseFont(f);
    if (ttfStarted_) Sdl().TTF_Quit();
}

// Keeps one open font per pixel size until destruction, as the search in Fit comes back to the
// same sizes. A size that fails to open is not stored; it clears usable_, after which Fit returns
// empty blocks for every text.
TTF_Font* TextRenderer::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // SDL_ttf sizes are points at 72 dpi, which is pixels.
    TTF_Font* f = Sdl().TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!f) {
        engine::Log::Error("cannot open the font '" + fontFile_ + "': " + Sdl().TTF_GetError());
        usable_ = false;
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

std::vector<std::string> TextRenderer::Wrap(TTF_Font* font, std::string_view text, int width) {
    std::vector<std::string> lines;
    size_t pos = 0;
    // With `<=`, "a\n" gets a second round at pos 2, the end of the text, which adds the empty
    // last line.
    while (pos <= text.size()) {
        // Authored line breaks always break.
        size_t nl = text.find('\n', pos);
        std::string_view para =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            size_t j = para.find(' ', i);
            if (j == std::string_view::npos) j = para.size();
            // Only spaces were left, so both indexes stand at the end.
            if (i == j) break;
            std::string word(para.substr(i, j - i));
            std::string tried = line.empty() ? word : line + " " + word;
            int w = 0;
            Sdl().TTF_SizeUTF8(font, tried.c_str(), &w, nullptr);
            // An over-wide word is let through whole; LinesWidth then exceeds the box and Fit
            // tries a smaller size.
            if (w <= width || line.empty()) {
                line = std::move(tried);
            } else {
                lines.push_back(std::move(line));
                line = std::move(word);
            }
            i = j;
        }
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

int TextRenderer::LinesWidth(TTF_Font* font, const std::vector<std::string>& lines) {
    int widest = 0;
    for (const std::string& l : lines) {
        int w = 0;
        if (!l.empty()) Sdl().TTF_SizeUTF8(font, l.c_str(), &w, nullptr);
        widest = std::max(widest, w);
    }
    return widest;
}

TextRenderer::Block TextRenderer::Render(TTF_Font* font, const std::vector<std::string>& lines, int pixelSize,
                                         int align) {
    // Each line rendered first: the sheet is as wide as the widest rendering, which can pass the
    // measured width by a pixel of overhang.
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& l : lines) {
        // A blank line stays in the list as null, so the index below still gives every line its
        // own row.
        SDL_Surface* line =
            l.empty() ? nullptr
                      : Sdl().TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
        if (line) width = std::max(width, line->w);
        rendered.push_back(line);
    }
    const int skip = Sdl().TTF_FontLineSkip(font);
    const int height = skip * static_cast<int>(lines.size());
    SDL_Surface* sheet = width > 0 && height > 0 ? Sdl().SDL_CreateRGBSurfaceWithFormat(
                                                       0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                                                 : nullptr;
    if (sheet) {
        Sdl().SDL_FillRect(sheet, nullptr, Sdl().SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* line = rendered[i];
            if (!line) continue;
            // For a sheet 100 wide and a line of 60, x is 0 on the left, 40 on the right and 20
            // centred; any other `align` value centres too.
            const int x = align == 0 ? 0 : align == 2 ? width - line->w : (width - line->w) / 2;
            SDL_Rect at{x, static_cast<int>(i) * skip, line->w, line->h};
            // The sheet is transparent: copying keeps the glyphs' own coverage as alpha.
            Sdl().SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            Sdl().SDL_BlitSurface(line, nullptr, sheet, &at);
        }
    }
    for (SDL_Surface* line : rendered) Sdl().SDL_FreeSurface(line);
    if (!sheet) return {};
    SDL_Texture* texture = Sdl().SDL_CreateTextureFromSurface(renderer_, sheet);
    Sdl().SDL_FreeSurface(sheet);
    if (!texture) return {};
    Sdl().SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, width, height, pixelSize};
}

TextRenderer::Block TextRenderer::Fit(std::string_view text, int boxWidth, int boxHeight, int maxPixelSize,
                                      int align) {
    if (!usable_ || text.find_first_not_of(" \n\t\r") == std::string_view::npos) return {};
    if (boxWidth < 1 || boxHeight < kMinPixelSize) return {};
    // Everything that shapes the result is in the key, so a changed box or cap makes a new block.
    auto key = std::make_tuple(std::string(text), boxWidth, boxHeight, maxPixelSize, align);
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return it->second.block;
    }
    // The largest size whose wrapped lines fit the box, found by halving the range of sizes.
    int lo = kMinPixelSize, hi = std::max(kMinPixelSize, std::min(maxPixelSize, boxHeight));
    std::vector<std::string> best;
    int bestSize = kMinPixelSize;
    while (lo <= hi) {
        // The halving relies on smaller sizes fitting whenever a larger one does. For a cap of 40
        // and a box 30 high the range is 6 to 30: 18 is tried first, then 24 if it fits, then 21
        // if 24 does not.
        const int mid = (lo + hi) / 2;
        TTF_Font* f = Font(mid);
        if (!f) return {};
        auto lines = Wrap(f, text, boxWidth);
        const bool fits = LinesWidth(f, lines) <= boxWidth &&
                          Sdl().TTF_FontLineSkip(f) * static_cast<int>(lines.size()) <= boxHeight;
        // The smallest size is kept even when it overflows, so `best` is filled when nothing fits.
        if (fits || mid == kMinPixelSize) {
            best = std::move(lines);
            bestSize = mid;
        }
        if (fits)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    TTF_Font* f = Font(bestSize);
    if (!f) return {};
    Block b = Render(f, best, bestSize, align);
    // An empty block from a failed Render is stored as well, and is not tried again until it
    // expires.
    blocks_[std::move(key)] = {b, frame_};
    return b;
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block last used at frame 0 survives 120 calls and is freed by the 121st.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Sdl().SDL_DestroyTexture(it->second.block.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace desktop
