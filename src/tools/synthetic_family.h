// A deterministic synthetic family data set for tests, benchmarks and demonstrations.
//
// The same people count and seed always give the same records (own random generator, no
// library distributions). Founder couples start lines of several generations; marriages
// have 0 to 24 children (a few exactly 24); some people marry twice, a few children have a
// second parent couple, some marriages have an unknown spouse. People carry dates,
// places and sources shared between them, occupations, notes, a few mailing addresses,
// references (most blank, some shared by two people), names with prefixes ("VAN DER"),
// suffixes ("JR."), surname marks ("[de la Cruz]"), mixed case and a few non-ASCII letters
// (CP437). Person and marriage numbers have holes. All links are kept both ways and no
// person is his or her own ancestor.
#pragma once

#include <cstdint>

#include "data/data_set_image.h"

namespace sx {

struct SyntheticOptions {
    std::int32_t people = 1000;
    std::uint64_t seed = 1;
};

DataSetImage GenerateFamilies(const SyntheticOptions& options);

}  // namespace sx
