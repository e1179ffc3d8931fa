#include "desktop/Render.hpp"

#include <algorithm>
#include <cmath>

#include "desktop/Placeholder.hpp"
#include "desktop/Sdl.hpp"
#include "engine/Log.hpp"

namespace desktop {

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround((v > 0 ? std::min(v, 1.0f) : 0.0f) * 255.0f));
}

// A colour multiplied by a tint, as the engine tints a sprite.
SDL_Color Tinted(SDL_Color base, SDL_Color tint) {
    auto mul = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return {mul(base.r, tint.r), mul(base.g, tint.g), mul(base.b, tint.b), mul(base.a, tint.a)};
}

SDL_Color WithAlpha(SDL_Color c, Uint8 a) {
    return {c.r, c.g, c.b, a};
}

Fill FillOf(const engine::DrawItem& item) {
    if (item.kind != engine::DrawKind::Image) return {};
    switch (item.fillMethod) {
        case engine::FillMethod::Horizontal:
            return {FillMethod::Horizontal, item.fillAmount, 0, true};
        case engine::FillMethod::Vertical:
            return {FillMethod::Vertical, item.fillAmount, 0, true};
        case engine::FillMethod::Radial360:
            return {FillMethod::Radial360, item.fillAmount, 2, true};
    }
    return {};
}

constexpr float kWhole[4] = {0, 0, 1, 1};

}  // namespace

SDL_Color ToSdl(engine::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

Renderer::Renderer(SDL_Renderer* renderer, std::string contentDir, std::string fontFile)
    : renderer_(renderer), textures_(renderer, std::move(contentDir)), text_(renderer, std::move(fontFile)) {}

SDL_FPoint Renderer::ToTarget(engine::Vector2 p) const {
    // The list has the origin at the bottom left, SDL at the top left.
    return {p.x * frame_.sx, static_cast<float>(frame_.height) - p.y * frame_.sy};
}

Quad Renderer::ToTarget(const std::array<engine::Vector2, 4>& quad) const {
    return {ToTarget(quad[0]), ToTarget(quad[1]), ToTarget(quad[2]), ToTarget(quad[3])};
}

void Renderer::Flush(SDL_Texture* texture) {
    if (!mesh_.empty()) {
        if (Sdl().SDL_RenderGeometry(renderer_, texture, mesh_.vertices.data(),
                                     static_cast<int>(mesh_.vertices.size()), mesh_.indices.data(),
                                     static_cast<int>(mesh_.indices.size())) != 0 &&
            !geometryFailed_) {
            // Once: a renderer that cannot draw meshes would say it every item of every frame.
            geometryFailed_ = true;
            engine::Log::Error(std::string("the renderer refused to draw: ") + Sdl().SDL_GetError());
        }
    }
    mesh_.Clear();
}

void Renderer::SetClip(const engine::DrawItem& item) {
    if (!item.clipped) {
        if (clipped_) Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
        return;
    }
    const SDL_FPoint topLeft = ToTarget({item.clip.x, item.clip.y + item.clip.height});
    const SDL_FPoint bottomRight = ToTarget({item.clip.x + item.clip.width, item.clip.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
    SDL_Rect r{x0, y0, std::max(0, static_cast<int>(std::lround(bottomRight.x)) - x0),
               std::max(0, static_cast<int>(std::lround(bottomRight.y)) - y0)};
    if (clipped_ && SDL_RectEquals(&r, &clip_)) return;
    // SDL reads an empty clip rectangle as no clipping; a viewport of nothing shows nothing.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    Sdl().SDL_RenderSetClipRect(renderer_, &r);
    clip_ = r;
    clipped_ = true;
}

void Renderer::Draw(const engine::DrawList& list) {
    int w = 0, h = 0;
    if (SDL_Texture* target = Sdl().SDL_GetRenderTarget(renderer_)) {
        Sdl().SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        Sdl().SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    frame_.width = w;
    frame_.height = h;
    frame_.sx = list.screenWidth > 0 ? static_cast<float>(w) / static_cast<float>(list.screenWidth) : 1.0f;
    frame_.sy = list.screenHeight > 0 ? static_cast<float>(h) / static_cast<float>(list.screenHeight) : 1.0f;
    // Untextured geometry blends by the renderer's draw mode.
    Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::DrawItem& item : list.items()) {
        SetClip(item);
        switch (item.kind) {
            case engine::DrawKind::Sprite:
            case engine::DrawKind::Image:
            case engine::DrawKind::Particle:
            case engine::DrawKind::SkeletonPart:
                DrawPicture(item);
                break;
            case engine::DrawKind::Skeleton:
                DrawSkeleton(item);
                break;
            case engine::DrawKind::Text:
                DrawText(item);
                break;
            case engine::DrawKind::Line:
                DrawLine(item);
                break;
        }
    }
    if (clipped_) Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    text_.EndFrame();
}

void Renderer::DrawPicture(const engine::DrawItem& item) {
    const Quad q = ToTarget(item.quad);
    const Fill fill = FillOf(item);
    SDL_Texture* texture = nullptr;
    if (!item.file.empty()) texture = textures_.Get(item.file);
    if (texture) {
        mesh_.AddQuad(q, ToSdl(item.color), fill, item.flipX, item.flipY);
        Flush(texture);
    } else if (item.kind == engine::DrawKind::Image && item.sprite.empty()) {
        // An image without a sprite is a plain block of its colour (the fade, the dim panel). A
        // small one stands for a button or an icon without art: its object's name says which.
        const SDL_Color body = ToSdl(item.color);
        mesh_.AddQuad(q, body, fill);
        Flush(nullptr);
        float kept[4];
        const float w = q.width(), h = q.height();
        if (KeptRectangle(fill, kept) && body.a >= 128 && w >= 16 && h >= 10 &&
            w * h < 0.25f * static_cast<float>(frame_.width * frame_.height)) {
            DrawLabel(item.object, q, body, kept);
        }
    } else {
        DrawPlaceholder(item, q, fill);
    }
}

void Renderer::DrawPlaceholder(const engine::DrawItem& item, const Quad& q, const Fill& fill) {
    const std::string& name = item.sprite.empty() ? item.object : item.sprite;
    const SDL_Color tint = ToSdl(item.color);
    const SDL_Color body = Tinted(PlaceholderColor(name), tint);
    // A skeleton's parts stand for a character's or the hint hand's art, which is mostly outline:
    // see-through blocks keep what the hand points at visible.
    const SDL_Color fillColour = item.kind == engine::DrawKind::SkeletonPart
                                     ? WithAlpha(body, static_cast<Uint8>(body.a * 3 / 5))
                                     : body;
    mesh_.AddQuad(q, fillColour, fill);
    float kept[4];
    const bool rectangular = KeptRectangle(fill, kept);
    const float w = q.width(), h = q.height();
    // A frame and the name only where they fit and where the fill leaves a rectangle to put
    // them in; a radial fill part way round shows the coloured wedge alone.
    if (rectangular && w >= 8 && h >= 8) {
        mesh_.AddOutline(q.Sub(kept[0], kept[1], kept[2], kept[3]), 2.0f, PlaceholderBorder(body));
    }
    Flush(nullptr);
    if (rectangular && w >= 16 && h >= 10) DrawLabel(name, q, body, kept);
}

void Renderer::DrawLabel(const std::string& name, const Quad& q, SDL_Color body, const float (&kept)[4]) {
    const TextRenderer::Block label =
        text_.Fit(name, static_cast<int>(q.width()) - 8, static_cast<int>(q.height()) - 6, kLabelMaxPixels);
    DrawBlock(label, q, WithAlpha(PlaceholderLabelColor(body), body.a), 1, 1, kept);
}

void Renderer::DrawSkeleton(const engine::DrawItem& item) {
    // Its parts are drawn as items of their own; the skeleton itself is a faint box round them
    // saying what plays, so a hint or a character reads even while its parts are hidden.
    const Quad q = ToTarget(item.quad);
    const std::string& name = item.sprite.empty() ? item.object : item.sprite;
    const SDL_Color tint = ToSdl(item.color);
    const SDL_Color body = Tinted(PlaceholderColor(name), tint);
    mesh_.AddQuad(q, WithAlpha(body, static_cast<Uint8>(body.a / 4)));
    mesh_.AddOutline(q, 2.0f, PlaceholderBorder(body));
    Flush(nullptr);
    std::string label = name;
    if (!item.animation.empty()) label += " " + item.animation;
    if (!item.skin.empty() && item.skin != "default") label += " (" + item.skin + ")";
    const float w = q.width(), h = q.height();
    if (w < 16 || h < 10) return;
    // Along the bottom, out of the way of the parts in the middle.
    const float band = std::min(1.0f, (kLabelMaxPixels + 6.0f) / h);
    const Quad bottom = q.Sub(0, 0, 1, band);
    const TextRenderer::Block block =
        text_.Fit(label, static_cast<int>(w) - 8, static_cast<int>(bottom.height()) - 4, kLabelMaxPixels);
    DrawBlock(block, bottom, WithAlpha(PlaceholderBorder(body), body.a), 1, 1, kWhole);
}

void Renderer::DrawText(const engine::DrawItem& item) {
    const Quad q = ToTarget(item.quad);
    const int w = static_cast<int>(q.width()), h = static_cast<int>(q.height());
    const int maxPixels = item.fontSize > 0 ? static_cast<int>(std::lround(item.fontSize * frame_.sy)) : h;
    const int a = static_cast<int>(item.alignment);
    const TextRenderer::Block block = text_.Fit(item.text, w, h, maxPixels, a % 3);
    DrawBlock(block, q, ToSdl(item.color), a % 3, a / 3, kWhole);
}

void Renderer::DrawBlock(const TextRenderer::Block& block, const Quad& q, SDL_Color color, int halign,
                         int valign, const float (&kept)[4]) {
    const float qw = q.width(), qh = q.height();
    if (!block.texture || !(qw > 0) || !(qh > 0)) return;
    // The block's extent in q's own square; rows: 0 upper, 1 middle, 2 lower.
    const float bw = static_cast<float>(block.width) / qw, bh = static_cast<float>(block.height) / qh;
    const float s0 = halign == 0 ? 0.0f : halign == 2 ? 1.0f - bw : (1.0f - bw) / 2;
    const float t0 = valign == 0 ? 1.0f - bh : valign == 2 ? 0.0f : (1.0f - bh) / 2;
    const Quad at = q.Sub(s0, t0, s0 + bw, t0 + bh);
    // What the fill keeps, in the block's own square.
    const float ks0 = (std::max(kept[0], s0) - s0) / bw, ks1 = (std::min(kept[2], s0 + bw) - s0) / bw;
    const float kt0 = (std::max(kept[1], t0) - t0) / bh, kt1 = (std::min(kept[3], t0 + bh) - t0) / bh;
    mesh_.AddRegion(at, ks0, kt0, ks1, kt1, color);
    Flush(block.texture);
}

void Renderer::DrawLine(const engine::DrawItem& item) {
    std::vector<SDL_FPoint> points;
    points.reserve(item.points.size());
    for (engine::Vector2 p : item.points) points.push_back(ToTarget(p));
    const float scale = 0.5f * (frame_.sx + frame_.sy);
    mesh_.AddPolyline(points, item.startWidth * scale, item.endWidth * scale, ToSdl(item.color),
                      ToSdl(item.endColor));
    Flush(nullptr);
}

}  // namespace desktop
