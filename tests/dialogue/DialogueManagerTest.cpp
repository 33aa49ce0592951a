/*
 * Checks how a dialogue plays in a headless world: a sentence is typed out one character a frame,
 * gives way after four seconds or on a press, and a finished dialogue raises a static count. A
 * test starts a dialogue through a trigger in the scene or by passing one straight to the manager,
 * then advances frames and reads back the name and text labels, the box's open flag and the count.
 * The fixture's first frame must come before the count is set, because the manager's start clears
 * it. Timed tests note the game time just before they trigger, since their later marks are
 * measured from that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueTrigger.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The pointers are borrowed from the scene loaded in SetUp and are of use only while that scene is
// the current one.
class DialogueManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // B's sentences begin with F, S and T, so a single typed character is enough to tell which
        // of them has just appeared.
        world.Load(R"({"objects": [
            {"prefab": "dialogue_box"},
            {"name": "A", "components": [{"type": "DialogueTrigger", "dialogue": {
                "names": ["Rirer", "Vezevad"], "sentences": ["One.", "Two."]}}]},
            {"name": "B", "components": [{"type": "DialogueTrigger", "dialogue": {
                "names": ["Vezevad", "Rirer", "Vezevad"], "sentences": ["First.", "Second.", "Third."]}}]},
            {"name": "Empty", "components": [{"type": "DialogueTrigger", "dialogue": {"names": [], "sentences": []}}]},
            {"name": "Long", "components": [{"type": "DialogueTrigger", "dialogue": {
                "names": ["Rirer"], "sentences": ["This sentence is long enough to take more frames than it has."]}}]}
        ]})");
        world.Frame();  // the manager starts
        manager = world.scene().FindObjectOfType<DialogueManager>();
        name = world.scene().Find("DialogueBox/Name")->Get<TextLabel>();
        text = world.scene().Find("DialogueBox/Text")->Get<TextLabel>();
        box = world.scene().Find("DialogueBox")->Get<AnimationController>();
        // Set after the first frame, as the manager's start would put it back to 0. Beginning at 5
        // rather than 0 lets a test tell an untouched count from one that was reset.
        DialogueManager::totalFinishedDialogue = 5;
    }
    void Trigger(const char* holder) { world.scene().Find(holder)->Get<DialogueTrigger>()->TriggerDialogue(); }
    // A tap on the box, as the pointer, Enter and the pad's A give it.
    void TapBox() { world.scene().Find("DialogueBox/Skip")->Get<Button>()->Click(); }
    // Runs frames until `seconds` after the trigger, which happened after the last frame.
    void StepTo(double seconds) { world.RunToTime(start + seconds - 1e-9); }
    bool IsOpen() { return box->GetBool("IsOpen"); }

    test::TestWorld world;
    DialogueManager* manager = nullptr;
    TextLabel* name = nullptr;
    TextLabel* text = nullptr;
    AnimationController* box = nullptr;
    double start = 0.0;
};

TEST_F(DialogueManagerTest, ThreeSentencesShowEveryFourSecondsAndCountOnceAtTwelve) {
    start = GameTime::time;
    Trigger("B");
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(name->text, "Vezevad");
    EXPECT_EQ(text->text, "F") << "the first character appears at once";
    // Each change is checked from both sides: 0.05 s before it the old sentence stands whole, and
    // on the mark the new one has a single character. Three sentences of 4 s end at 12 s, when the
    // count goes from 5 to 6. The row at 20 s shows that it does not rise again and that the last
    // text stays after closing.
    struct Row {
        double at;
        const char* speaker;
        const char* sentence;
        int count;
        bool open;
    } rows[] = {{3.95, "Vezevad", "First.", 5, true},  {4.0, "Rirer", "S", 5, true},
                {7.95, "Rirer", "Second.", 5, true},   {8.0, "Vezevad", "T", 5, true},
                {11.95, "Vezevad", "Third.", 5, true}, {12.0, "Vezevad", "Third.", 6, false},
                {20.0, "Vezevad", "Third.", 6, false}};
    for (const Row& row : rows) {
        StepTo(row.at);
        EXPECT_EQ(name->text, row.speaker) << "at " << row.at;
        EXPECT_EQ(text->text, row.sentence) << "at " << row.at;
        EXPECT_EQ(DialogueManager::totalFinishedDialogue, row.count) << "at " << row.at;
        EXPECT_EQ(IsOpen(), row.open) << "at " << row.at;
    }
}

TEST_F(DialogueManagerTest, TypingAddsOneCharacterPerFrame) {
    Trigger("Long");
    for (int frame = 1; frame <= 10; ++frame) {
        world.Frame();
        // The trigger has already shown one character, so frame 1 gives 2 and frame 10 gives 11.
        // The sentence is plain ASCII, so bytes and characters agree.
        EXPECT_EQ(text->text.size(), static_cast<std::size_t>(frame + 1));
    }
}

// Characters in `text` if it is whole UTF-8 (no cut or stray byte), else -1.
int WholeCharacters(const std::string& text) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 0x6, so 2 bytes,
        // and 0xE2 shifted right by 4 is 0xE, so 3. A continuation byte in lead position matches
        // none of them and gets 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Tested before the continuation bytes are read, so a character cut off at the end returns
        // -1 and the loop below stays inside the string.
        if (length == 0 || i + length > text.size()) return -1;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return -1;
        i += length;
    }
    return characters;
}

TEST_F(DialogueManagerTest, TypingShowsWholeCharactersOfAnySizeOneAFrame) {
    // Accented letters and a dash (2 and 3 bytes), a check mark (3) and a wolf (4).
    const std::string sentence = "Vezevad – ça va? À l’aube ✓ 🐺";
    ASSERT_EQ(WholeCharacters(sentence), 29);
    Dialogue d;
    d.names = {"Rirer"};
    d.sentences = {sentence};
    manager->StartDialogue(d);
    EXPECT_EQ(text->text, "V") << "the first character at once";
    int frames = 0;
    for (int shown = 1; text->text != sentence && frames < 40; ++frames) {
        world.Frame();
        const int now = WholeCharacters(text->text);
        ASSERT_EQ(now, shown + 1) << "after frame " << frames + 1 << ": '" << text->text << "'";
        // The count alone would accept wrong characters, so the shown text must also equal the
        // sentence's first bytes.
        ASSERT_EQ(sentence.compare(0, text->text.size(), text->text), 0) << "the sentence's own start";
        shown = now;
    }
    EXPECT_EQ(text->text, sentence);
    EXPECT_EQ(frames, 28) << "one frame for each character after the first";
    world.Step(0.5);
    EXPECT_EQ(text->text, sentence) << "and it stays whole";
}

TEST_F(DialogueManagerTest, ASentenceEndingInACutCharacterIsTypedToItsLastByte) {
    // Bad text from a scene: a check mark missing its last byte. Nothing is lost or read past.
    const std::string sentence = "Fin \xE2\x9C";
    Dialogue d;
    // No names are set, so this also plays a sentence that has no speaker to go with it.
    d.sentences = {sentence};
    manager->StartDialogue(d);
    world.Step(0.5);
    EXPECT_EQ(text->text, sentence);
}

TEST_F(DialogueManagerTest, ASentenceTooLongForFourSecondsIsCutWhenTheNextAppears) {
    // 200 characters typed at 30 frames per second: about 120 are shown at 4 s.
    Dialogue d;
    d.names = {"Rirer", "Vezevad"};
    d.sentences = {std::string(200, 'x'), "Next."};
    manager->StartDialogue(d);
    std::size_t shown = 0;
    // One character at the start and 119 more make 120, at about 3.97 s. The 120th frame reaches 4
    // s and brings the next sentence instead of another character.
    for (int frame = 0; frame < 119; ++frame) {
        world.engine().RunFrame(1.0f / 30.0f);
        shown = text->text.size();
    }
    EXPECT_EQ(shown, 120u);
    world.engine().RunFrame(1.0f / 30.0f);
    EXPECT_EQ(text->text, "N");
}

TEST_F(DialogueManagerTest, ADialogueCutShortIsNeverCounted) {
    start = GameTime::time;
    Trigger("A");
    StepTo(2.0);
    Trigger("B");
    EXPECT_EQ(text->text, "F") << "B's first sentence shows at once";
    start = GameTime::time;
    // 2.1 s after B started is 4.1 s after A did, just past the moment A's second sentence was
    // due.
    StepTo(4.0 - 2.0 + 0.1);
    EXPECT_NE(text->text, "Two.") << "A's second sentence never shows";
    // A would have ended 8 s after its own start, which is 6 s after B's, so a count still at 5
    // here shows that its ending was dropped too.
    StepTo(11.95);
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 5);
    StepTo(12.0);
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 6) << "counted once, 12 s after B started";
}

TEST_F(DialogueManagerTest, PausedTimeHoldsAHalfTypedSentence) {
    Trigger("Long");
    world.Step(0.1);
    const std::string half = text->text;
    GameTime::scale = 0.0f;
    // Ten seconds is well over the sentence's 4 s, so both the typing and the wait for the next
    // sentence must stand still.
    world.Step(10.0);
    EXPECT_EQ(text->text, half);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 5);
    GameTime::scale = 1.0f;
    world.Frame();
    // Typing resumes with one character, without catching up on the frames that passed during the
    // pause.
    EXPECT_EQ(text->text.size(), half.size() + 1);
}

TEST_F(DialogueManagerTest, ADialogueWithoutSentencesOpensClosesAndCountsAtOnce) {
    Trigger("Empty");
    // No frame runs between the trigger and these checks, so the whole course from opening to
    // counting happens inside the call.
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 6);
    EXPECT_FALSE(IsOpen());
}

TEST_F(DialogueManagerTest, APressShowsTheWholeSentenceAndTheNextPressTheNextSentence) {
    Trigger("Long");
    world.Step(0.1);
    ASSERT_EQ(text->text, "This se") << "typed in part";
    const double shownAt = GameTime::time;
    TapBox();
    EXPECT_EQ(text->text, "This sentence is long enough to take more frames than it has.");
    world.Frame();
    EXPECT_EQ(text->text.size(), 61u) << "nothing more is typed";
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 5);

    // A whole sentence gives way: this one was the last, so the dialogue ends and counts.
    TapBox();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 6);
    // The sentence's own time would have run out 3.9 s after `shownAt`, so this passes it and
    // would catch a second count.
    world.RunToTime(shownAt + 4.5);
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 6) << "its 4 s ended with it";
}

TEST_F(DialogueManagerTest, TheFourSecondsRunFromTheLastSentenceShown) {
    start = GameTime::time;
    Trigger("B");
    StepTo(0.05);
    TapBox();
    EXPECT_EQ(text->text, "First.");
    StepTo(3.95);
    EXPECT_EQ(text->text, "First.") << "showing it whole did not hurry it";
    StepTo(4.0);
    EXPECT_EQ(name->text, "Rirer") << "the second sentence comes 4 s after the first, as ever";

    // Read on by hand at 5 s, the second typed whole by then: the third comes at once and
    // keeps its own 4 s.
    StepTo(5.0);
    ASSERT_EQ(text->text, "Second.");
    TapBox();
    EXPECT_EQ(name->text, "Vezevad");
    EXPECT_EQ(text->text, "T");
    // The second sentence was shown at 4 s, so its wait would have ended at 8 s. Had the press
    // left that wait running, it would have closed the box before this check.
    StepTo(8.95);
    EXPECT_TRUE(IsOpen());
    StepTo(9.0);
    EXPECT_FALSE(IsOpen()) << "closed 4 s after the third was shown";
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 6);
}

TEST_F(DialogueManagerTest, APressOnAClosedBoxChangesNothing) {
    Button& skip = *world.scene().Find("DialogueBox/Skip")->Get<Button>();
    EXPECT_FALSE(skip.CanBePressed()) << "closed at the start";
    TapBox();
    // The tap goes through the button, which cannot be pressed now. The direct call gets past the
    // button and shows that the manager itself ignores a press while no dialogue is open.
    manager->SkipOrNext();
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 5);
    EXPECT_FALSE(IsOpen());

    Trigger("A");
    EXPECT_TRUE(skip.CanBePressed()) << "open";
    // A has two sentences of 4 s each, so it ends at 8 s.
    world.Step(8.0);
    ASSERT_EQ(DialogueManager::totalFinishedDialogue, 6);
    EXPECT_FALSE(skip.CanBePressed()) << "closed again";
    const std::string last = text->text;
    TapBox();
    manager->SkipOrNext();
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 6) << "the count must not rise";
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(text->text, last);
}

TEST_F(DialogueManagerTest, TheCountStartsFromZeroWhenTheNextScenesManagerStarts) {
    // The load replaces the scene the fixture's pointers came from, so only the static count is
    // read from here on.
    world.LoadScene("demo");
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 5) << "globals survive the load itself";
    world.Frame();
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 0);
}

}  // namespace
}  // namespace velmora
