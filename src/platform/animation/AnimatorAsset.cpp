/*
 * Turns JSON into an animator asset. FromFile passes its text to FromText, which parses it for
 * FromJson, where a Reader fills a new asset piece by piece. The order of reading matters:
 * parameters come before layers, and a layer's states before its transitions, because names are
 * resolved to indices among what has been read so far. The first check that fails ends the read
 * with a message naming the place, and the caller gets null instead of a part-filled asset.
 */
#include "platform/animation/AnimatorAsset.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/DataText.h"

namespace velmora {

using Json = nlohmann::json;

// One trigger is enough: a transition that tests a float and a trigger counts as well.
bool AnimatorAsset::Transition::HasTriggerCondition() const {
    for (const Condition& c : conditions)
        if (c.test == Test::TriggerSet) return true;
    return false;
}

// Gives the state's index in file order, or -1. The Reader uses it both ways: a hit refuses a
// duplicate name, a miss refuses a reference.
int AnimatorAsset::Layer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Conditions store this index, so the parameter list must keep its order once layers are being
// read.
int AnimatorAsset::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Reads one asset; every check names where in the file it failed.
class AnimatorAsset::Reader {
public:
    explicit Reader(AnimatorAsset& asset) : asset(asset) {}

    bool Asset(const Json& root) {
        if (!root.is_object()) return Fail("", "expected {\"parameters\": [...], \"layers\": [...]}");
        if (!OnlyKeys(root, {"parameters", "layers"}, "")) return false;
        // Parameters may be left out, but layers may not. The contains() tests also guard the
        // lookups, since operator[] on a const JSON object requires the key to exist.
        if (root.contains("parameters")) {
            const Json& list = root["parameters"];
            if (!list.is_array()) return Fail("parameters", "expected a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!Parameter(list[i], "parameters[" + std::to_string(i) + "]")) return false;
        }
        if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty())
            return Fail("layers", "expected a list of at least one layer");
        const Json& layers = root["layers"];
        for (std::size_t i = 0; i < layers.size(); ++i)
            if (!Layer(layers[i], i)) return false;
        return true;
    }

    // Holds the place and the message without the file's label, which FromJson puts in front.
    std::string error;

private:
    // Returns false so that a check can fail and leave in one statement. Places grow as the read
    // goes deeper: a state without a length gives "layers[0] ('Base'), states[2] ('Run'): needs
    // "length", the clip's seconds".
    bool Fail(const std::string& where, const std::string& message) {
        error = where.empty() ? message : where + ": " + message;
        return false;
    }

    // A value of the file as a message quotes it: however large, a short line.
    static std::string Short(const Json& j) { return ShortJson(j, 60); }
    // A name from the file, as the places in messages quote it.
    static std::string Quoted(const std::string& name) {
        std::string out = "'";
        out += PrintableText(name, 60);
        return out += "'";
    }

    // Refuses unknown keys, so a misspelt optional key such as "lop" stops the load instead of
    // silently leaving the default. Callers check for an object first, because it.key() throws on
    // other JSON values.
    bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, const std::string& where) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (known) continue;
            std::string list;
            for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            return Fail(where, "unknown key " + Quoted(it.key()) + "; expected " + list);
        }
        return true;
    }

    // For an optional key, callers test contains() first: a missing key then keeps the default
    // already in `out`, while an empty text is still an error.
    bool Name(const Json& object, const char* key, const std::string& where, std::string& out) {
        if (!object.contains(key) || !object[key].is_string() || object[key].get<std::string>().empty())
            return Fail(where, std::string("needs a non-empty text \"") + key + "\"");
        out = object[key].get<std::string>();
        return true;
    }

    // A finite number above 0 (`above`) or of at least 0.
    bool Number(const Json& object, const char* key, const std::string& where, bool above, float& out) {
        // The key must exist, which each caller checks beforehand. In the test below, is_number()
        // comes first because get<double>() throws on a text.
        const Json& v = object[key];
        const bool ok =
            v.is_number() && std::isfinite(v.get<double>()) && (above ? v.get<double>() > 0.0 : v.get<double>() >= 0.0);
        if (!ok)
            return Fail(where, std::string("\"") + key + "\" must be a number " + (above ? "above 0" : "of 0 or more") +
                                   ", got " + Short(v));
        out = v.get<float>();
        return true;
    }

    bool Parameter(const Json& j, const std::string& where) {
        if (!j.is_object()) return Fail(where, "expected {\"name\", \"type\", \"default\"}, got " + Short(j));
        if (!OnlyKeys(j, {"name", "type", "default"}, where)) return false;
        AnimatorAsset::Parameter p;
        if (!Name(j, "name", where, p.name)) return false;
        const std::string at = where + " (" + Quoted(p.name) + ")";
        // Tested before the push, so the new parameter cannot collide with itself. A second one
        // would be unreachable, as lookups stop at the first match.
        if (asset.FindParameter(p.name) >= 0) return Fail(at, "a second parameter of this name");
        // A missing type or one that is not text becomes empty here and ends in the last branch,
        // which reports what the file had.
        const std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        if (type == "float") {
            p.kind = ParameterKind::Float;
            if (j.contains("default")) {
                if (!j["default"].is_number() || !std::isfinite(j["default"].get<double>()))
                    return Fail(at, "a float's \"default\" must be a number, got " + Short(j["default"]));
                p.defaultFloat = j["default"].get<float>();
            }
        } else if (type == "bool") {
            p.kind = ParameterKind::Bool;
            if (j.contains("default")) {
                if (!j["default"].is_boolean())
                    return Fail(at, "a bool's \"default\" must be true or false, got " + Short(j["default"]));
                p.defaultBool = j["default"].get<bool>();
            }
        } else if (type == "trigger") {
            p.kind = ParameterKind::Trigger;
            // Even "default": false is refused, so the key's presence is what counts here.
            if (j.contains("default")) return Fail(at, "a trigger has no default: it starts not set");
        } else {
            return Fail(at, "\"type\" must be \"float\", \"bool\" or \"trigger\", got " +
                                (j.contains("type") ? Short(j["type"]) : std::string("nothing")));
        }
        asset.parameters.push_back(std::move(p));
        return true;
    }

    bool Layer(const Json& j, std::size_t index) {
        std::string where = "layers[" + std::to_string(index) + "]";
        if (!j.is_object()) return Fail(where, "expected {\"name\", \"defaultState\", \"states\", \"transitions\"}");
        if (!OnlyKeys(j, {"name", "defaultState", "states", "transitions"}, where)) return false;
        AnimatorAsset::Layer layer;
        // An unnamed layer is called after its index, so the first one appears in messages as
        // 'Layer 0'.
        layer.name = "Layer " + std::to_string(index);
        if (j.contains("name") && !Name(j, "name", where, layer.name)) return false;
        where += " (" + Quoted(layer.name) + ")";

        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return Fail(where, "\"states\" must be a list of at least one state");
        // All states are read before "defaultState" and "transitions", so both can name any state
        // of the layer, including one further down the list.
        const Json& states = j["states"];
        for (std::size_t i = 0; i < states.size(); ++i)
            if (!State(states[i], where + ", states[" + std::to_string(i) + "]", layer)) return false;

        if (j.contains("defaultState")) {
            const Json& d = j["defaultState"];
            // A value that is not text is treated like an unknown name, and one message covers
            // both cases.
            layer.defaultState = d.is_string() ? layer.FindState(d.get<std::string>()) : -1;
            if (layer.defaultState < 0) return Fail(where, "\"defaultState\" names no state of the layer: " + Short(d));
        }

        if (j.contains("transitions")) {
            const Json& list = j["transitions"];
            if (!list.is_array()) return Fail(where, "\"transitions\" must be a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!Transition(list[i], where + ", transitions[" + std::to_string(i) + "]", layer)) return false;
        }
        // The layer joins the asset once all its parts have passed. Its clips were added earlier,
        // state by state, which does no harm as a failure discards the whole asset.
        asset.layers.push_back(std::move(layer));
        return true;
    }

    bool State(const Json& j, const std::string& where, AnimatorAsset::Layer& layer) {
        if (!j.is_object())
            return Fail(where, "expected {\"name\", \"clip\", \"length\", \"speed\", \"loop\", \"events\"}");
        if (!OnlyKeys(j, {"name", "clip", "length", "speed", "loop", "events"}, where)) return false;
        AnimatorAsset::State s;
        if (!Name(j, "name", where, s.name)) return false;
        const std::string at = where + " (" + Quoted(s.name) + ")";
        // StateRef reads "Any" in "from" as the wildcard, so a state of that name could not be
        // told apart from it.
        if (s.name == "Any") return Fail(at, "\"Any\" is kept for transitions from any state");
        if (layer.FindState(s.name) >= 0) return Fail(at, "a second state of this name in the layer");
        // The clip takes the state's name unless "clip" gives another, which lets several states
        // share one clip.
        s.clip = s.name;
        if (j.contains("clip") && !Name(j, "clip", at, s.clip)) return false;
        if (!j.contains("length")) return Fail(at, "needs \"length\", the clip's seconds");
        // Has to come before the events, whose times are checked against this length.
        if (!Number(j, "length", at, true, s.length)) return false;
        if (j.contains("speed") && !Number(j, "speed", at, false, s.speed)) return false;
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) return Fail(at, "\"loop\" must be true or false, got " + Short(j["loop"]));
            s.loop = j["loop"].get<bool>();
        }
        if (j.contains("events") && !Events(j["events"], at, s)) return false;
        // The clip list covers the whole asset, so states sharing a clip must agree on it even
        // across layers: "Run" with 0.8 seconds in one and 0.9 in another is refused. Speed is not
        // compared, so it may differ from state to state.
        for (const AnimationClip& c : asset.clips) {
            if (c.name != s.clip) continue;
            if (c.length != s.length || c.loop != s.loop)
                return Fail(at,
                            "clip " + Quoted(s.clip) + " was given another length or loop flag by an earlier state");
        }
        // A clip that several states play is listed once, at the place of its first use.
        bool listed = false;
        for (const AnimationClip& c : asset.clips) listed = listed || c.name == s.clip;
        if (!listed) asset.clips.push_back({s.clip, s.length, s.loop});
        layer.states.push_back(std::move(s));
        return true;
    }

    // "events": [{"time": 0.3, "call": "Slash1And2"}]: seconds into the clip, in time order.
    bool Events(const Json& list, const std::string& at, AnimatorAsset::State& s) {
        if (!list.is_array()) return Fail(at, "\"events\" must be a list of {\"time\", \"call\"}");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = at + ", events[" + std::to_string(i) + "]";
            const Json& e = list[i];
            if (!e.is_object()) return Fail(where, "expected {\"time\", \"call\"}, got " + Short(e));
            if (!OnlyKeys(e, {"time", "call"}, where)) return false;
            AnimatorAsset::Event event;
            if (!e.contains("time")) return Fail(where, "needs \"time\", seconds into the clip");
            if (!Number(e, "time", where, true, event.time)) return false;
            // The clip's very end is allowed but its start is not: with a length of 1.5, a time of
            // 1.5 passes, while 1.6 and 0 fail.
            if (event.time > s.length)
                return Fail(where, "\"time\" must be at most the clip's length " + std::to_string(s.length) + ", got " +
                                       Short(e["time"]));
            if (!Name(e, "call", where, event.call)) return false;
            s.events.push_back(std::move(event));
        }
        // The file may list events in any order. The sort is stable, so events at the same time
        // keep their file order: A at 0.5, B at 0.3, C at 0.3 becomes B, C, A.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimatorAsset::Event& a, const AnimatorAsset::Event& b) { return a.time < b.time; });
        return true;
    }

    bool StateRef(const Json& j, const char* key, const std::string& where, const AnimatorAsset::Layer& layer,
                  bool anyAllowed, int& out) {
        if (!j.contains(key) || !j[key].is_string())
            return Fail(where,
                        std::string("needs \"") + key + "\", the name of a state" + (anyAllowed ? " or \"Any\"" : ""));
        const std::string name = j[key].get<std::string>();
        // The wildcard is taken for "from" alone. With "to", the name goes on to the lookup and
        // fails there, since no state can be called "Any".
        if (anyAllowed && name == "Any") {
            out = kAny;
            return true;
        }
        // Transitions hold indices into the layer's states, so the states must not be reordered
        // after this.
        out = layer.FindState(name);
        if (out < 0) return Fail(where, std::string("\"") + key + "\": the layer has no state " + Quoted(name));
        return true;
    }

    bool Transition(const Json& j, const std::string& where, AnimatorAsset::Layer& layer) {
        if (!j.is_object()) return Fail(where, "expected {\"from\", \"to\", \"conditions\", \"exitTime\"}");
        if (!OnlyKeys(j, {"from", "to", "conditions", "exitTime"}, where)) return false;
        AnimatorAsset::Transition t;
        if (!StateRef(j, "from", where, layer, true, t.from)) return false;
        if (!StateRef(j, "to", where, layer, false, t.to)) return false;
        if (j.contains("exitTime")) {
            float exit = 0.0f;
            if (!Number(j, "exitTime", where, false, exit)) return false;
            t.exitTime = exit;
        }
        if (j.contains("conditions")) {
            const Json& list = j["conditions"];
            if (!list.is_array()) return Fail(where, "\"conditions\" must be a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!Condition(list[i], where + ", conditions[" + std::to_string(i) + "]", t)) return false;
        }
        // With neither a condition nor an exit time nothing would hold the transition back, so
        // "Idle" to "Run" with just those two names is refused.
        if (t.conditions.empty() && !t.exitTime)
            return Fail(where, "a transition without conditions needs an \"exitTime\", or it fires every frame");
        layer.transitions.push_back(std::move(t));
        return true;
    }

    bool Condition(const Json& j, const std::string& where, AnimatorAsset::Transition& t) {
        if (!j.is_object())
            return Fail(where, "expected {\"parameter\": name, and \"greater\", \"less\" or \"equals\"}");
        if (!OnlyKeys(j, {"parameter", "greater", "less", "equals"}, where)) return false;
        std::string name;
        if (!Name(j, "parameter", where, name)) return false;
        AnimatorAsset::Condition c;
        // Resolved against the parameters read earlier, so a condition cannot introduce a new one.
        // The parameter's kind then decides which tests are accepted.
        c.parameter = asset.FindParameter(name);
        if (c.parameter < 0) return Fail(where, "no parameter " + Quoted(name) + " is declared");
        // Counts the test keys given. {"greater": 0.1, "less": 0.5} makes 2 and is refused for a
        // float; {"greater": 0.1} makes 1 and sets the threshold to 0.1.
        const int tests = int(j.contains("greater")) + int(j.contains("less")) + int(j.contains("equals"));
        switch (asset.parameters[static_cast<std::size_t>(c.parameter)].kind) {
            case ParameterKind::Float:
                if (tests != 1 || j.contains("equals"))
                    return Fail(where, "float " + Quoted(name) + " is tested with one of \"greater\" or \"less\"");
                // Exactly one of the two keys is present by now, so not "greater" means "less",
                // and the lookup below finds its key.
                c.test = j.contains("greater") ? Test::Greater : Test::Less;
                {
                    const Json& v = j[c.test == Test::Greater ? "greater" : "less"];
                    if (!v.is_number() || !std::isfinite(v.get<double>()))
                        return Fail(where,
                                    "the threshold of float " + Quoted(name) + " must be a number, got " + Short(v));
                    c.threshold = v.get<float>();
                }
                break;
            case ParameterKind::Bool:
                // Needs a real true or false: "equals": 1 is refused, as JSON keeps numbers and
                // booleans apart.
                if (tests != 1 || !j.contains("equals") || !j["equals"].is_boolean())
                    return Fail(where, "bool " + Quoted(name) + " is tested with \"equals\": true or false");
                c.test = Test::Equals;
                c.value = j["equals"].get<bool>();
                break;
            case ParameterKind::Trigger:
                // A trigger has nothing to compare with, so any test key beside its name is an
                // error.
                if (tests != 0) return Fail(where, "trigger " + Quoted(name) + " is tested by naming it alone");
                c.test = Test::TriggerSet;
                break;
        }
        t.conditions.push_back(c);
        return true;
    }

    // Filled as the read goes on and left part-filled by a failure. It is a reference, so the
    // asset has to outlive the Reader.
    AnimatorAsset& asset;
};

// `json` must point to an nlohmann::json value: the cast below cannot check it. `error` is written
// on failure and left alone on success.
std::shared_ptr<const AnimatorAsset> AnimatorAsset::FromJson(const void* json, const std::string& label,
                                                             std::string& error) {
    auto asset = std::make_shared<AnimatorAsset>();
    asset->label = label;
    Reader reader(*asset);
    if (!reader.Asset(*static_cast<const Json*>(json))) {
        error = label + ": " + reader.error;
        return nullptr;
    }
    return asset;
}

std::shared_ptr<const AnimatorAsset> AnimatorAsset::FromText(const std::string& text, const std::string& label,
                                                             std::string& error) {
    Json root;
    if (std::string problem; !ParseDataText(text, root, problem)) {
        // Parse errors get the label here and content errors get it in FromJson, so each message
        // carries it once.
        error = label + ": " + problem;
        return nullptr;
    }
    return FromJson(&root, label, error);
}

std::shared_ptr<const AnimatorAsset> AnimatorAsset::FromFile(const std::string& path, std::string& error) {
    // Opened as binary so that the bytes reach the parser without newline translation. The path
    // then serves as the label in messages.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path, error);
}

}  // namespace velmora
