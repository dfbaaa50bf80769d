#include "lessons/Controller_Alphabet.h"

#include "kit/ScreenSupport.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sprout {

SPROUT_REGISTER(Controller_Alphabet) {
    type.Field("AllButtons", &Controller_Alphabet::AllButtons)
        .Field("ColorText", &Controller_Alphabet::ColorText)
        .Field("CenterPhonic", &Controller_Alphabet::CenterPhonic)
        .Field("PhonicSound", &Controller_Alphabet::PhonicSound)
        .Field("LetterImage", &Controller_Alphabet::LetterImage)
        .Field("PhonicObjects", &Controller_Alphabet::PhonicObjects)
        .Field("PhonicText", &Controller_Alphabet::PhonicText)
        .Field("AllButtonsObj", &Controller_Alphabet::AllButtonsObj)
        .Operation("PopulateLetter", &Controller_Alphabet::PopulateLetter)
        .Operation("PlayAlphabet", &Controller_Alphabet::PlayAlphabet)
        .Operation("PopulatePhonics", &Controller_Alphabet::PopulatePhonics)
        .Operation("StartingPhonics", &Controller_Alphabet::StartingPhonics)
        .Operation("NextButtonClicked", &Controller_Alphabet::NextButtonClicked)
        .Operation("DisableAllButtons", &Controller_Alphabet::DisableAllButtons)
        .Operation("EnableAllButtons", &Controller_Alphabet::EnableAllButtons)
        .Operation("PlayPhoniUiClip", &Controller_Alphabet::PlayPhoniUiClip);
}

namespace {

// One colour per letter, A to Z, as six hex digits.
const char* const kLetterColors[26] = {
    "e13a5d", "fec409", "00a9ea", "f5764c", "86c23f", "d217c9", "ef2ca0", "22b095", "1b98ee",
    "84c536", "e93a5b", "545abf", "00a5f5", "fec508", "c23195", "f46d41", "3857bd", "fec10b",
    "e13d5f", "11a98d", "3350c1", "82cd30", "ef269d", "00a1e4", "f46b3e", "d809a7"};

// Seconds between two phonic pictures popping in.
constexpr double kLetterPhonicInterval = 0.3;

// Every occurrence of `letter` in `text` wrapped in colour markup of `hex`.
std::string ColourEvery(const std::string& text, char letter, const std::string& hex) {
    std::string out;
    for (char c : text) {
        if (c == letter) out += "<color=#" + hex + ">" + c + "</color>";
        else out += c;
    }
    return out;
}

}  // namespace

void Controller_Alphabet::OnLoad() {
    // A fresh array: a copy of this component must not add to the colours of the original.
    Colors = TextArray(kLetterColors);
}

void Controller_Alphabet::OnFirstFrame() {
    Restart(choice_);
    for (const ObjectRef& picture : PhonicObjects) pictureScales_.push_back(picture->LocalScale());
    FindClickPlayer();
    FindEffectsPlayer();
    SetButtonsPos();
    DisableAllButtons();
    PopIn(*LetterImage);
    LetterImage->Require<Image>().sprite = LetterSprites.at(0);
    SayWhenQuiet(AlphabetClips.at(0));
    Invoke(&Controller_Alphabet::StartingPhonics, 1);
    Invoke(&Controller_Alphabet::EnableAllButtons, 2);
    changeUnlocksAt_ = GetEngine().Clock() + 2;
}

// Squarer screens have more room above the letter row's usual place: raise it there.
void Controller_Alphabet::SetButtonsPos() {
    const ScreenSize screen = GetEngine().GetHost().Screen();
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    Log(ShortestText(ratio));
    float raise = 0;
    if (ratio <= 1.34f) raise = 100;
    else if (ratio < 1.78f) raise = 50;
    SceneObject& row = *AllButtonsObj;
    Vec3 position = row.LocalPosition();
    row.SetLocalPosition({position.x, position.y + raise, position.z});
    // The offset too, so that the raise survives the canvas placing its elements again.
    if (auto rect = row.GetComponent<RectTransform>()) rect->offset.y += raise;
}

void Controller_Alphabet::PopulateLetter(ObjectRef letterButton) {
    Restart(choice_);
    NextButtonClicked();
    const int letter = ParseInt(letterButton->Name());
    PopIn(*LetterImage);
    LetterImage->Require<Image>().sprite = LetterSprites.at(letter);
    Say(AlphabetClips.at(letter));
    Invoke(&Controller_Alphabet::PopulatePhonics, 0.8f);
    Invoke(&Controller_Alphabet::EnableAllButtons, 1.5f);
    changeUnlocksAt_ = GetEngine().Clock() + 1.5;
}

void Controller_Alphabet::NextButtonClicked() {
    DisableAllButtons();
    ColorText->Require<Text>().enabled = false;
    // The labels go with their pictures and come back with the new words.
    for (const ObjectRef& label : PhonicText) label->Require<Text>().enabled = false;
    for (int i = 0; i < static_cast<int>(PhonicObjects.size()); ++i) {
        SceneObject& picture = *PhonicObjects.at(i);
        StopTweens(picture);
        // A pop-in grows a picture back to the size it has, so one stopped half-way must get its own
        // size back, or it would keep the stopped size for good.
        picture.SetLocalScale(pictureScales_.at(i));
        picture.Require<Image>().enabled = false;
    }
}

void Controller_Alphabet::PlayAlphabet() {
    DisableAllButtons();
    const int letter = LetterOnShow();
    Say(AlphabetClips.at(letter));
    PlayAnimation();
    // During a letter change the change's own unlock lets the letters go: an earlier one would let a
    // letter be chosen before the change has laid out its pictures.
    if (GetEngine().Clock() + kClockTolerance >= changeUnlocksAt_) Invoke(&Controller_Alphabet::EnableAllButtons, 1);
}

void Controller_Alphabet::PlayAnimation() { ShakeItemPicture(*LetterImage); }

void Controller_Alphabet::StartingPhonics() {
    StartSequence("InitialPhonics", &Controller_Alphabet::LayOutPictures, true);
}

void Controller_Alphabet::PopulatePhonics() { StartSequence("EnablePhonics", &Controller_Alphabet::LayOutPictures, false); }

// The opening letter's pictures always come from the first letter's list, and the opening unlocks the
// letters when they are out; after a letter change the delayed call that the change arranged does.
Sequence Controller_Alphabet::LayOutPictures(bool opening) {
    for (int i = 0; i < static_cast<int>(PhonicObjects.size()); ++i) {
        SceneObject& picture = *PhonicObjects.at(i);
        PlayPhoniUiClip();
        picture.Require<Image>().enabled = true;
        picture.Require<Image>().sprite = AlphabetPhonicSprites.at(opening ? 0 : LetterOnShow()).at(i);
        PopIn(picture);
        // Rewritten for every letter, so that the labels always name the pictures above them.
        WriteLabel(i);
        co_await WaitSeconds{kLetterPhonicInterval};
    }
    ShowWordOf(*CenterPhonic, *ColorText);
    if (opening) EnableAllButtons();
}

void Controller_Alphabet::OnFault(const std::string&) { EnableAllButtons(); }

void Controller_Alphabet::DisableAllButtons() { SetButtonsEnabled(AllButtons, false); }

void Controller_Alphabet::EnableAllButtons() { SetButtonsEnabled(AllButtons, true); }

void Controller_Alphabet::PlayPhoniUiClip() { PlayEffect(PhonicSound); }

void Controller_Alphabet::LockForChange() { DisableAllButtons(); }

void Controller_Alphabet::UnlockAfterChange() { EnableAllButtons(); }

int Controller_Alphabet::LetterOnShow() const { return ItemShownBy(*LetterImage); }

// The picture's word with a capital first letter, every occurrence of that capital in the letter's colour.
void Controller_Alphabet::WriteLabel(int picture) {
    Text& label = PhonicText.at(picture)->Require<Text>();
    label.content = Capitalised(SpriteOf(*PhonicObjects.at(picture)).name);
    label.enabled = true;
    if (label.content.empty()) return;
    label.content = ColourEvery(label.content, label.content[0], Colors.at(LetterOnShow()));
}

}  // namespace sprout
