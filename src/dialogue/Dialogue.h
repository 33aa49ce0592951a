#pragma once
// One dialogue's speakers and sentences, filled in the scene.

#include <string>
#include <vector>

#include "platform/scene/Fields.h"

namespace velmora {

struct Dialogue {
    // Speaker of each sentence: entry i names the speaker of sentence i.
    std::vector<std::string> names;
    // The sentences, in the order they are shown.
    std::vector<std::string> sentences;

    static void Describe(Fields<Dialogue>& f) {
        f("names", &Dialogue::names);
        f("sentences", &Dialogue::sentences);
    }
};

}  // namespace velmora
