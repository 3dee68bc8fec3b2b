// Helpers shared by the readers of every text format.
#pragma once

#include <cstdio>
#include <string>

// Skips leading blanks, carriage returns and line feeds, then stores the
// characters up to the next line feed (dropped) or the end of the file.
// A carriage return before the line feed is dropped; characters beyond
// capacity - 1 are read and dropped. Returns 0 when it met the end of the
// file, else 1.
int ReadTextLine(std::FILE* stream, char* buffer, int capacity);
// The same into a string, with a capacity (including the terminator).
int ReadTextLine(std::FILE* stream, std::string& text, int capacity = 1024);

// Every byte 0xFE becomes a blank (names in model files use 0xFE for blanks).
void ReplaceFEWithBlank(std::string& text);
void ReplaceFEWithBlank(char* text);
// Every blank becomes 0xFE, for names written where a blank ends a token.
void ReplaceBlankWithFE(std::string& text);

// Whether a comment's first word (up to white space) is "<AutoDisplay>",
// ignoring case: such a comment is shown when its file has been read.
bool IsAutoDisplayComment(const std::string& comment);

// Numbers of text files, read from one whole token: the token must be a
// number from its first character to its last ("3.0e-\xCD7" is none, where
// scanf would take the 3). A float out of range (beyond the largest float)
// and an int beyond the int range are refused as well.
enum class NumberRead { Taken, NotANumber, OutOfRange };
NumberRead ParseFloatToken(const std::string& token, float& value);
NumberRead ParseIntToken(const std::string& token, int& value);
// The text of a refused value, for a message: "The value '<token>' of
// <what> is not a number." (or "is out of range."), with bytes that are
// not printable shown as \xHH.
std::string RefusedNumberText(const std::string& token, const std::string& what, NumberRead why);
