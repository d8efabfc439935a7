// Pointer and keyboard input routed through the event system to widgets.

#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace {

using namespace engine;
using ticks::test::ExpectRect;
using ticks::test::UiFixture;

// Feeds simulated pointer, wheel, text and key events to widgets and checks who reacts, through
// click counters, change lists, selection states and rectangles. Tests place widgets with the
// fixture's Box, whose position counts from the parent's upper-left corner with y downwards, then
// send events at canvas points through events(). Hit testing comes first, then press order,
// scrolling and the dropdown, and last the text fields, which take typing once they have focus.
// Events build on one another inside a test, so a press, its moves and its release have to stay in
// order.
class UiInputTest : public UiFixture {
protected:
    // The image gives the raycast something to hit, since Raycast reports a Graphic. The listener
    // copies the pointer, not the count, so the counter must live as long as clicks can arrive;
    // null leaves the button without a listener.
    Button& MakeButton(const std::string& name, GameObject* parent, float x, float y, float w, float h, int* clicks) {
        GameObject& o = Box(name, parent, x, y, w, h);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        if (clicks) b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }
};

// The button covers x 100 to 300 and y 100 to 180. A click needs both the press and the release
// inside it, so one half alone is tried from either side.
TEST_F(UiInputTest, ButtonClicksOnceOnReleaseInside) {
    int clicks = 0;
    MakeButton("Button", nullptr, 100, 100, 200, 80, &clicks);

    events().Click({150, 120});
    EXPECT_EQ(clicks, 1);

    // Pressed inside, released outside: no click.
    events().PointerDown({150, 120});
    events().PointerMove({400, 500});
    events().PointerUp({400, 500});
    EXPECT_EQ(clicks, 1);

    // Pressed outside, released inside: no click either.
    events().PointerDown({10, 10});
    events().PointerUp({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, NonInteractableOrHiddenButtonsDoNotClick) {
    int below = 0, clicks = 0;
    MakeButton("Below", nullptr, 100, 100, 200, 80, &below);
    Button& top = MakeButton("Top", nullptr, 100, 100, 200, 80, &clicks);

    top.SetInteractable(false);
    events().Click({150, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0) << "a disabled button still covers what lies beneath";
    EXPECT_EQ(top.currentSelectionState(), SelectionState::Disabled);

    top.gameObject().SetActive(false);
    events().Click({150, 120});
    EXPECT_EQ(below, 1);

    top.gameObject().SetActive(true);
    top.SetInteractable(true);
    // Without listeners the button still takes the click: below stays at 1 instead of rising to 2.
    top.onClick.Clear();
    events().Click({150, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 1);
}

TEST_F(UiInputTest, TopMostSiblingWinsAndTargetsCanBeSeeThrough) {
    int first = 0, second = 0;
    GameObject& panel = Box("Panel", nullptr, 0, 0, 540, 960);
    MakeButton("First", &panel, 100, 100, 200, 200, &first);
    Button& secondButton = MakeButton("Second", &panel, 150, 150, 200, 200, &second);

    events().Click({200, 200});  // both overlap here
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    events().Click({120, 120});  // only the first
    EXPECT_EQ(first, 1);

    // A label on top of the second button without raycastTarget lets clicks through.
    GameObject& caption = Box("Caption", &secondButton.gameObject(), 0, 0, 200, 200);
    caption.AddComponent<Label>().SetRaycastTarget(false);
    events().Click({200, 200});
    EXPECT_EQ(second, 2);
    // With raycastTarget the click still reaches the button: the label is its child.
    caption.GetComponent<Label>()->SetRaycastTarget(true);
    // The label is now the graphic that is hit, and the click passes up from it to its parent, the
    // button.
    events().Click({200, 200});
    EXPECT_EQ(second, 3);

    // A sibling drawn later, even invisible, blocks.
    GameObject& blocker = Box("Blocker", &panel, 0, 0, 540, 960);
    blocker.AddComponent<Image>().SetColor(Color::clear());
    events().Click({200, 200});
    EXPECT_EQ(second, 3);
    // An unchanged count could also mean that the click hit nothing, so the raycast is asked who
    // took the point.
    EXPECT_EQ(events().Raycast({200, 200}), blocker.GetComponent<Graphic>());
}

// The viewport shows y 100 to 200, and the row, placed 50 below its top, runs from 150 to 250. At
// y 175 a point is inside both; at 230 it is on the row but past the mask.
TEST_F(UiInputTest, MaskClipsHitsOfItsChildren) {
    int clicks = 0;
    GameObject& viewport = Box("Viewport", nullptr, 100, 100, 200, 100);
    viewport.AddComponent<Image>();
    viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
    MakeButton("Row", &viewport, 0, 50, 200, 100, &clicks);  // half of it below the viewport

    events().Click({150, 175});
    EXPECT_EQ(clicks, 1);
    events().Click({150, 230});  // on the row, outside the mask
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events().Raycast({150, 230}), nullptr);
}

// Records the hook calls a long-press button builds on.
class HoldButton : public Button {
public:
    std::vector<std::string> calls;
    void OnPointerDown(const PointerEventData& d) override {
        Button::OnPointerDown(d);
        calls.push_back("down");
    }
    void OnPointerUp(const PointerEventData& d) override {
        // Logged before the base runs, so the entry precedes anything the base sets off, such as a
        // click.
        calls.push_back("up");
        Button::OnPointerUp(d);
    }
    void OnPointerExit(const PointerEventData& d) override {
        calls.push_back("exit");
        Button::OnPointerExit(d);
    }

protected:
    // Runs when the component is added to an active object, which is why enable heads the expected
    // list.
    void OnEnable() override {
        Button::OnEnable();
        calls.push_back("enable");
    }
    void OnDisable() override {
        calls.push_back("disable");
        Button::OnDisable();
    }
};

TEST_F(UiInputTest, PressHooksArriveInOrder) {
    GameObject& o = Box("Hold", nullptr, 100, 100, 100, 100);
    o.AddComponent<Image>();
    auto& hold = o.AddComponent<HoldButton>();
    int clicks = 0;
    hold.onClick.Add([&] { ++clicks; });

    events().PointerMove({150, 150});
    events().PointerDown({150, 150});
    EXPECT_TRUE(hold.isPointerDown());
    EXPECT_EQ(hold.currentSelectionState(), SelectionState::Pressed);
    // The button ends at 200, so this raises exit while the press is still held. The release out
    // here still goes to the button that was pressed, but makes no click.
    events().PointerMove({300, 300});  // slides off while held
    events().PointerUp({300, 300});
    o.SetActive(false);
    EXPECT_EQ(hold.calls, (std::vector<std::string>{"enable", "down", "exit", "up", "disable"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(hold.isPointerDown());
}

// The view is 200 high and its content 500, which leaves 300 units to scroll. The content's top
// moves between canvas y 100 and -200, and the normalized position is 1 minus the scrolled
// distance over 300.
TEST_F(UiInputTest, DragScrollsTheListWithoutClickingRows) {
    GameObject& view = Box("Scroll", nullptr, 0, 100, 300, 200);
    view.AddComponent<Image>();
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Box("Content", &view, 0, 0, 300, 500);
    scroll.SetContent(&Rt(content));
    scroll.SetHorizontal(false);
    int clicks = 0;
    MakeButton("Row", &content, 0, 0, 300, 100, &clicks);

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);  // top shown
    events().PointerMove({150, 150});
    events().PointerDown({150, 150});
    // This first step of 10 units starts the drag and scrolls nothing itself. Distance counts from
    // y 140, so the 80 units between press and release move the content by 70, from 100 to 30.
    events().PointerMove({150, 140});
    events().PointerMove({150, 70});  // 70 units up from where the drag began
    events().PointerUp({150, 70});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Rt(content).canvasRect().y, 30.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 70.0f / 300.0f, 1e-4f);

    // The wheel moves 40 units a step and stops at the end.
    events().PointerScroll({150, 150}, {0, -2});
    EXPECT_NEAR(Rt(content).canvasRect().y, -50.0f, 1e-3f);
    // A hundred steps ask for 4000 units, but the content stops once its bottom meets the view's
    // bottom.
    events().PointerScroll({150, 150}, {0, -100});
    EXPECT_NEAR(Rt(content).canvasRect().y, 100.0f - 300.0f, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    events().PointerScroll({150, 150}, {0, 100});
    EXPECT_NEAR(Rt(content).canvasRect().y, 100.0f, 1e-3f);

    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Rt(content).canvasRect().y, 100.0f - 150.0f, 1e-3f);

    // A short press without a drag still clicks the row.
    scroll.SetVerticalNormalizedPosition(1.0f);
    events().Click({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, DropdownOpensPicksAndCloses) {
    GameObject& o = Box("Dropdown", nullptr, 100, 100, 200, 40);
    o.AddComponent<Image>();
    auto& dropdown = o.AddComponent<Dropdown>();
    GameObject& caption = Box("Caption", &o, 0, 0, 200, 40);
    auto& label = caption.AddComponent<Label>();
    label.SetRaycastTarget(false);
    dropdown.SetCaptionText(&label);
    dropdown.SetOptions({"All", "Owned", "Equipped"});
    std::vector<int> changes;
    dropdown.onValueChanged.Add([&](int v) { changes.push_back(v); });
    int below = 0;
    MakeButton("Below", nullptr, 100, 180, 200, 40, &below);
    EXPECT_EQ(label.text(), "All");

    events().Click({150, 120});
    ASSERT_TRUE(dropdown.isExpanded());
    EXPECT_EQ(events().openDropdown(), &dropdown);
    // The list opens directly below the 40-high box with rows of the same height, starting at y
    // 140, 180 and 220. The button underneath spans y 180 to 220, exactly the place of option 1.
    ExpectRect(dropdown.ItemRect(2), 100, 220, 200, 40);

    events().Click({150, 190});  // the third row lies over the other button
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(label.text(), "Owned");
    EXPECT_EQ(below, 0);

    // A press outside the open list closes it and reaches nothing else.
    events().Click({150, 120});
    events().Click({150, 190 + 200});
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    events().Click({150, 190});
    EXPECT_EQ(below, 1);

    // The silent setter moves the value to 2 without a callback. Then 7 is clamped to 2, which
    // equals the current value, so the earlier pick of option 1 stays the sole entry.
    dropdown.SetValueWithoutNotify(2);
    dropdown.SetValue(7);  // clamped to the last option, already chosen
    EXPECT_EQ(changes, std::vector<int>{1});
}

class UiInputFieldTest : public UiInputTest {
protected:
    // Builds a field from an image that catches the press and two labels over it, one for the text
    // and one for the hint. Neither label is a raycast target, so a click lands on the field's own
    // image.
    InputField& MakeField(const std::string& name, float y) {
        GameObject& o = Box(name, nullptr, 100, y, 300, 50);
        o.AddComponent<Image>();
        auto& field = o.AddComponent<InputField>();
        GameObject& text = Box("Text", &o, 0, 0, 300, 50);
        auto& label = text.AddComponent<Label>();
        label.SetRaycastTarget(false);
        field.SetTextComponent(&label);
        GameObject& ph = Box("Placeholder", &o, 0, 0, 300, 50);
        auto& placeholder = ph.AddComponent<Label>();
        placeholder.SetText("Email");
        placeholder.SetRaycastTarget(false);
        field.SetPlaceholder(&placeholder);
        return field;
    }
};

TEST_F(UiInputFieldTest, TypingRespectsLimitAndMasksPasswords) {
    InputField& field = MakeField("Password", 100);
    field.SetContentType(InputField::ContentType::Password);
    field.SetCharacterLimit(6);
    std::vector<std::string> changes;
    field.onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });

    events().TextInput("abc");  // not focused yet: ignored
    EXPECT_EQ(field.text(), "");
    events().Click({150, 120});
    ASSERT_TRUE(field.isFocused());
    events().TextInput("pä");
    // The limit counts characters, not bytes. Two of the six are used, so "ss w" still fits and
    // the rest is dropped, although the text then takes seven bytes.
    events().TextInput("ss word!");
    EXPECT_EQ(field.text(), "päss w");
    EXPECT_EQ(field.textComponent()->text(), "••••••");
    EXPECT_FALSE(field.placeholder()->enabled());
    events().KeyDown(UiKey::Backspace);
    // The caret goes from 5 to 2, just behind the two-byte letter: a step left is one character.
    for (int i = 0; i < 3; ++i) events().KeyDown(UiKey::Left);
    events().KeyDown(UiKey::Backspace);  // removes the two-byte letter
    EXPECT_EQ(field.text(), "pss ");
    EXPECT_EQ(changes, (std::vector<std::string>{"pä", "päss w", "päss ", "pss "}));

    field.SetContentType(InputField::ContentType::Standard);
    EXPECT_EQ(field.textComponent()->text(), "pss ");
    field.SetText("");
    EXPECT_TRUE(field.placeholder()->enabled());
}

TEST_F(UiInputFieldTest, NumberFieldsCheckTheWholeTextAfterEachEdit) {
    using Type = InputField::ContentType;
    struct Edit {
        Type type;
        const char* text;  // before the edit
        int caret;
        const char* typed;
        const char* result;
    };
    // Typed characters are tried one at a time against the text as it stands, and a refused one is
    // skipped while the rest go on. So "-3.5" in an integer field loses its point and becomes
    // "-35". The caret decides too: "1" goes in behind the sign of "-7" and gives "-17", but
    // before the sign it is refused.
    const Edit edits[] = {
        {Type::DecimalNumber, "", 0, "-3.5", "-3.5"},
        {Type::DecimalNumber, "", 0, ".-5", ".5"},      // no '-' after a point
        {Type::DecimalNumber, "", 0, "3.5-1", "3.51"},  // nor inside the number
        {Type::DecimalNumber, "", 0, "-.5", "-.5"},
        {Type::DecimalNumber, "1.5", 3, ".2", "1.52"},  // one point only
        {Type::DecimalNumber, "1.5", 0, ".", "1.5"},
        {Type::DecimalNumber, "-5", 0, "3-", "-5"},     // nothing before the sign
        {Type::DecimalNumber, "-5", 0, ".", "-5"},
        {Type::DecimalNumber, "-1", 0, ".35", "-1"},
        {Type::DecimalNumber, "5", 0, "-", "-5"},
        {Type::DecimalNumber, "-5", 1, "-", "-5"},
        {Type::DecimalNumber, "12", 1, ".", "1.2"},
        {Type::DecimalNumber, "", 0, "1e5 x\xC3\xA9", "15"},
        {Type::IntegerNumber, "", 0, "-3.5", "-35"},
        {Type::IntegerNumber, "", 0, "4-2", "42"},
        {Type::IntegerNumber, "7", 0, "-", "-7"},
        {Type::IntegerNumber, "-7", 0, "1-", "-7"},
        {Type::IntegerNumber, "-7", 1, "1", "-17"},
        {Type::IntegerNumber, "5-", 1, "1", "5-"},      // set by code: a broken text takes nothing
        {Type::Pin, "", 0, "12-a3", "123"},
    };
    InputField& field = MakeField("Number", 100);
    for (const Edit& e : edits) {
        SCOPED_TRACE(std::string(e.text) + " + " + e.typed);
        field.SetContentType(e.type);
        // SetText takes the text as given, even "5-", and comes before the caret, whose index
        // refers to this text.
        field.SetText(e.text);
        field.ActivateInputField();
        field.SetCaretPosition(e.caret);
        events().TextInput(e.typed);
        EXPECT_EQ(field.text(), e.result);
        field.DeactivateInputField();
    }
}

TEST_F(UiInputFieldTest, PasteGoesInAtTheCaretUpToTheLimit) {
    InputField& field = MakeField("Name", 100);
    std::vector<std::string> changes;
    field.onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    field.SetTextWithoutNotify("ab\xC3\xA9z");
    field.SetCharacterLimit(8);
    field.ActivateInputField();
    field.SetCaretPosition(3);
    // Four characters are present and the limit is 8, so four go in: 1, 2, 3 and the euro sign.
    // The literal is split because a hex escape would swallow the digits that follow it.
    events().TextInput("12\t3\xE2\x82\xAC" "45678");  // the tab is refused and takes no room
    EXPECT_EQ(field.text(), "ab\xC3\xA9" "123\xE2\x82\xAC" "z");
    EXPECT_EQ(field.caretPosition(), 7);
    EXPECT_EQ(changes.size(), 1u);  // one change for the whole paste

    // Already past a lowered limit: nothing more goes in, nothing is cut.
    field.SetCharacterLimit(4);
    events().TextInput("x");
    EXPECT_EQ(field.text(), "ab\xC3\xA9" "123\xE2\x82\xAC" "z");
    EXPECT_EQ(changes.size(), 1u);

    // Without a limit a long paste arrives whole.
    field.SetCharacterLimit(0);
    field.SetText("");
    std::string pasted;
    // Two-byte letters make up 6667 of the 20000 characters, so the string holds 26667 bytes and
    // the caret check below tells characters from bytes.
    for (int i = 0; i < 20000; ++i) pasted += i % 3 == 0 ? "\xC3\xA9" : "k";
    events().TextInput(pasted);
    EXPECT_EQ(field.text(), pasted);
    EXPECT_EQ(field.caretPosition(), 20000);
}

TEST_F(UiInputFieldTest, BrokenUtf8InTypedTextIsDroppedSoTheCaretStaysOnTheText) {
    // A cut sequence or a stray continuation byte would join with the text
    // beside it and shift every caret position after it.
    InputField& field = MakeField("Name", 100);
    field.ActivateInputField();
    // Dropped are the control bytes 02 and 01, the lead byte C9 with no continuation after it, the
    // stray continuation AA, and the last C9, cut off by the end.
    events().TextInput("O\x02" "ab\xC9\x01\xAA\xC9");
    EXPECT_EQ(field.text(), "Oab");
    EXPECT_EQ(field.caretPosition(), 3);
    field.SetCaretPosition(1);
    // The euro sign needs three bytes and has two here. C3 starts a new character and is kept, so
    // the caret moves by one, from 1 to 2.
    events().TextInput("\xE2\x82" "\xC3\xA9");  // a cut euro sign, then a whole e-acute
    EXPECT_EQ(field.text(), "O\xC3\xA9" "ab");
    EXPECT_EQ(field.caretPosition(), 2);
}

TEST_F(UiInputFieldTest, EditEndsOnEnterOrElsewhereAndTabMovesOn) {
    InputField& email = MakeField("Email", 100);
    InputField& password = MakeField("Password", 200);
    email.SetContentType(InputField::ContentType::EmailAddress);
    std::vector<std::string> ended;
    email.onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    int selected = 0;
    email.onSelect.Add([&](const std::string&) { ++selected; });

    events().Click({150, 120});
    EXPECT_EQ(selected, 1);
    events().TextInput("a b@c..d@e<x>.f");  // blanks, a second @, a double dot and brackets are refused
    EXPECT_EQ(email.text(), "ab@c.dex.f");
    events().KeyDown(UiKey::Enter);
    EXPECT_FALSE(email.isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ab@c.dex.f"});

    events().Click({150, 120});
    events().KeyDown(UiKey::Tab);
    EXPECT_TRUE(password.isFocused());
    EXPECT_FALSE(email.isFocused());
    // Tab ends the edit as Enter does, and the report comes although the text has not changed
    // since.
    EXPECT_EQ(ended.size(), 2u);
    events().TextInput("secret");
    EXPECT_EQ(password.text(), "secret");
    EXPECT_EQ(email.text(), "ab@c.dex.f");

    // Pressing empty canvas drops the focus.
    events().Click({500, 900});
    EXPECT_FALSE(password.isFocused());
    EXPECT_EQ(events().selectedGameObject(), nullptr);

    // Read-only fields take the selection but not the typing.
    email.SetReadOnly(true);
    events().Click({150, 120});
    events().TextInput("zz");
    EXPECT_EQ(email.text(), "ab@c.dex.f");
    // The first click and this one raised the event. The click after Enter did not, so Enter had
    // ended the edit but left the field selected.
    EXPECT_EQ(selected, 2);
}

}  // namespace
