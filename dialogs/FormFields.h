// The values a dialog shows, as text, and their checks. A form keeps what
// its controls show (edit texts, check states, the index of a radio group or
// list); its apply step reads them through a FieldReader into candidate
// values and stores those only when every field was accepted, so a refusal
// writes nothing and names the control to focus.
//
// Numbers are read and written in the C locale whatever the user's locale:
// a number's text is the shortest that reads back to the same value.
#pragma once

#include "platform/Ui.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dialogs {

// ---- Numbers as text ------------------------------------------------------

// The shortest text that reads back to the same float (or double): 0.1f is
// "0.1", 1e20f "1e+20". Non-finite values give "inf", "-inf" or "nan".
std::string FormatNumber(float value);
std::string FormatNumber(double value);
std::string FormatInteger(long long value);
// A value as "%g" shows it (six significant digits), in the C locale.
std::string FormatG(double value);

// Reads a whole text as a finite number: blanks around it and a leading '+'
// are allowed, nothing else; 1e400 and "inf" are not numbers.
bool ParseNumber(std::string_view text, double& value);
// Reads a whole text as an integer (no fraction, no exponent).
bool ParseInteger(std::string_view text, long long& value);

// "Please enter a number between %g and %g."
std::string NumberRangeMessage(double low, double high);
// "Please enter an integer between %d and %d."
std::string IntegerRangeMessage(long long low, long long high);

// ---- Outcome of a button --------------------------------------------------

// What a form answers to OK or another button: accepted, or a refusal with
// the text to show (message box of `type`) and the control to focus. An
// empty text with refused set is a quiet refusal (the form said it itself).
struct FormResult {
    bool refused = false;
    std::string message;
    int control = 0;
    unsigned type = platform::MsgIconExclamation;

    bool accepted() const { return !refused; }
    static FormResult Accept() { return {}; }
    static FormResult Refuse(std::string text, int control,
                             unsigned type = platform::MsgIconExclamation) {
        return {true, std::move(text), control, type};
    }
};

// ---- Reading fields -------------------------------------------------------

// Reads the fields of one apply step in order. Each reader stores into its
// output only when the text is valid and nothing was refused before; after
// the first refusal the rest are skipped, so the refusal names the first
// bad control in the dialog's order.
class FieldReader {
public:
    // A number within [low, high]; otherwise NumberRangeMessage.
    bool Number(int control, const std::string& text, double low, double high, double& out);
    bool Number(int control, const std::string& text, double low, double high, float& out);
    // Any number a float holds; otherwise "Please enter a number.".
    bool Number(int control, const std::string& text, float& out);
    // A number greater than 0 and at most high (ratios, resolutions);
    // otherwise "Please enter a number greater than 0 and at most %g.".
    bool Positive(int control, const std::string& text, double high, float& out);
    // An integer within [low, high]; otherwise IntegerRangeMessage.
    bool Integer(int control, const std::string& text, long long low, long long high, int& out);
    bool Integer(int control, const std::string& text, long long low, long long high,
                 unsigned& out);
    // A gray level: an integer from 0 to 255.
    bool Byte(int control, const std::string& text, std::uint8_t& out);
    // A text of at most maxLength characters; otherwise "Please enter no
    // more than %d characters." ("1 character.").
    bool Text(int control, const std::string& text, int maxLength, std::string& out);
    // A refusal of the form's own (a check that spans several fields).
    bool Refuse(int control, std::string message);

    bool ok() const { return m_result.accepted(); }
    const FormResult& result() const { return m_result; }

private:
    FormResult m_result;
};

// ---- The controls of a form -----------------------------------------------

enum class FieldKind {
    Text,   // an edit box or an editable combo: its text
    Label,  // a text shown, not edited
    Check,  // a check box: 0 or 1
    Choice, // a radio group or a list: the index of the selected entry
};

struct FieldBinding {
    int control = 0;
    FieldKind kind = FieldKind::Text;
    std::string* text = nullptr; // Text and Label
    int* value = nullptr;        // Check and Choice
};

// The controls a form shows, in tab order, each bound to the form's member
// that holds what it shows. Binders (the desktop's dialogs, the tests' fake
// launcher) move values through it.
class FieldTable {
public:
    void Text(int control, std::string& text) { Add({control, FieldKind::Text, &text, nullptr}); }
    void Label(int control, std::string& text) { Add({control, FieldKind::Label, &text, nullptr}); }
    void Check(int control, int& state) { Add({control, FieldKind::Check, nullptr, &state}); }
    void Choice(int control, int& index) { Add({control, FieldKind::Choice, nullptr, &index}); }

    const std::vector<FieldBinding>& Bindings() const { return m_bindings; }
    // The binding of a control, or null.
    const FieldBinding* Find(int control) const;
    // What a control shows as text: its text, or its state or index.
    static std::string Shown(const FieldBinding& binding);

private:
    void Add(const FieldBinding& binding) { m_bindings.push_back(binding); }
    std::vector<FieldBinding> m_bindings;
};

} // namespace dialogs
