/*
 * Converts between a stored time function text, such as "File<path>" followed by parameters, and
 * the plain type name that an editable combo shows. Load reduces the text to its type and
 * remembers a waveform path. Save checks the typed type, then rebuilds the text from the old one,
 * so the caller must pass the record's previous text and duration.
 */
#include "dialogs/TimeFunctionChoice.h"

#include "dialogs/TimeFunctionForm.h"
#include "model/DornoDoc.h"
#include "model/TimeFunction.h"

#include <strings.h>

namespace dialogs {

namespace {

// Every signal type a spec may name.
const char* const kSignalTypes[] = {
    "Fixed",
    "None",
    "Zero",
    "Sine Continuous",
    "Sine Pulse",
    "Sine Gaussian Pulse",
    "Sine Exponential Pulse",
    "Square Pulse",
    "Gaussian Pulse",
    "Sine Sine Pulse",
    "Sine Cosine Pulse",
    "User1",
    "User2",
    "File",
};

} // namespace

const std::vector<std::string>& SourceTimeFunctionEntries() {
    static const std::vector<std::string> entries = {
        "None",  "Sine Continuous", "Sine Pulse", "Sine Gaussian Pulse", "Sine Exponential Pulse",
        "User1", "User2",           "File"};
    return entries;
}

// Silence is called "Zero" here and "None" in the source list, and "Square Pulse" is offered only
// here.
const std::vector<std::string>& ElectrodePairTimeFunctionEntries() {
    static const std::vector<std::string> entries = {"Zero",
                                                     "Sine Continuous",
                                                     "Sine Pulse",
                                                     "Sine Gaussian Pulse",
                                                     "Sine Exponential Pulse",
                                                     "Square Pulse",
                                                     "User1",
                                                     "User2",
                                                     "File"};
    return entries;
}

std::string TimeFunctionType(const std::string& name) {
    std::string path;
    return SignalFilePathOf(name, path) ? "File" : name;
}

void TimeFunctionChoice::Load(const std::string& spec, float duration) {
    text = spec;
    int count = 0;
    double params[kTimeFunctionMaxParams];
    // The parse is wanted for reducing the text to its name. The parameters are dropped, since
    // Save parses the old spec again.
    CDornoDoc::ParseTimeFunctionSpec(text, count, params, duration);
    std::string filePath;
    if (SignalFilePathOf(text, filePath)) {
        path = filePath;
        text = "File";
    }
}

bool TimeFunctionChoice::Save(int control, const std::string& oldSpec, float duration,
                              FieldReader& reader, std::string& spec) {
    std::string type;
    std::string typedPath;
    // The closing bracket is required, so an unfinished "File<a.wtf" is looked up as a type name
    // and refused.
    const bool typedFile = SignalFilePathOf(text, typedPath) && text.back() == '>';
    if (typedFile) {
        const std::string problem = WaveformPathProblem(typedPath, true);
        if (!problem.empty()) return reader.Refuse(control, problem);
        type = "File";
    } else {
        // Case is ignored and the list's spelling is taken: "sine pulse" becomes "Sine Pulse". The
        // whole list counts, so a source may keep "Gaussian Pulse" although its combo does not
        // offer it.
        for (const char* known : kSignalTypes)
            if (strcasecmp(text.c_str(), known) == 0) type = known;
        if (type.empty())
            return reader.Refuse(control, "'" + text +
                                              "' is not a time function. Please choose one from "
                                              "the list.");
    }
    // A field refused earlier through the same reader stops here, before the text or the path
    // changes.
    if (!reader.ok()) return false;

    std::string name = oldSpec;
    int count = 0;
    double params[kTimeFunctionMaxParams];
    CDornoDoc::ParseTimeFunctionSpec(name, count, params, duration);
    // Only a change of type replaces the parameters. The duration is this function's own copy, so
    // the caller's value is not changed.
    if (TimeFunctionType(name) != type) {
        std::string defaults = type;
        CDornoDoc::GetTimeFunctionDefaults(defaults, count, params, duration);
    }
    if (type == "File") {
        // A typed path replaces the remembered one; a plain "File" reuses it.
        if (typedFile) path = typedPath;
        text = "File";
        spec = "File<" + path + ">";
    } else {
        text = type;
        spec = type;
    }
    CDornoDoc::AppendTimeFunctionParams(spec, count, params);
    return true;
}

} // namespace dialogs
