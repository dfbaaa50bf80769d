#pragma once
// Sprite pictures of one renderer. Each is decoded from the pack when it is first drawn and scaled,
// once and smoothly, to the size it is drawn at (an SVG picture is drawn at that size), so that a
// frame copies its pixels one to one
// (a picture that settles at another size, after a resize, is made again at that size);
// a picture of a single colour is kept as that colour alone and drawn as a filled shape. Pictures
// that a new screen no longer shows are let go and decoded again if they come back. A file that
// cannot be read is reported once and drawn as nothing.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/Asset.h"
#include "platform/sdl/DecodePool.h"
#include "platform/sdl/OwnedSurface.h"
#include "platform/sdl/PackFiles.h"
#include "platform/sdl/PixelSize.h"

namespace sprout {

class ReadAhead;

class TextureCache {
public:
    // A picture ready to draw: a texture, or one flat colour (`texture` null).
    struct Picture {
        SDL_Texture* texture = nullptr;
        PixelSize size;          // of the texture
        bool opaque = false;     // no pixel lets the background through
        bool flat = false;       // every pixel is `color`
        SDL_Color color{};
    };
    // A sprite and the size it is drawn at, when its object is at its own rest scale.
    struct Request {
        const Sprite* sprite;
        PixelSize size;
    };

    TextureCache(SDL_Renderer* renderer, PackFiles pack);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite's picture for that size (decoding it now if need be), or null when its file cannot
    // be loaded. Marks it as shown in this frame.
    const Picture* Get(const Sprite& sprite, PixelSize size);
    // Decodes side by side the requested pictures that are not ready yet at their size (a screen's
    // first frame needs many at once). Keeps first what was decoding behind the frames and is done.
    void Preload(const std::vector<Request>& requests);
    // A picture decoded before the cache existed (see ReadAhead): the first preload that asks for it
    // at that size takes it instead of decoding the file; it is let go after that preload.
    void UseReadAhead(std::unique_ptr<ReadAhead> readAhead);
    // The next preload that finds several pictures missing waits only for the largest (a screen's
    // background): the others are decoded behind the frames, drawn as nothing until they are done
    // and shown in the first frame after. The window's first frame shows that much sooner.
    void ShowLargestFirst() { largestFirst_ = true; }
    // True while pictures are being decoded behind the frames.
    bool Arriving() const { return behind_ != nullptr; }
    // Starts a frame: what Get is asked for from now on is what the frame shows.
    void BeginFrame() { ++frame_; }
    // Lets go of every picture that the current frame does not show; true when there was one.
    bool ReleaseUnshown();
    // How many textures are loaded.
    size_t LoadedCount() const;
    // The pixel memory of the loaded textures, in bytes (four a pixel).
    size_t LoadedBytes() const { return loadedBytes_; }
    // How much larger than the pixels it was drawn from (an SVG's texture, a bitmap's file where it
    // is smaller) each picture of this frame is shown: 1 or less when it is sharp. Pictures asked for
    // beyond the largest side made are left out.
    struct Stretch {
        std::string id;
        double ratio = 0;
    };
    std::vector<Stretch> Stretches() const;
    // The size this frame asks for the sprite's picture at, before the limits on making pictures
    // (0 by 0 when the frame does not show it).
    PixelSize AskedSize(const Sprite& sprite) const;

    // A picture file decoded and scaled, or why it could not be.
    struct Decoded {
        OwnedSurface surface;
        std::string problem;
        PixelSize source;  // the pixels it was drawn from, before it was scaled
        bool flat = false;    // every pixel is the first one's colour
        bool opaque = false;  // no pixel lets the background through
    };
    // The sprite's file decoded and made `size` (an SVG drawn at that size), through the pack's files.
    // Keeps to what DecodePool.h lets a job do, so it may run on any thread.
    static Decoded Decode(const PackFiles& pack, const Sprite& sprite, PixelSize size);

private:
    struct Entry {
        Picture picture;
        bool failed = false;
        std::uint64_t shownInFrame = 0;
        PixelSize wanted;     // the largest size asked for in that frame
        PixelSize asked;      // the same before the limits on making pictures
        std::string id;       // of the sprite, for messages
        PixelSize source;     // the pixels the picture is drawn from: its texture's, or fewer for a bitmap
        PixelSize settling;   // the size asked for in the last frames, and for how many of them
        int settledFrames = 0;
        bool arriving = false;  // being decoded behind the frames
    };
    // Pictures decoded behind the frames: the sprites and sizes asked for, and the results (each
    // read once its job is done).
    struct Behind {
        std::vector<std::pair<Sprite, PixelSize>> pictures;
        std::vector<Decoded> results;
        std::vector<bool> kept;
        std::unique_ptr<JobsBehind> jobs;
    };

    // True when the entry needs no decoding now (it has its picture, its file failed, or it is on
    // its way).
    static bool Ready(const Entry& entry) {
        return entry.failed || entry.picture.flat || entry.picture.texture || entry.arriving;
    }
    Decoded Decode(const Sprite& sprite, PixelSize size) const { return Decode(pack_, sprite, size); }
    // Replaces the entry's picture with a decoded one (or marks the file as failed).
    void Keep(Entry& entry, const Sprite& sprite, Decoded decoded);
    void Free(Entry& entry);
    // Starts decoding these pictures behind the frames.
    void DecodeBehind(std::vector<std::pair<const Sprite*, PixelSize>> pictures);
    // Keeps the pictures decoded behind the frames that are done (those whose entry was let go meanwhile
    // are dropped).
    void KeepArrived();

    SDL_Renderer* renderer_;
    PackFiles pack_;
    std::unordered_map<std::string, Entry> entries_;  // by file
    std::uint64_t frame_ = 1;
    size_t loadedBytes_ = 0;
    bool largestFirst_ = false;
    std::unique_ptr<Behind> behind_;  // null when nothing is decoding behind the frames
    std::unique_ptr<ReadAhead> readAhead_;
};

// Decodes a picture on a thread of its own before the renderer exists: the start screen's
// background, which its first frame cannot be shown without, while the app checks its screens and
// SDL opens the window on the other core.
class ReadAhead {
public:
    // Starts decoding the sprite's picture at `size`; does nothing on a machine of one core.
    // Letting it go waits for the picture, if it is still being made.
    ReadAhead(const PackFiles& pack, const Sprite& sprite, PixelSize size);

    // The picture, when it is the sprite's file at that size (waiting for it to be made); nothing
    // when it is another, or another size, or was taken already.
    std::optional<TextureCache::Decoded> Take(const Sprite& sprite, PixelSize size);

private:
    std::string file_;
    PixelSize size_;
    std::future<TextureCache::Decoded> decoded_;
};

}  // namespace sprout
