#include "ToneFilter.h"

namespace synth {

ToneFilter::ToneFilter(const Json& j, const std::string& where) {
    Json spec = j;
    spec.erase("type");
    if (spec.contains("filter")) {
        spec["type"] = spec["filter"];
        spec.erase("filter");
    }
    spec_ = FilterSpec::fromJson(spec, where);
}

void ToneFilter::process(AudioBuffer& audio) const {
    for (int c = 0; c < audio.channelCount(); ++c) {
        Filter f(spec_.type, spec_.q);
        auto& ch = audio.channel(c);
        for (std::size_t i = 0; i < ch.size(); ++i)
            ch[i] = f.process(ch[i], spec_.cutoff.at(static_cast<double>(i) / kSampleRate));
    }
}

}  // namespace synth
