// The looks that chain several curve tables (Earlybird, Brannan) against CPU
// models of their design: every table applied on its own, in order, read the
// way the GL reads a 256-wide table (linear between texel centres).  The
// filters read chained curves from composed tables; the pictures stay within
// 2 levels of the models.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "MapDrawings.h"
#include "StageModels.h"
#include "TestSupport.h"
#include "filter/ShaderFilter.h"
#include "filter/ShaderStore.h"
#include "filters/maplook/MapLookFilter.h"
#include "filters/maplook/MapTables.h"

namespace {

using Rgb = std::array<double, 3>;

constexpr double kLuma[3] = {0.299, 0.587, 0.114};

// A picture holding every level of every channel, in many combinations.
Picture RampPicture() {
    Picture p(256, 48);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = p.At(x, y);
            px[0] = static_cast<uint8_t>(x);
            px[1] = static_cast<uint8_t>((x * 3 + y * 16) & 255);
            px[2] = static_cast<uint8_t>((255 - x + y * 5) & 255);
            px[3] = 255;
        }
    }
    return p;
}

// A 256-wide table entry (one-row tables: every channel in row 0).
double Entry(const int32_t* table, int index, int channel) { return table[index * 4 + 1 + channel]; }

// The table read at value v (0..1) as the look texts read it: the texel
// centre of level v x 255, linear in between.
double Curve(const int32_t* table, int channel, double v) {
    const double f = std::clamp(v, 0.0, 1.0) * 255.0;
    const int i0 = static_cast<int>(std::floor(f));
    const int i1 = std::min(i0 + 1, 255);
    const double t = f - i0;
    return (Entry(table, i0, channel) * (1.0 - t) + Entry(table, i1, channel) * t) / 255.0;
}

Rgb Curve(const int32_t* table, const Rgb& c) {
    return {Curve(table, 0, c[0]), Curve(table, 1, c[1]), Curve(table, 2, c[2])};
}

double Luma(const Rgb& c) { return kLuma[0] * c[0] + kLuma[1] * c[1] + kLuma[2] * c[2]; }

double Mix(double a, double b, double t) { return a + (b - a) * t; }



// ---------------------------------------------------------------- models

// Earlybird: two warming curves, softened colour, the vignette's warm glow
// and darkening, then two finishing curves.
Rgb EarlybirdModel(const uint8_t* px, double u, double v) {
    static const looks::MapImage vignette = looks::DrawMap(7);
    Rgb c = {px[0] / 255.0, px[1] / 255.0, px[2] / 255.0};
    c = Curve(maplook::EarlybirdTable(1), Curve(maplook::EarlybirdTable(0), c));
    const double l = Luma(c);
    const double glow[3] = {0.1, 0.06, 0.0};
    const double vig = SampleMapImage(vignette, 0, u, v);
    for (int ch = 0; ch < 3; ++ch) {
        c[ch] = Mix(l, c[ch], 0.8);
        c[ch] = 1.0 - (1.0 - c[ch]) * (1.0 - glow[ch] * vig);
        c[ch] *= Mix(1.0, vig, 0.7);
    }
    return Curve(maplook::EarlybirdTable(3), Curve(maplook::EarlybirdTable(2), c));
}

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Brannan: the hard colour curve, muted colour, part of a shadow-lift curve,
// two contrast curves, the steel sheen and the final tint.
Rgb BrannanModel(const uint8_t* px, double /*u*/, double /*v*/) {
    Rgb c = Curve(maplook::BrannanTable(0), Rgb{px[0] / 255.0, px[1] / 255.0, px[2] / 255.0});
    double l = Luma(c);
    for (double& x : c) {
        x = Mix(l, x, 0.55);
    }
    const Rgb lifted = Curve(maplook::BrannanTable(1), c);
    for (int ch = 0; ch < 3; ++ch) {
        c[ch] = Mix(c[ch], lifted[ch], 0.4);
    }
    c = Curve(maplook::BrannanTable(3), Curve(maplook::BrannanTable(2), c));
    l = Luma(c);
    const double sheen[3] = {0.92, 0.98, 1.06};
    const double amount = 0.45 * SmoothStep(0.2, 0.8, l);
    for (int ch = 0; ch < 3; ++ch) {
        c[ch] = Mix(c[ch], l * sheen[ch], amount);
    }
    return Curve(maplook::BrannanTable(4), c);
}

struct ChainCase {
    const char* name;
    std::function<IFilter*(GLESBase*)> create;
    std::function<Rgb(const uint8_t*, double, double)> model;
};

std::ostream& operator<<(std::ostream& os, const ChainCase& c) { return os << c.name; }

const ChainCase kChains[] = {
    {"Earlybird", [](GLESBase* r) { return new EarlybirdFilter(r); }, EarlybirdModel},
    {"Brannan", [](GLESBase* r) { return new BrannanFilter(r); }, BrannanModel},
};

// One RGBA frame through a new filter on a renderer of its own.
Picture RenderWith(const std::function<IFilter*(GLESBase*)>& create, const Picture& picture) {
    return RenderRgbaOnOwnRenderer(create, picture);
}

class CurveChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(CurveChains, RenderWithinTwoLevelsOfTheirDesign) {
    const ChainCase& c = GetParam();
    for (const Picture& picture : {RampPicture(), MakeTestPicture(96, 64)}) {
        const Picture out = RenderWith(c.create, picture);
        ASSERT_EQ(picture.rgba.size(), out.rgba.size());

        int worst = 0;
        int off = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Rgb expected =
                    c.model(picture.At(x, y), (x + 0.5) / picture.width, (y + 0.5) / picture.height);
                for (int ch = 0; ch < 3; ++ch) {
                    const int d = std::abs(ToLevel(expected[ch]) - out.At(x, y)[ch]);
                    worst = std::max(worst, d);
                    off += d > 1 ? 1 : 0;
                }
                EXPECT_EQ(255, out.At(x, y)[3]);
            }
        }
        EXPECT_LE(worst, 2) << picture.width << "x" << picture.height;
        EXPECT_LT(off, picture.width * picture.height * 3 / 100) << "values more than 1 level off";
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, CurveChains, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Toaster

// Toaster's look with every table read on its own, the final colour shift
// included: the same passes and maps as ToasterFilter, the burn map as the
// file holds it.
const char kToasterEveryTable[] =
    "precision highp float;\n"
    "varying vec2 TexCoord;\n"
    "uniform sampler2D TextureSrc,inputTexture2,inputTexture3,inputTexture4,inputTexture5,inputTexture6;\n"
    "vec3 curve(sampler2D t,vec3 c){\n"
    "vec3 x=clamp(c,0.0,1.0)*0.99609375+0.001953125;\n"
    "return vec3(texture2D(t,vec2(x.r,0.5)).r,texture2D(t,vec2(x.g,0.5)).g,texture2D(t,vec2(x.b,0.5)).b);\n"
    "}\n"
    "vec3 overlay(vec3 b,vec3 l){\n"
    "return mix(2.0*b*l,1.0-2.0*(1.0-b)*(1.0-l),step(0.5,b));\n"
    "}\n"
    "void main(){\n"
    "vec3 c=curve(inputTexture4,texture2D(TextureSrc,TexCoord).rgb);\n"
    "c=mix(c,overlay(c,texture2D(inputTexture2,TexCoord).rgb),0.55);\n"
    "float a=texture2D(inputTexture5,TexCoord).r*0.99609375+0.001953125;\n"
    "vec3 x=clamp(c,0.0,1.0)*0.99609375+0.001953125;\n"
    "c=vec3(texture2D(inputTexture3,vec2(x.r,a)).r,texture2D(inputTexture3,vec2(x.g,a)).g,texture2D(inputTexture3,vec2(x.b,a)).b);\n"
    "gl_FragColor=vec4(curve(inputTexture6,c),1.0);\n"
    "}\n";

class ToasterEveryTable : public ShaderFilter {
public:
    explicit ToasterEveryTable(GLESBase* renderer) : ShaderFilter(renderer, kMsgCreateProgramIsFailed) {
        AddProgram(Shader01);
        AddProgram(Shader11);
        AddProgramText(kToasterEveryTable);
        m_maps = {LoadImage("/system/res/f3.png"), LoadImage("/system/res/f5.png"),
                  TableImage(maplook::ToasterTable(0), 1), LoadImage("/system/res/f4.png"),
                  TableImage(maplook::ToasterTable(1), 1)};
    }

protected:
    void BuildPasses(std::vector<ProgramRecord>& passes) override {
        AddInputPass(passes);
        AddPass(passes)
            .Previous("TextureSrc")
            .Float("fSaturation", &m_fSaturation)
            .Float("fContrast", &m_fContrast)
            .Float("fBrightness", &m_fBrightness);
        PassBuilder look = AddPass(passes);
        look.Previous("TextureSrc");
        const char* const names[5] = {"inputTexture2", "inputTexture3", "inputTexture4", "inputTexture5",
                                      "inputTexture6"};
        for (int k = 0; k < 5; ++k) {
            look.Image(names[k], m_maps[static_cast<size_t>(k)]);
        }
    }
    void RenderPasses(const void* frame, void* output, const FrameInfo*) override {
        GLuint* ids[5];
        for (int k = 1; k <= 5; ++k) {
            ids[k - 1] = m_pRender->GetBindingSlot(2, k);
        }
        m_pRender->Render(0, frame, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(1, nullptr, nullptr, kSourcePicture, kTargetOutput, nullptr);
        m_pRender->Render(2, nullptr, output, kSourcePicture, kTargetOutput, ids);
    }

private:
    std::vector<ImageBuffer*> m_maps;
    float m_fSaturation = 1.0f;
    float m_fContrast = 1.05f;
    float m_fBrightness = -0.06f;
};

// The burn map with the colour shift applied gives the picture of the two
// read one after the other.
TEST(ToasterCurves, ComposedBurnMapRendersLikeEveryTableOnItsOwn) {
    for (const Picture& picture : {RampPicture(), MakeTestPicture(96, 64)}) {
        const Picture expected = RenderWith([](GLESBase* r) { return new ToasterEveryTable(r); }, picture);
        const Picture out = RenderWith([](GLESBase* r) { return new ToasterFilter(r); }, picture);
        ASSERT_EQ(expected.rgba.size(), out.rgba.size());
        EXPECT_LE(MaxRgbDifference(expected, out), 2) << picture.width << "x" << picture.height;
        EXPECT_LT(CountDifferentPixels(expected, out, 1), picture.width * picture.height / 50);
        // The look is not the pass-through picture.
        EXPECT_GT(CountDifferentPixels(picture, out, 8), picture.width * picture.height / 3);
    }
}

}  // namespace
