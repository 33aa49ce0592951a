/*
 * Turns the program's arguments into an Options value, or into one message that says which rule
 * was broken. ParseCommandLine goes through the arguments once from left to right, checks the form
 * and range of the values and stores them. Only then does it check which options may stand
 * together, so their order on the command line does not matter there. It stops at the first error
 * and prints nothing itself. Flags such as secondsGiven and seedGiven record that an option was
 * typed, because its value alone can equal the default.
 */
#include "app/CommandLine.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velmora {
namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "5s" leaves ptr before end and fails. It takes no leading space or plus sign and does not depend
// on the locale. The isfinite test is needed because from_chars also reads "inf" and "nan". On
// failure out may already hold the part that was read.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// For an unsigned type from_chars accepts no sign, so "-1" is refused instead of wrapping round to
// a huge number, and a value too large for 64 bits comes back as an error. Callers therefore check
// just the upper bound, and the lower one where 0 is not allowed.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "A-B" or "N" (the same as "N-N"), levels 1 to 14 with A <= B.
bool ParseLevelRange(const std::string& text, int& from, int& to) {
    // Splits at the first dash only: "3-7" gives 3 and 7, while "1-2-3" leaves "2-3" as the second
    // part and "-5" an empty first part. ParseUnsigned refuses both of those.
    const std::size_t dash = text.find('-');
    std::uint64_t a = 0, b = 0;
    if (dash == std::string::npos) {
        if (!ParseUnsigned(text, a)) return false;
        b = a;
    } else if (!ParseUnsigned(text.substr(0, dash), a) || !ParseUnsigned(text.substr(dash + 1), b)) {
        return false;
    }
    // a <= b and b <= 14 bound a as well, so both casts to int fit. from and to are written only
    // after this check, so a refused range leaves them as they were.
    if (a < 1 || b > 14 || a > b) return false;
    from = static_cast<int>(a);
    to = static_cast<int>(b);
    return true;
}

}  // namespace

// The defaults and limits in this text are written out by hand, so a change to Options,
// CampaignOptions or a check in ParseCommandLine has to be repeated here.
std::string Usage() {
    return "usage: velmora [options]\n"
           "  --headless            run without a window or sound, print a JSON report\n"
           "  --autoplay            let the driver play through the on-screen controls\n"
           "  --scene NAME|N|PATH   start in this scene (a name in data/scenes, an index, a file)\n"
           "  --level N             start at level N (the same as --scene N); with --autoplay the\n"
           "                        report says how the level ended (won, heroDied, companionDied,\n"
           "                        timedOut) and the run stops 2 s after a win or a death\n"
           "  --campaign            with --headless --autoplay: start at the main menu, press Play and\n"
           "                        each win panel's Next level, one report row per level; stops at\n"
           "                        the first loss or at a level that does not load (exit status 1).\n"
           "                        Uses a fresh temporary save folder, removed afterwards, unless\n"
           "                        --save-dir is given\n"
           "  --levels A-B|N        the campaign's levels (default 1-14); for A > 1 the save is first\n"
           "                        written as if levels 1 to A-1 were won (their cleared keys and\n"
           "                        \"level\" = A) and level A's button in the level grid is pressed\n"
           "  --seconds S           game seconds a headless run lasts (default 60); in a campaign,\n"
           "                        what each level may take (default 900)\n"
           "  --seed K              seed of the game's random numbers (default 0)\n"
           "  --record FILE         with --headless: write the seed and every input event with its\n"
           "                        frame to FILE; the report then has \"stateHashes\", one a second\n"
           "  --replay FILE         with --headless: play FILE's input back at its frames, without\n"
           "                        the driver; scene, seed and seconds come from the file (--seconds\n"
           "                        overrides). The file is text, one line each: \"scene S\", \"seed K\",\n"
           "                        \"seconds T\", then events \"frame N stick X Y\", \"frame N button\n"
           "                        PATH press|release|click\", \"frame N key NAME down|up\", \"frame N\n"
           "                        pointer ID down|move|up X Y\"; # starts a comment\n"
           "  --soak MINUTES        with --headless: play random scenes with random input (the stick,\n"
           "                        buttons, keys, fingers, pauses, reloads, flushes, now and then\n"
           "                        the driver) for MINUTES of wall time; exit status 1 on any error\n"
           "                        line, any frame over 100 ms, or resident memory growing more than\n"
           "                        1 MB from the second quarter of the run to the last. Uses a fresh\n"
           "                        temporary save folder unless --save-dir is given; the same --seed\n"
           "                        gives the same scenes and input\n"
           "  --frame-limit MS      with --soak: the slowest frame allowed (default 100 ms)\n"
           "  --memory-limit MIB    with --soak: the growth of resident memory allowed from the\n"
           "                        second quarter to the last (default 1 MiB)\n"
           "  --save-dir DIR        folder of the save file (default $XDG_DATA_HOME/velmora)\n"
           "  --data-dir DIR        folder of scenes, prefabs and animators\n"
           "  --inspect PATH        add an object's state to the report (repeatable)\n"
           "  --fullscreen          open the window full screen (F11 switches)\n"
           "  --quality 0|1|2       graphics quality: low, medium, high\n"
           "  --input-hint touch|keyboard|pad\n"
           "                        how the on-screen controls look until a device is used: full\n"
           "                        size (touch, the default) or small key or pad-button hints\n"
           "  --screenshot FILE     write a PNG of the frame at --at seconds of game time, exit\n"
           "  --at SECONDS          game time of the screenshot (default 0)\n"
           "  --keys K1,K2,...      with --screenshot: press these keys (SDL's names: Up, Down, Left,\n"
           "                        Right, Tab, Return, Escape, Space, ...) one after another, 1/6 s\n"
           "                        apart, the last 1/6 s before the shot\n"
           "  --benchmark-frames N  draw N frames as fast as possible, print their times, exit\n"
           "  --render-icon N FILE  draw the game's icon, N x N pixels (16 to 1024), into the PNG FILE\n"
           "                        and exit; it needs neither the data nor a display\n"
           "  --help, --version\n"
           "environment:\n"
           "  VELMORA_DATA_DIR      the data folder when --data-dir is not given (default: ../share/velmora\n"
           "                        from the program's folder as installed, or data/ beside the program\n"
           "                        in a build folder)\n"
           "  VELMORA_SAVE_DIR      the save folder when --save-dir is not given\n"
           "  XDG_DATA_HOME         the save folder is $XDG_DATA_HOME/velmora (default ~/.local/share/velmora)\n"
           "  XDG_STATE_HOME        the log is $XDG_STATE_HOME/velmora/velmora.log (default ~/.local/state)\n"
           "  XDG_CONFIG_HOME       settings.json and gamecontrollerdb.txt are read from\n"
           "                        $XDG_CONFIG_HOME/velmora (default ~/.config/velmora)\n"
           "  HOME                  the base of the defaults above\n"
           "  TMPDIR                where --campaign and --soak make their temporary save folders\n"
           "  SDL_VIDEODRIVER, SDL_AUDIODRIVER\n"
           "                        read by SDL: SDL_AUDIODRIVER=dummy plays without a sound device\n";
}

// An option given twice keeps its last value, except --inspect and --keys, which add to their
// lists. --help and --version only set a flag and do not end the loop, so a wrong argument after
// them is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of result with the error set, so a check can be a single return statement.
    // The options read so far stay in it but are incomplete, so a caller has to look at the error
    // first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    bool atGiven = false;
    bool levelsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Its text is not looked at: after --seconds, "-5" is taken as the
        // value and the range check refuses it. At the end of the list it returns false and leaves
        // i alone. The reference a still names the option afterwards, which some error messages
        // use.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--campaign")
            o.campaign = true;
        else if (a == "--levels") {
            if (!value(v) || !ParseLevelRange(v, o.campaignFrom, o.campaignTo))
                return fail("--levels needs levels A-B with 1 <= A <= B <= 14, or one level N");
            levelsGiven = true;
        } else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--scene" || a == "--level") {
            if (!value(v) || v.empty()) return fail(a + " needs a value");
            if (a == "--level") {
                std::uint64_t n = 0;
                if (!ParseUnsigned(v, n) || n > 1000) return fail("--level needs a level number, got '" + v + "'");
            }
            // Kept as text, since --scene also takes a name or a path; for --level it has only
            // been checked to be a number up to 1000. Both options write this field, so the later
            // one wins.
            o.scene = v;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0 || s > 1e6)
                return fail("--seconds needs a number of seconds from 0 to 1000000");
            o.seconds = s;
            o.secondsGiven = true;
        } else if (a == "--seed") {
            if (!value(v) || !ParseUnsigned(v, o.seed)) return fail("--seed needs a whole number");
            o.seedGiven = true;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v) || v.empty()) return fail(a + " needs a file name");
            (a == "--record" ? o.record : o.replay) = v;
        } else if (a == "--soak") {
            double m = 0;
            if (!value(v) || !ParseNumber(v, m) || m <= 0 || m > 100000)
                return fail("--soak needs a number of minutes above 0, at most 100000");
            o.soak = true;
            o.soakMinutes = m;
        } else if (a == "--frame-limit") {
            double ms = 0;
            if (!value(v) || !ParseNumber(v, ms) || ms <= 0 || ms > 60000)
                return fail("--frame-limit needs milliseconds above 0, at most 60000");
            o.frameLimitMs = ms;
            o.frameLimitGiven = true;
        } else if (a == "--memory-limit") {
            double mib = 0;
            // Zero is allowed here, unlike for --frame-limit: memory can stay without growth, but
            // no frame takes zero time.
            if (!value(v) || !ParseNumber(v, mib) || mib < 0 || mib > 1e6)
                return fail("--memory-limit needs mebibytes from 0 to 1000000");
            o.memoryLimitMiB = mib;
            o.memoryLimitGiven = true;
        } else if (a == "--save-dir") {
            if (!value(v) || v.empty()) return fail("--save-dir needs a folder");
            o.saveDir = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--inspect") {
            if (!value(v) || v.empty()) return fail("--inspect needs an object path");
            o.inspect.push_back(v);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--input-hint") {
            if (!value(v)) return fail("--input-hint needs touch, keyboard or pad");
            if (v == "touch")
                o.inputHint = ControlHints::Look::Full;
            else if (v == "keyboard")
                o.inputHint = ControlHints::Look::Keys;
            else if (v == "pad")
                o.inputHint = ControlHints::Look::Pad;
            else
                return fail("--input-hint needs touch, keyboard or pad, not \"" + v + "\"");
        } else if (a == "--quality") {
            std::uint64_t q = 0;
            if (!value(v) || !ParseUnsigned(v, q) || q > 2) return fail("--quality needs 0, 1 or 2");
            o.quality = static_cast<int>(q);
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--at") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || s < 0 || s > 1e6)
                return fail("--at needs a number of seconds from 0 to 1000000");
            o.screenshotAt = s;
            atGiven = true;
        } else if (a == "--keys") {
            if (!value(v) || v.empty()) return fail("--keys needs key names separated by commas");
            // Walks over the pieces between commas; min turns find's npos into the end of the
            // text. For "Up,Tab", 6 characters, the first comma is at 2, which gives "Up" and from
            // = 3. The next search gives 6, so "Tab" and from = 7, which ends the loop. The <=
            // makes a trailing comma yield one last empty name, which SDL does not know, so "Up,"
            // is an error.
            for (std::size_t from = 0; from <= v.size();) {
                const std::size_t comma = std::min(v.find(',', from), v.size());
                const std::string name = v.substr(from, comma - from);
                if (SDL_GetKeyFromName(name.c_str()) == SDLK_UNKNOWN)
                    return fail("--keys: '" + name + "' is not a key name (Down, Return, Escape, Tab, ...)");
                o.keys.push_back(name);
                from = comma + 1;
            }
        } else if (a == "--render-icon") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseUnsigned(v, n) || n < 16 || n > 1024)
                return fail("--render-icon needs a size in pixels from 16 to 1024 and a file name");
            // The one option with two values: this second call takes the argument after the size.
            // iconSize is set only once both are there, so iconSize > 0 means a full request.
            if (!value(o.iconFile) || o.iconFile.empty())
                return fail("--render-icon needs a size in pixels from 16 to 1024 and a file name");
            o.iconSize = static_cast<int>(n);
        } else if (a == "--benchmark-frames") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseUnsigned(v, n) || n == 0 || n > 1000000)
                return fail("--benchmark-frames needs a number of frames from 1 to 1000000");
            o.benchmarkFrames = static_cast<int>(n);
        } else {
            return fail("unknown argument '" + a + "'");
        }
    }
    // The three arguments are --render-icon, its size and its file, so one more is an error. The
    // smallest size accepted is 16, which leaves 0 free to mean no icon.
    if (o.iconSize > 0 && args.size() != 3)
        return fail("--render-icon draws the icon and exits: it takes no other option");
    // Tests atGiven and not screenshotAt, since a typed --at 0 equals the default.
    if (atGiven && o.screenshot.empty()) return fail("--at needs --screenshot");
    if (!o.keys.empty() && o.screenshot.empty()) return fail("--keys needs --screenshot");
    // A key takes 1/6 s and the last one needs another 1/6 s before the shot, so n keys need (n +
    // 1) / 6 s. For two keys that is 0.5 s: 0.5 * 6 = 3 passes, 0.4 * 6 = 2.4 fails. Without --at
    // the time is 0, so --keys cannot do without it.
    if (!o.keys.empty() && o.screenshotAt * 6.0 < static_cast<double>(o.keys.size() + 1))
        return fail("--keys needs --at late enough to press them: 1/6 s each and 1/6 s after the last");
    if (levelsGiven && !o.campaign) return fail("--levels needs --campaign");
    if (o.campaign && (!o.headless || !o.autoplay)) return fail("--campaign needs --headless and --autoplay");
    if (o.campaign && !o.scene.empty())
        return fail("--campaign starts at the main menu: leave out --scene and --level");
    if (o.campaign && !o.inspect.empty())
        return fail("--inspect reports one scene: it cannot be combined with --campaign");
    // This also keeps the three options out of --campaign, --record, --replay and --soak, which
    // need --headless. --at and --keys fall with --screenshot.
    if (o.headless && (!o.screenshot.empty() || o.benchmarkFrames > 0 || o.fullscreen))
        return fail("--screenshot, --benchmark-frames and --fullscreen need a window, not --headless");
    if ((!o.record.empty() || !o.replay.empty()) && !o.headless) return fail("--record and --replay need --headless");
    if (!o.record.empty() && !o.replay.empty()) return fail("--record and --replay cannot be combined");
    if ((!o.record.empty() || !o.replay.empty()) && o.campaign)
        return fail("--record and --replay play one scene: they cannot be combined with --campaign");
    // --seconds and --inspect stay allowed with --replay. seedGiven is tested because a typed
    // --seed 0 equals the default.
    if (!o.replay.empty() && (o.autoplay || !o.scene.empty() || o.seedGiven))
        return fail(
            "--replay takes the input, scene and seed from its file: leave out --autoplay, --scene, --level and "
            "--seed");
    if (o.soak && !o.headless) return fail("--soak needs --headless");
    if ((o.frameLimitGiven || o.memoryLimitGiven) && !o.soak)
        return fail("--frame-limit and --memory-limit need --soak");
    // --levels, --screenshot, --at and --keys need no test here: --levels needs --campaign, and
    // the others have already been refused together with --headless. The two limits may also be
    // given with --soak.
    if (o.soak && (o.autoplay || o.campaign || !o.scene.empty() || !o.record.empty() || !o.replay.empty() ||
                   !o.inspect.empty() || o.secondsGiven))
        return fail("--soak chooses its own scenes and input: it takes only --seed, --save-dir and --data-dir");
    if (!o.screenshot.empty() && o.benchmarkFrames > 0)
        return fail("--screenshot and --benchmark-frames cannot be combined");
    return result;
}

}  // namespace velmora
