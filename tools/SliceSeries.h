// Series of numbered image slices: how the files of a series are named after
// one sample file, what kind of image each holds, the 16-bit to 8-bit
// intensity window and the reading of raw images.
//
// A series is named after a sample: a base, the slice number in exactly D
// digits with leading zeros (D = the digits of the last number) and the
// sample's extension, e.g. scan_005.dcm .. scan_120.dcm.
#pragma once

#include <cstdint>
#include <string>

enum class SliceKind { Raw, Pcx, Dicom };

// By the last three characters of the name: "pcx" and "dcm" in any case,
// everything else a raw image.
SliceKind SliceKindOf(const std::string& sample);
// Decimal digits of n, at least 1.
int DigitCount(unsigned n);
// Whether the sample is long enough to carry the series' numbers: an
// extension (more than four characters) and, for first < last, D digits
// and a dot with three characters.
bool SliceNameFits(const std::string& sample, int digits, unsigned first, unsigned last);
// The file of number n: for first < last the sample less its last D + 4
// characters, n in D digits and the sample's own extension (its case kept);
// for first >= last the sample itself. The name must fit (SliceNameFits).
std::string SliceFileName(const std::string& sample, int digits, unsigned first, unsigned last,
                          unsigned n);

// The gray level of a 16-bit sample in the window [low, high]: 0 at low, 255
// at high, truncated in between; samples outside the window give 0, and so
// does every sample of a window without width (high <= low).
std::uint8_t MapSample16(unsigned v, unsigned low, unsigned high);

// Reads height rows of width x bytesPerPixel bytes, starting headerSize
// bytes into the file, into the given row buffers. Returns the rows, or
// null when the file cannot be opened or ends before the last row.
std::uint8_t** ReadRawSlice(int width, int height, std::uint8_t** rows, const std::string& path,
                            std::int64_t headerSize, int bytesPerPixel);
