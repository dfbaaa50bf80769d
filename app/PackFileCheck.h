#pragma once
// The check of the pack's files for `sprout --check`: every picture, sound and font the pack lists is
// there and is what it says, read as far as its header and its end (a PNG of the listed size that
// ends with its last chunk, an Ogg Vorbis stream that ends or a WAV, an OpenType or TrueType font);
// an SVG picture is read whole and checked as the loader would take it, with the line of a problem.
#include <iosfwd>
#include <string>

namespace sprout {

class Assets;

// "" when the font file opens with the font library; otherwise why not.
std::string FontFileProblem(const std::string& path);

// Writes one line per bad file, naming the asset and the file; returns how many there were.
int CheckPackFiles(const Assets& assets, std::ostream& problems);

}  // namespace sprout
