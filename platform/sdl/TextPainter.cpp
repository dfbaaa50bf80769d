/*
 * Turns coloured text runs into SDL textures and caches them under a key built from content and
 * look. On a miss, Paint has Render split the runs into lines, draw each run with SDL_ttf and
 * blend the pieces into one ARGB surface, which is then uploaded. Texts and fonts are stamped with
 * a shared frame counter whenever they are used. EndFrame advances that counter and evicts what
 * has gone stale, so it has to run once per drawn frame.
 */
#include "platform/sdl/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlLog.h"

namespace sprout {

namespace {
// Texts not painted for this many frames are freed (a changing count or caption leaves old ones).
constexpr long kKeepFrames = 30;

Uint8 ToByte(float component) { return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255)); }

// Whatever changes the painted pixels must go into this key, or Paint would return a stale
// texture. Colours enter as the bytes they are drawn with, so differences too small to show share
// one texture.
std::string KeyOf(const std::vector<TextRun>& runs, const TextLook& look) {
    std::string key = look.font + '\x1f' + std::to_string(look.pixelSize) + '\x1f' +
                      std::to_string(static_cast<int>(look.alignment)) + '\x1f' + std::to_string(look.outlinePixels);
    auto addColor = [&](Color c) {
        for (float v : {c.r, c.g, c.b, c.a}) key += static_cast<char>(ToByte(v));
    };
    // Without an outline its colour has no effect, so looks that differ only there share an entry.
    if (look.outlinePixels > 0) addColor(look.outlineColor);
    for (const auto& run : runs) {
        key += '\x1e';
        addColor(run.color);
        key += run.text;
    }
    return key;
}

// Lays `src` over `dst` at (x, y) with straight (not premultiplied) alpha, scaled by `alpha`.
// SDL's own blit darkens the edges of letters laid on a transparent surface.
void LayOver(SDL_Surface* dst, SDL_Surface* src, int x, int y, Uint8 alpha) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 s = from[sx], d = to[dx];
            // Combines the pixel's own coverage with the run's opacity, rounded: coverage 128 at
            // alpha 128 gives 64.
            Uint32 sa = ((s >> 24) * alpha + 127) / 255;
            if (sa == 0) continue;
            Uint32 da = d >> 24;
            Uint32 keep = da * (255 - sa) / 255;  // what shows of the destination
            // At least 1, since sa is not 0 here, so the division below is defined. Over a clear
            // pixel keep is 0 and oa equals sa, which leaves the source colour unchanged instead
            // of darkening it.
            Uint32 oa = sa + keep;
            Uint32 out = oa << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                Uint32 sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
                out |= ((sc * sa + dc * keep + oa / 2) / oa) << shift;
            }
            to[dx] = out;
        }
    }
}

// Splits runs into lines at '\n'.
std::vector<std::vector<TextRun>> Lines(const std::vector<TextRun>& runs) {
    // Starts with one line, so the result is never empty. "a\n\nb" gives three lines, the middle
    // one without runs but still taking up height.
    std::vector<std::vector<TextRun>> lines(1);
    for (const auto& run : runs) {
        size_t at = 0;
        for (;;) {
            size_t end = run.text.find('\n', at);
            std::string piece = run.text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (!piece.empty()) lines.back().push_back({std::move(piece), run.color});
            if (end == std::string::npos) break;
            lines.emplace_back();
            at = end + 1;
        }
    }
    return lines;
}

// Letters are rendered opaque whatever the colour's alpha; LayOver applies that alpha later, so it
// counts once. The caller frees the returned surface.
SDL_Surface* RenderRun(TTF_Font* font, const std::string& text, Color color) {
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, text.c_str(), {ToByte(color.r), ToByte(color.g), ToByte(color.b), 255});
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    return argb;
}
}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, PackFiles pack) : renderer_(renderer), pack_(std::move(pack)) {}

// Must run while the renderer and SDL_ttf are still alive, because both are needed to release what
// is held here.
TextPainter::~TextPainter() {
    for (auto& [key, kept] : texts_)
        if (kept.painted.texture) SDL_DestroyTexture(kept.painted.texture);
    for (auto& [key, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
}

TTF_Font* TextPainter::Font(const std::string& id, int pixelSize, int outlinePixels) {
    // The entry is added before the file is opened, so a failure is remembered as a null font and
    // later calls neither retry nor log again. The outline is part of the key because it is set on
    // the font handle itself.
    auto [it, added] = fonts_.try_emplace({id, pixelSize, outlinePixels});
    it->second.lastUsed = frame_;
    if (!added) return it->second.font;
    auto file = pack_.fonts.find(id);
    if (file == pack_.fonts.end()) {
        SdlLog("sprout: the pack has no font \"", id, "\"");
        return nullptr;
    }
    const std::string path = pack_.PathOf(file->second);
    // The 1 hands the stream to SDL_ttf, which closes it together with the font.
    TTF_Font* font = it->second.font = TTF_OpenFontRW(SDL_RWFromFile(path.c_str(), "rb"), 1, pixelSize);
    if (!font) {
        SdlLog("sprout: cannot open the font \"", id, "\" (", path, "): ", TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    return font;
}

// Needed because a cached text never reaches Font, which otherwise does the stamping. It only
// looks fonts up and opens none.
void TextPainter::UseFonts(const TextLook& look) {
    for (int outline : {0, look.outlinePixels}) {
        if (auto it = fonts_.find({look.font, look.pixelSize, outline}); it != fonts_.end()) it->second.lastUsed = frame_;
        if (look.outlinePixels == 0) break;
    }
}

size_t TextPainter::OpenFontCount() const {
    size_t count = 0;
    for (const auto& [key, open] : fonts_) count += open.font != nullptr;
    return count;
}

// The cache keeps ownership of the returned texture, so callers must not destroy it or hold it
// across frames without painting again. A text that renders to nothing keeps its entry with a null
// texture, and is not rendered again while it stays in use.
TextPainter::Painted TextPainter::Paint(const std::vector<TextRun>& runs, const TextLook& look) {
    auto [it, added] = texts_.try_emplace(KeyOf(runs, look));
    it->second.lastUsed = frame_;
    if (!added) {
        // A text on show keeps its fonts: it is painted again at once when its content changes.
        UseFonts(look);
        return it->second.painted;
    }
    SDL_Surface* surface = Render(runs, look);
    if (!surface) return {};
    Painted& painted = it->second.painted;
    painted.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    painted.width = surface->w;
    painted.height = surface->h;
    SDL_FreeSurface(surface);
    if (painted.texture) {
        SDL_SetTextureScaleMode(painted.texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(painted.texture, SDL_BLENDMODE_BLEND);
    }
    return painted;
}

SDL_Surface* TextPainter::Render(const std::vector<TextRun>& runs, const TextLook& look) {
    TTF_Font* fill = Font(look.font, look.pixelSize, 0);
    TTF_Font* outline = look.outlinePixels > 0 ? Font(look.font, look.pixelSize, look.outlinePixels) : nullptr;
    if (!fill || (look.outlinePixels > 0 && !outline)) return nullptr;
    const int pad = look.outlinePixels;

    // Owns its surfaces without a destructor: the loop at the end of Render frees them, so no
    // return may come between.
    struct Piece {
        SDL_Surface* fill;
        SDL_Surface* outline;
        Uint8 alpha;
        int x;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };
    std::vector<Line> lines;
    int width = 0;
    for (const auto& runsOfLine : Lines(runs)) {
        Line line;
        for (const auto& run : runsOfLine) {
            SDL_Surface* letters = RenderRun(fill, run.text, run.color);
            if (!letters) continue;
            SDL_Surface* rim = outline ? RenderRun(outline, run.text, look.outlineColor) : nullptr;
            line.pieces.push_back({letters, rim, ToByte(run.color.a), line.width});
            line.width += letters->w;
        }
        // An outline adds its thickness on both sides. Runs 30 and 20 wide with an outline of 2
        // start at 0 and 30 and make a line of 54.
        line.width += 2 * pad;
        width = std::max(width, line.width);
        lines.push_back(std::move(line));
    }
    const int lineSkip = TTF_FontLineSkip(fill);
    // For three lines with font height 20, line skip 22 and outline 2, this is 20 + 44 + 4 = 68.
    const int height = TTF_FontHeight(fill) + lineSkip * static_cast<int>(lines.size() - 1) + 2 * pad;

    SDL_Surface* out = nullptr;
    // False when no run produced letters, as with empty text or bare line breaks; the result is
    // then null.
    if (width > 2 * pad) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) SDL_FillRect(out, nullptr, 0);
    }
    // Every outline first, then the letters, so no run's outline covers its neighbour's letters.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t l = 0; l < lines.size(); ++l) {
            // Space left beside this line: 40 for a line of 60 in a width of 100, so it starts at
            // 0, 20 or 40 by alignment.
            int free = width - lines[l].width;
            int left = look.alignment == Text::Align::Left ? 0 : look.alignment == Text::Align::Right ? free : free / 2;
            int top = static_cast<int>(l) * lineSkip;
            for (const auto& piece : lines[l].pieces) {
                if (!out) continue;
                if (pass == 0 && piece.outline)
                    LayOver(out, piece.outline, left + piece.x, top, ToByte(look.outlineColor.a));
                // Letters are shifted by the outline's thickness to sit centred in their rim,
                // whose surface is larger by that much on each side.
                if (pass == 1) LayOver(out, piece.fill, left + piece.x + pad, top + pad, piece.alpha);
            }
        }
    }
    for (auto& line : lines)
        for (auto& piece : line.pieces) {
            SDL_FreeSurface(piece.fill);
            if (piece.outline) SDL_FreeSurface(piece.outline);
        }
    return out;
}

void TextPainter::EndFrame() {
    ++frame_;
    // A text last painted in frame 5 survives while the counter is at most 35 and is freed when it
    // reaches 36.
    std::erase_if(texts_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
        if (entry.second.painted.texture) SDL_DestroyTexture(entry.second.painted.texture);
        return true;
    });
    // A font that failed stays, so that it is reported once.
    std::erase_if(fonts_, [&](auto& entry) {
        if (!entry.second.font || frame_ - entry.second.lastUsed <= kKeepFrames) return false;
        TTF_CloseFont(entry.second.font);
        return true;
    });
}

}  // namespace sprout
