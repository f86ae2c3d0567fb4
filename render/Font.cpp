/*
 * Opens a FreeType face on construction, forwards load and unload to the glyph objects in both
 * maps, and deletes them and closes any face on destruction.
 */
#include "render/Font.h"

#include "core/Engine.h"
#include "core/Log.h"

Font::Font(std::string src, int size, bool autoRelease) : NodeResource(autoRelease), size(size) {
    if (FT_New_Face(freeTypeLibrary, src.c_str(), 0, &face) != 0) {
        // Null marks no open face, so the destructor skips FT_Done_Face.
        face = nullptr;
        logError("Couldn't load font: " + src);
    }
}

Font::~Font() {
    for (auto& entry : glyphs) delete entry.second;
    for (auto& entry : outlineGlyphs) delete entry.second;
    if (face != nullptr) FT_Done_Face(face);
}

void Font::load() {
    for (auto& entry : outlineGlyphs) entry.second->load();
    for (auto& entry : glyphs) entry.second->load();
}

void Font::unload() {
    for (auto& entry : glyphs) entry.second->unload();
    for (auto& entry : outlineGlyphs) entry.second->unload();
}
