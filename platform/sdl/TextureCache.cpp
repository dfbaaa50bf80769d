#include "platform/sdl/TextureCache.h"

#include "platform/PictureFile.h"

#include <SDL_image.h>

#include "platform/SvgCheck.h"
#include "platform/sdl/DecodePool.h"
#include "platform/sdl/SdlLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace sprout {

namespace {
// A texture this many pixels off the size asked for still serves it (the frame stretches it a little).
constexpr int kSizeSlack = 2;
// A picture asked for at another size for this many frames in a row is made again at that size;
// while its size moves (a tween) it is stretched.
constexpr int kSettledFrames = 10;
#ifdef __linux__
constexpr int kLowestPriority = 19;  // the nice value of a thread that runs only when nothing else would
#endif

bool Near(PixelSize a, PixelSize b) {
    return std::abs(a.width - b.width) <= kSizeSlack && std::abs(a.height - b.height) <= kSizeSlack;
}

// Bitmaps are made at most this many times their file's size on a side, and no picture bigger than
// this: beyond, a frame stretches them.
constexpr int kLargestEnlargement = 4;
constexpr int kLargestSide = 4096;
// True for a picture kept as SVG, drawn afresh at every size it is shown at.
bool IsVector(const Sprite& sprite) { return sprite.file.ends_with(".svg"); }

// The size to make a sprite's picture at.
PixelSize Clamped(const Sprite& sprite, PixelSize size) {
    const bool vector = IsVector(sprite);
    auto side = [vector](int asked, int file) {
        const int largest = vector ? kLargestSide : std::min(kLargestSide, std::max(file, 1) * kLargestEnlargement);
        return std::clamp(asked, 1, std::max(1, largest));
    };
    return {side(size.width, sprite.pixelWidth), side(size.height, sprite.pixelHeight)};
}

// The SVG drawn by SDL_image, or null with SDL's error set.
SDL_Surface* DrawSvg(const std::string& document, PixelSize size) {
    SDL_RWops* memory = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(memory, std::max(size.width, 1), std::max(size.height, 1));
    SDL_RWclose(memory);
    if (!picture && !*SDL_GetError()) SDL_SetError("the SVG renderer drew nothing");
    return picture;
}

// An SVG picture at exactly `size`: its root is written again so that its view box fills the size
// (as a frame stretches a bitmap). A root with attributes of its own is kept, drawn with its shape
// and made to fit afterwards.
SDL_Surface* DrawVector(const std::string& text, const SvgCheck& svg, PixelSize size) {
    if (!svg.plainRoot) return DrawSvg(text, size);
    const double* box = svg.viewBox;
    char root[320];
    std::snprintf(root, sizeof root,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%d\" "
                  "height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\">",
                  std::max(size.width, 1), std::max(size.height, 1), box[0], box[1], box[2], box[3]);
    return DrawSvg(root + text.substr(svg.rootTagEnd), size);
}

// An SVG file read whole, checked, and drawn at `size`.
SDL_Surface* LoadVector(const std::string& path, PixelSize size) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    const Sint64 bytes = SDL_RWsize(file);
    std::string text(bytes > 0 ? static_cast<size_t>(std::min<Sint64>(bytes, kLargestSvgBytes + 1)) : 0, '\0');
    const bool read = bytes >= 0 && SDL_RWread(file, text.data(), 1, text.size()) == text.size();
    SDL_RWclose(file);
    if (!read) {
        SDL_SetError("cannot read the SVG file");
        return nullptr;
    }
    const SvgCheck svg = CheckSvg(text);
    if (!svg.problem.empty()) {
        SDL_SetError("line %d: the SVG %s", svg.line, svg.problem.c_str());
        return nullptr;
    }
    return DrawVector(text, svg, size);
}

// The weights of the source pixels that one target pixel covers, along one axis: an average over
// the exact area, so that a picture made smaller stays smooth instead of skipping pixels.
struct Span {
    int first;
    std::vector<float> weights;
};
std::vector<Span> Spans(int from, int to) {
    std::vector<Span> spans(to);
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        spans[i].first = static_cast<int>(begin);
        for (int s = spans[i].first; s < end && s < from; ++s)
            spans[i].weights.push_back(static_cast<float>((std::min<double>(s + 1, end) - std::max<double>(s, begin)) / step));
    }
    return spans;
}

// An ARGB8888 picture averaged down to `width` by `height`. Colours are weighted by their opacity, so
// transparent pixels do not darken the edges they border. One target row is made at a time, from the
// source rows it covers, so that a large picture needs no large buffer beside it.
OwnedSurface ScaleDown(const SDL_Surface* source, int width, int height) {
    OwnedSurface target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) return nullptr;
    const std::vector<Span> columns = Spans(source->w, width), rows = Spans(source->h, height);
    std::vector<float> across(static_cast<size_t>(width) * 4), sum(across.size());
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < rows[y].weights.size(); ++k) {
            // The source row at the target's width, premultiplied, added with its weight.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                              (rows[y].first + static_cast<int>(k)) * source->pitch);
            for (int x = 0; x < width; ++x) {
                float* out = &across[static_cast<size_t>(x) * 4];
                std::fill(out, out + 4, 0.0f);
                for (size_t j = 0; j < columns[x].weights.size(); ++j) {
                    const Uint32 p = row[columns[x].first + j];
                    const float a = static_cast<float>(p >> 24) * columns[x].weights[j];
                    out[0] += a;
                    out[1] += ((p >> 16) & 255) * a;
                    out[2] += ((p >> 8) & 255) * a;
                    out[3] += (p & 255) * a;
                }
            }
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += across[i] * rows[y].weights[k];
        }
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x) {
            const float* p = &sum[static_cast<size_t>(x) * 4];
            auto channel = [&](float premultiplied) {
                return p[0] > 0 ? static_cast<Uint32>(std::clamp(premultiplied / p[0], 0.0f, 255.0f) + 0.5f) : 0u;
            };
            const Uint32 alpha = static_cast<Uint32>(std::clamp(p[0], 0.0f, 255.0f) + 0.5f);
            out[x] = alpha << 24 | channel(p[1]) << 16 | channel(p[2]) << 8 | channel(p[3]);
        }
    }
    return target;
}

// Where each target pixel's centre falls between two source pixels along one axis, and how far
// towards the second, in 256ths. Centres line up as when a renderer stretches a picture.
struct Tap {
    int first, second, weight;
};
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(to);
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * from / to - 0.5, 0.0, from - 1.0);
        const int first = static_cast<int>(at);
        taps[i] = {first, std::min(first + 1, from - 1), static_cast<int>(std::lround((at - first) * 256))};
    }
    return taps;
}

// An RGB24 picture as ARGB8888 at `width` by `height` (no smaller than it), each pixel the bilinear
// blend of the four source pixels around its centre. One pass: SDL converts 24-bit pixels through
// its slow general path and stretches only 32-bit ones, which together took three times as long.
OwnedSurface EnlargedRgb(const SDL_Surface* source, int width, int height) {
    OwnedSurface target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) return nullptr;
    const std::vector<Tap> columns = Taps(source->w, width), rows = Taps(source->h, height);
    const auto* pixels = static_cast<const Uint8*>(source->pixels);
    for (int y = 0; y < height; ++y) {
        const Uint8* above = pixels + rows[y].first * source->pitch;
        const Uint8* below = pixels + rows[y].second * source->pitch;
        const int down = rows[y].weight;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x) {
            const int left = columns[x].first * 3, right = columns[x].second * 3, across = columns[x].weight;
            Uint32 argb = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const int top = above[left + c] * (256 - across) + above[right + c] * across;
                const int bottom = below[left + c] * (256 - across) + below[right + c] * across;
                argb |= static_cast<Uint32>((top * (256 - down) + bottom * down + 32768) >> 16) << (16 - 8 * c);
            }
            out[x] = argb;
        }
    }
    return target;
}

// The window's start-up and the display server come first: a picture read ahead is needed only
// after them. The system's own call, not SDL's: SDL's looks up a setting in the environment, which
// the main thread may be changing while the window opens.
void LowerThisThreadsPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, 0, kLowestPriority);  // on Linux the nice value is a thread's own
#endif
}

// Calls `visit` with every pixel of an ARGB8888 picture until it returns false.
template <class Visit>
void EachPixel(const SDL_Surface* surface, Visit&& visit) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if (!visit(row[x])) return;
    }
}
// What the first and last bytes of a picture file say against it, or ""; leaves `file` at its start.
std::string HeaderProblem(SDL_RWops* file, const Sprite& sprite) {
    std::string head(kPictureHeadBytes, '\0'), tail(kPictureTailBytes, '\0');
    head.resize(SDL_RWread(file, head.data(), 1, head.size()));
    const Sint64 size = SDL_RWsize(file);
    if (size >= static_cast<Sint64>(tail.size()) && SDL_RWseek(file, -static_cast<Sint64>(tail.size()), RW_SEEK_END) >= 0)
        tail.resize(SDL_RWread(file, tail.data(), 1, tail.size()));
    else tail.clear();
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return PictureProblem(sprite, head, tail);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, PackFiles pack) : renderer_(renderer), pack_(std::move(pack)) {}

TextureCache::~TextureCache() {
    behind_.reset();  // its worker writes into it
    for (auto& [file, entry] : entries_) Free(entry);
}

// Through SDL_RWops, as on Android where the pack lives inside the application package. An SVG is
// drawn at the size asked for, so that it is as sharp as the screen. Runs on the decode pool's
// workers, so it keeps to what DecodePool.h lets a job do.
TextureCache::Decoded TextureCache::Decode(const PackFiles& pack, const Sprite& sprite, PixelSize size) {
    Decoded out;
    OwnedSurface file;
    if (IsVector(sprite)) {
        SDL_ClearError();
        file.reset(LoadVector(pack.PathOf(sprite.file), size));
    } else {
        SDL_RWops* source = SDL_RWFromFile(pack.PathOf(sprite.file).c_str(), "rb");
        // Its header and end first: a picture larger than the pack says, or cut short, is refused before
        // the decoder spends memory and time on it.
        if (source && (out.problem = HeaderProblem(source, sprite), !out.problem.empty())) {
            SDL_RWclose(source);
            return out;
        }
        file.reset(IMG_Load_RW(source, 1));
    }
    if (!file) {
        out.problem = IMG_GetError();
        return out;
    }
    out.source = {file->w, file->h};
    const int width = std::max(size.width, 1), height = std::max(size.height, 1);
    // An opaque bitmap (a scene) shown at its size or larger is converted and enlarged in one pass.
    if (file->format->format == SDL_PIXELFORMAT_RGB24 && width >= file->w && height >= file->h) {
        out.surface = EnlargedRgb(file.get(), width, height);
        file.reset();
    } else {
        // The renderers' own pixel layout, so that drawing copies without converting.
        OwnedSurface pixels(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        file.reset();
        if (!pixels) {
            out.problem = SDL_GetError();
            return out;
        }
        // Made smaller by averaging; made larger by bilinear filtering, as a frame would stretch it.
        if (width < pixels->w || height < pixels->h)
            pixels = ScaleDown(pixels.get(), std::min(width, pixels->w), std::min(height, pixels->h));
        if (pixels && (width > pixels->w || height > pixels->h)) {
            OwnedSurface larger(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
            if (larger && SDL_SoftStretchLinear(pixels.get(), nullptr, larger.get(), nullptr) != 0) larger.reset();
            pixels = std::move(larger);
        }
        out.surface = std::move(pixels);
    }
    if (!out.surface) {
        out.problem = SDL_GetError();
        return out;
    }
    // Looked over here rather than on the renderer's thread, which has the frame to draw.
    const Uint32 first = *static_cast<const Uint32*>(out.surface->pixels);
    out.flat = out.opaque = true;
    EachPixel(out.surface.get(), [&](Uint32 p) {
        out.flat = out.flat && p == first;
        out.opaque = out.opaque && (p >> 24) == 255;
        return out.flat || out.opaque;
    });
    return out;
}

const TextureCache::Picture* TextureCache::Get(const Sprite& sprite, PixelSize size) {
    const PixelSize asked = size;
    size = Clamped(sprite, size);
    Entry& entry = entries_[sprite.file];
    entry.id = sprite.id;
    if (entry.shownInFrame != frame_) {
        entry.asked = asked;
        // The first request of this frame: the last frame's size counts towards settling.
        const bool lastFrame = entry.shownInFrame + 1 == frame_;
        if (lastFrame && Near(entry.wanted, entry.settling)) ++entry.settledFrames;
        else entry.settling = entry.wanted, entry.settledFrames = lastFrame ? 1 : 0;
        entry.wanted = size;
        entry.shownInFrame = frame_;
    } else {
        entry.wanted = {std::max(entry.wanted.width, size.width), std::max(entry.wanted.height, size.height)};
        entry.asked = {std::max(entry.asked.width, asked.width), std::max(entry.asked.height, asked.height)};
    }
    if (!Ready(entry)) {
        Keep(entry, sprite, Decode(sprite, entry.wanted));
    } else if (!entry.failed && !entry.arriving && entry.settledFrames >= kSettledFrames &&
               !Near(entry.settling, entry.picture.size)) {
        Keep(entry, sprite, Decode(sprite, entry.settling));
        entry.settledFrames = 0;
    }
    return entry.failed || entry.arriving ? nullptr : &entry.picture;
}

void TextureCache::Preload(const std::vector<Request>& requests) {
    if (behind_) KeepArrived();
    // A picture read ahead serves the first preload only: after that it is memory held for nothing.
    const std::unique_ptr<ReadAhead> readAhead = std::move(readAhead_);
    // The pictures not ready yet, each at the largest size the frame asks for.
    std::vector<std::pair<const Sprite*, PixelSize>> missing;
    for (const Request& request : requests) {
        auto it = entries_.find(request.sprite->file);
        if (it != entries_.end() && Ready(it->second)) continue;
        const PixelSize size = Clamped(*request.sprite, request.size);
        auto same = std::find_if(missing.begin(), missing.end(),
                                 [&](const auto& m) { return m.first->file == request.sprite->file; });
        if (same == missing.end()) missing.emplace_back(request.sprite, size);
        else same->second = {std::max(same->second.width, size.width), std::max(same->second.height, size.height)};
    }
    if (missing.empty()) return;
    // The largest first, so that the largest picture (a background) does not end the frame's work alone.
    std::stable_sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) {
        return static_cast<long>(a.second.width) * a.second.height > static_cast<long>(b.second.width) * b.second.height;
    });
    const bool largestFirst = std::exchange(largestFirst_, false) && missing.size() >= 2 && !behind_ && CanRunBeside();
    auto keepNow = [&](const Sprite& sprite, Decoded decoded) {
        Keep(entries_[sprite.file], sprite, std::move(decoded));
        missing.erase(missing.begin());
    };
    bool largestKept = false;
    if (readAhead)
        if (auto decoded = readAhead->Take(*missing.front().first, missing.front().second)) {
            keepNow(*missing.front().first, std::move(*decoded));
            largestKept = true;
        }
    if (largestFirst) {
        // The frame waits for the largest alone: read ahead, or decoded now.
        if (!largestKept) keepNow(*missing.front().first, Decode(*missing.front().first, missing.front().second));
        if (!missing.empty()) DecodeBehind(missing);
        return;
    }
    if (missing.size() < 2) return;  // one picture gains nothing from a thread
    std::vector<Decoded> decoded(missing.size());
    for (const JobFault& fault : RunSideBySide(missing.size(), [&](size_t i) {
             decoded[i] = Decode(*missing[i].first, missing[i].second);
         }))
        decoded[fault.index] = {nullptr, "decoding stopped: " + fault.what, {}};
    // Textures belong to the renderer's thread.
    for (size_t i = 0; i < missing.size(); ++i)
        Keep(entries_[missing[i].first->file], *missing[i].first, std::move(decoded[i]));
}

void TextureCache::DecodeBehind(std::vector<std::pair<const Sprite*, PixelSize>> pictures) {
    behind_ = std::make_unique<Behind>();
    for (const auto& [sprite, size] : pictures) {
        behind_->pictures.emplace_back(*sprite, size);
        entries_[sprite->file].arriving = true;
    }
    behind_->results.resize(pictures.size());
    behind_->kept.resize(pictures.size());
    Behind& behind = *behind_;
    behind.jobs = std::make_unique<JobsBehind>(pictures.size(), [this, &behind](size_t i) {
        behind.results[i] = Decode(behind.pictures[i].first, behind.pictures[i].second);
    });
}

void TextureCache::KeepArrived() {
    Behind& behind = *behind_;
    bool all = true;
    for (size_t i = 0; i < behind.pictures.size(); ++i) {
        if (behind.kept[i]) continue;
        if (!behind.jobs->Done(i)) {
            all = false;
            continue;
        }
        behind.kept[i] = true;
        const Sprite& sprite = behind.pictures[i].first;
        auto it = entries_.find(sprite.file);
        if (it == entries_.end() || !it->second.arriving) continue;
        it->second.arriving = false;
        if (const auto& fault = behind.jobs->Fault(i)) behind.results[i] = {nullptr, "decoding stopped: " + *fault, {}};
        Keep(it->second, sprite, std::move(behind.results[i]));
    }
    if (all) behind_.reset();
}

void TextureCache::UseReadAhead(std::unique_ptr<ReadAhead> readAhead) { readAhead_ = std::move(readAhead); }

void TextureCache::Keep(Entry& entry, const Sprite& sprite, Decoded decoded) {
    Free(entry);
    entry.failed = !decoded.surface;
    if (!decoded.surface) {
        SdlLog("sprout: cannot load the picture of \"", sprite.id, "\" (", pack_.PathOf(sprite.file), "): ",
               decoded.problem);
        return;
    }
    const SDL_Surface* surface = decoded.surface.get();
    Picture& picture = entry.picture;
    const Uint32 first = *static_cast<const Uint32*>(surface->pixels);
    picture.flat = decoded.flat;
    picture.opaque = decoded.opaque;
    if (picture.flat) {
        picture.color = {static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8), static_cast<Uint8>(first),
                         static_cast<Uint8>(first >> 24)};
        picture.size = {surface->w, surface->h};
        return;
    }
    picture.texture = SDL_CreateTextureFromSurface(renderer_, decoded.surface.get());
    picture.size = {surface->w, surface->h};
    entry.source = {std::min(picture.size.width, decoded.source.width), std::min(picture.size.height, decoded.source.height)};
    if (!picture.texture) {
        SdlLog("sprout: cannot make a texture of \"", sprite.id, "\": ", SDL_GetError());
        entry.failed = true;
        return;
    }
    loadedBytes_ += static_cast<size_t>(picture.size.width) * picture.size.height * 4;
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
}

void TextureCache::Free(Entry& entry) {
    if (entry.picture.texture) {
        SDL_DestroyTexture(entry.picture.texture);
        loadedBytes_ -= static_cast<size_t>(entry.picture.size.width) * entry.picture.size.height * 4;
    }
    entry.picture = {};
    entry.failed = false;
}

bool TextureCache::ReleaseUnshown() {
    bool released = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.shownInFrame == frame_ || it->second.failed) {
            ++it;
            continue;
        }
        Free(it->second);
        it = entries_.erase(it);
        released = true;
    }
    return released;
}

std::vector<TextureCache::Stretch> TextureCache::Stretches() const {
    std::vector<Stretch> stretches;
    for (const auto& [file, entry] : entries_) {
        if (entry.shownInFrame != frame_ || !entry.picture.texture) continue;
        // Beyond the largest side, stretching is the design (a picture much larger than any screen).
        if (entry.asked.width > kLargestSide || entry.asked.height > kLargestSide) continue;
        stretches.push_back({entry.id, std::max(static_cast<double>(entry.asked.width) / entry.source.width,
                                                static_cast<double>(entry.asked.height) / entry.source.height)});
    }
    return stretches;
}

PixelSize TextureCache::AskedSize(const Sprite& sprite) const {
    auto it = entries_.find(sprite.file);
    return it != entries_.end() && it->second.shownInFrame == frame_ ? it->second.asked : PixelSize{};
}

ReadAhead::ReadAhead(const PackFiles& pack, const Sprite& sprite, PixelSize size) : file_(sprite.file), size_(size) {
    if (!CanRunBeside()) return;
    decoded_ = std::async(std::launch::async, [pack, sprite, size] {
        LowerThisThreadsPriority();
        TextureCache::Decoded decoded = TextureCache::Decode(pack, sprite, size);
        SDL_TLSCleanup();  // the error text SDL keeps for a thread it did not start
        return decoded;
    });
}

std::optional<TextureCache::Decoded> ReadAhead::Take(const Sprite& sprite, PixelSize size) {
    if (!decoded_.valid() || sprite.file != file_ || size.width != size_.width || size.height != size_.height)
        return std::nullopt;
    return decoded_.get();
}

size_t TextureCache::LoadedCount() const {
    size_t count = 0;
    for (const auto& [file, entry] : entries_) count += entry.picture.texture != nullptr;
    return count;
}

}  // namespace sprout
