/*
 * Reads blank-separated numbers from text files into float vectors. ReadNumberTable passes over
 * the file twice: CountRows finds the filled lines, then the values are parsed as one stream in
 * which line ends are mere blanks, and the division of the two counts gives the columns.
 */
#include "tools/NumberTable.h"

#include "platform/CLocale.h"
#include "tools/TextFormat.h"

#include <cctype>
#include <cstdio>

namespace {

// Closes the file on every return path of ReadNumberTable. It does not test for null, so it may be
// built only after fopen has succeeded.
struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

// Blank lines add nothing: "1 2", an empty line and "3 4" count as 2 rows.
int CountRows(std::FILE* file) {
    int rows = 0;
    bool filled = false;
    int c;
    while ((c = std::getc(file)) != EOF) {
        if (c == '\n') {
            rows += filled;
            filled = false;
        } else if (!std::isspace(c)) {
            filled = true;
        }
    }
    return rows + filled;
}

} // namespace

std::vector<float> NumberTable::Column(int column) const {
    std::vector<float> v(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) v[static_cast<std::size_t>(r)] = At(r, column);
    return v;
}

int ReadNumberTable(const std::string& path, NumberTable& table, std::string& message) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        message = "Unable to open " + path;
        return 0;
    }
    FileCloser closer{file};
    // From here on a refusal leaves an empty table; a file that cannot be opened leaves the
    // caller's table untouched.
    table = NumberTable{};
    const int rows = CountRows(file);
    std::rewind(file);
    platform::ScopedCLocale cLocale;
    std::vector<float> values;
    float v;
    while (std::fscanf(file, "%f", &v) == 1) values.push_back(v);
    if (rows == 0 || values.empty()) {
        message = "No rows of numbers in " + path;
        return 0;
    }
    // Six values on 2 rows give 3 columns; seven are refused.
    if (values.size() % static_cast<std::size_t>(rows) != 0) {
        message = FormatText("The %zu values of %s do not make %d rows of equal length.",
                             values.size(), path.c_str(), rows);
        return 0;
    }
    table.rows = rows;
    table.columns = static_cast<int>(values.size() / static_cast<std::size_t>(rows));
    table.values = std::move(values);
    return 1;
}

int ReadNumbers(const std::string& path, std::size_t count, std::vector<float>& values) {
    values.assign(count, 0.0f);
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return 0;
    platform::ScopedCLocale cLocale;
    for (std::size_t i = 0; i < count && std::fscanf(file, "%f", &values[i]) == 1; ++i) {
    }
    std::fclose(file);
    return 1;
}

std::string PathWithoutExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "data.v2/scan" comes back unchanged
    // while "data.v2/scan.txt" loses ".txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}
