/*
 * Plays scenes under random input for a set wall time and judges the run by its errors, frame
 * times, memory and save. RunSoak works in sessions, each begun by loading one scene, and before
 * each engine frame lets either the AutoplayDriver or the RandomHand act. The choice of scene,
 * session length, pauses and reloads comes from the same generator as the hand's input, so adding,
 * dropping or moving a single draw changes what follows for a given seed. Measurements are
 * gathered in the loop and turned into failures after it.
 */
#include "app/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <typeinfo>
#include <unistd.h>
#include <malloc.h>

#include "app/AutoplayDriver.h"
#include "app/InputPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace velmora {

// A fraction of 0.6 gives 2.4 and so quarter 2; the clamp puts 1.0, which would give 4, into the
// last quarter.
void MemoryQuarters::Sample(double fraction, std::uint64_t bytes) {
    const int quarter = std::clamp(static_cast<int>(fraction * 4.0), 0, 3);
    peaks[quarter] = std::max(peaks[quarter], bytes);
}

// The first quarter is left out, so memory taken up at the start doesn't count as growth. The
// peaks are subtracted as doubles because the unsigned difference would wrap when memory fell.
double MemoryQuarters::Growth() const {
    if (peaks[1] == 0 || peaks[3] == 0) return 0.0;
    return static_cast<double>(peaks[3]) - static_cast<double>(peaks[1]);
}

// The second number in statm is the resident size in pages: 2500 pages of 4096 bytes make 10240000
// bytes. A 0 from a failed read can't raise a peak in MemoryQuarters, so it is the same as no
// sample.
std::uint64_t ResidentBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long size = 0, resident = 0;
    const int read = std::fscanf(file, "%llu %llu", &size, &resident);
    std::fclose(file);
    if (read != 2) return 0;
    return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kFramesPerSecond = 60;

// Every scene file of the data folder but the scene list, by name, in name order.
std::vector<std::string> SceneFiles(const std::string& dataDir) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a missing folder gives an empty list instead of an exception,
    // and RunSoak reports that as a failure.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dataDir) / "scenes", error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".json" && path.stem() != "list") names.push_back(path.stem().string());
    }
    // Directory order is unspecified, and sessions pick scenes by their index in this list;
    // unsorted, one seed could play different scenes on two machines.
    std::sort(names.begin(), names.end());
    return names;
}

// The driver may play a scene whose win leads somewhere: a story level's next level must have
// its scene file, or the win panel's next level would fail to load.
bool DriverMayPlay(const Engine& engine, const std::string& name) {
    // Only a scene that has a follower in the engine's list needs the check: at index 3 the file
    // of scene 4 must exist. A scene not in the list, the one at index 0 and the last one pass
    // without it.
    const std::optional<int> index = engine.Scenes().IndexOf(name);
    if (!index || *index == 0) return true;
    if (*index + 1 >= engine.Scenes().Count()) return true;
    const std::string& next = engine.Scenes().NameAt(*index + 1);
    return std::filesystem::exists(std::filesystem::path(engine.DataDir()) / "scenes" / (next + ".json"));
}

// One binding that calls Exit is enough to keep TapButton off the button, whatever else it is
// bound to.
bool CallsExit(const Button& button) {
    return std::any_of(button.onClick.begin(), button.onClick.end(),
                       [](const OperationBinding& b) { return b.call == "Exit"; });
}

// The random hand: draws from its own generator, never from the game's.
class RandomHand {
public:
    RandomHand(Engine& engine, std::uint64_t seed) : engine(engine), player(engine), random(seed) {}

    // This frame's random input.
    void Act(long frame) {
        // Releases that fall due go first, so a key or finger is let go before this frame's draws
        // can press it again.
        PlayDue(frame);
        // On average one frame in 20 touches the stick, and a third of those let it go. Otherwise
        // it keeps its last push.
        if (Chance(20)) {
            InputEvent e = At(frame, InputEvent::Device::Stick);
            if (Chance(3))
                e.value = {0.0f, 0.0f};
            else {
                // Any direction, with a push of at least 0.2: an angle of 1.5708 and a push of 0.5
                // give about (0, 0.5).
                const float angle = Uniform(0.0f, 6.2831853f), push = Uniform(0.2f, 1.0f);
                e.value = {push * std::cos(angle), push * std::sin(angle)};
            }
            Play(e, "stick");
        }
        if (Chance(12)) TapButton(frame, false);
        if (Chance(60)) TapButton(frame, true);
        if (Chance(30)) {
            InputEvent e = At(frame, InputEvent::Device::Key);
            e.key = static_cast<Key>(Below(static_cast<int>(Key::Count)));
            e.action = InputEvent::Action::Down;
            Play(e, "key");
            e.action = InputEvent::Action::Up;
            // The release comes 1 to 20 frames later, so a key pressed in frame 100 is let go in
            // one of frames 101 to 120.
            Later(frame + 1 + Below(20), e);
        }
        if (Chance(45)) {
            InputEvent e = At(frame, InputEvent::Device::Pointer);
            e.pointer = Below(3);
            e.value = RandomPoint();
            e.action = InputEvent::Action::Down;
            Play(e, "pointer");
            // At least two frames ahead, which leaves room for a move between: down in frame 100
            // with a draw of 0 means move in 101 and up in 102.
            const long up = frame + 2 + Below(30);
            if (Chance(2)) {
                e.action = InputEvent::Action::Move;
                e.value += glm::vec2(Uniform(-200.0f, 200.0f), Uniform(-200.0f, 200.0f));
                Later(up - 1, e);
            }
            // The event is reused, so the finger lifts at the point it moved to, or where it came
            // down if it didn't move.
            e.action = InputEvent::Action::Up;
            Later(up, e);
        }
    }

    // Plays every release still waiting, so that nothing stays held into the next scene.
    void LetGoOfEverything(long frame) { PlayDue(frame + 1000000); }

    // Chance(20) is true for the 0 among 0 to 19. Each call uses up a draw, so even a test that
    // fails moves the generator on.
    bool Chance(int oneIn) { return Below(oneIn) == 0; }
    // Gives 0 to n - 1 and needs n of at least 1, as the distribution's range must not be empty.
    // Callers that draw from a list check first that it holds something.
    int Below(int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
    std::mt19937_64& Generator() { return random; }

    const std::map<std::string, long>& Counts() const { return counts; }
    void Count(const std::string& kind) { ++counts[kind]; }

private:
    InputEvent At(long frame, InputEvent::Device device) {
        InputEvent e;
        e.frame = frame;
        e.device = device;
        return e;
    }

    glm::vec2 RandomPoint() {
        return {Uniform(0.0f, Widget::kReferenceSize.x), Uniform(0.0f, Widget::kReferenceSize.y)};
    }

    // A tap on (or a hold of) any button shown now; never the one that quits the game.
    void TapButton(long frame, bool hold) {
        shown.clear();
        for (Behaviour* b : engine.GetScene().AllBehaviours()) {
            // The exact type is asked for, so a class derived from Button is passed over; the test
            // also makes the static_cast below valid.
            if (typeid(*b) != typeid(Button) || b->IsDestroyed() || !b->Object().IsActiveInScene()) continue;
            auto* button = static_cast<Button*>(b);
            if (button->CanBePressed() && !CallsExit(*button)) shown.push_back(button);
        }
        if (shown.empty()) return;
        InputEvent e = At(frame, InputEvent::Device::Button);
        // The event carries the path and not the pointer, so a release played frames later doesn't
        // depend on the button still existing.
        e.control = shown[Below(static_cast<int>(shown.size()))]->Object().Path();
        e.action = hold ? InputEvent::Action::Press : InputEvent::Action::Click;
        Play(e, hold ? "hold" : "tap");
        if (hold) {
            e.action = InputEvent::Action::Release;
            // A hold lasts 5 to 94 frames.
            Later(frame + 5 + Below(90), e);
        }
    }

    // Counts what the hand starts. Releases and moves go from PlayDue straight to the player, so a
    // hold counts once.
    void Play(const InputEvent& e, const char* kind) {
        player.Play(e);
        ++counts[kind];
    }
    void Later(long frame, InputEvent e) {
        e.frame = frame;
        due.push_back(std::move(e));
    }
    void PlayDue(long frame) {
        // A changed load count means that a scene was loaded since the last call, whether by a
        // session, a reload or the game itself.
        if (engine.SceneLoadCount() != boundLoad) {
            // The buttons held in the old scene went with it: only keys and fingers are let go.
            boundLoad = engine.SceneLoadCount();
            due.erase(std::remove_if(due.begin(), due.end(),
                                     [](const InputEvent& e) { return e.device == InputEvent::Device::Button; }),
                      due.end());
        }
        for (std::size_t i = 0; i < due.size();) {
            if (due[i].frame <= frame) {
                player.Play(due[i]);
                // The last event fills the gap and i stays put, so that one is looked at next. The
                // order of the waiting events isn't kept.
                due[i] = std::move(due.back());
                due.pop_back();
            } else {
                ++i;
            }
        }
    }

    Engine& engine;
    InputPlayer player;
    std::mt19937_64 random;
    // Releases and moves still to come, in no set order; PlayDue goes through them all.
    std::vector<InputEvent> due;
    std::uint64_t boundLoad = 0;
    // Refilled by each TapButton call; the pointers are good only within that call, since a scene
    // load can destroy the buttons.
    std::vector<Button*> shown;
    std::map<std::string, long> counts;
};

}  // namespace

HeadlessRunResult RunSoak(Engine& engine, const SoakOptions& options) {
    HeadlessRunResult result;
    // Made before the first scene loads, so that an error line from that load is counted too.
    LogCapture said(LogLevel::Warning, 20);
    const std::vector<std::string> scenes = options.scenes.empty() ? SceneFiles(engine.DataDir()) : options.scenes;
    nlohmann::json failures = nlohmann::json::array();
    // Must return before the first session, because Below can't draw from an empty list.
    if (scenes.empty()) {
        result.report = {
            {"soak", {{"failures", {"no scene to play in " + engine.DataDir() + "/scenes"}}, {"passed", false}}}};
        result.exitStatus = 1;
        return result;
    }

    RandomHand hand(engine, options.seed);
    std::unique_ptr<AutoplayDriver> driver;
    std::map<std::string, long> played;
    MemoryQuarters memory;
    const auto start = Clock::now();
    const double runSeconds = std::max(0.0, options.minutes * 60.0);
    const auto stop = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(runSeconds));
    // Sessions and pauses are timed in frames, not wall time, so a slow machine plays the same
    // sequence. A pausedUntil of -1 means not paused.
    long frame = 0, sessionEnd = 0, pausedUntil = -1;
    long quits = 0;
    double slowest = 0.0;
    std::string slowestScene;
    long slowFrames = 0;
    nlohmann::json slowList = nlohmann::json::array();
    int minutesReported = 0;
    std::string current;

    auto startSession = [&](bool first) {
        // Before the load, so that the waiting releases, those of buttons included, are played
        // while the old scene is still there.
        hand.LetGoOfEverything(frame);
        current = scenes[hand.Below(static_cast<int>(scenes.size()))];
        ++played[current];
        if (!first)
            engine.LoadScene(current);
        else if (auto error = engine.LoadSceneNow(current))
            Log::Error("scene '" + current + "' not loaded: " + error->Text());
        // 600 to 5340 frames: a draw of 0 gives 60 * 10, a draw of 79 gives 60 * 89.
        sessionEnd = frame + kFramesPerSecond * (10 + hand.Below(80));
        driver.reset();
        // The chance is drawn before the scene is checked, so this test uses one draw whatever the
        // data folder holds.
        if (hand.Chance(4) && DriverMayPlay(engine, current)) {
            driver = std::make_unique<AutoplayDriver>(engine);
            driver->AdvanceOnWin(hand.Chance(2));
            hand.Count("driverScenes");
        }
    };
    startSession(true);
    // Without a first scene there is nothing to play: the error line fails the soak.
    const auto end = engine.HasScene() ? stop : start;

    for (auto now = Clock::now(); now < end; now = Clock::now(), ++frame) {
        const double fraction = runSeconds > 0 ? std::chrono::duration<double>(now - start).count() / runSeconds : 1.0;
        if (frame >= sessionEnd) startSession(false);
        if (driver)
            driver->BeforeFrame();
        else
            hand.Act(frame);
        if (hand.Chance(900)) {
            engine.Store().Flush();
            hand.Count("flush");
        }
        // No draw is made while the driver plays. The reload goes back to the session's own scene,
        // even if play has led to another since.
        if (!driver && hand.Chance(2400)) {
            engine.LoadScene(current);
            hand.Count("reload");
        }
        // A pause lasts 30 to 239 frames, during which frames and input go on. It can outlast its
        // session, as startSession leaves it alone.
        if (pausedUntil < 0 && hand.Chance(3000)) {
            engine.SetApplicationPaused(true);
            pausedUntil = frame + 30 + hand.Below(210);
            hand.Count("minimised");
        } else if (pausedUntil >= 0 && frame >= pausedUntil) {
            engine.SetApplicationPaused(false);
            pausedUntil = -1;
        }

        // Only RunFrame is timed; the work of the driver or the hand before it doesn't count
        // towards the limit.
        const auto before = Clock::now();
        const std::uint64_t loadsBefore = engine.SceneLoadCount();
        engine.RunFrame(kHeadlessFrame);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        if (ms > slowest) {
            slowest = ms;
            // The name is read after the frame, so a frame that changes the scene is put down to
            // the new one.
            slowestScene = engine.GetScene().Name();
        }
        if (ms > options.frameLimitMs) {
            ++slowFrames;
            // The list stops at ten entries to keep the report short, while slowFrames goes on
            // counting for the failure line.
            if (slowList.size() < 10)
                slowList.push_back({{"frame", frame},
                                    {"ms", ms},
                                    {"scene", engine.GetScene().Name()},
                                    {"loadedScene", engine.SceneLoadCount() != loadsBefore}});
        }

        if (engine.IsQuitRequested()) {
            // Quit was pressed (a finger found it): the soak plays on in another scene.
            engine.CancelQuit();
            ++quits;
            // The next pass has frame + 1 and so starts a new session at once; its scene is drawn
            // anew and may be the same.
            sessionEnd = frame + 1;
        }
        if (frame % 60 == 0) memory.Sample(fraction, ResidentBytes());
        const int minutes = static_cast<int>(std::chrono::duration<double>(now - start).count() / 60.0);
        if (minutes > minutesReported) {
            minutesReported = minutes;
            // The heap in use beside the resident size tells a leak from a fragmented heap.
            std::cerr << "soak: " << minutes << " min, " << frame << " frames, " << ResidentBytes() / 1024
                      << " KiB resident, " << mallinfo2().uordblks / 1024 << " KiB heap in use, "
                      << said.Count(LogLevel::Error) << " errors\n";
        }
    }
    hand.LetGoOfEverything(frame);
    // The run can stop in the middle of a pause, which is ended here before the engine shuts down.
    if (pausedUntil >= 0) engine.SetApplicationPaused(false);
    // Gives the last quarter a sample even in a very short run. If the second quarter has none,
    // Growth is still 0.
    memory.Sample(1.0, ResidentBytes());

    const int errors = said.Count(LogLevel::Error);
    if (errors > 0) failures.push_back(std::to_string(errors) + " error lines");
    // Catches a first scene that failed to load as well as a run of zero minutes.
    if (frame == 0) failures.push_back("no frame ran");
    if (slowFrames > 0)
        failures.push_back(std::to_string(slowFrames) + " frames over " + std::to_string(options.frameLimitMs) + " ms");
    if (memory.Growth() > options.memoryGrowthLimitBytes)
        failures.push_back("resident memory grew by " + std::to_string(static_cast<long long>(memory.Growth())) +
                           " bytes from the second quarter to the last");
    nlohmann::json firstErrors = nlohmann::json::array();
    // The capture holds warnings too, so the level is checked again for each line.
    for (const LogCapture::Line& line : said.Lines())
        if (line.level == LogLevel::Error) firstErrors.push_back(line.text);
    nlohmann::json input = nlohmann::json::object();
    for (const auto& [kind, count] : hand.Counts()) input[kind] = count;
    input["quits"] = quits;
    nlohmann::json scenesPlayed = nlohmann::json::object();
    for (const auto& [name, count] : played) scenesPlayed[name] = count;

    engine.Shutdown();
    nlohmann::json report = {{"soak",
                              {{"minutes", std::chrono::duration<double>(Clock::now() - start).count() / 60.0},
                               {"seed", options.seed},
                               {"frames", frame},
                               {"gameSeconds", frame * static_cast<double>(kHeadlessFrame)},
                               {"scenesPlayed", scenesPlayed},
                               {"input", input},
                               {"slowestFrameMs", slowest},
                               {"slowestFrameScene", slowestScene},
                               {"slowFrames", slowList},
                               {"memory",
                                {{"quarterPeakBytes", {memory.Peak(0), memory.Peak(1), memory.Peak(2), memory.Peak(3)}},
                                 {"growthBytes", memory.Growth()}}},
                               {"errors", errors},
                               {"firstErrors", firstErrors},
                               {"warnings", said.Count(LogLevel::Warning)}}}};
    // Comes after Shutdown, to report the store as that leaves it, and before the failures are
    // written, since a save error adds one more.
    AddSaveStatus(engine.Store(), report, result.exitStatus);
    if (report.contains("saveError")) failures.push_back("the save failed: " + report["saveError"].get<std::string>());
    report["soak"]["failures"] = failures;
    report["soak"]["passed"] = failures.empty();
    // Only ever raises the status; without failures it stays as AddSaveStatus left it.
    if (!failures.empty()) result.exitStatus = 1;
    result.report = report;
    return result;
}

}  // namespace velmora
