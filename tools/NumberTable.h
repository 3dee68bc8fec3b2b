// Tables of numbers in text files, as the research commands read them:
// values separated by blanks and line ends, one row per line that holds
// anything but blanks (a last line without a line feed counts the same).
#pragma once

#include <string>
#include <vector>

struct NumberTable {
    int rows = 0;
    int columns = 0;
    std::vector<float> values; // row by row

    float At(int row, int column) const {
        return values[static_cast<std::size_t>(row) * columns + column];
    }
    // One column's values, top to bottom.
    std::vector<float> Column(int column) const;
};

// Reads a whole table: rows from the lines, columns = the values that read
// as numbers over the rows. 1, or 0 with the message ("Unable to open %s",
// or why the values make no table).
int ReadNumberTable(const std::string& path, NumberTable& table, std::string& message);

// Reads up to `count` values into `values` (sized to count; those not in
// the file stay 0). 1, or 0 when the file cannot be opened.
int ReadNumbers(const std::string& path, std::size_t count, std::vector<float>& values);

// The path with the extension of its file name (not of a folder) cut off.
std::string PathWithoutExtension(const std::string& path);
