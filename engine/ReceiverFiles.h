// What the receiver sampling of a run keeps between steps: the open output
// file of every receiver (locked for the run), whether a write to one of them
// has failed, and the channel sums, allocated once per run so that no step
// allocates.
#pragma once

#include <cstdio>
#include <string>

struct ReceiverOutputFiles {
    ReceiverOutputFiles() = default;
    // A document destroyed during a run still releases its files.
    ~ReceiverOutputFiles() { Release(); }
    ReceiverOutputFiles(const ReceiverOutputFiles&) = delete;
    ReceiverOutputFiles& operator=(const ReceiverOutputFiles&) = delete;

    // Closes every open file without checking it and frees the tables; the
    // failure record is kept.
    void Release() {
        for (int i = 0; i < count; ++i)
            if (files[i]) std::fclose(files[i]);
        delete[] files;
        files = nullptr;
        count = 0;
        delete[] channelSums;
        channelSums = nullptr;
        channelCapacity = 0;
    }
    // The open file of receiver i, or null.
    std::FILE* File(int i) const { return i >= 0 && i < count ? files[i] : nullptr; }

    std::FILE** files = nullptr; // one per receiver, in receiver order; null: no file
    int count = 0;
    int writeFailed = 0;          // output was lost during this run
    std::string failedText;       // the message naming the first file that failed
    float* channelSums = nullptr; // 4 x channelCapacity: L sums, L counts, S sums, S counts
    int channelCapacity = 0;
};
