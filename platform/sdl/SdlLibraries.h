#pragma once
// Starts the SDL libraries the host needs for as long as the object lives. Every subsystem is
// reference-counted by SDL, so windows, screenshots and tests may each hold one.
namespace sprout {

class SdlLibraries {
public:
    enum class Video { Off, On };
    // Starts SDL (with video for a window), SDL_image for PNG and SDL_ttf; throws when one fails.
    explicit SdlLibraries(Video video);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
    unsigned subsystems_;
};

}  // namespace sprout
