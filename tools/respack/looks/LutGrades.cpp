/*
 * Turns a colour into its graded version and holds the tables of settings for it. ApplyGrade runs
 * contrast, saturation, hue turn, levels and split tone in that fixed order, each step working on
 * the result of the one before. The image generators walk LutLooks and LutVariantLooks and run
 * each entry's params through ApplyGrade for every cell of a lookup image, while the two Find
 * functions search the same tables by name. Nothing is kept between calls except the tables, which
 * are built once and then only read.
 */
#include "LutGrades.h"

#include <cmath>

namespace looks {

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what lets other files link to this one, so the include above must stay.
const char kIdentityLutFile[] = "identity";

namespace {

float ContrastCurve(float x, float amount) {
    const float s = x * x * (3.0f - 2.0f * x);
    return x + amount * (s - x);
}

// Turns a colour around the grey axis (Rodrigues' rotation about (1,1,1)/sqrt 3).
Rgb TurnHue(const Rgb& c, float degrees) {
    // A shortcut for the usual setting; the matrix below would be the identity at 0 degrees.
    if (degrees == 0.0f) {
        return c;
    }
    const float a = degrees * 3.14159265f / 180.0f;
    const float cosA = std::cos(a);
    const float sinA = std::sin(a);
    const float k = (1.0f - cosA) / 3.0f;
    const float s = sinA / std::sqrt(3.0f);
    // Each row of the matrix uses the same three weights in shifted order, and they add up to 1,
    // so a grey passes through unchanged. At 120 degrees m0 and m1 are 0 and m2 is 1, which turns
    // red into green. Saturated colours can leave 0..1, so the caller has to clamp.
    const float m0 = cosA + k;
    const float m1 = k - s;
    const float m2 = k + s;
    return {c.r * m0 + c.g * m1 + c.b * m2, c.r * m2 + c.g * m0 + c.b * m1, c.r * m1 + c.g * m2 + c.b * m0};
}

float Levels(float x, float lift, float gamma, float gain) {
    return lift + (gain - lift) * std::pow(Clamp01(x), gamma);
}

}  // namespace

Rgb ApplyGrade(const GradeParams& p, const Rgb& colour) {
    // The cubic in ContrastCurve only behaves inside 0..1; an input of 2 would make its s equal to
    // -4.
    Rgb c = ClampRgb(colour);
    c = {ContrastCurve(c.r, p.contrast), ContrastCurve(c.g, p.contrast), ContrastCurve(c.b, p.contrast)};
    // A saturation above 1 or a hue turn can push a channel out of range, so the clamp comes after
    // both and before the levels.
    c = ClampRgb(TurnHue(Saturate(c, p.saturation), p.hueDegrees));
    c = {Levels(c.r, p.lift.r, p.gamma.r, p.gain.r), Levels(c.g, p.lift.g, p.gamma.g, p.gain.g),
         Levels(c.b, p.lift.b, p.gamma.b, p.gain.b)};
    // The luma is taken after the levels and before either tint, so all three channels share the
    // same weights. A raised black therefore gets less than the full shadow tint: black in f104
    // comes out of the levels with luma 0.165 and takes about 78 percent of it.
    const float y = Luma(c);
    const float shadows = 1.0f - SmoothStep(0.0f, 0.55f, y);
    // The two ranges overlap between 0.45 and 0.55, so the tints cross over without a gap; at 0.5
    // both weights are only about 0.023.
    const float highlights = SmoothStep(0.45f, 1.0f, y);
    c.r += p.shadowTint.r * shadows + p.highlightTint.r * highlights;
    c.g += p.shadowTint.g * shadows + p.highlightTint.g * highlights;
    c.b += p.shadowTint.b * shadows + p.highlightTint.b * highlights;
    return ClampRgb(c);
}

// The list is built on the first call, which makes it usable even during another file's static
// initialisation, and the reference stays valid until the program ends. Values reach GradeParams
// by position: swapping two Rgb fields there would still compile but change the grades. Each file
// name must be unique, because GenerateLookupImages would overwrite the earlier image of a
// repeated name.
const std::vector<LutLook>& LutLooks() {
    // contrast, saturation, hue; lift; gamma; gain; shadow tint; highlight tint
    static const std::vector<LutLook> looks = {
        {"f12", "sweet: soft, bright, a blush of pink",
         {-0.15f, 1.05f, 0.0f, {0.03f, 0.015f, 0.03f}, {0.92f, 0.97f, 0.95f}, {1.0f, 0.97f, 0.98f},
          {0.01f, 0.0f, 0.015f}, {0.02f, -0.005f, 0.01f}}},
        {"f11", "rosy: pink highlights, green held back",
         {0.0f, 1.0f, 0.0f, {0.02f, 0.0f, 0.015f}, {0.94f, 1.04f, 0.98f}, {1.0f, 0.94f, 0.97f},
          {0.02f, -0.01f, 0.01f}, {0.025f, -0.01f, 0.015f}}},
        {"f10", "dark pink: deeper mid-tones, magenta shadows",
         {0.25f, 1.1f, 0.0f, {0.02f, 0.0f, 0.02f}, {1.0f, 1.15f, 1.05f}, {0.98f, 0.9f, 0.95f},
          {0.04f, -0.01f, 0.03f}, {0.01f, -0.01f, 0.005f}}},
        {"f22", "vivid camera look: punchy contrast, cool shadows, warm highlights",
         {0.3f, 1.2f, 0.0f, {0.0f, 0.01f, 0.02f}, {1.0f, 1.0f, 1.0f}, {0.97f, 0.98f, 0.97f},
          {-0.02f, 0.005f, 0.03f}, {0.015f, 0.005f, -0.02f}}},
        {"f28", "fresh and sweet: airy, cyan shadows, pink highlights",
         {-0.1f, 1.08f, 0.0f, {0.02f, 0.03f, 0.03f}, {0.95f, 0.93f, 0.95f}, {1.0f, 1.0f, 1.0f},
          {-0.01f, 0.015f, 0.02f}, {0.02f, 0.0f, 0.01f}}},
        {"f23", "warming: red up, blue down",
         {0.05f, 1.05f, 0.0f, {0.03f, 0.015f, 0.0f}, {0.9f, 0.97f, 1.1f}, {1.0f, 0.98f, 0.88f},
          {0.02f, 0.005f, -0.02f}, {0.015f, 0.005f, -0.02f}}},
        {"f18", "summer: bright, saturated, sunny yellow highlights",
         {0.25f, 1.25f, 0.0f, {0.01f, 0.01f, 0.0f}, {0.94f, 0.9f, 1.0f}, {0.96f, 1.0f, 0.93f},
          {0.0f, 0.0f, 0.0f}, {0.02f, 0.03f, -0.04f}}},
        {"f13", "coolness: blue up, red down",
         {0.05f, 0.95f, 0.0f, {0.0f, 0.01f, 0.03f}, {1.06f, 1.0f, 0.92f}, {0.94f, 0.98f, 1.0f},
          {-0.02f, 0.0f, 0.03f}, {-0.01f, 0.005f, 0.02f}}},
        {"f17", "milky Korean look: lifted blacks, soft, gently muted",
         {-0.25f, 0.92f, 0.0f, {0.06f, 0.055f, 0.06f}, {0.85f, 0.86f, 0.86f}, {1.0f, 0.99f, 1.0f},
          {0.01f, 0.0f, 0.01f}, {0.005f, 0.0f, 0.01f}}},
        {"f27", "mellow: golden, soft contrast, a little muted",
         {-0.2f, 0.88f, 0.0f, {0.05f, 0.035f, 0.02f}, {0.93f, 0.96f, 1.04f}, {0.98f, 0.94f, 0.86f},
          {0.02f, 0.01f, 0.0f}, {0.015f, 0.01f, -0.01f}}},
        {"f24", "retro: faded, blue-lifted shadows, yellowed highlights",
         {-0.1f, 0.75f, 4.0f, {0.07f, 0.06f, 0.1f}, {0.95f, 0.95f, 1.1f}, {0.96f, 0.93f, 0.78f},
          {0.0f, 0.01f, 0.03f}, {0.02f, 0.02f, -0.03f}}},
        {"f30", "clear and fresh: bright green-cyan mid-tones, crisp",
         {0.1f, 1.1f, 0.0f, {0.0f, 0.02f, 0.03f}, {0.92f, 0.86f, 0.86f}, {0.98f, 1.0f, 1.0f},
          {-0.015f, 0.01f, 0.02f}, {0.0f, 0.01f, 0.015f}}},
        {"f31", "delicious: rich, warm and saturated for food",
         {0.25f, 1.3f, 0.0f, {0.01f, 0.0f, 0.0f}, {0.94f, 0.98f, 1.05f}, {0.96f, 0.96f, 0.9f},
          {0.01f, 0.0f, -0.01f}, {0.015f, 0.01f, -0.02f}}},
        {"f29", "fragrant: floral lavender tint, soft",
         {-0.1f, 1.0f, 0.0f, {0.04f, 0.02f, 0.05f}, {0.95f, 1.0f, 0.88f}, {0.99f, 0.95f, 1.0f},
          {0.015f, 0.0f, 0.025f}, {0.01f, -0.015f, 0.035f}}},
        {"f16", "early cool: morning blue, lifted shadows, muted",
         {-0.05f, 0.9f, 0.0f, {0.02f, 0.03f, 0.05f}, {1.04f, 0.98f, 0.93f}, {0.95f, 0.97f, 1.0f},
          {-0.01f, 0.01f, 0.03f}, {-0.005f, 0.005f, 0.015f}}},
        {"f19", "quiet: low contrast, muted, a breath of green",
         {-0.2f, 0.7f, 0.0f, {0.05f, 0.055f, 0.05f}, {1.02f, 1.0f, 1.0f}, {0.94f, 0.95f, 0.93f},
          {0.0f, 0.01f, 0.005f}, {0.0f, 0.005f, 0.0f}}},
        {"f25", "classic rangefinder: strong contrast, deep blacks, restrained colour",
         {0.45f, 0.92f, 0.0f, {0.0f, 0.0f, 0.0f}, {1.05f, 1.05f, 1.08f}, {1.0f, 0.99f, 0.96f},
          {-0.005f, 0.01f, 0.0f}, {0.015f, 0.01f, -0.01f}}},
        {"f26", "British: muted, teal-green shadows, overcast",
         {0.1f, 0.7f, 0.0f, {0.03f, 0.045f, 0.05f}, {1.05f, 1.0f, 1.02f}, {0.94f, 0.95f, 0.93f},
          {-0.02f, 0.015f, 0.02f}, {0.01f, 0.01f, 0.0f}}},
        {"f100", "grapefruit: pink-coral, juicy",
         {0.1f, 1.15f, 0.0f, {0.03f, 0.01f, 0.015f}, {0.88f, 1.0f, 1.0f}, {1.0f, 0.93f, 0.9f},
          {0.02f, -0.005f, 0.01f}, {0.02f, -0.01f, 0.0f}}},
        {"f101", "yummy: bright warm orange, saturated, gentle contrast",
         {0.1f, 1.2f, 0.0f, {0.02f, 0.01f, 0.0f}, {0.9f, 0.93f, 1.0f}, {1.0f, 0.98f, 0.92f},
          {0.01f, 0.005f, 0.0f}, {0.01f, 0.01f, -0.01f}}},
        {"f102", "mint: green-cyan cast, cool and light",
         {0.0f, 0.95f, 0.0f, {0.0f, 0.04f, 0.03f}, {1.06f, 0.9f, 0.95f}, {0.94f, 1.0f, 0.97f},
          {-0.02f, 0.02f, 0.015f}, {-0.01f, 0.015f, 0.005f}}},
        {"f103", "champagne: pale gold highlights, soft",
         {-0.1f, 0.9f, 0.0f, {0.04f, 0.03f, 0.01f}, {0.92f, 0.95f, 1.08f}, {1.0f, 0.96f, 0.8f},
          {0.01f, 0.005f, -0.005f}, {0.03f, 0.025f, -0.03f}}},
        {"f104", "mist: very low contrast, raised blacks, cool grey haze",
         {-0.5f, 0.82f, 0.0f, {0.16f, 0.165f, 0.18f}, {0.95f, 0.95f, 0.95f}, {0.9f, 0.91f, 0.93f},
          {0.0f, 0.0f, 0.01f}, {0.0f, 0.0f, 0.005f}}},
        {"f105", "1970: faded blacks, brown-yellow cast, aged colour",
         {-0.15f, 0.72f, -4.0f, {0.13f, 0.1f, 0.06f}, {0.95f, 0.98f, 1.08f}, {0.95f, 0.9f, 0.76f},
          {0.02f, 0.01f, -0.01f}, {0.02f, 0.015f, -0.02f}}},
        {"f106", "macaron pastel: light, soft, pink and mint",
         {-0.3f, 1.1f, 0.0f, {0.1f, 0.09f, 0.1f}, {0.88f, 0.9f, 0.88f}, {1.0f, 0.97f, 0.99f},
          {-0.02f, 0.04f, 0.03f}, {0.04f, -0.01f, 0.03f}}},
        {"f107", "silent: nearly colourless, soft, slightly cool",
         {-0.15f, 0.35f, 0.0f, {0.04f, 0.04f, 0.045f}, {1.0f, 1.0f, 0.98f}, {0.93f, 0.93f, 0.95f},
          {0.0f, 0.0f, 0.005f}, {0.0f, 0.0f, 0.0f}}},
    };
    return looks;
}

// Returns a pointer into the static list, so the caller must not free it. The identity image has
// no entry here and gives null.
const LutLook* FindLutLook(const std::string& file) {
    for (const LutLook& look : LutLooks()) {
        if (file == look.file) {
            return &look;
        }
    }
    return nullptr;
}

// Unlike the file names in LutLooks, these paths carry their folder, because
// GenerateLookupVariantImages joins them directly to the pack root.
const std::vector<LutVariantLook>& LutVariantLooks() {
    // Each grade is followed by a pass of its filter, which the settings
    // leave room for: the quietly elegant and filmic curve lifts the blacks
    // to a matte floor, the passion tone table fades the darks, the lightly
    // elegant glow brightens the middle, and T1 lifts the shadows first.
    // contrast, saturation, hue; lift; gamma; gain; shadow tint; highlight tint
    static const std::vector<LutVariantLook> looks = {
        {"T1", "clean and neutral-warm: true colour, a touch of warmth in the light",
         {0.05f, 1.04f, 0.0f, {0.0f, 0.0f, 0.0f}, {0.98f, 1.0f, 1.03f}, {1.0f, 0.99f, 0.96f},
          {0.005f, 0.0f, -0.005f}, {0.01f, 0.005f, -0.01f}}},
        {"filter/f14-0", "light pastel: airy, lifted and soft, gently muted, a blush in the light",
         {-0.3f, 0.7f, 0.0f, {0.15f, 0.145f, 0.16f}, {0.74f, 0.76f, 0.75f}, {1.0f, 0.99f, 1.0f},
          {0.015f, 0.0f, 0.025f}, {0.02f, 0.0f, 0.01f}}},
        {"filter/f15", "muted and cool: restrained colour, blue in the shadows, crisp under its matte curve",
         {0.12f, 0.62f, 0.0f, {0.0f, 0.005f, 0.02f}, {1.05f, 1.0f, 0.94f}, {0.93f, 0.96f, 1.0f},
          {-0.015f, 0.005f, 0.035f}, {-0.01f, 0.0f, 0.015f}}},
        {"filter/f20", "film print: rich contrast, teal shadows, warm highlights",
         {0.3f, 0.92f, 0.0f, {0.0f, 0.01f, 0.02f}, {0.97f, 1.0f, 1.04f}, {1.0f, 0.97f, 0.9f},
          {-0.06f, 0.025f, 0.045f}, {0.04f, 0.015f, -0.04f}}},
        {"filter/f21", "passion: warm and saturated, glowing reds and oranges",
         {0.15f, 1.3f, 0.0f, {0.01f, 0.0f, 0.0f}, {0.88f, 0.97f, 1.1f}, {1.0f, 0.95f, 0.85f},
          {0.02f, 0.0f, -0.01f}, {0.03f, 0.01f, -0.03f}}},
    };
    return looks;
}

// The whole path has to match: "filter/f20" is found, "f20" is not.
const LutVariantLook* FindLutVariantLook(const std::string& path) {
    for (const LutVariantLook& look : LutVariantLooks()) {
        if (path == look.path) {
            return &look;
        }
    }
    return nullptr;
}

}  // namespace looks
