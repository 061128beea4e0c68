// The tone effects' own programs on the real GL path against their CPU
// models: the skin blur (Shader19), the levels ramp (Shader21), the overlay
// (Shader27), and the colour adjustment (Shader11) as the chains model it.
// The skin blur keeps an edge above its threshold, smooths noise below it,
// and smooths skin more than other colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StageModels.h"
#include "StageRunner.h"
#include "TestSupport.h"
#include "ToneFxModels.h"
#include "filter/ShaderStore.h"
#include "filters/effect/RetroFilter.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A deterministic noise level in -amplitude .. amplitude for pixel (x, y).
int Noise(int x, int y, int amplitude) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<int>(h % static_cast<uint32_t>(2 * amplitude + 1)) - amplitude;
}

// Left half one colour, right half another, each pixel with noise.
Picture TwoHalves(int width, int height, const int left[3], const int right[3], int amplitude) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int* base = x < width / 2 ? left : right;
            const int n = Noise(x, y, amplitude);
            for (int c = 0; c < 3; ++c) {
                p.At(x, y)[c] = static_cast<uint8_t>(std::clamp(base[c] + n, 0, 255));
            }
            p.At(x, y)[3] = 255;
        }
    }
    return p;
}

// One pass of the skin blur on a renderer for RGBA input of the picture's
// size: the picture uploaded as TextureSrc, read back.
class SkinBlurRunner {
public:
    SkinBlurRunner(int width, int height) : m_runner(width, height) {}

    Picture Run(const Picture& src, int dx, int dy, int radius, float threshold, const float kernel[21]) {
        StageInputs inputs;
        inputs.uniforms = {FloatUniform("fWidthStep", dx != 0 ? 1.0f / src.width : 0.0f),
                           FloatUniform("fHeightStep", dy != 0 ? 1.0f / src.height : 0.0f),
                           IntUniform("nRadius", radius), FloatUniform("fThreshold", threshold),
                           FloatArrayUniform("fKernel", std::vector<float>(kernel, kernel + 21))};
        return m_runner.Run(Shader19, src, inputs);
    }

private:
    StageRunner m_runner;
};

// The filter's kernel: Gaussian weights of standard deviation 1.2.
std::vector<float> FilterKernel() {
    std::vector<float> k(21, 0.0f);
    k[0] = 0.292815f;
    k[1] = 0.414371f;
    k[2] = 0.292815f;
    return k;
}

// A wider normalised Gaussian of 2 r + 1 taps.
std::vector<float> GaussianKernel(int radius, float sigma) {
    std::vector<float> k(21, 0.0f);
    float sum = 0.0f;
    for (int i = 0; i <= 2 * radius; ++i) {
        const float o = static_cast<float>(i - radius);
        k[static_cast<size_t>(i)] = std::exp(-o * o / (2.0f * sigma * sigma));
        sum += k[static_cast<size_t>(i)];
    }
    for (float& w : k) {
        w /= sum;
    }
    return k;
}

Picture NoisyTestPicture() {
    Picture p = MakeTestPicture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                p.At(x, y)[c] = static_cast<uint8_t>(std::clamp(p.At(x, y)[c] + Noise(x + c, y, 9), 0, 255));
            }
        }
    }
    return p;
}

struct BlurCase {
    const char* name;
    int dx, dy;
    int radius;
    float threshold;
    std::vector<float> kernel;
};

TEST(ToneFxPrograms, SkinBlurMatchesItsModel) {
    const BlurCase cases[] = {
        {"rows, the filter's values", 1, 0, 1, 20.0f / 255.0f, FilterKernel()},
        {"columns, the filter's values", 0, 1, 1, 20.0f / 255.0f, FilterKernel()},
        {"rows, radius 4, wide threshold", 1, 0, 4, 0.3f, GaussianKernel(4, 2.0f)},
        {"columns, radius 10", 0, 1, 10, 0.12f, GaussianKernel(10, 4.0f)},
        {"radius above 10 is held at 10", 1, 0, 25, 0.12f, GaussianKernel(10, 4.0f)},
        {"radius 0 leaves the picture", 1, 0, 0, 0.12f, GaussianKernel(0, 1.0f)},
    };
    const Picture pictures[] = {MakeTestPicture(kWidth, kHeight), NoisyTestPicture()};
    SkinBlurRunner runner(kWidth, kHeight);
    for (const BlurCase& c : cases) {
        for (size_t p = 0; p < std::size(pictures); ++p) {
            SCOPED_TRACE(std::string(c.name) + (p == 0 ? ", test picture" : ", noisy test picture"));
            const Picture out = runner.Run(pictures[p], c.dx, c.dy, c.radius, c.threshold, c.kernel.data());
            ASSERT_EQ(pictures[p].rgba.size(), out.rgba.size());
            const Picture model = SkinBlurPass(pictures[p], c.dx, c.dy, c.radius, c.threshold, c.kernel.data());
            EXPECT_LE(MaxRgbDifference(model, out), 1);
            for (size_t i = 3; i < out.rgba.size(); i += 4) {
                ASSERT_EQ(255, out.rgba[i]);
            }
            if (c.radius == 0) {
                EXPECT_EQ(0, MaxRgbDifference(pictures[p], out));
            } else if (p == 1) {
                EXPECT_GT(CountDifferentPixels(pictures[p], out, 1), kWidth * kHeight / 4);
            }
        }
    }
}

double MeanLevel(const Picture& p, int x0, int x1, int c) {
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += p.At(x, y)[c];
        }
    }
    return sum / ((x1 - x0) * p.height);
}

// Mean absolute deviation of channel c from its mean over columns x0 .. x1.
double Roughness(const Picture& p, int x0, int x1, int c) {
    const double mean = MeanLevel(p, x0, x1, c);
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += std::fabs(p.At(x, y)[c] - mean);
        }
    }
    return sum / ((x1 - x0) * p.height);
}

// Rows then columns with the filter's kernel, as the filter blurs.
Picture BlurBothWays(SkinBlurRunner& runner, const Picture& src, float threshold) {
    const std::vector<float> k = FilterKernel();
    const Picture rows = runner.Run(src, 1, 0, 1, threshold, k.data());
    if (rows.rgba.empty()) {
        return rows;
    }
    return runner.Run(rows, 0, 1, 1, threshold, k.data());
}

// Skin halves of two tones, 85 levels apart, with noise of +-6 levels: with
// the filter's threshold (20/255) the edge stays where it is and the noise
// falls; with a threshold far above the edge the edge spreads.
TEST(ToneFxPrograms, SkinBlurKeepsEdgesAboveItsThresholdAndSmoothsNoiseBelowIt) {
    constexpr int w = 64, h = 32;
    const int light[3] = {214, 160, 132};
    const int dark[3] = {129, 78, 52};
    const Picture src = TwoHalves(w, h, light, dark, 6);
    ASSERT_GT(SkinMeasure(light[0] / 255.0f, light[1] / 255.0f, light[2] / 255.0f), 0.9f);
    ASSERT_GT(SkinMeasure(dark[0] / 255.0f, dark[1] / 255.0f, dark[2] / 255.0f), 0.9f);
    SkinBlurRunner runner(w, h);

    const struct {
        float threshold;
        bool edgeKept;
    } cases[] = {{20.0f / 255.0f, true}, {0.9f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold));
        const Picture out = BlurBothWays(runner, src, c.threshold);
        ASSERT_EQ(src.rgba.size(), out.rgba.size());
        for (int ch = 0; ch < 3; ++ch) {
            // The noise inside each half falls below 60 % of what it was.
            EXPECT_LT(Roughness(out, 2, w / 2 - 2, ch), 0.6 * Roughness(src, 2, w / 2 - 2, ch)) << "channel " << ch;
            EXPECT_LT(Roughness(out, w / 2 + 2, w - 2, ch), 0.6 * Roughness(src, w / 2 + 2, w - 2, ch))
                << "channel " << ch;
            // The two columns at the edge.
            const double leftMove = std::fabs(MeanLevel(out, w / 2 - 1, w / 2, ch) - light[ch]);
            const double rightMove = std::fabs(MeanLevel(out, w / 2, w / 2 + 1, ch) - dark[ch]);
            if (c.edgeKept) {
                EXPECT_LT(leftMove, 3.0) << "channel " << ch;
                EXPECT_LT(rightMove, 3.0) << "channel " << ch;
            } else {
                EXPECT_GT(leftMove, 10.0) << "channel " << ch;
                EXPECT_GT(rightMove, 10.0) << "channel " << ch;
            }
        }
    }
}

// The same noise on a grey picture is smoothed less than on skin.
TEST(ToneFxPrograms, SkinBlurSmoothsSkinMoreThanOtherColours) {
    constexpr int w = 64, h = 32;
    const int skin[3] = {214, 160, 132};
    const int grey[3] = {160, 160, 160};
    SkinBlurRunner runner(w, h);
    const Picture skinSrc = TwoHalves(w, h, skin, skin, 6);
    const Picture greySrc = TwoHalves(w, h, grey, grey, 6);
    ASSERT_LT(SkinMeasure(grey[0] / 255.0f, grey[1] / 255.0f, grey[2] / 255.0f), 0.01f);
    const Picture skinOut = BlurBothWays(runner, skinSrc, 20.0f / 255.0f);
    const Picture greyOut = BlurBothWays(runner, greySrc, 20.0f / 255.0f);
    ASSERT_FALSE(skinOut.rgba.empty());
    ASSERT_FALSE(greyOut.rgba.empty());
    for (int ch = 0; ch < 3; ++ch) {
        const double skinLeft = Roughness(skinOut, 0, w, ch) / Roughness(skinSrc, 0, w, ch);
        const double greyLeft = Roughness(greyOut, 0, w, ch) / Roughness(greySrc, 0, w, ch);
        EXPECT_LT(skinLeft + 0.1, greyLeft) << "channel " << ch;
        EXPECT_LT(greyLeft, 0.95) << "channel " << ch;  // grey is smoothed too, only less
    }
}

// The levels ramp, the overlay and the colour adjustment against their
// models, over the test picture.
TEST(ToneFxPrograms, RampOverlayAndAdjustmentMatchTheirModels) {
    const Picture src = MakeTestPicture(kWidth, kHeight);
    const Picture noisy = NoisyTestPicture();
    const Picture ramp = MakeGreyTableImage(RetroRampTable());
    uint8_t steep[256];
    for (int i = 0; i < 256; ++i) {
        steep[i] = static_cast<uint8_t>(std::clamp((i - 64) * 2, 0, 255));
    }
    const Picture steepRamp = MakeGreyTableImage(steep);
    const Picture grey = GreyBT601(src);
    StageRunner runner(kWidth, kHeight);
    ASSERT_TRUE(runner.Ready());

    struct Case {
        const char* name;
        const Picture* input;
        Picture gl;
        Picture model;
    };
    StageInputs rampIn;
    rampIn.layer = &ramp;
    StageInputs steepIn;
    steepIn.layer = &steepRamp;
    auto overlay = [&](const Picture* layer, float opacity, bool itself) {
        StageInputs in;
        in.layer = itself ? nullptr : layer;
        in.layerIsSource = itself;
        in.uniforms = {FloatUniform("fOpacity", opacity)};
        return in;
    };
    auto adjust = [](float s, float c, float b) {
        StageInputs in;
        in.uniforms = {FloatUniform("fSaturation", s), FloatUniform("fContrast", c), FloatUniform("fBrightness", b)};
        return in;
    };
    const Case cases[] = {
        {"ramp, the retro table", &src, runner.Run(Shader21, src, rampIn), RampLevels(src, ramp)},
        {"ramp, a steep table", &noisy, runner.Run(Shader21, noisy, steepIn), RampLevels(noisy, steepRamp)},
        {"overlay of the grey, 0.9", &src, runner.Run(Shader27, src, overlay(&grey, 0.9f, false)),
         OverlayBlend(src, grey, 0.9f)},
        {"overlay of the grey, 0.3", &noisy, runner.Run(Shader27, noisy, overlay(&grey, 0.3f, false)),
         OverlayBlend(noisy, grey, 0.3f)},
        {"overlay of itself, 1.0", &src, runner.Run(Shader27, src, overlay(nullptr, 1.0f, true)),
         OverlayBlend(src, src, 1.0f)},
        {"adjustment of the elegant look", &src, runner.Run(Shader11, src, adjust(0.7f, 1.0f, 0.125f)),
         ColourAdjustModel(src, 0.7f, 1.0f, 0.125f)},
        {"adjustment of the elegant black look", &grey, runner.Run(Shader11, grey, adjust(1.0f, 1.3f, 0.0f)),
         ColourAdjustModel(grey, 1.0f, 1.3f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.model.rgba.size(), c.gl.rgba.size());
        EXPECT_LE(MaxRgbDifference(c.model, c.gl), 1);
        for (size_t i = 3; i < c.gl.rgba.size(); i += 4) {
            ASSERT_EQ(255, c.gl.rgba[i]);
        }
        // Each case changes the picture it is given.
        EXPECT_GT(CountDifferentPixels(*c.input, c.gl, 3), kWidth * kHeight / 10);
    }
}

}  // namespace
