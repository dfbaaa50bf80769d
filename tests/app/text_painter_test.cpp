// Texts painted as textures: the fonts behind them stay open only for the sizes in use.
#include <gtest/gtest.h>

#include <SDL.h>

#include "FixturePack.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/TextPainter.h"

namespace sprout {
namespace {

TEST(TextPainterTest, AfterManyResizesOnlyTheFontsOfTheSizesInUseStayOpen) {
    SdlLibraries libraries{SdlLibraries::Video::Off};
    testing::FixturePack pack;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        TextPainter painter(renderer, pack.Files());
        const std::vector<TextRun> title{{"Apple", {1, 1, 1, 1}}}, caption{{"A", {1, 1, 1, 1}}};
        auto look = [](int pixels, int outline) {
            TextLook l;
            l.font = "text";
            l.pixelSize = pixels;
            l.outlinePixels = outline;
            return l;
        };
        // A drag-resize: every frame another size for both texts, the title with an outline.
        for (int size = 20; size < 80; ++size) {
            painter.EndFrame();
            ASSERT_TRUE(painter.Paint(title, look(size, 2)).texture);
            ASSERT_TRUE(painter.Paint(caption, look(size / 2, 0)).texture);
        }
        // The window stays at its last size for a while; only its sizes are kept.
        for (int frame = 0; frame < 60; ++frame) {
            painter.EndFrame();
            painter.Paint(title, look(79, 2));
            painter.Paint(caption, look(39, 0));
        }
        EXPECT_EQ(painter.OpenFontCount(), 3u);  // the title's letters and outline, the caption's letters
        // A text that changes after showing a long while is painted at a size still open.
        painter.EndFrame();
        EXPECT_TRUE(painter.Paint({{"B", {1, 1, 1, 1}}}, look(39, 0)).texture);
        EXPECT_EQ(painter.OpenFontCount(), 3u);
        // Nothing shown: every font is closed.
        for (int frame = 0; frame < 60; ++frame) painter.EndFrame();
        EXPECT_EQ(painter.OpenFontCount(), 0u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace sprout
