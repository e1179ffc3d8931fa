#pragma once
// Turns one frame's draw list into pixels on an SDL renderer, in the list's order: pictures from
// their files where the content has them, placeholders (a block in the colour of the sprite's
// name, with the name on it) where it has none, texts in DejaVu Sans, lines, particles and
// skeleton parts. Draws into the renderer's current target at its output size; the list's
// screen size is mapped onto it, so a list built for another size still fills the target.
//
//   desktop::Renderer draw(window.renderer(), contentDir);
//   draw.Draw(engine.Get<engine::DrawListStage>().list());
#include <SDL.h>

#include <string>

#include "desktop/RenderMesh.hpp"
#include "desktop/RenderTextures.hpp"
#include "desktop/Text.hpp"
#include "engine/DrawList.hpp"

namespace desktop {

class Renderer {
public:
    // `contentDir`: where a relative picture file not found as given is looked for; `fontFile`
    // is the font for texts and labels (none: texts are not drawn, with one error logged).
    Renderer(SDL_Renderer* renderer, std::string contentDir, std::string fontFile = FindDejaVuSans());
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(const engine::DrawList& list);

    // Loaded pictures and cached texts, for tests and the frame-time figures.
    const TextureCache& textures() const { return textures_; }
    const TextRenderer& texts() const { return text_; }

    // Placeholder labels are no larger than this many pixels, so a big block is not one word.
    static constexpr int kLabelMaxPixels = 22;

private:
    struct Frame {
        float sx = 1, sy = 1;       // list pixels to target pixels
        int width = 0, height = 0;  // the target's (height: for turning y over)
    };
    SDL_FPoint ToTarget(engine::Vector2 p) const;
    Quad ToTarget(const std::array<engine::Vector2, 4>& quad) const;
    void SetClip(const engine::DrawItem& item);

    void DrawPicture(const engine::DrawItem& item);
    void DrawPlaceholder(const engine::DrawItem& item, const Quad& q, const Fill& fill);
    // The name centred on a block of colour `body`, in black or white, cut to the fill's part.
    void DrawLabel(const std::string& name, const Quad& q, SDL_Color body, const float (&kept)[4]);
    void DrawSkeleton(const engine::DrawItem& item);
    void DrawText(const engine::DrawItem& item);
    void DrawLine(const engine::DrawItem& item);
    // A text block placed inside `area` (a part of quad `q`'s own square) by alignment, cut to
    // the part [k] of q's square that a fill keeps.
    void DrawBlock(const TextRenderer::Block& block, const Quad& q, SDL_Color color, int halign, int valign,
                   const float (&kept)[4]);
    // Sends the mesh with that texture (or none) and empties it.
    void Flush(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextRenderer text_;
    Mesh mesh_;
    Frame frame_;
    bool clipped_ = false;
    bool geometryFailed_ = false;
    SDL_Rect clip_{};
};

// The engine's colour as SDL bytes (each channel clamped to 0..1, NaN as 0).
SDL_Color ToSdl(engine::Color c);

}  // namespace desktop
