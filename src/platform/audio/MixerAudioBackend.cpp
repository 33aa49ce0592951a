/*
 * Plays sound requests on SDL2_mixer channels from samples synthesised in memory. Open loads the
 * bank, opens the device and renders the clips that do not loop; Play and PlayOneShot then find a
 * clip, pick a channel and start it. Music takes a second path: SetMusic assigns a voice, a thread
 * makes the loop, and Update starts it and moves its fade, so Update has to be called regularly.
 * The vectors of recipes and clips share one index, and what was noted about a channel counts only
 * while the mixer still plays it.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <system_error>

#include "platform/log/Log.h"

namespace velmora {
namespace {

// The mixer's channels belong to the whole process, so two backends would halt each other's.
bool mixerOpen = false;

// At 48000 frames a second, one buffer holds about 21 ms of sound.
constexpr int kBufferFrames = 1024;

// How far a sound can be panned: one at the very side still reaches the far ear a little.
constexpr float kPanWidth = 0.8f;
// A frame longer than this (a stall, a clock that started again) moves the fades no further.
constexpr double kLongestFadeStep = 1.0;

// Turns a share into the mixer's 0..255 range: 0.5 gives 127.5, rounded to 128. The clamp comes
// first because a value outside the range would wrap in the cast to Uint8.
Uint8 Level(float share) { return static_cast<Uint8>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Builds the backend step by step. A failure before deviceOpen is set must undo its own steps
// here; after that, dropping the pointer lets the destructor do it.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const std::string& dataDir, std::string& error) {
    if (mixerOpen) {
        error = "the sound mixer is open already; only one mixer backend can play at a time";
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    std::vector<std::string> problems;
    // Relies on LoadFile adding at least one problem whenever it returns false. When it returns
    // true, the problems are single bad clips, logged further down.
    if (!backend->bank.LoadFile(dataDir + "/sounds.json", problems)) {
        error = problems.front();
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    // The destructor does nothing while deviceOpen is false, so a failure here has to shut the
    // audio subsystem itself.
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = std::string("cannot open the sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here the destructor closes the device again.
    backend->deviceOpen = true;
    mixerOpen = true;

    // The device may open with another rate or channel count than asked for. Clips must be
    // rendered with the real values, since the mixer plays raw samples without converting them.
    Uint16 format = 0;
    Mix_QuerySpec(&backend->rate, &format, &backend->outputChannels);
    if (format != AUDIO_S16SYS || backend->rate <= 0 || backend->outputChannels <= 0) {
        error = "the sound device opened without 16-bit samples (format " + std::to_string(format) + ")";
        return nullptr;
    }
    // Channels 0..31 are for sounds, 32 and 33 for music. The `channels` vector covers only the
    // first 32, so loops over it never touch the music.
    Mix_AllocateChannels(kChannels + kMusicChannels);
    backend->channels.assign(kChannels, {});
    for (int i = 0; i < kMusicChannels; ++i) backend->music[i].channel = kChannels + i;

    for (const std::string& problem : problems) Log::Warning(problem + "; that clip plays nothing");
    const std::vector<SoundRecipe>& recipes = backend->bank.Recipes();
    // Sized once and not resized afterwards, so pointers to clips stay good and each clip keeps
    // the index of its recipe.
    backend->clips.resize(recipes.size());
    // The loops are long and only one plays at a time: each is made when it is first asked for.
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (!recipes[i].loop) backend->Render(i);
    return backend;
}

// Runs at most once for each clip. If a thread is already making the samples this waits for them,
// otherwise it synthesises them on the calling thread.
void MixerAudioBackend::Render(std::size_t index) {
    Clip& clip = clips[index];
    if (clip.rendered) return;
    const SoundRecipe& recipe = bank.Recipes()[index];
    // Set before the outcome is known: a clip that is rendered but has no chunk has failed for
    // good and is not tried again.
    clip.rendered = true;
    // get() also empties the future, so making.valid() is false from here on.
    clip.samples = clip.making.valid() ? clip.making.get() : SoundSynth::Render(recipe, rate, outputChannels);
    // The chunk points into the vector without copying it, so the samples must not be changed or
    // resized afterwards. The size is in bytes: one second in stereo at 48000 Hz is 48000 * 2 * 2
    // = 192000.
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(std::int16_t)));
    if (!clip.chunk)
        Log::Warning("sound clip '" + recipe.name + "' could not be handed to the mixer: " + Mix_GetError());
}

void MixerAudioBackend::MakeSoon(std::size_t index) {
    Clip& clip = clips[index];
    if (clip.rendered || clip.making.valid()) return;
    // The bank does not change after Open, and the clips (whose futures wait for their
    // threads) go before it.
    const SoundRecipe* recipe = &bank.Recipes()[index];
    // The thread gets copies of these two values and so reads no member of the backend but the
    // recipe.
    const int frameRate = rate;
    const int channelCount = outputChannels;
    try {
        clip.making = std::async(std::launch::async, [recipe, frameRate, channelCount] {
            return SoundSynth::Render(*recipe, frameRate, channelCount);
        });
    } catch (const std::system_error&) {
        Render(index);  // no thread to be had: made here and now
    }
}

// Asks the thread's future with a wait of zero, so a frame is not held up; Render is called only
// when its get() can return at once. A clip nobody has begun to make gives false.
bool MixerAudioBackend::Made(std::size_t index) {
    Clip& clip = clips[index];
    if (!clip.rendered && clip.making.valid() &&
        clip.making.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Render(index);
    return clip.rendered && clip.chunk;
}

// Silences the channels before their chunks are freed, and closes the device before the sample
// vectors go with the members. Without an open device there is nothing to undo, and mixerOpen may
// belong to another backend.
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
    // Halting the old clip first leaves its channel silent, so PickChannel hands the same one back
    // and the source keeps a single main channel.
    if (main >= 0) {
        if (Sounding(main)) Mix_HaltChannel(main);
        channels[main] = {};
    }
    Start(request, false, main);
}

void MixerAudioBackend::PlayOneShot(const SoundRequest& request) { Start(request, true, -1); }

// Common path of main clips and one-shots. A one-shot never loops, even if the request says so,
// because nothing but Stop or a busy mixer would end it.
void MixerAudioBackend::Start(const SoundRequest& request, bool oneShot, int preferred) {
    const Clip* clip = FindClip(request.clip);
    if (!clip) return;
    const bool loop = request.loop && !oneShot;
    const int channel = PickChannel(preferred);
    // Scales to the mixer's 0..128, so 0.5 becomes 64.
    const int volume = static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The volume and place are set while the channel is silent, so no moment of the clip plays
    // louder or elsewhere.
    Mix_Volume(channel, paused ? 0 : volume);
    ApplyPlace(channel, request.place);
    // The mixer counts repeats: -1 goes on for ever, 0 plays the clip once.
    if (Mix_PlayChannel(channel, clip->chunk, loop ? -1 : 0) < 0) {
        if (warnedClips.insert(std::string(request.clip)).second)
            Log::Warning("sound clip '" + std::string(request.clip) + "' did not start: " + Mix_GetError());
        channels[channel] = {};
        return;
    }
    // The volume is stored as asked even during a pause, which lets SetPaused bring it back later.
    channels[channel] = {request.source, oneShot, loop, nextOrder++, volume, request.place};
}

// Gives a channel its left and right levels from pan and gain. It works on a silent channel too,
// which Start needs.
void MixerAudioBackend::ApplyPlace(int channel, const SoundPlace& place) {
    if (outputChannels < 2) {
        // One speaker has no sides: the level falls with the distance effect alone.
        Mix_SetDistance(channel, static_cast<Uint8>(255 - Level(place.gain)));
        return;
    }
    // Equal power across the width, both sides at full level in the centre. The panning's two
    // levels carry the gain too: the mixer's distance effect is coarse and never silent.
    const double angle = (std::clamp(place.pan, -1.0f, 1.0f) * kPanWidth + 1.0) * std::numbers::pi / 4.0;
    // At pan 0 the angle is 45 degrees and both sides come to 1. At pan 1 it is 81 degrees: the
    // right is capped at 1 and the left is about 0.22, level 56 of 255 at full gain. The cap means
    // that moving off centre lowers only the far side.
    const float left = static_cast<float>(std::min(1.0, std::cos(angle) * std::numbers::sqrt2));
    const float right = static_cast<float>(std::min(1.0, std::sin(angle) * std::numbers::sqrt2));
    Mix_SetPanning(channel, Level(left * place.gain), Level(right * place.gain));
}

// Moves all that the source has sounding, one-shots included. Entries of ended sounds are skipped,
// because the mixer may not be playing them any more.
void MixerAudioBackend::Place(std::uint32_t source, std::string_view, const SoundPlace& place) {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        if (channels[channel].source != source || !Sounding(channel)) continue;
        ApplyPlace(channel, place);
        channels[channel].place = place;
    }
}

// A channel outside the sounds' range, such as a music channel, gives the default place.
SoundPlace MixerAudioBackend::PlaceOf(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels.size()) ? channels[channel].place : SoundPlace{};
}

void MixerAudioBackend::FadeTo(MusicVoice& voice, float target, float seconds) {
    voice.target = target;
    if (seconds > 0.0f) {
        voice.speed = std::abs(target - voice.level) / seconds;
    } else {
        voice.level = target;
        voice.speed = 0.0f;
    }
}

// Skips the mixer call when the rounded volume has not changed, as in many frames of a slow fade.
// After Free `applied` is -1, which no volume equals, so a new loop's first volume is always set.
void MixerAudioBackend::ApplyMusicVolume(MusicVoice& voice) {
    const int volume = paused ? 0 : static_cast<int>(std::lround(std::clamp(voice.level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (volume == voice.applied) return;
    Mix_Volume(voice.channel, volume);
    voice.applied = volume;
}

// A loop not made yet counts as playable; one that was made but got no chunk does not. The index
// is a pointer difference, so Find must return a pointer into Recipes().
int MixerAudioBackend::MusicIndex(std::string_view name) {
    const SoundRecipe* recipe = bank.Find(name);
    const std::size_t index = recipe ? static_cast<std::size_t>(recipe - bank.Recipes().data()) : 0;
    if (recipe && !(clips[index].rendered && !clips[index].chunk)) return static_cast<int>(index);
    if (warnedClips.insert(std::string(name)).second)
        Log::Warning("music loop '" + std::string(name) +
                     "' is unknown (not in sounds.json, or left out for a bad field); no music plays");
    return -1;
}

// Switches loops in order: keep the current one if it is the same, else send it off, then revive a
// fading voice with the wanted clip or take a voice for a fresh start. An empty or unknown clip
// ends after sending the old loop off.
void MixerAudioBackend::SetMusic(const MusicRequest& request) {
    const float volume = std::clamp(request.volume, 0.0f, 1.0f);
    const float fade = std::max(request.fade, 0.0f);
    const int index = request.clip.empty() ? -1 : MusicIndex(request.clip);
    // The same loop plays on without a restart and only fades to the new volume.
    if (index >= 0 && currentMusic >= 0 && music[currentMusic].clip == request.clip) {
        FadeTo(music[currentMusic], volume, fade);
        return;
    }
    if (currentMusic >= 0) {
        MusicVoice& old = music[currentMusic];
        if (old.started)
            FadeTo(old, 0.0f, fade);
        else
            Free(old);  // never heard
    }
    // Update frees a faded voice only when it is not the current one, so the old voice must lose
    // that role here.
    currentMusic = -1;
    if (index < 0) return;

    // A loop asked for again while it fades out comes back from where it is.
    for (int i = 0; i < kMusicChannels; ++i) {
        if (music[i].clip != request.clip || !Sounding(music[i].channel)) continue;
        FadeTo(music[i], volume, fade);
        currentMusic = i;
        return;
    }
    // A free voice, or else the quieter of the two fading out, which gives way at once.
    int chosen = -1;
    for (int i = 0; i < kMusicChannels && chosen < 0; ++i)
        if (music[i].clip.empty() || !Sounding(music[i].channel)) chosen = i;
    // With voices at 0.05 and 0.2, the one at 0.05 is cut, which is the smaller jump to hear.
    if (chosen < 0) {
        chosen = 0;
        for (int i = 1; i < kMusicChannels; ++i)
            if (music[i].level < music[chosen].level) chosen = i;
    }
    MusicVoice& voice = music[chosen];
    // Also sets the level back to 0, so the new loop fades in from silence.
    Free(voice);
    voice.clip = std::string(request.clip);
    voice.index = static_cast<std::size_t>(index);
    FadeTo(voice, volume, fade);
    // Must come before StartIfMade, which may free the voice again and then resets currentMusic to
    // -1.
    currentMusic = chosen;
    MakeSoon(voice.index);
    StartIfMade(voice);
}

// Called from SetMusic and then each Update until the loop is ready. The voice must have a clip,
// since `index` means nothing in a free one.
void MixerAudioBackend::StartIfMade(MusicVoice& voice) {
    if (voice.started || !Made(voice.index)) {
        if (!voice.started && clips[voice.index].rendered) Free(voice);  // made, but the mixer took it not
        return;
    }
    // Set before the start, or the loop would begin at the volume the channel last had.
    ApplyMusicVolume(voice);
    if (Mix_PlayChannel(voice.channel, clips[voice.index].chunk, -1) < 0) {
        if (warnedClips.insert(voice.clip).second)
            Log::Warning("music loop '" + voice.clip + "' did not start: " + Mix_GetError());
        Free(voice);
        return;
    }
    voice.started = true;
}

// Returns the voice to its empty state and, if it was the current one, leaves no current music.
void MixerAudioBackend::Free(MusicVoice& voice) {
    if (Sounding(voice.channel)) Mix_HaltChannel(voice.channel);
    if (currentMusic >= 0 && &music[currentMusic] == &voice) currentMusic = -1;
    voice.clip.clear();
    voice.started = false;
    voice.level = voice.target = voice.speed = 0.0f;
    voice.applied = -1;
}

void MixerAudioBackend::Update(double clock) {
    // The first call moves nothing, as there is no earlier clock to compare with. A clock that
    // runs back counts as 0 seconds, and a jump of 5 seconds as 1.
    const double seconds = clockStarted ? std::clamp(clock - lastClock, 0.0, kLongestFadeStep) : 0.0;
    lastClock = clock;
    clockStarted = true;
    for (int i = 0; i < kMusicChannels; ++i) {
        MusicVoice& voice = music[i];
        if (voice.clip.empty()) continue;
        StartIfMade(voice);
        if (!voice.started) continue;  // its fade waits for it
        // At speed 0.15 a frame of 1/60 second moves the level by 0.0025; min and max below stop
        // it exactly on the target.
        const float step = static_cast<float>(voice.speed * seconds);
        if (voice.level < voice.target)
            voice.level = std::min(voice.target, voice.level + step);
        else
            voice.level = std::max(voice.target, voice.level - step);
        // A current loop at volume 0 is kept running unheard, so that a later request can fade it
        // up from where it is.
        if (voice.level <= 0.0f && voice.target <= 0.0f && i != currentMusic) {
            Free(voice);
            continue;
        }
        ApplyMusicVolume(voice);
    }
}

int MixerAudioBackend::MusicChannel() const { return currentMusic >= 0 ? music[currentMusic].channel : -1; }

// Ends the source's main clip and its one-shots alike, and clears entries whose sound is already
// over.
void MixerAudioBackend::Stop(std::uint32_t source, std::string_view) {
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel) {
        if (channels[channel].source != source) continue;
        if (Sounding(channel)) Mix_HaltChannel(channel);
        channels[channel] = {};
    }
}

void MixerAudioBackend::SetPaused(bool value) {
    // Has to be set first, because ApplyMusicVolume reads it. Music voices not yet started are
    // left alone; StartIfMade gives them their volume.
    paused = value;
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel)
        Mix_Volume(channel, paused ? 0 : channels[channel].volume);
    for (MusicVoice& voice : music)
        if (voice.started) ApplyMusicVolume(voice);
}

float MixerAudioBackend::ClipLength(std::string_view clip) const { return bank.Length(clip); }

// Does not render anything: a loop still to be made is taken as playable, and only a failed
// hand-over to the mixer makes it false.
bool MixerAudioBackend::HasClip(std::string_view clip) const {
    const SoundRecipe* recipe = bank.Find(clip);
    if (!recipe) return false;
    const Clip& made = clips[recipe - bank.Recipes().data()];
    return !made.rendered || made.chunk;
}

std::vector<int> MixerAudioBackend::ChannelsOf(std::uint32_t source) const {
    std::vector<int> found;
    for (int channel = 0; channel < static_cast<int>(channels.size()); ++channel)
        if (channels[channel].source == source && Sounding(channel)) found.push_back(channel);
    // The main channel sorts first, then one-shots by start. With the main clip on channel 5 and
    // one-shots on 2 (order 7) and 9 (order 4), the result is 5, 9, 2.
    std::sort(found.begin(), found.end(), [this](int a, int b) {
        if (channels[a].oneShot != channels[b].oneShot) return !channels[a].oneShot;
        return channels[a].order < channels[b].order;
    });
    return found;
}

const MixerAudioBackend::Clip* MixerAudioBackend::FindClip(std::string_view name) {
    const SoundRecipe* recipe = bank.Find(name);
    const std::size_t index = recipe ? static_cast<std::size_t>(recipe - bank.Recipes().data()) : 0;
    // Returns at once for a clip already made; a loop's first use by a sound source is
    // synthesised, or waited for, here.
    if (recipe) Render(index);
    if (recipe && clips[index].chunk) return &clips[index];
    if (warnedClips.insert(std::string(name)).second)
        Log::Warning("sound clip '" + std::string(name) +
                     "' is unknown (not in sounds.json, or left out for a bad field); it plays nothing");
    return nullptr;
}

// The channel found may have fallen silent, so callers check Sounding. Unused entries have source
// 0 and are not one-shots, so a real source needs another number.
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
    // Lower rank goes first, then the earlier start: a one-shot of order 40 is taken before a main
    // clip of order 3. A loop is taken only if all the channels hold loops.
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
    // Halted before it is handed out, since Start sets volume and place on a channel it expects to
    // be silent.
    Mix_HaltChannel(taken);
    channels[taken] = {};
    return taken;
}

// The mixer is the only judge of whether a sound has ended; no entry is cleared when one runs out.
// Do not pass -1, for which Mix_Playing counts all channels.
bool MixerAudioBackend::Sounding(int channel) const { return Mix_Playing(channel) != 0; }

}  // namespace velmora
