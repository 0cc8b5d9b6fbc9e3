/*
 * Edits one line of text from the keyboard while focused. Typed and assigned text passes through
 * Filter, then Assign, which stores it, refreshes the labels and notifies. Focus starts with a
 * left click or ActivateInputField; Return, deselection and disabling all end it through
 * DeactivateInputField, which reports the final text once per edit.
 */
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

// Length of the UTF-8 sequence that starts with `lead` (1 for anything malformed).
size_t SequenceLength(unsigned char lead) {
    // A two-byte lead has the bits 110xxxxx, so 0xC3 >> 5 gives 6; the longer forms are told apart
    // the same way.
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;
}

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) {
        ++count;
    }
    return count;
}

void RemoveLastCharacter(std::string& text) {
    if (text.empty()) {
        return;
    }
    size_t i = text.size() - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte character such
    // as 0xC3 0xA9 goes as a whole.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        --i;
    }
    text.erase(i);
}

} // namespace

// Only `typed` is checked; `current` is kept as it is, even when over the limit. Callers that need
// existing text checked again pass it as `typed` with an empty `current`.
std::string InputField::Filter(std::string_view current, std::string_view typed) const {
    std::string out(current);
    size_t count = CountCharacters(out);
    for (size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        // Clipped to the bytes left, for a sequence cut off at the end of the input.
        const size_t length = std::min(SequenceLength(lead), typed.size() - i);
        const std::string_view ch = typed.substr(i, length);
        i += length;
        if (_limit > 0 && count >= static_cast<size_t>(_limit)) {
            break;
        }
        bool accept;
        const char c = ch[0];
        switch (_contentType) {
        // A minus is accepted only as the first character of the result, so "1-2" becomes "12".
        case InputContentType::IntegerNumber: accept = (c >= '0' && c <= '9') || (c == '-' && out.empty()); break;
        case InputContentType::DecimalNumber:
            // A second point is dropped: "1.2.3" becomes "1.23".
            accept = (c >= '0' && c <= '9') || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos);
            break;
        case InputContentType::Alphanumeric: accept = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); break;
        case InputContentType::Standard:
        default:
            // One line: no control characters.
            accept = length > 1 || static_cast<unsigned char>(c) >= 0x20;
            break;
        }
        if (accept && (length == 1 || _contentType == InputContentType::Standard)) {
            out.append(ch);
            ++count;
        }
    }
    return out;
}

void InputField::SetText(std::string text) { Assign(Filter({}, text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Assign(Filter({}, text), false); }

void InputField::Assign(std::string text, bool notify) {
    // Unchanged text stops here, so a listener that sets the same text again doesn't start a loop.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    // Labels are refreshed before listeners run, so they see the field already showing the new
    // text.
    UpdateLabel();
    if (notify) {
        _onValueChanged.OnNext(_text);
    }
}

void InputField::SetCharacterLimit(int limit) {
    _limit = limit < 0 ? 0 : limit;
    // Runs the present text through the new limit: "hello" with limit 3 becomes "hel", and
    // listeners hear of it.
    Assign(Filter({}, _text), true);
}

void InputField::SetContentType(InputContentType type) {
    _contentType = type;
    // Characters the new type refuses are removed: "a1b2" becomes "12" for IntegerNumber.
    Assign(Filter({}, _text), true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = Ref<Text>(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Text* text) {
    _placeholder = Ref<Text>(text);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = _textComponent.Get()) {
        t->SetText(_text);
    }
    if (Text* p = _placeholder.Get()) {
        p->SetEnabled(_text.empty());
    }
}

void InputField::ActivateInputField() {
    if (_focused || !IsActiveAndEnabled() || !IsInteractable() || _readOnly) {
        return;
    }
    // Set before Select, so a nested call during selection returns at the first test.
    _focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before notifying, so a listener that deselects or disables the field can't end the
    // same edit twice.
    _focused = false;
    _onEndEdit.OnNext(_text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != MouseButton::Left) {
        return;
    }
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnDisable() {
    // Disabling in mid-edit still reports the text through OnEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    const Input* input = Input::TryCurrent();
    if (!input) {
        return;
    }
    const bool erase = input->GetKeyDown(KeyCode::Backspace);
    if (erase || !input->InputString().empty()) {
        std::string text = _text;
        // Backspace acts before the frame's typed text: "abc" with Backspace and "d" becomes
        // "abd", with a single notification.
        if (erase) {
            RemoveLastCharacter(text);
        }
        if (!input->InputString().empty()) {
            text = Filter(text, input->InputString());
        }
        Assign(std::move(text), true);
    }
    // Handled last, so text typed in the same frame is part of what OnEndEdit reports.
    if (input->GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        // An OnEndEdit listener may have selected something else, so the selection is cleared only
        // if it is still this object. The OnDeselect that may follow finds the edit already ended.
        if (EventSystem* events = EventSystem::TryCurrent(); events && events->SelectedGameObject() == Owner()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
}

} // namespace Platform
