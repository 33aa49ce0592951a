/*
 * Turns a controller's name into a shared asset by two routes: directly from a file under the data
 * directory, or from JSON obtained through the load context of a scene. Both give the reference
 * its name and asset together, and saving writes only the name.
 */
#include "platform/animation/AnimatorRef.h"

#include "platform/animation/AnimatorAsset.h"
#include "platform/scene/LoadContext.h"

namespace velmora {
namespace {

// Slashes inside a name are allowed, so "enemies/boss" passes, while "../boss" and even "a..b" are
// refused.
bool SafeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

}  // namespace

AnimatorRef AnimatorRef::Load(const std::string& dataDir, const std::string& name, std::string& error) {
    if (!SafeName(name)) {
        error = "'" + name + "' is not a name of a file in animators/";
        return {};
    }
    auto asset = AnimatorAsset::FromFile(dataDir + "/animators/" + name + ".json", error);
    if (!asset) return {};
    return {name, std::move(asset)};
}

bool FieldCodec<AnimatorRef>::Load(const DataNode& in, AnimatorRef& value, LoadContext& ctx, std::string& error) {
    if (in.IsNull()) {
        value = {};
        return true;
    }
    if (!in.IsString() || in.AsString().empty()) {
        error = "expected the name of a file in animators/ (without .json), got " + in.Text();
        return false;
    }
    const std::string name = in.AsString();
    const void* json = ctx.ReadAsset("animators", name, error);
    if (!json) return false;
    auto asset = AnimatorAsset::FromJson(json, ctx.dataDir + "/animators/" + name + ".json", error);
    if (!asset) return false;
    // Assigned only once the asset has been built, so a failed load leaves the old value
    // untouched.
    value = {name, std::move(asset)};
    return true;
}

void FieldCodec<AnimatorRef>::Save(const AnimatorRef& value, DataOut out) {
    if (value.name.empty())
        out.SetNull();
    else
        out.SetString(value.name);
}

}  // namespace velmora
