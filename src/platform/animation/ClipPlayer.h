#pragma once
// A clip player: plays one named clip of its list directly, without a state machine (a door's
// "DoorOpen", the ground that gives way). Advanced by the animation system by scaled time; a
// non-looping clip stops at its end and holds its last pose. While its object is inactive or
// it is disabled it stands still.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class ClipPlayer : public Behaviour {
public:
    std::vector<AnimationClip> clips;
    // The clip Play() plays; empty: the first of `clips`.
    std::string clip;
    // Plays `clip` when the behaviour starts.
    bool playAutomatically = false;

    static void Describe(Fields<ClipPlayer>& f) {
        f("clips", &ClipPlayer::clips);
        f("clip", &ClipPlayer::clip);
        f("playAutomatically", &ClipPlayer::playAutomatically);
    }

    void OnCreate() override;
    void OnStart() override;

    // Plays the default clip from its start.
    void Play();
    // Plays the clip of that name from its start; a name not in `clips` is warned about once.
    void Play(std::string_view name);
    // Stops where it is; the pose holds.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPlaying(std::string_view name) const { return playing && CurrentClip() == name; }
    // The clip last played, playing or not; empty before the first.
    std::string_view CurrentClip() const;
    // Seconds into the current clip.
    float Time() const { return static_cast<float>(time); }

    // The animation system's step: `seconds` of scaled time.
    void Advance(float seconds);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    const AnimationClip* Current() const;
    const std::string& DefaultClip() const;

    std::string current;
    double time = 0.0;  // seconds; summed in double so frame times do not drift
    bool playing = false;
    std::set<std::string, std::less<>> warned;
};

}  // namespace velmora
