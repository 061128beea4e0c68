/*
 * Predicts on the CPU, in doubles, the picture a skin-smoothing chain should draw. The input step
 * writes a likeness into alpha; the smoothing step reads that alpha twice, as a weight on each
 * neighbour and as the share of blur at the centre; CurveLookup then maps the colours. Pictures
 * between the steps hold bytes, so each step rounds its result once, and nothing is kept between
 * calls.
 */
#include "SkinModels.h"

#include <algorithm>
#include <cmath>

#include "StageModels.h"

namespace {

double SmoothStep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double Level(uint8_t b) { return b / 255.0; }

}  // namespace

double SkinLikeness(double r, double g, double b) {
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    // The offsets centre an ellipse at chroma (-0.085, 0.105). A grey has no chroma, so qx = 0.85,
    // qy = -1.3125 and the distance is about 1.56: its likeness is 0 at any luma.
    const double qx = ((b - y) * 0.564 + 0.085) / 0.1;
    const double qy = ((r - y) * 0.713 - 0.105) / 0.08;
    const double distance = std::sqrt(qx * qx + qy * qy);
    return (1.0 - SmoothStep(0.6, 1.0, distance)) * SmoothStep(0.06, 0.2, y);
}

Picture SkinInputModel(const Picture& rgba) {
    Picture out(rgba.width, rgba.height);
    for (int y = 0; y < rgba.height; ++y) {
        for (int x = 0; x < rgba.width; ++x) {
            const uint8_t* s = rgba.At(x, y);
            uint8_t* d = out.At(x, y);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = ToByte(static_cast<float>(SkinLikeness(Level(s[0]), Level(s[1]), Level(s[2]))));
        }
    }
    return out;
}

std::vector<std::pair<int, int>> SkinTapOffsets(int radius, int rings) {
    std::vector<std::pair<int, int>> offsets;
    for (int j = 1; j <= rings; ++j) {
        // Radius 5 with two rings gives distances 3 and 5. Radius 1 with three rings rounds the
        // first to 0, so its eight taps all repeat the centre and are kept.
        const double d = std::floor(static_cast<double>(radius) * j / rings + 0.5);
        const double turn = j == 2 ? 0.5 : 0.0;
        for (int i = 0; i < 8; ++i) {
            const double a = (i + turn) * 0.785398;
            offsets.emplace_back(static_cast<int>(std::floor(std::cos(a) * d + 0.5)),
                                 static_cast<int>(std::floor(std::sin(a) * d + 0.5)));
        }
    }
    return offsets;
}

Picture SkinSmoothModel(const Picture& input, const SkinSmoothingSettings& settings) {
    const std::vector<std::pair<int, int>> taps = SkinTapOffsets(settings.radius, settings.rings);
    const double r = settings.radius;
    const double s = -2.0 / std::max(r * r, 1.0);
    const double t = settings.threshold;
    // A colour difference equal to threshold weighs exp(-0.5), about 0.61; the floor keeps a zero
    // threshold from dividing by zero.
    const double k = -0.5 / std::max(t * t, 1e-6);
    Picture out(input.width, input.height);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            const uint8_t* c = input.At(x, y);
            double sum[3] = {Level(c[0]), Level(c[1]), Level(c[2])};
            // The centre counts fully whatever its alpha, so total is at least 1 and the division
            // below is defined.
            double total = 1.0;
            for (const auto& o : taps) {
                const uint8_t* n =
                    input.At(MirroredTexel(x + o.first, input.width), MirroredTexel(y + o.second, input.height));
                double e2 = 0.0;
                for (int ch = 0; ch < 3; ++ch) {
                    const double e = Level(n[ch]) - Level(c[ch]);
                    e2 += e * e;
                }
                const double w = std::exp(s * (o.first * o.first + o.second * o.second) + k * e2) * Level(n[3]);
                for (int ch = 0; ch < 3; ++ch) {
                    sum[ch] += Level(n[ch]) * w;
                }
                total += w;
            }
            const double amount = std::clamp(settings.opacity * Level(c[3]), 0.0, 1.0);
            uint8_t* d = out.At(x, y);
            for (int ch = 0; ch < 3; ++ch) {
                const double v = Level(c[ch]) + (sum[ch] / total - Level(c[ch])) * amount;
                d[ch] = ToByte(static_cast<float>(v));
            }
            d[3] = 255;
        }
    }
    return out;
}

Picture SkinSmoothingChain(const Picture& rgba, const SkinSmoothingSettings& settings, const Picture& curve) {
    return CurveLookup(SkinSmoothModel(SkinInputModel(rgba), settings), curve);
}
