// The research commands on measured signals held in text tables: the
// envelope of one signal (Hilbert Transform), the arrival times, velocities
// and frequencies of every channel of a table (Wave Data Analysis), and the
// cross-coupling correction of nine channel tables (Split Channel Data).
#pragma once

#include "tools/NumberTable.h"

#include <string>
#include <vector>

// The envelope sqrt(v^2 + h^2) of values v with their negated Hilbert
// transform h; false when the work buffer cannot be had.
bool Envelope(const std::vector<float>& values, std::vector<float>& transform,
              std::vector<float>& envelope);

// Up to 1024 values of `input`; one line "%f %f %f" per value read: the
// value, its negated Hilbert transform and the envelope. 1, or 0 with
// "Unable to open %s" in message.
int WriteHilbertEnvelope(const std::string& input, const std::string& output, std::string& message);

// The zero crossings nearest the sample `peak`: three searched backwards
// and three forwards (two samples skipped after each), as times by linear
// interpolation, in time order; a crossing not found is 0.
std::vector<float> ZeroCrossingsAround(const std::vector<float>& time,
                                       const std::vector<float>& values, int peak);

// Column 1 of the table is the time in microseconds, columns 2 and up are
// signals (column 0 is not used): one block of lines per signal. 1, or 0
// with the message.
int WriteWaveDataAnalysis(const NumberTable& table, const std::string& output,
                          std::string& message);

// The output of Split Channel Data: the table of channel 4 for the leading
// columns and those past the pairs, and for channel c = 0..8 its pair of
// columns 4 + 2c and 5 + 2c less the other channels' pairs weighted by
// K[c][m] / 0.1946. Tables of at least 22 columns, each rows x columns.
NumberTable SplitChannels(const std::vector<NumberTable>& channels, const std::vector<float>& K);

// Split Channel Data on a chosen table: the coupling matrix from
// <base>.cof, the channel tables from <folder>/ch<n>/<name>, the output
// <base>co.<extension>. 1, or 0 with the message.
int RunSplitChannelData(const std::string& chosen, const NumberTable& table, std::string& message);

// Writes a table row by row, each value "%f " and a line feed per row.
int WriteNumberTable(const NumberTable& table, const std::string& path);
