#pragma once
// A FreeType face opened from a font file, with its size and line spacing.
// Glyph tables are kept for glyph rendering; the engine fills none yet.

#include <map>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/NodeResource.h"

class Font : public NodeResource {
public:
    FT_Face face = nullptr;
    float lineSpacing = 1.2f;
    // Owned glyph objects by character code.
    std::map<unsigned long, NodeLoadable*> glyphs;
    std::map<unsigned long, NodeLoadable*> outlineGlyphs;
    int size;

    // Opens the face at once; a file FreeType cannot open is an error entry.
    Font(std::string src, int size, bool autoRelease);
    ~Font() override;

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Load and unload the glyphs only; the font itself holds no GPU object.
    void load() override;
    void unload() override;
};
