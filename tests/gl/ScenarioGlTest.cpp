// Scenarios built from files the tests write, in a scratch working folder that
// links to the engine's placeholder files: real textures (read back
// from GL), samplers, sounds (OpenAL Soft's null backend) and fonts.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>
#include <sndfile.h>
#include <stb_image_write.h>

#include "audio/OpenAL_Buffer.h"
#include "audio/OpenAL_SoundSimple.h"
#include "audio/OpenAL_SoundStream.h"
#include "audio/OpenAL_Source.h"
#include "content/AssetAudio.h"
#include "content/AssetFont.h"
#include "content/AssetTexture.h"
#include "content/AssetTextureSampler.h"
#include "content/Character.h"
#include "content/ConditionEquality.h"
#include "content/Conversation.h"
#include "content/Dialogue.h"
#include "content/Option.h"
#include "content/Scenario.h"
#include "core/Engine.h"
#include "core/Event.h"
#include "core/Log.h"
#include "render/Font.h"
#include "render/Texture.h"
#include "render/TextureSampler.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
// The exact warning texts the tests expect when a scenario builds its default texture, sampler,
// audio and font. kDefaultWarnings keeps them in that order because tests compare whole warning
// lists by equality, so both order and count matter.
const char* const kTextureWarning = "Loaded texture without a src: Tessik substitution in effect.";
const char* const kSamplerWarning = "Could not parse texture sampler definition, using tessik default";
const char* const kAudioWarning = "Loaded audio without a src: SCENE substitution in effect.";
const char* const kFontWarning = "Loaded font without a src: Open Sans substitution in effect.";
const std::vector<std::string> kDefaultWarnings = {kTextureWarning, kSamplerWarning, kAudioWarning, kFontWarning};
// Relative to the scratch working folder and reached through the symlink SetUp makes, so it
// resolves only while workingDirectory is alive.
const char* const kPlaceholderImage = "assets/engine basics/img_tessik.jpg";

using Pixels = std::vector<std::uint8_t>;

// A 2 x 2 RGBA image, first row red then green, second blue then half-clear white.
const Pixels kHeroPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Keeps the captured entries of one level in the order they were logged, so tests can compare
// exact sequences; gives an empty vector when the level has none.
std::vector<std::string> entriesOf(const LogCapture& log, LogLevel level) {
    std::vector<std::string> texts;
    for (const auto& entry : log.entries) {
        if (entry.first == level) texts.push_back(entry.second);
    }
    return texts;
}

// RGBA read-back of level 0 of a texture.
Pixels texturePixels(const Texture* texture) {
    // Sized for RGBA at one byte per channel whatever the stored channel count, because the
    // read-back below always asks for GL_RGBA; the 64 x 64 placeholder, stored with 3 channels,
    // still takes 64 * 64 * 4 = 16384 bytes.
    Pixels pixels(static_cast<std::size_t>(texture->width * texture->height * 4), 0);
    glBindTexture(GL_TEXTURE_2D, texture->textureId);
    // Pack alignment 1 keeps rows contiguous whatever an earlier call set, so callers can index a
    // pixel as (y * width + x) * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads from whatever texture is bound, which is why the bind above must come first; the
    // texture stays bound afterwards.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Reads the width GL reports for one mip level. Tests ask for level 1 to see that a mipmap chain
// was built: 32 for the 64-wide placeholder, 1 for the 2-wide hero image.
GLint levelWidth(const Texture* texture, int level) {
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, texture->textureId);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

// Each value is distinct, so a decoded stream can be compared sample by sample with what was
// written. For 10000 values the range is -15000 (i = 0) to 14997 (i = 9999); the int16 range holds
// for any count up to 15923.
std::vector<std::int16_t> rampValues(int count) {
    std::vector<std::int16_t> values;
    for (int i = 0; i < count; ++i) values.push_back(static_cast<std::int16_t>(i * 3 - 15000));
    return values;
}

// Writes one 16-bit PCM frame per value, since the file has a single channel and sf_write_short
// counts items, not frames.
void writeMonoWav(const std::string& path, const std::vector<std::int16_t>& values, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // For SFM_WRITE, libsndfile needs samplerate, channels and format filled in; the
    // zero-initialised SF_INFO leaves every other field at 0.
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT inside a void helper returns only from this helper, so the calling test keeps
    // running; sf_strerror(nullptr) reports the error from the failed sf_open.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_write_short(file, values.data(), static_cast<sf_count_t>(values.size()));
    sf_close(file);
}

// The message of the std::runtime_error that call raises ("" when none).
template <typename Call>
std::string runtimeErrorOf(Call call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// Each test gets a fresh scratch folder, a GL context from GlTest, a FreeType library and OpenAL
// on its null output. Scenarios are locals of the test bodies, so they are gone before TearDown
// releases these libraries.
class ScenarioGl : public GlTest {
protected:
    TempDir dir;
    std::unique_ptr<WorkingDirectory> workingDirectory;

    void SetUp() override {
        GlTest::SetUp();
        // The null backend lets sounds load and attach buffers with no audio device. Unsetting
        // ALSOFT_CONF stops a configuration file named in the environment from overriding that
        // choice. Both must be set before OpenAL opens a device.
        setenv("ALSOFT_DRIVERS", "null", 1);
        unsetenv("ALSOFT_CONF");
        // With errors not fatal, a logged error leaves the test running, so tests can inspect the
        // error entries instead.
        errorsAreFatal = false;
        // FT_Init_FreeType returns 0 on success. The global library must exist before any Scenario
        // is built, since each one makes a default font.
        ASSERT_EQ(FT_Init_FreeType(&freeTypeLibrary), 0);
        fs::create_directories(dir.path() / "assets");
        // The link exposes the placeholder files at the path the scenario expects, without copying
        // them into the scratch folder.
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "assets" / "engine basics",
                                     dir.path() / "assets" / "engine basics");
        // The folders asset src values are resolved under: textures, their sheets subfolder, audio
        // and fonts, as the expected paths such as "assets/textures/hero.png" and
        // "assets/fonts/NO_TEXTURE" show.
        for (const char* folder : {"textures", "textures/sheets", "audio", "fonts"}) {
            fs::create_directories(dir.path() / "assets" / folder);
        }
        // Made last, after the folders exist; every relative path the tests then write or read,
        // such as "scenario.json", is expected to land in dir.
        workingDirectory = std::make_unique<WorkingDirectory>(dir.path());
    }

    void TearDown() override {
        // Released first, ahead of the libraries; as a member declared after dir, it would in any
        // case be destroyed before dir.
        workingDirectory.reset();
        // Reset here as well, so a test that set it to true cannot leave fatal errors switched on
        // for the next test.
        errorsAreFatal = false;
        FT_Done_FreeType(freeTypeLibrary);
        // Clearing the global means no later test sees a handle to a library that has already been
        // freed.
        freeTypeLibrary = nullptr;
        closeOpenAL();
    }

    // Writes the scenario text and returns its path.
    static std::string scenarioFile(const std::string& json) {
        writeWholeFile("scenario.json", json);
        return "scenario.json";
    }

    static void writeHeroImage(const std::string& path) {
        // Row stride is 2 pixels * 4 channels = 8 bytes; stbi_write_png returns 0 on failure.
        ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, kHeroPixels.data(), 2 * 4), 0);
    }
};

TEST_F(ScenarioGl, EmptyContentHoldsOnlyTheDefaultsOnThePlaceholders) {
    // An empty object, JSON null, and a commented empty object. The JSON reader accepts comments,
    // so all three must count as empty content with no error entry.
    for (const char* text : {"{}", "null", "// nothing yet\n{ }"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        Scenario scenario(scenarioFile(text));

        EXPECT_EQ(entriesOf(log, LogLevel::Warning), kDefaultWarnings);
        EXPECT_TRUE(entriesOf(log, LogLevel::Error).empty());
        EXPECT_EQ(scenario.src, "scenario.json");
        EXPECT_TRUE(scenario.characters.empty());
        EXPECT_TRUE(scenario.conversations.empty());
        EXPECT_TRUE(scenario.assets.empty());
        EXPECT_TRUE(scenario.textures.empty());
        EXPECT_TRUE(scenario.textureSamplers.empty());
        EXPECT_TRUE(scenario.audio.empty());
        EXPECT_TRUE(scenario.fonts.empty());
        EXPECT_FALSE(scenario.autoRelease);
        EXPECT_EQ(scenario.referenceCount, 0);
        // A freshly built scenario is not loaded; only the load() call sets the flag.
        EXPECT_FALSE(scenario.loaded);
        scenario.load();
        EXPECT_TRUE(scenario.loaded);

        ASSERT_NE(scenario.defaultTexture, nullptr);
        EXPECT_EQ(scenario.defaultTexture->id, "DEFAULT");
        const Texture* texture = scenario.defaultTexture->texture;
        EXPECT_EQ(texture->src, kPlaceholderImage);
        EXPECT_TRUE(texture->loaded);
        EXPECT_EQ(glIsTexture(texture->textureId), GL_TRUE);
        EXPECT_NE(texture->data, nullptr);
        EXPECT_FALSE(texture->autoRelease);
        EXPECT_EQ(texture->width, 64);
        EXPECT_EQ(texture->height, 64);
        EXPECT_EQ(texture->channels, 3);
        // The placeholder is 64 x 64 with 3 channels, and level 1 at 32 wide shows mipmaps were
        // generated.
        EXPECT_EQ(levelWidth(texture, 1), 32);
        // Quadrants of the placeholder, the image's first row at v = 0.
        const Pixels pixels = texturePixels(texture);
        const struct {
            int x, y;
            int red, green, blue;
        } samples[] = {{16, 16, 200, 40, 40}, {48, 16, 40, 200, 40}, {16, 48, 40, 40, 200}, {48, 48, 230, 230, 230}};
        for (const auto& s : samples) {
            // The centre of each 32 x 32 quadrant. For (48, 16) the offset is (16 * 64 + 48) * 4 =
            // 4288. A tolerance of 6 absorbs JPEG error, and alpha reads as 255 because GL fills
            // the missing alpha when 3-channel data is read back as RGBA.
            const std::size_t at = static_cast<std::size_t>((s.y * 64 + s.x) * 4);
            EXPECT_NEAR(pixels[at], s.red, 6);
            EXPECT_NEAR(pixels[at + 1], s.green, 6);
            EXPECT_NEAR(pixels[at + 2], s.blue, 6);
            EXPECT_EQ(pixels[at + 3], 255);
        }

        ASSERT_NE(scenario.defaultTextureSampler, nullptr);
        EXPECT_EQ(scenario.defaultTextureSampler->id, "DEFAULT");
        const TextureSampler* sampler = scenario.defaultTextureSampler->sampler;
        ASSERT_NE(sampler, nullptr);
        EXPECT_TRUE(sampler->loaded);
        EXPECT_EQ(sampler->u, 0.0f);
        EXPECT_EQ(sampler->v, 0.0f);
        // The default sampler spans the whole placeholder in pixels, starting at 0, 0.
        EXPECT_EQ(sampler->width, 64.0f);
        EXPECT_EQ(sampler->height, 64.0f);
        EXPECT_EQ(sampler->texture->src, kPlaceholderImage);
        EXPECT_TRUE(sampler->texture->loaded);
        // One reference, held by the sampler.
        EXPECT_EQ(sampler->texture->referenceCount, 1);
        EXPECT_FALSE(sampler->texture->autoRelease);

        ASSERT_NE(scenario.defaultAudio, nullptr);
        EXPECT_EQ(scenario.defaultAudio->id, "DEFAULT");
        // The cast yields null unless the default audio is a simple, non-streamed sound.
        auto* sound = dynamic_cast<OpenAL_SoundSimple*>(scenario.defaultAudio->sound);
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->autoRelease);
        const OpenAL_Buffer* buffer = sound->source->buffer;
        EXPECT_EQ(buffer->sampleRate, 44100);
        // 44100 samples at 44100 Hz is one second of 16-bit mono.
        EXPECT_EQ(buffer->sampleCount, 44100);
        EXPECT_EQ(buffer->format, AL_FORMAT_MONO16);
        ALint attached = 0;
        alGetSourcei(sound->source->sourceId, AL_BUFFER, &attached);
        // OpenAL reports the attached buffer name as an ALint, so it is cast back before
        // comparing; a nonzero bufferId means a real buffer exists.
        EXPECT_EQ(static_cast<ALuint>(attached), buffer->bufferId);
        EXPECT_NE(buffer->bufferId, 0u);

        ASSERT_NE(scenario.defaultFont, nullptr);
        EXPECT_EQ(scenario.defaultFont->id, "DEFAULT");
        const Font* font = scenario.defaultFont->font;
        ASSERT_NE(font->face, nullptr);
        EXPECT_STREQ(font->face->family_name, "Open Sans");
        EXPECT_EQ(font->size, 24);
        EXPECT_FALSE(font->autoRelease);
        // The face is open at size 24 while the loaded flag stays false, even after
        // scenario.load() above.
        EXPECT_FALSE(font->loaded);
    }
}

TEST_F(ScenarioGl, EveryScenarioMakesItsOwnDefaults) {
    const std::string path = scenarioFile("{}");
    LogCapture log;
    Scenario first(path);
    Scenario second(path);
    // Each scenario logs its own four default warnings, eight in total, and owns separate default
    // assets and GL textures, so none of them is shared.
    EXPECT_EQ(entriesOf(log, LogLevel::Warning).size(), 8u);
    EXPECT_NE(first.defaultTexture, second.defaultTexture);
    EXPECT_NE(first.defaultTexture->texture->textureId, second.defaultTexture->texture->textureId);
    EXPECT_NE(first.defaultAudio->sound, second.defaultAudio->sound);
}

TEST_F(ScenarioGl, ReadsTheWholeExample) {
    writeHeroImage("assets/textures/hero.png");
    // Two copies: one for the texture asset, and one beside the sampler definition, because the
    // definition's "t" is resolved in its own folder (sheets).
    writeHeroImage("assets/textures/sheets/hero.png");
    // u, v, w and h become the sampler's u, v, width and height, with "t" naming its texture.
    writeWholeFile("assets/textures/sheets/hero.def", R"({"u": 1, "v": 0.5, "w": 1, "h": 2, "t": "hero.png"})");
    const std::vector<std::int16_t> theme = rampValues(10000);
    // 10000 distinct samples at 22050 Hz, which the stream's decoded samples are later compared
    // against.
    writeMonoWav("assets/audio/theme.wav", theme, 22050);
    fs::copy_file("assets/engine basics/OpenSans-Regular.ttf", "assets/fonts/ui.ttf");

    LogCapture log;
    Scenario scenario(scenarioFile(R"({
        "characters": [{"id": "guard", "variables": {"mood": "angry"}}],
        "conversations": [{
            "id": "intro",
            "dialogue": [{
                "speaker": "guard",
                "text": ["Stop", "Who is there"],
                "triggers": [{"type": "alarm", "args": {"level": 2}}],
                "conditions": [{"type": "equality", "target": "guard", "variable": "mood", "value": "angry"}]
            }],
            "options": [{"text": "Run"}, {"text": "Talk", "link": "talk"}]
        }],
        "assets": [
            {"type": "audio", "id": "music", "src": "theme.wav", "stream": true},
            {"type": "texture", "id": "hero", "src": "hero.png"},
            {"type": "textureSampler", "id": "hero-frame", "src": "sheets/hero.def"},
            {"type": "font", "id": "ui", "src": "ui.ttf", "size": 32}
        ]
    })"));
    // Assets with a readable src add no warnings; only the four default warnings appear.
    EXPECT_EQ(entriesOf(log, LogLevel::Warning), kDefaultWarnings);
    EXPECT_TRUE(entriesOf(log, LogLevel::Error).empty());

    ASSERT_EQ(scenario.characters.size(), 1u);
    const Character* guard = scenario.characters.at("guard");
    EXPECT_EQ(guard->id, "guard");
    // Variables are kept as strings.
    EXPECT_EQ(guard->variables, (std::map<std::string, std::string>{{"mood", "angry"}}));

    ASSERT_EQ(scenario.conversations.size(), 1u);
    const Conversation* intro = scenario.conversations.at("intro");
    EXPECT_EQ(intro->scenario, &scenario);
    // -1 means no dialogue has started yet.
    EXPECT_EQ(intro->currentDialogue, -1);
    ASSERT_EQ(intro->dialogue.size(), 1u);
    const Dialogue* line = intro->dialogue[0];
    EXPECT_EQ(line->scenario, &scenario);
    EXPECT_EQ(line->speaker, "guard");
    EXPECT_EQ(line->text, (std::vector<std::string>{"Stop", "Who is there"}));
    ASSERT_EQ(line->triggers.size(), 1u);
    EXPECT_EQ(line->triggers[0]->tag, "alarm");
    // The trigger's "type" becomes its tag, and its numeric args are stored as floats.
    EXPECT_FLOAT_EQ(line->triggers[0]->floatData.at("level"), 2.0f);
    ASSERT_EQ(line->conditions.size(), 1u);
    EXPECT_EQ(line->conditions[0]->scenario, &scenario);
    EXPECT_TRUE(line->conditions[0]->evaluate());
    // evaluate logs an Info entry of the form target->variable(actual) == expected.
    EXPECT_TRUE(log.has(LogLevel::Info, "Condition passed: guard->mood(angry) == angry"));
    ASSERT_EQ(intro->options.size(), 2u);
    EXPECT_EQ(intro->options[0]->text, "Run");
    // An option without a link gets "END".
    EXPECT_EQ(intro->options[0]->link, "END");
    EXPECT_EQ(intro->options[1]->text, "Talk");
    EXPECT_EQ(intro->options[1]->link, "talk");

    ASSERT_EQ(scenario.assets.size(), 4u);
    ASSERT_EQ(scenario.textures.size(), 1u);
    ASSERT_EQ(scenario.textureSamplers.size(), 1u);
    ASSERT_EQ(scenario.audio.size(), 1u);
    ASSERT_EQ(scenario.fonts.size(), 1u);
    EXPECT_EQ(scenario.assets.at("hero"), scenario.textures.at("hero"));
    EXPECT_EQ(scenario.assets.at("hero-frame"), scenario.textureSamplers.at("hero-frame"));
    EXPECT_EQ(scenario.assets.at("music"), scenario.audio.at("music"));
    // Each asset sits in the general map and in its typed map as the same pointer.
    EXPECT_EQ(scenario.assets.at("ui"), scenario.fonts.at("ui"));

    const Texture* hero = scenario.getTexture("hero")->texture;
    EXPECT_EQ(hero->src, "assets/textures/hero.png");
    EXPECT_TRUE(hero->loaded);
    EXPECT_EQ(hero->channels, 4);
    EXPECT_EQ(texturePixels(hero), kHeroPixels);
    EXPECT_EQ(levelWidth(hero, 1), 1);
    ASSERT_NE(hero->data, nullptr);
    // After upload, the decoded 2 * 2 * 4 = 16 bytes stay in data.
    EXPECT_EQ(Pixels(hero->data, hero->data + 16), kHeroPixels);

    const TextureSampler* frame = scenario.getTextureSampler("hero-frame")->sampler;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->u, 1.0f);
    EXPECT_EQ(frame->v, 0.5f);
    EXPECT_EQ(frame->width, 1.0f);
    EXPECT_EQ(frame->height, 2.0f);
    EXPECT_EQ(frame->texture->src, "assets/textures/sheets/hero.png");
    EXPECT_EQ(texturePixels(frame->texture), kHeroPixels);

    auto* music = dynamic_cast<OpenAL_SoundStream*>(scenario.getAudio("music")->sound);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->source->buffer->sampleRate, 22050);
    EXPECT_EQ(music->source->buffer->samples, theme);
    // "stream": true gives a streamed sound, which is not playing after the scenario is built.
    EXPECT_EQ(music->source->state, AL_STOPPED);

    const Font* ui = scenario.getFont("ui")->font;
    ASSERT_NE(ui->face, nullptr);
    EXPECT_EQ(ui->size, 32);

    // Ids in no typed map give the defaults and add nothing.
    EXPECT_EQ(scenario.getTexture("hero-frame"), scenario.defaultTexture);
    EXPECT_EQ(scenario.getTextureSampler("hero"), scenario.defaultTextureSampler);
    EXPECT_EQ(scenario.getAudio("BGM"), scenario.defaultAudio);
    EXPECT_EQ(scenario.getFont(""), scenario.defaultFont);
    EXPECT_EQ(scenario.textures.size() + scenario.textureSamplers.size() + scenario.audio.size() +
                  scenario.fonts.size(),
              4u);
}

// Replaced objects are deleted once no map holds them (the leak check of the
// test run would report any left behind, the address check a second delete).
TEST_F(ScenarioGl, TheLastEntryOfAnIdWins) {
    LogCapture log;
    Scenario scenario(scenarioFile(R"({
        "characters": [{"id": "a", "variables": {"n": 1}}, {"id": "a", "variables": {"n": 2}}, {"id": null}],
        "conversations": [{"id": "c", "options": [{}]}, {"id": "c", "options": [{}, {}]}],
        "assets": [
            {"type": "texture", "id": "x"},
            {"type": "audio", "id": "x"},
            {"type": "font", "id": "f", "size": 10},
            {"type": "font", "id": "f", "size": 11},
            {"type": "texture", "id": "y"},
            {"type": "font", "id": "y"},
            {"type": "texture", "id": "y"},
            {"type": "texture"},
            {"type": "font"}
        ]
    })"));

    ASSERT_EQ(scenario.characters.size(), 2u);
    // The second "a" replaces the first, and its number 2 is stored as the text "2". The entry
    // with a null id goes under "".
    EXPECT_EQ(scenario.characters.at("a")->variables.at("n"), "2");
    EXPECT_EQ(scenario.characters.at("")->id, "");
    ASSERT_EQ(scenario.conversations.size(), 1u);
    // The later "c", with two options, replaces the earlier one.
    EXPECT_EQ(scenario.conversations.at("c")->options.size(), 2u);

    EXPECT_NE(dynamic_cast<AssetAudio*>(scenario.assets.at("x")), nullptr);
    EXPECT_EQ(scenario.audio.at("x"), scenario.assets.at("x"));
    ASSERT_EQ(scenario.textures.count("x"), 1u);
    // The audio replaced the texture under "x" in assets only. textures still holds the texture,
    // so the general and typed maps can disagree.
    EXPECT_NE(static_cast<Asset*>(scenario.textures.at("x")), scenario.assets.at("x"));

    EXPECT_EQ(scenario.fonts.at("f")->font->size, 11);
    // y: texture, replaced by a font in `assets`, then both by a texture.
    EXPECT_EQ(scenario.assets.at("y"), scenario.textures.at("y"));
    // fonts keeps the font "y", even though assets and textures now hold the later texture.
    EXPECT_EQ(scenario.fonts.at("y")->id, "y");

    EXPECT_NE(dynamic_cast<AssetFont*>(scenario.assets.at("NO_ID")), nullptr);
    EXPECT_EQ(scenario.textures.at("NO_ID")->id, "NO_ID");
    // Entries without an id go under "NO_ID". The later font wins in assets, while textures keeps
    // the texture. assets ends up with x, f, y and NO_ID.
    EXPECT_EQ(scenario.assets.size(), 4u);
}

TEST_F(ScenarioGl, AssetEntriesWithTheirDefaultsAndConversions) {
    writeHeroImage("assets/textures/sheets/hero.png");
    writeWholeFile("assets/textures/empty.def", "{}");
    writeWholeFile("assets/textures/broken.def", "{\"u\": ");
    // The file name holds a literal backslash. Yet the sampler's texture resolves to
    // sheets/hero.png, so the backslash acts as a folder separator when locating "t".
    writeWholeFile("assets/textures/sheets\\back.def", R"({"t": "hero.png"})");

    LogCapture log;
    Scenario scenario(scenarioFile(R"({"assets": [
        {"type": "texture", "id": "marker", "src": "NO_TEXTURE"},
        {"type": "audio", "id": "marker", "src": "NO_AUDIO", "stream": 1},
        {"type": "font", "id": "marker", "src": "NO_TEXTURE", "size": 12.7},
        {"type": "textureSampler", "id": "empty", "src": "empty.def"},
        {"type": "textureSampler", "id": "broken", "src": "broken.def"},
        {"type": "textureSampler", "id": "missing", "src": "missing.def"},
        {"type": "textureSampler", "id": "back", "src": "sheets\\back.def"},
        {"type": "font", "id": "plain", "size": null}
    ]})"));
    std::vector<std::string> warnings = kDefaultWarnings;
    // Three more warnings, one each for texture, audio and font, follow the defaults.
    warnings.insert(warnings.end(), {kTextureWarning, kAudioWarning, kFontWarning});
    EXPECT_EQ(entriesOf(log, LogLevel::Warning), warnings);
    // The errors follow entry order: the font entry comes before the missing sampler definition.
    // The broken definition logs no error entry.
    EXPECT_EQ(entriesOf(log, LogLevel::Error),
              (std::vector<std::string>{"Couldn't load font: assets/fonts/NO_TEXTURE",
                                        "File \"assets/textures/missing.def\" could not be opened for reading."}));

    EXPECT_EQ(scenario.textures.at("marker")->texture->src, kPlaceholderImage);
    EXPECT_TRUE(scenario.textures.at("marker")->texture->loaded);

    auto* stream = dynamic_cast<OpenAL_SoundStream*>(scenario.audio.at("marker")->sound);
    ASSERT_NE(stream, nullptr);
    // An unreadable audio src still yields a stream, holding the one-second placeholder.
    EXPECT_EQ(stream->source->buffer->sampleCount, 44100);

    const Font* named = scenario.fonts.at("marker")->font;
    EXPECT_EQ(named->face, nullptr);
    EXPECT_EQ(named->size, 12);
    const Font* plain = scenario.fonts.at("plain")->font;
    EXPECT_NE(plain->face, nullptr);
    // The unreadable font keeps a null face, with 12.7 truncated to 12; the null size gives 0, but
    // with a face.
    EXPECT_EQ(plain->size, 0);

    const TextureSampler* empty = scenario.textureSamplers.at("empty")->sampler;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->u, 0.0f);
    EXPECT_EQ(empty->v, 0.0f);
    EXPECT_EQ(empty->width, 256.0f);
    // An empty definition gives 0, 0, a 256 x 256 area and the placeholder texture, with no
    // sampler warning.
    EXPECT_EQ(empty->height, 256.0f);
    EXPECT_EQ(empty->texture->src, kPlaceholderImage);
    EXPECT_TRUE(empty->texture->loaded);

    EXPECT_EQ(scenario.textureSamplers.at("broken")->sampler, nullptr);
    EXPECT_EQ(scenario.textureSamplers.at("missing")->sampler, nullptr);
    // The getter returns the asset even though its sampler is null; it does not fall back to the
    // default.
    EXPECT_EQ(scenario.getTextureSampler("broken")->id, "broken");

    const TextureSampler* back = scenario.textureSamplers.at("back")->sampler;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->texture->src, "assets/textures/sheets/hero.png");
    EXPECT_EQ(back->width, 256.0f);
    EXPECT_EQ(texturePixels(back->texture), kHeroPixels);
}

TEST_F(ScenarioGl, ConditionsCompareTexts) {
    LogCapture log;
    Scenario scenario(scenarioFile(R"({
        "characters": [{"id": "guard", "variables": {"n": 3, "mood": "angry", "blank": ""}}],
        "conversations": [{"id": "c", "dialogue": [{"conditions": [
            {"type": "equality", "target": "guard", "variable": "n", "value": "3"},
            {"type": "equality", "target": "guard", "variable": "n", "value": 3},
            {"type": "equality", "target": "guard", "variable": "n", "value": 3.0},
            {"type": "equality", "target": "guard", "variable": "n", "value": "3.0"},
            {"type": "equality", "target": "guard", "variable": "mood", "value": "Angry"},
            {"type": "equality", "target": "guard", "variable": "blank", "value": ""}
        ]}]}]
    })"));
    // The variable n, written as the number 3, is kept as "3". Values 3 and 3.0 both compare as
    // "3", "3.0" fails, the comparison is case-sensitive, and two empty strings match.
    const std::vector<Condition*>& conditions = scenario.conversations.at("c")->dialogue.at(0)->conditions;
    const struct {
        bool passed;
        const char* entry;
    } expected[] = {
        {true, "Condition passed: guard->n(3) == 3"},
        {true, "Condition passed: guard->n(3) == 3"},
        {true, "Condition passed: guard->n(3) == 3"},
        {false, "Condition failed: guard->n(3) == 3.0"},
        {false, "Condition failed: guard->mood(angry) == Angry"},
        {true, "Condition passed: guard->blank() == "},
    };
    ASSERT_EQ(conditions.size(), std::size(expected));
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        // Cleared before each evaluation, so exactly one Info entry belongs to each condition.
        log.entries.clear();
        EXPECT_EQ(conditions[i]->evaluate(), expected[i].passed) << i;
        EXPECT_EQ(entriesOf(log, LogLevel::Info), std::vector<std::string>{expected[i].entry}) << i;
    }
}

TEST_F(ScenarioGl, UnknownTargetsAndVariablesRaiseAndChangeNothing) {
    Scenario scenario(scenarioFile(R"({
        "characters": [{"id": "guard", "variables": {"mood": "angry"}}],
        "conversations": [{"id": "c", "dialogue": [{"conditions": [
            {"type": "equality", "target": "nobody", "variable": "mood", "value": "angry"},
            {"type": "equality", "target": "guard", "variable": "age", "value": "angry"},
            {"type": "equality"}
        ]}]}]
    })"));
    for (Condition* condition : scenario.conversations.at("c")->dialogue.at(0)->conditions) {
        // An unknown target, an unknown variable, and a condition with no fields all throw
        // std::out_of_range.
        EXPECT_THROW(condition->evaluate(), std::out_of_range);
    }
    EXPECT_EQ(scenario.characters.size(), 1u);
    // Failed lookups insert nothing: one character with one variable remains.
    EXPECT_EQ(scenario.characters.at("guard")->variables.size(), 1u);
}

// Everything built before the refused entry is deleted again.
TEST_F(ScenarioGl, RefusedContentRaisesItsException) {
    // Gives each refused document a character and a conversation with dialogue, so the refusal
    // comes after those were built.
    const std::string before = R"("characters": [{"id": "a"}], "conversations": [{"id": "c", "dialogue": [{}]}],)";
    const struct {
        std::string json;
        const char* message;
    } refused[] = {
        {"{" + before + R"("assets": [{"type": "font"}, {"type": "Texture"}]})", "invalid asset type"},
        {"{" + before + R"("assets": [{"type": "audio"}, null]})", "invalid asset type"},
        {"{" + before + R"("assets": [{"type": "texture", "src": "absent.png"}]})",
         "Invalid number of image channels"},
        {R"({"conversations": [{"id": "ok"}, {"dialogue": [{"conditions": [{"type": "Equality"}]}]}]})",
         "invalid trigger type"},
    };
    for (const auto& r : refused) {
        // The Scenario lives only inside the lambda, so the exception escapes the constructor to
        // runtimeErrorOf.
        EXPECT_EQ(runtimeErrorOf([&] { Scenario scenario(scenarioFile(r.json)); }), r.message) << r.json;
    }
    for (const char* json : {"[]", "3", "\"text\"", R"({"characters": {"a": {}}})", R"({"characters": [3]})",
                             R"({"characters": [{"id": "a"}], "assets": [{"type": "font", "size": "big"}]})",
                             R"({"assets": [{"type": "audio", "stream": "yes"}]})"}) {
        // Values of the wrong JSON type raise the reader's Json::LogicError, which runtimeErrorOf
        // would not catch. A top-level null is accepted (see the empty-content test), but an
        // array, a number or a string is not.
        EXPECT_THROW(Scenario{scenarioFile(json)}, Json::LogicError) << json;
    }
}

TEST_F(ScenarioGl, UnreadableContentIsAnErrorEntryAndLeavesTheDefaults) {
    const struct {
        const char* path;
        const char* text;  // written to path unless null
        std::vector<std::string> firstErrors;
    } cases[] = {
        {"scenario.json", "{\"characters\": [", {}},
        {"scenario.json", "", {}},
        {"absent.json", nullptr, {"File \"absent.json\" could not be opened for reading."}},
    };
    for (const auto& c : cases) {
        // absent.json is never written, so opening it fails.
        if (c.text != nullptr) writeWholeFile(c.path, c.text);
        LogCapture log;
        Scenario scenario(c.path);
        std::vector<std::string> errors = entriesOf(log, LogLevel::Error);
        ASSERT_EQ(errors.size(), c.firstErrors.size() + 1) << c.path;
        // Every error but the last must match firstErrors; the last is always the parse error.
        EXPECT_EQ(std::vector<std::string>(errors.begin(), errors.end() - 1), c.firstErrors);
        const std::string parseError = errors.back();
        EXPECT_EQ(parseError.rfind("JSON parse failed: ", 0), 0u) << parseError;
        EXPECT_GT(parseError.size(), std::string("JSON parse failed: ").size());
        EXPECT_EQ(entriesOf(log, LogLevel::Warning), kDefaultWarnings);
        EXPECT_TRUE(scenario.characters.empty());
        EXPECT_TRUE(scenario.assets.empty());
        // Unreadable content still builds the defaults.
        EXPECT_NE(scenario.defaultTexture->texture, nullptr);
    }
}

TEST_F(ScenarioGl, ParseFailureEndsTheProgramWhenErrorsAreFatal) {
    // The threadsafe style runs the child by re-executing the test program for this test, so the
    // child sets errorsAreFatal itself before building the Scenario.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = scenarioFile("{ not json");
    errorsAreFatal = true;
    // The exit code must be kFatalExitStatus, and the empty pattern accepts any error output.
    EXPECT_EXIT({ Scenario scenario(path); }, ::testing::ExitedWithCode(kFatalExitStatus), "");
    // Restored in the parent; TearDown resets it again.
    errorsAreFatal = false;
}
}  // namespace
