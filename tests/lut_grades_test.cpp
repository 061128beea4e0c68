// The lookup images of the lookup-table looks: their layout, the pack that
// the build generates, and the character of each grade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "LutGrades.h"
#include "LutLayout.h"
#include "filter/PngLoader.h"
#include "filters/lut/LookupFilter.h"
#include "support/TestSupport.h"

namespace {

using looks::Rgb;

std::string FileOf(const char* devicePath) {
    const std::string path = devicePath;
    return path.substr(path.rfind('/') + 1);
}

Rgb Grade(const char* file, const Rgb& c) {
    const looks::LutLook* look = looks::FindLutLook(file);
    EXPECT_NE(nullptr, look) << file;
    return look != nullptr ? looks::ApplyGrade(look->params, c) : c;
}

// Mean absolute difference, in 8-bit levels, of two grades over a 9 x 9 x 9 grid.
double MeanGradeDistance(const looks::GradeParams* a, const looks::GradeParams* b) {
    double sum = 0.0;
    int count = 0;
    for (int r = 0; r <= 8; ++r) {
        for (int g = 0; g <= 8; ++g) {
            for (int bl = 0; bl <= 8; ++bl) {
                const Rgb c{r / 8.0f, g / 8.0f, bl / 8.0f};
                const Rgb x = a != nullptr ? looks::ApplyGrade(*a, c) : c;
                const Rgb y = b != nullptr ? looks::ApplyGrade(*b, c) : c;
                sum += std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b);
                count += 3;
            }
        }
    }
    return sum / count * 255.0;
}

TEST(LutLayout, CellsTileTheImageWithBlueAcrossTiles) {
    struct Case {
        int r, g, b, x, y;
    } cases[] = {
        {0, 0, 0, 0, 0},        {63, 0, 0, 63, 0},      {0, 63, 0, 0, 63},
        {0, 0, 1, 64, 0},       {0, 0, 7, 448, 0},      {0, 0, 8, 0, 64},
        {5, 9, 13, 325, 73}, {63, 63, 63, 511, 511},
    };
    for (const Case& c : cases) {
        int x = -1;
        int y = -1;
        looks::LutCell(c.r, c.g, c.b, &x, &y);
        EXPECT_EQ(c.x, x) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(c.y, y) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(LutLayout, IdentityImageGivesEveryColourBack) {
    const auto image = looks::BuildLookupImage([](const Rgb& c) { return c; });
    ASSERT_EQ(static_cast<size_t>(looks::kLutStride) * looks::kLutImageSize, image.size());
    float worst = 0.0f;
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 5) {
            for (int b = 0; b < 256; b += 7) {
                const uint8_t in[3] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
                float out[3];
                ASSERT_TRUE(looks::ApplyLookupImage(image.data(), 512, 512, looks::kLutStride, in, out));
                for (int c = 0; c < 3; ++c) {
                    worst = std::max(worst, std::fabs(out[c] - in[c]));
                }
            }
        }
    }
    EXPECT_LE(worst, 1.0f);
}

TEST(LutLayout, LookupOfAnImageOfAnotherSizeIsRefused) {
    std::vector<uint8_t> small(256 * 256 * 4, 0);
    const uint8_t in[3] = {1, 2, 3};
    float out[3];
    EXPECT_FALSE(looks::ApplyLookupImage(small.data(), 256, 256, 1024, in, out));
}

// Every file a look reads is in the pack, and holds exactly its grade.
TEST(LutPack, EveryLookFileHoldsItsGrade) {
    ASSERT_EQ(26, kLookupLookCount);
    ASSERT_EQ(26u, looks::LutLooks().size());
    for (int i = 0; i < kLookupLookCount; ++i) {
        const LookupLook& look = kLookupLooks[i];
        const std::string file = FileOf(look.pLookupPath);
        SCOPED_TRACE(std::string(look.pClassName) + " " + file);
        const looks::LutLook* grade = looks::FindLutLook(file);
        ASSERT_NE(nullptr, grade);
        ImageBuffer image{};
        ASSERT_EQ(0, readPNG((BuiltPackRoot() + "/filter/" + file).c_str(), &image));
        const looks::GradeParams params = grade->params;
        const auto expected = looks::BuildLookupImage([&](const Rgb& c) { return looks::ApplyGrade(params, c); });
        EXPECT_EQ(512, image.nWidth);
        EXPECT_EQ(512, image.nHeight);
        EXPECT_EQ(2048, image.nStride);
        if (image.nWidth == 512 && image.nHeight == 512 && image.nStride == 2048) {
            EXPECT_EQ(0, std::memcmp(expected.data(), image.pPixels, expected.size()));
        }
        delete[] static_cast<uint8_t*>(image.pPixels);
    }
}

TEST(LutPack, IdentityImageIsInThePack) {
    ImageBuffer image{};
    ASSERT_EQ(0, readPNG((BuiltPackRoot() + "/filter/" + looks::kIdentityLutFile).c_str(), &image));
    const auto expected = looks::BuildLookupImage([](const Rgb& c) { return c; });
    ASSERT_EQ(512, image.nWidth);
    ASSERT_EQ(512, image.nHeight);
    EXPECT_EQ(0, std::memcmp(expected.data(), image.pPixels, expected.size()));
    delete[] static_cast<uint8_t*>(image.pPixels);
}

TEST(LutGrades, AllDifferFromTheIdentityAndFromOneAnother) {
    const auto& all = looks::LutLooks();
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_GE(MeanGradeDistance(&all[i].params, nullptr), 5.0) << all[i].file << " is close to the identity";
        for (size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_GE(MeanGradeDistance(&all[i].params, &all[j].params), 3.0)
                << all[i].file << " and " << all[j].file << " look alike";
        }
    }
}

// Skin tones from light to dark keep their order, their spacing and some of
// their colour, and no channel is driven to 0 or 255.
TEST(LutGrades, SkinTonesStayDistinctAndUnclipped) {
    const Rgb skins[] = {{0.95f, 0.80f, 0.70f}, {0.88f, 0.68f, 0.55f}, {0.78f, 0.57f, 0.44f},
                         {0.64f, 0.44f, 0.32f}, {0.47f, 0.31f, 0.22f}, {0.33f, 0.21f, 0.15f}};
    for (const looks::LutLook& look : looks::LutLooks()) {
        SCOPED_TRACE(look.file);
        for (size_t s = 0; s < sizeof(skins) / sizeof(skins[0]); ++s) {
            const Rgb out = looks::ApplyGrade(look.params, skins[s]);
            for (float v : {out.r, out.g, out.b}) {
                EXPECT_GE(looks::ToByte(v), 3) << "tone " << s;
                EXPECT_LE(looks::ToByte(v), 253) << "tone " << s;
            }
            const float inSpread = std::max({skins[s].r, skins[s].g, skins[s].b}) -
                                   std::min({skins[s].r, skins[s].g, skins[s].b});
            const float outSpread = std::max({out.r, out.g, out.b}) - std::min({out.r, out.g, out.b});
            EXPECT_GT(outSpread, 0.15f * inSpread) << "tone " << s << " lost its colour";
            if (s > 0) {
                const float inStep = looks::Luma(skins[s - 1]) - looks::Luma(skins[s]);
                const float outStep = looks::Luma(looks::ApplyGrade(look.params, skins[s - 1])) - looks::Luma(out);
                EXPECT_GT(outStep, 0.5f * inStep) << "tones " << s - 1 << " and " << s << " run together";
            }
        }
    }
}

// Each grade does what its class's name promises.
TEST(LutGrades, EachGradeHasTheCharacterOfItsName) {
    const Rgb grey{0.5f, 0.5f, 0.5f};
    const Rgb light{0.85f, 0.85f, 0.85f};
    const Rgb black{0.0f, 0.0f, 0.0f};
    const Rgb white{1.0f, 1.0f, 1.0f};
    const Rgb darkGrey{0.25f, 0.25f, 0.25f};
    const Rgb lightGrey{0.75f, 0.75f, 0.75f};
    const Rgb red{0.8f, 0.2f, 0.2f};
    auto warmth = [](const Rgb& c) { return c.r - c.b; };
    auto chroma = [](const Rgb& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    auto contrast = [&](const char* f) { return looks::Luma(Grade(f, lightGrey)) - looks::Luma(Grade(f, darkGrey)); };
    const float identityContrast = 0.5f;

    struct Case {
        const char* className;
        const char* what;
        bool holds;
    } cases[] = {
        {"WarmingFilter", "grey turns warm", warmth(Grade("f23", grey)) > 0.06f},
        {"CoolnessFilter", "grey turns cool", warmth(Grade("f13", grey)) < -0.06f},
        {"EarlyCoolFilter", "grey turns cool", warmth(Grade("f16", grey)) < -0.04f},
        {"RosyFilter", "light grey turns pink",
         Grade("f11", light).r > Grade("f11", light).g + 0.04f && Grade("f11", light).b > Grade("f11", light).g},
        {"DarkPinkFilter", "grey turns a darker pink",
         Grade("f10", grey).g < 0.45f && Grade("f10", grey).r > Grade("f10", grey).g + 0.06f},
        {"SweetFilter", "light grey blushes",
         Grade("f12", light).r > Grade("f12", light).g && Grade("f12", light).b > Grade("f12", light).g},
        {"MintFilter", "grey turns mint green",
         Grade("f102", grey).g > Grade("f102", grey).r + 0.04f && Grade("f102", grey).g > Grade("f102", grey).b},
        {"ChampagneFilter", "light grey turns pale gold",
         Grade("f103", light).r >= Grade("f103", light).g && Grade("f103", light).g > Grade("f103", light).b + 0.05f},
        {"GrapefruitFilter", "grey turns coral pink",
         Grade("f100", grey).r > Grade("f100", grey).g + 0.06f && Grade("f100", grey).r > Grade("f100", grey).b + 0.06f},
        {"SummerFilter", "light grey turns sunny and colours grow stronger",
         Grade("f18", light).g > Grade("f18", light).b + 0.05f && chroma(Grade("f18", red)) > chroma(red)},
        {"DeliciousFilter", "colours grow richer and warmer",
         chroma(Grade("f31", red)) > chroma(red) && warmth(Grade("f31", grey)) > 0.02f},
        {"M5Filter", "more contrast and stronger colour",
         contrast("f22") > identityContrast + 0.03f && chroma(Grade("f22", red)) > chroma(red)},
        {"LeicaFilter", "clearly more contrast, blacks stay black",
         contrast("f25") > identityContrast + 0.08f && looks::Luma(Grade("f25", black)) < 0.02f},
        {"MistFilter", "low contrast with raised blacks",
         contrast("f104") < identityContrast - 0.1f && looks::Luma(Grade("f104", black)) > 0.12f},
        {"L1970Filter", "faded blacks, dimmed whites, a warm aged cast",
         looks::Luma(Grade("f105", black)) > 0.08f && looks::Luma(Grade("f105", white)) < 0.95f &&
             warmth(Grade("f105", grey)) > 0.05f},
        {"Retro2Filter", "faded and yellowed highlights",
         looks::Luma(Grade("f24", black)) > 0.05f && warmth(Grade("f24", light)) > 0.05f},
        {"SilentoFilter", "colour nearly gone", chroma(Grade("f107", red)) < 0.45f * chroma(red)},
        {"QuietFilter", "muted and softer", chroma(Grade("f19", red)) < 0.8f * chroma(red) && contrast("f19") < identityContrast},
        {"BritishnessFilter", "muted with cool shadows",
         chroma(Grade("f26", red)) < 0.8f * chroma(red) && warmth(Grade("f26", Rgb{0.15f, 0.15f, 0.15f})) < -0.02f},
        {"MacaronsFilter", "light pastel: raised blacks, pink highlights",
         looks::Luma(Grade("f106", black)) > 0.08f && Grade("f106", light).r > Grade("f106", light).g + 0.03f},
        {"SimidaFilter", "milky: raised blacks, brighter mid-tones",
         looks::Luma(Grade("f17", black)) > 0.05f && looks::Luma(Grade("f17", grey)) > 0.55f},
        {"MellowFilter", "golden and softer",
         warmth(Grade("f27", grey)) > 0.05f && contrast("f27") < identityContrast},
        {"FragrantFilter", "a lavender tint", Grade("f29", light).b > Grade("f29", light).g + 0.04f},
        {"FreshSweetFilter", "airy and bright", looks::Luma(Grade("f28", grey)) > 0.53f},
        {"ThroughFreshFilter", "brighter with a clear green-cyan lean",
         looks::Luma(Grade("f30", grey)) > 0.53f && Grade("f30", grey).g > Grade("f30", grey).r},
        {"YummyFilter", "warm and brighter", warmth(Grade("f101", grey)) > 0.03f &&
                                                 looks::Luma(Grade("f101", grey)) > 0.52f},
    };
    EXPECT_EQ(26u, sizeof(cases) / sizeof(cases[0]));
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds) << c.className << ": " << c.what;
    }
}

}  // namespace
