#pragma once
// Texts as textures: coloured runs side by side, lines split at '\n', an optional outline drawn
// under the letters. Textures are kept while their text is drawn and freed soon after it is not;
// so are the fonts of each pixel size (each holds its file open), so that a window resized many
// times keeps only the sizes its texts use now.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/PackFiles.h"
#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace sprout {

// How a text is painted; its pixel sizes are those of the texture.
struct TextLook {
    std::string font;  // font asset id
    int pixelSize = 16;
    Text::Align alignment = Text::Align::Center;
    Color outlineColor{};
    int outlinePixels = 0;  // 0: no outline
};

class TextPainter {
public:
    struct Painted {
        SDL_Texture* texture = nullptr;  // null for an empty text or a font that cannot be read
        int width = 0;
        int height = 0;
    };

    TextPainter(SDL_Renderer* renderer, PackFiles pack);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The texture of `runs` in `look`, painted on first use.
    Painted Paint(const std::vector<TextRun>& runs, const TextLook& look);
    // Ends a drawn frame: frees the textures of texts that have not been painted for a while.
    void EndFrame();
    // How many text textures are kept.
    size_t KeptCount() const { return texts_.size(); }
    // How many fonts (of one file at one size and outline) are open.
    size_t OpenFontCount() const;

private:
    struct Kept {
        Painted painted;
        long lastUsed = 0;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;  // null for a font that failed
        long lastUsed = 0;
    };
    TTF_Font* Font(const std::string& id, int pixelSize, int outlinePixels);
    // Marks the fonts of a look as in use in this frame.
    void UseFonts(const TextLook& look);
    SDL_Surface* Render(const std::vector<TextRun>& runs, const TextLook& look);

    SDL_Renderer* renderer_;
    PackFiles pack_;
    std::map<std::tuple<std::string, int, int>, OpenFont> fonts_;
    std::unordered_map<std::string, Kept> texts_;
    long frame_ = 0;
};

}  // namespace sprout
