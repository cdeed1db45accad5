/*
 * Filters a whole clip, giving each channel its own filter state and looking the cutoff up again
 * for every sample.
 */
#include "ToneFilter.h"

namespace synth {

ToneFilter::ToneFilter(const Json& j, const std::string& where) {
    Json settings = j;
    // Here "type" names the effect, so it is dropped and "filter" takes its place before parsing.
    settings.erase("type");
    if (settings.contains("filter")) {
        settings["type"] = settings["filter"];
        settings.erase("filter");
    }
    settings_ = FilterSettings::fromJson(settings, where);
}

void ToneFilter::process(AudioBuffer& audio) const {
    for (int c = 0; c < audio.channelCount(); ++c) {
        Filter f(settings_.type, settings_.q);
        auto& ch = audio.channel(c);
        for (std::size_t i = 0; i < ch.size(); ++i)
            ch[i] = f.process(ch[i], settings_.cutoff.at(static_cast<double>(i) / kSampleRate));
    }
}

}  // namespace synth
