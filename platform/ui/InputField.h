#pragma once

#include "platform/reactive/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class Text;

enum class InputContentType : uint8_t {
    Standard,
    // Digits with an optional leading minus.
    IntegerNumber,
    // Digits, one decimal point, an optional leading minus.
    DecimalNumber,
    // ASCII letters and digits.
    Alphanumeric,
};

// A one-line text entry. A click focuses it (it becomes the selected object); while focused it
// takes the text typed in the frame (Input::InputString), Backspace removes the last character and
// Return ends the edit. Pressing anywhere else ends the edit too (the selection moves).
// OnValueChanged hears every change of the text, OnEndEdit the text when an edit ends.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& GetText() const noexcept { return _text; }
    // Filtered and limited like typed text; notifies on a change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    Subject<std::string>& OnValueChanged() noexcept { return _onValueChanged; }
    Subject<std::string>& OnEndEdit() noexcept { return _onEndEdit; }

    // Characters (not bytes); 0 = no limit.
    int CharacterLimit() const noexcept { return _limit; }
    void SetCharacterLimit(int limit);
    InputContentType ContentType() const noexcept { return _contentType; }
    void SetContentType(InputContentType type);
    bool ReadOnly() const noexcept { return _readOnly; }
    void SetReadOnly(bool readOnly) noexcept { _readOnly = readOnly; }

    // The text element showing the value, and the one shown while it is empty.
    Text* TextComponent() const noexcept { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const noexcept { return _placeholder.Get(); }
    void SetPlaceholder(Text* text);

    bool IsFocused() const noexcept { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect() override;

    // What `text` becomes under the content type and the limit (appended to `current`).
    std::string Filter(std::string_view current, std::string_view typed) const;

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Assign(std::string text, bool notify);
    void UpdateLabel();

    std::string _text;
    int _limit = 0;
    InputContentType _contentType = InputContentType::Standard;
    bool _readOnly = false;
    bool _focused = false;
    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
    Subject<std::string> _onValueChanged;
    Subject<std::string> _onEndEdit;
};

} // namespace Platform
