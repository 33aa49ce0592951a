#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace velmora {
namespace {

// The mixer's channels belong to the whole process, so two backends would halt each other's.
bool mixerOpen = false;

constexpr int kBufferFrames = 1024;

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const std::string& dataDir, std::string& error) {
    if (mixerOpen) {
        error = "the sound mixer is open already; only one mixer backend can play at a time";
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    std::vector<std::string> problems;
    if (!backend->bank.LoadFile(dataDir + "/sounds.json", problems)) {
        error = problems.front();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here the destructor closes the device again.
    backend->deviceOpen = true;
    mixerOpen = true;

    Uint16 format = 0;
    Mix_QuerySpec(&backend->rate, &format, &backend->outputChannels);
    if (format != AUDIO_S16SYS || backend->rate <= 0 || backend->outputChannels <= 0) {
        error = "the sound device opened without 16-bit samples (format " + std::to_string(format) + ")";
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    backend->channels.assign(kChannels, {});

    for (const std::string& problem : problems) Log::Warning(problem + "; that clip plays nothing");
    const std::vector<SoundRecipe>& recipes = backend->bank.Recipes();
    backend->clips.resize(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        Clip& clip = backend->clips[i];
        clip.samples = SoundSynth::Render(recipes[i], backend->rate, backend->outputChannels);
        clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                       static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
        if (!clip.chunk)
            Log::Warning("sound clip '" + recipes[i].name + "' could not be handed to the mixer: " + Mix_GetError());
    }
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!deviceOpen) return;
    Mix_HaltChannel(-1);
    for (Clip& clip : clips)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);  // leaves the samples, which are ours
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerOpen = false;
}

void MixerAudioBackend::Play(const SoundRequest& request) {
    // The new clip replaces the old one even when it cannot play itself.
    const int main = MainChannelOf(request.source);
    if (main >= 0) {
        if (Sounding(main)) Mix_HaltChannel(main);
        channels[main] = {};
    }
    Start(request, false, main);
}

void MixerAudioBackend::PlayOneShot(const SoundRequest& request) { Start(request, true, -1); }

void MixerAudioBackend::Start(const SoundRequest& request, bool oneShot, int preferred) {
    const Clip* clip = FindClip(request.clip);
    if (!clip) return;
    const bool loop = request.loop && !oneShot;
    const int channel = PickChannel(preferred);
    const int volume = static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The volume is set while the channel is silent, so no moment of the clip plays louder.
    Mix_Volume(channel, paused ? 0 : volume);
    if (Mix_PlayChannel(channel, clip->chunk, loop ? -1 : 0) < 0) {
        if (warnedClips.insert(std::string(request.clip)).second)
            Log::Warning("sound clip '" + std::string(request.clip) + "' did not start: " + Mix_GetError());
        channels[channel] = {};
        return;
    }
    channels[channel] = {request.source, oneShot, loop, nextOrder++, volume};
}

void MixerAudioBackend::Stop(std::uint32_t source, std::string_view) {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        if (channels[channel].source != source) continue;
        if (Sounding(channel)) Mix_HaltChannel(channel);
        channels[channel] = {};
    }
}

void MixerAudioBackend::SetPaused(bool value) {
    paused = value;
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel)
        Mix_Volume(channel, paused ? 0 : channels[channel].volume);
}

float MixerAudioBackend::ClipLength(std::string_view clip) const { return bank.Length(clip); }

bool MixerAudioBackend::HasClip(std::string_view clip) const {
    const SoundRecipe* recipe = bank.Find(clip);
    return recipe && clips[recipe - bank.Recipes().data()].chunk;
}

std::vector<int> MixerAudioBackend::ChannelsOf(std::uint32_t source) const {
    std::vector<int> found;
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel)
        if (channels[channel].source == source && Sounding(channel)) found.push_back(channel);
    std::sort(found.begin(), found.end(), [this](int a, int b) {
        if (channels[a].oneShot != channels[b].oneShot) return !channels[a].oneShot;
        return channels[a].order < channels[b].order;
    });
    return found;
}

const MixerAudioBackend::Clip* MixerAudioBackend::FindClip(std::string_view name) {
    const SoundRecipe* recipe = bank.Find(name);
    const Clip* clip = recipe ? &clips[recipe - bank.Recipes().data()] : nullptr;
    if (clip && clip->chunk) return clip;
    if (warnedClips.insert(std::string(name)).second)
        Log::Warning("sound clip '" + std::string(name) +
                     "' is unknown (not in sounds.json, or left out for a bad field); it plays nothing");
    return nullptr;
}

int MixerAudioBackend::MainChannelOf(std::uint32_t source) const {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel)
        if (channels[channel].source == source && !channels[channel].oneShot) return channel;
    return -1;
}

int MixerAudioBackend::PickChannel(int preferred) {
    if (preferred >= 0 && !Sounding(preferred)) return preferred;
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel)
        if (!Sounding(channel)) return channel;

    // Every channel is busy: a new sound matters more than an old one-shot; a source's own clip
    // gives way only when there are none, and a loop last.
    auto rank = [](const ChannelUse& use) { return use.oneShot ? 0 : use.loop ? 2 : 1; };
    int taken = 0;
    for (int channel = 1; channel < static_cast<int>(channels.size()); ++channel) {
        const ChannelUse& use = channels[channel];
        const ChannelUse& best = channels[taken];
        if (rank(use) < rank(best) || (rank(use) == rank(best) && use.order < best.order)) taken = channel;
    }
    if (!warnedBusy) {
        warnedBusy = true;
        Log::Warning("all " + std::to_string(channels.size()) +
                     " sound channels are busy; the oldest sound makes way for the new one");
    }
    Mix_HaltChannel(taken);
    channels[taken] = {};
    return taken;
}

bool MixerAudioBackend::Sounding(int channel) const { return Mix_Playing(channel) != 0; }

}  // namespace velmora
