// CPU models for the film and print looks: the whole chains of
// AestheticismFilter, FilmFilter and BWFilmFilter built from the stage
// models, each intermediate picture stored as bytes as the GL path stores
// its textures.
#ifndef OLPO_TESTS_FILMFX_MODELS_H
#define OLPO_TESTS_FILMFX_MODELS_H

#include <cstdint>

#include "TestSupport.h"

// Exclusion with the navy colour at 0.8, the curve image, then the result
// screened over itself at 0.4.
Picture AestheticismChainModel(const Picture& src, const Picture& curveImage);
// Colour adjustment (0.9, 1.0, 0.025), soft light over itself at 1.0, the
// ramp image, the curve image, and grey when `grey` is set.
Picture FilmChainModel(const Picture& src, const Picture& rampImage, const Picture& curveImage, bool grey);

#endif  // OLPO_TESTS_FILMFX_MODELS_H
