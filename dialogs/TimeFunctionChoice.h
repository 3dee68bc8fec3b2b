// One time function of an item (a source's longitudinal or shear signal, an
// electrode pair's signal A or B) as its dialog edits it: an editable combo
// of signal types and, for the type "File", the waveform file that the time function text
// names ("File<path>"). A save rebuilds the time function text: the parameters stay while
// the type does, a new type takes its defaults.
#pragma once

#include "dialogs/FormFields.h"

#include <string>
#include <vector>

namespace dialogs {

// The entries of the combos, in their order (the combos do not sort).
const std::vector<std::string>& SourceTimeFunctionEntries();
const std::vector<std::string>& ElectrodePairTimeFunctionEntries();

// The signal type of a time-function name: "File" for "File<path>", else
// the name itself.
std::string TimeFunctionType(const std::string& name);

struct TimeFunctionChoice {
    std::string text; // the combo's text
    // The waveform file of the type "File", kept while other types are shown
    // so that choosing "File" again finds it.
    std::string path;

    // A record's spec onto the combo: its name, "File" for a waveform file.
    void Load(const std::string& spec, float duration);
    // The time function text for the combo's text, from the record's old time function text and its
    // duration. A text that names no signal type is refused (it would run as
    // no signal); a type in another case takes its own spelling, and a
    // typed "File<path>" the path.
    bool Save(int control, const std::string& oldSpec, float duration, FieldReader& reader,
              std::string& spec);
};

} // namespace dialogs
