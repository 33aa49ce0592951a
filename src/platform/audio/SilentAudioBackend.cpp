/*
 * Notes sound calls down instead of playing them. While recording is on, each request, stop, move,
 * music change or pause appends a record with the pause state and the game time. The pause and the
 * music are tracked even with recording off, so questions about them still get the current answer.
 * Clip lengths are read once, in the constructor, and SetClipLength can add or replace them later.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/DataText.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"

namespace velmora {
namespace {

// Fills `lengths` from the file; returns a message for the first thing that is wrong.
std::string ReadLengths(const std::string& path, ClipTable<float>& lengths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read the file";
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root;
    if (std::string problem; !ParseDataText(text.str(), root, problem)) return problem;
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array())
        return "expected {\"clips\": [{\"name\": ..., \"length\": seconds}, ...]}";
    const nlohmann::json& clips = root["clips"];
    // Stops at the first bad entry: if clips[2] is wrong, the lengths of clips[0] and clips[1]
    // stay in the table and later ones are not read.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& c = clips[i];
        const std::string where = "clips[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
            return where + ": expected an object with a \"name\" text, got " + ShortJson(c);
        const std::string name = c["name"].get<std::string>();
        if (!c.contains("length")) continue;  // a clip whose length is not known plays as 0 s
        const nlohmann::json& length = c["length"];
        // The type is checked first because get<double>() throws on a value that is not a number.
        if (!length.is_number() || !std::isfinite(length.get<double>()) || length.get<double>() < 0.0)
            return where + " ('" + PrintableText(name, 60) + "'): \"length\" must be seconds, 0 or more, got " +
                   ShortJson(length);
        // When a name occurs twice, the later length wins.
        lengths[name] = length.get<float>();
    }
    return {};
}

}  // namespace

SilentAudioBackend::SilentAudioBackend(const std::string& dataDir) {
    const std::string path = dataDir + "/sounds.json";
    // Taking an error code keeps exists() from throwing; a file that is not there is no cause for
    // a warning.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return;
    if (const std::string error = ReadLengths(path, lengths); !error.empty())
        Log::Warning(path + ": " + error + "; clips without a length count as 0 s");
}

// Copies the texts, as the request only holds views of them.
void SilentAudioBackend::Record(SoundCall call, const SoundRequest& request) {
    if (!recording) return;
    records.push_back({call, std::string(request.sourceName), std::string(request.clip), request.volume, request.loop,
                       paused, GameTime::time, request.place.pan, request.place.gain});
}

void SilentAudioBackend::Play(const SoundRequest& request) { Record(SoundCall::Play, request); }

void SilentAudioBackend::PlayOneShot(const SoundRequest& request) { Record(SoundCall::PlayOneShot, request); }

void SilentAudioBackend::Stop(std::uint32_t, std::string_view sourceName) {
    if (!recording) return;
    records.push_back({SoundCall::Stop, std::string(sourceName), {}, 0.0f, false, paused, GameTime::time});
}

void SilentAudioBackend::Place(std::uint32_t, std::string_view sourceName, const SoundPlace& place) {
    if (!recording) return;
    records.push_back(
        {SoundCall::Place, std::string(sourceName), {}, 0.0f, false, paused, GameTime::time, place.pan, place.gain});
}

// Keeps the state first and records second. An empty clip means no music, and its volume is then
// kept as 0 whatever was asked.
void SilentAudioBackend::SetMusic(const MusicRequest& request) {
    music = std::string(request.clip);
    musicVolume = music.empty() ? 0.0f : request.volume;
    if (recording) records.push_back({SoundCall::SetMusic, {}, music, musicVolume, true, paused, GameTime::time});
}

void SilentAudioBackend::SetPaused(bool value) {
    paused = value;
    if (recording) records.push_back({SoundCall::SetPaused, {}, {}, 0.0f, false, value, GameTime::time});
}

// A clip without a known length gives 0.
float SilentAudioBackend::ClipLength(std::string_view clip) const {
    auto it = lengths.find(clip);
    return it == lengths.end() ? 0.0f : it->second;
}

void SilentAudioBackend::SetClipLength(const std::string& clip, float seconds) { lengths[clip] = seconds; }

// Counts only what is in the records now, so calls made before Clear or with recording off are
// missing.
int SilentAudioBackend::PlayCount(std::string_view clip) const {
    int count = 0;
    for (const SoundRecord& r : records)
        if ((r.call == SoundCall::Play || r.call == SoundCall::PlayOneShot) && r.clip == clip) ++count;
    return count;
}

}  // namespace velmora
