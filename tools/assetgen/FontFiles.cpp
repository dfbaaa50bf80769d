/*
 * Asks fontconfig for its best match to a family and style, and accepts the answer only if both
 * names come back unchanged.
 */
#include "FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace assetgen {

std::filesystem::path findFontFile(const std::string& family, const std::string& style) {
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(wanted, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    std::string foundFamily, foundStyle, file;
    if (match) {
        // The strings belong to match, so they are copied before it is destroyed.
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) foundFamily = reinterpret_cast<char*>(value);
        if (FcPatternGetString(match, FC_STYLE, 0, &value) == FcResultMatch) foundStyle = reinterpret_cast<char*>(value);
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<char*>(value);
        FcPatternDestroy(match);
    }
    // FcFontMatch offers the nearest font when the wanted one is absent, so a result alone proves
    // nothing. With no match the found names stay empty and differ too, which also ends here.
    if (foundFamily != family || foundStyle != style)
        throw std::runtime_error("font \"" + family + " " + style + "\" is not installed (fontconfig offers \"" +
                                 foundFamily + " " + foundStyle + "\")");
    return file;
}

}  // namespace assetgen
